/*
 * Checks the older fast-sensor tables against one fixed machine. It covers the 21-entry English
 * and Chinese name tables, the values looked up by fast-sensor id, the choice lists an id selects,
 * and how a theme's fast-sensor ids become sensor list entries. The tests reach the code under
 * test only through the globals sensorTypeNames, sensorList and defaultGpuName. init() resets
 * these before every test function, so an added weather reading or a chosen GPU never carries over
 * into the next test.
 */
#include "legacy/fastsensortables.h"
#include "sensors/sensorinfo.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"
#include "theme/themesensorlist.h"

using testsupport::sensorReading;

namespace {
// A machine with a CPU, two graphics adapters and our own System readings.
QList<sensorInfo> machine()
{
    // Both adapters share the reading name "GPU Temperature", so the gpu value depends on
    // defaultGpuName; the System reading is the one sound volume, id 20, picks up.
    return {
        sensorReading("Intel Core i5", 11, "CPU Package", 10, 1, "°C", 48.5),
        sensorReading("Intel Core i5", 11, "Total CPU Usage", 0, 7, "%", 12.25),
        sensorReading("GPU A", 13, "GPU Temperature", 10, 1, "°C", 61),
        sensorReading("GPU B", 13, "GPU Temperature", 10, 1, "°C", 70),
        sensorReading("System", 0, "Sound Volume", 0, 8, "%", 35),
    };
}
}

class TestLegacyFastSensors : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Reset before each test function, because choiceLists appends to sensorList and
        // valuesByFastSensorId sets defaultGpuName.
        sensorTypeNames = sensorCategoryNames();
        sensorList = machine();
        defaultGpuName.clear();
    }

    void tablesHoldTwentyOneEntriesWithoutWeather()
    {
        // A name's position in the list is its fast-sensor id: 0 is none and 20 is sound volume,
        // so the table stops before any weather entry at 21.
        const QStringList names{"none", "cpu temperature", "cpu clock", "cpu usage", "cpu fan",
                                "gpu temperature", "gpu clock", "gpu usage", "gpu memory clock",
                                "gpu memory usage", "ram used", "ram available", "ram usage",
                                "disk temperature", "disk total", "disk used", "disk available",
                                "disk usage", "network upload", "network download", "sound volume"};
        const QStringList zh{"无", "CPU温度", "CPU频率", "CPU使用率", "CPU风扇", "显卡温度", "显卡频率",
                             "显卡使用率", "显存频率", "显存使用率", "已用内存", "剩余内存", "内存使用率",
                             "硬盘温度", "硬盘容量", "硬盘已用空间", "硬盘剩余空间", "硬盘使用率",
                             "网卡上传速度", "网卡下载速度", "音量"};
        QCOMPARE(legacy::fastSensorNames(), names);
        QCOMPARE(legacy::fastSensorNamesZh(), zh);
    }

    void valuesByFastSensorId()
    {
        const QVector<double> values = legacy::fastSensorValues();
        // One value per id from 0 to 20, so the none slot at 0 takes a place too.
        QCOMPARE(values.size(), 21);
        QCOMPARE(values.at(1), 48.5);   // cpu temperature
        QCOMPARE(values.at(3), 12.25);  // cpu usage
        QCOMPARE(values.at(5), 61.0);   // gpu temperature: no default adapter, the first one
        QCOMPARE(values.at(20), 35.0);  // sound volume
        QCOMPARE(values.at(2), 0.0);    // cpu clock: no reading
        // Once a default adapter is named, GPU B's 70 replaces the first adapter's 61 at id 5.
        defaultGpuName = "GPU B";
        QCOMPARE(legacy::fastSensorValues().at(5), 70.0);
    }

    void choiceLists_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("sensor");   // empty: nothing chosen
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("unit");
        QTest::newRow("cpu usage") << 3 << "Intel Core i5" << "Total CPU Usage" << "%";
        QTest::newRow("no reading: cpu fan") << 4 << "" << "" << "";
        QTest::newRow("none") << 0 << "" << "" << "";
        QTest::newRow("negative") << -1 << "" << "" << "";
        QTest::newRow("weather temperature of a current theme") << 21 << "" << "" << "";
        QTest::newRow("beyond every table") << 400 << "" << "" << "";
    }
    void choiceLists()
    {
        QFETCH(int, id);
        QFETCH(QString, sensor);
        QFETCH(QString, reading);
        QFETCH(QString, unit);
        // A weather reading exists, so only the older table can keep id 21 out.
        sensorList.append(sensorReading("Weather", 0, "Temperature", 0, 8, "°C", 9));
        // Indices start at 5 and the unit at "stale", so the test shows the call overwrites them:
        // with 0, 0, 0 and an empty unit when no reading matches.
        int sensorIndex = 5, categoryIndex = 5, readingIndex = 5;
        QString gotUnit = "stale";
        QStringList sensorNames, categoryNames, readingNames, units;
        legacy::getFastSensorChoiceLists(id, sensorIndex, categoryIndex, readingIndex, gotUnit, sensorNames,
                                         categoryNames, readingNames, units);
        QCOMPARE(gotUnit, unit);
        if (sensor.isEmpty()) {
            // For an unmatched id only the indices and the unit are checked, not the name lists.
            QCOMPARE(QList<int>({sensorIndex, categoryIndex, readingIndex}), QList<int>({0, 0, 0}));
            return;
        }
        // The only matched row, cpu usage, sits in the Usage category, so the category index must
        // point there.
        QCOMPARE(categoryNames.value(categoryIndex), QString("Usage"));
        QCOMPARE(sensorNames.value(sensorIndex), sensor);
        QCOMPARE(readingNames.value(readingIndex), reading);
    }

    void themeSensorListResolvesOlderFastSensors()
    {
        // Number widgets bound to cpu usage, to the current program's weather
        // temperature, and to a named reading; an image is not listed.
        const QByteArray theme =
            "<ui><widgetParent type=\"1\"/>"
            "<widget type=\"5\" globalID=\"2\"><sensor><fastSensor>3</fastSensor></sensor></widget>"
            "<widget type=\"5\" globalID=\"3\"><sensor><fastSensor>21</fastSensor></sensor></widget>"
            "<widget type=\"4\" globalID=\"4\"/>"
            "<widget type=\"3\" globalID=\"5\"><sensor><fastSensor>0</fastSensor>"
            "<sensorTypeName>Other</sensorTypeName><sensorName>System</sensorName>"
            "<readingName>Sound Volume</readingName></sensor></widget></ui>";
        // Only two widgets resolve: cpu usage through its id and sound volume through its names.
        // The id 21 widget and the image widget are dropped.
        const QList<sensorInfo> list = readThemeSensorList(theme);
        QCOMPARE(list.size(), 2);
        // The expected ids are one above the globalID attributes in the XML: 2 gives 3 and 5 gives
        // 6.
        QCOMPARE(int(list.at(0).globalID), 3);
        QCOMPARE(list.at(0).sensorName, QString("Intel Core i5"));
        QCOMPARE(list.at(0).readingName, QString("Total CPU Usage"));
        // sensorType 7 comes over from the matching Total CPU Usage reading in sensorList.
        QCOMPARE(list.at(0).sensorType, 7);
        QCOMPARE(int(list.at(1).globalID), 6);
        QCOMPARE(list.at(1).readingName, QString("Sound Volume"));
    }
};

VISTREL_TEST_MAIN(TestLegacyFastSensors)
#include "tst_legacyfastsensors.moc"
