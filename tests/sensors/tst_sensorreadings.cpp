/*
 * Checks the reading tables and helpers on their own, with no library loaded. Records are built
 * with makeSystemReading and passed through the acceptance filter, through the conversion to
 * sensorInfo and through the fixed-size text fields. The same records are then used for Fahrenheit
 * conversion and for setting values on every matching list entry. The global sensorTypeNames is
 * filled only on request and is cleared again by the test that fills it.
 */
#include "sensors/sensorinfo.h"
#include "sensors/sensorreadings.h"
#include "tests/support/testmain.h"

#include <cstring>

class TestSensorReadings : public QObject
{
    Q_OBJECT
private slots:
    void tables()
    {
        // Both name tables have one entry per fast sensor, and index 21 is the weather temperature
        // in each.
        QCOMPARE(fastSensorNames.size(), fastSensorCount);
        QCOMPARE(fastSensorNamesZh.size(), fastSensorCount);
        QCOMPARE(fastSensorNames.at(21), QString("weather temperature"));
        QCOMPARE(fastSensorNamesZh.at(21), QString::fromUtf8("气温"));
        QCOMPARE(sensorTypeNamesZh.size(), 9);
        for (const QString &name : sensorCategoryNames())
            QVERIFY(sensorTypeNamesZh.contains(name));
        // sensorTypeNames stays empty until fillSensorTypeNames is called. The lookup is
        // case-sensitive, so "frequency" is not found.
        QVERIFY(sensorTypeNames.isEmpty());
        fillSensorTypeNames();
        QCOMPARE(sensorTypeNames.size(), 9);
        QCOMPARE(sensorTypeNames.indexOf("Frequency"), 6);
        QCOMPARE(sensorTypeNames.indexOf("frequency"), -1);
        sensorTypeNames.clear();
    }

    void filter_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("hwClass");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("accepted");

        // The item "System Memory" is rejected where "Memory" passes, and the "case matters" row
        // shows that lowercase names escape the text filter. In class 11, type 1 passes only with
        // code 10, type 7 only with 113 and type 5 only with 109, while clock and fan pass with
        // any code. In class 12 only fans pass, and in class 15 only temperatures.
        QTest::newRow("system virtual") << "System Memory" << "Virtual Memory Committed" << 10 << 8 << 0 << false;
        QTest::newRow("memory virtual") << "Memory" << "Virtual Memory Committed" << 10 << 8 << 0 << true;
        QTest::newRow("system page") << "System" << "Page File Usage" << 10 << 7 << 0 << false;
        QTest::newRow("c-state any label") << "CPU C-State Residency" << "Core 0" << 10 << 7 << 0 << false;
        QTest::newRow("memory timings") << "Memory Timings" << "tCAS" << 10 << 6 << 0 << false;
        QTest::newRow("network total") << "Network: Ethernet" << "Total DL" << 16 << 8 << 0 << false;
        QTest::newRow("network rate") << "Network: Ethernet" << "Current DL rate" << 16 << 8 << 0 << true;
        QTest::newRow("errors") << "Drive Errors" << "" << 10 << 8 << 0 << false;
        QTest::newRow("case matters") << "system" << "virtual" << 10 << 8 << 0 << true;
        QTest::newRow("cpu other") << "CPU" << "Anything" << 11 << 8 << 10 << false;
        QTest::newRow("cpu temp 10") << "CPU" << "Package" << 11 << 1 << 10 << true;
        QTest::newRow("cpu temp 104") << "CPU" << "Core" << 11 << 1 << 104 << false;
        QTest::newRow("cpu usage 104") << "CPU" << "Usage" << 11 << 7 << 104 << false;
        QTest::newRow("cpu usage 113") << "CPU" << "Usage" << 11 << 7 << 113 << true;
        QTest::newRow("cpu power 109") << "CPU" << "Power" << 11 << 5 << 109 << true;
        QTest::newRow("cpu power 0") << "CPU" << "Power" << 11 << 5 << 0 << false;
        QTest::newRow("cpu clock any") << "CPU" << "Clock" << 11 << 6 << 999 << true;
        QTest::newRow("cpu fan any") << "CPU" << "Fan" << 11 << 3 << 999 << true;
        QTest::newRow("board temp") << "Board" << "T1" << 12 << 1 << 0 << false;
        QTest::newRow("board fan") << "Board" << "Fan1" << 12 << 3 << 0 << true;
        QTest::newRow("disk usage") << "Disk" << "Load" << 15 << 7 << 0 << false;
        QTest::newRow("disk temp") << "Disk" << "Temperature" << 15 << 1 << 0 << true;
        QTest::newRow("gpu other") << "GPU" << "Memory" << 13 << 8 << 0 << true;
        QTest::newRow("own reading") << "System" << "Disk Total" << 0 << 8 << 0 << true;
    }

    void filter()
    {
        QFETCH(QString, item);
        QFETCH(QString, label);
        QFETCH(int, hwClass);
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(bool, accepted);
        // The class and code are set after makeSystemReading. addSensorReading applies the same
        // filter and appends only the records it accepts.
        sensorLibReading record = makeSystemReading(item, label, type, 1.0, "X");
        record.hardwareClass = uint32_t(hwClass);
        record.readingCode = uint32_t(code);
        QCOMPARE(acceptSensorReading(record), accepted);
        QList<sensorInfo> list;
        QCOMPARE(addSensorReading(list, record), accepted);
        QCOMPARE(list.size(), accepted ? 1 : 0);
    }

    void recordBecomesEntry()
    {
        sensorLibReading record = makeSystemReading(QString::fromUtf8("Ünïcode CPU"), "Package", 1, 42.5,
                                                    QString::fromUtf8("°C"));
        record.hardwareClass = 11;
        record.readingCode = 10;
        record.spare = 77;
        // Every record field carries over, and UTF-8 names come back intact. globalID and
        // fastSensor start at 0.
        const sensorInfo info = sensorInfoFromReading(record);
        QCOMPARE(info.sensorName, QString::fromUtf8("Ünïcode CPU"));
        QCOMPARE(info.hwType, 11);
        QCOMPARE(info.readingName, QString("Package"));
        QCOMPARE(info.readingId, 10);
        QCOMPARE(info.sensorType, 1);
        QCOMPARE(info.spare, 77);
        QCOMPARE(info.value, 42.5);
        QCOMPARE(info.unit, QString::fromUtf8("°C"));
        QCOMPARE(int(info.globalID), 0);
        QCOMPARE(info.fastSensor, 0);
    }

    void unterminatedTextsStopAtTheField()
    {
        sensorLibReading record;
        // With every byte set to 'A' there is no terminator anywhere. Each reader stops at its
        // field size: 32, 256 and 128.
        std::memset(&record, 'A', sizeof record);
        record.sensorType = 1; // the fields after the label stay 'A' bytes otherwise
        QCOMPARE(readingUnit(record).size(), 32);
        QCOMPARE(readingItemName(record).size(), 256);
        QCOMPARE(readingLabel(record).size(), 128);
    }

    void longTextIsCutAtACharacter()
    {
        char field[8];
        // "abcdef°" takes 8 bytes, because ° is 2 bytes in UTF-8. That leaves no room for a
        // terminator in an 8-byte field. The text is cut before the whole ° to give "abcdef", not
        // inside it.
        setReadingText(field, sizeof field, QString::fromUtf8("abcdef°"));
        QCOMPARE(QString::fromUtf8(field), QString::fromUtf8("abcdef"));
        setReadingText(field, sizeof field, "abc");
        QCOMPARE(QByteArray(field), QByteArray("abc"));
    }

    void fahrenheitUnit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        // C, °C and ℃ map to their Fahrenheit forms. Any other unit, including an empty one,
        // becomes "F".
        QTest::newRow("C") << "C" << "F";
        QTest::newRow("degree C") << QString::fromUtf8("°C") << QString::fromUtf8("°F");
        QTest::newRow("celsius sign") << QString::fromUtf8("℃") << QString::fromUtf8("℉");
        QTest::newRow("empty") << "" << "F";
        QTest::newRow("other ascii") << "K" << "F";
        QTest::newRow("other letter") << QString::fromUtf8("Ω") << "F";
    }

    void fahrenheitUnit()
    {
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        QCOMPARE(::fahrenheitUnit(unit), expected);

        sensorLibReading record = makeSystemReading("CPU", "Package", 1, 50.0, unit);
        // 50 * 9 / 5 + 32 = 122. The unit is read up to the field length and must form valid
        // UTF-8.
        convertToFahrenheit(record);
        QCOMPARE(record.value, 122.0);
        const QByteArray bytes(record.unit, int(qstrnlen(record.unit, sizeof record.unit)));
        QCOMPARE(QString::fromUtf8(bytes), expected);
        QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes); // valid UTF-8
    }

    void valueUpdateReachesEveryMatch()
    {
        QList<sensorInfo> list;
        addSensorReading(list, makeSystemReading("CPU", "Core Clock", 6, 0, "MHz"));
        addSensorReading(list, makeSystemReading("CPU", "Core Clock", 7, 0, "%"));
        addSensorReading(list, makeSystemReading("CPU", "Core Clock", 6, 0, "MHz"));
        addSensorReading(list, makeSystemReading("CPU", "core clock", 6, 0, "MHz"));

        // Matching uses item, label and type but not unit. So entries 0 and 2 are updated, unit
        // included, and the count is 2. Entry 1 (type 7) and entry 3 (lowercase label) keep 0.
        QCOMPARE(setSensorValue(list, makeSystemReading("CPU", "Core Clock", 6, 4200, "GHz")), 2);
        QCOMPARE(list.at(0).value, 4200.0);
        QCOMPARE(list.at(0).unit, QString("GHz"));
        QCOMPARE(list.at(1).value, 0.0);
        QCOMPARE(list.at(2).value, 4200.0);
        QCOMPARE(list.at(3).value, 0.0);
        QVERIFY(list.at(0).sameReading(list.at(2)));
        QVERIFY(!list.at(0).sameReading(list.at(3)));

        // No match appends nothing; updates bypass the filter.
        QCOMPARE(setSensorValue(list, makeSystemReading("GPU", "Core Clock", 6, 1, "MHz")), 0);
        QCOMPARE(list.size(), 4);
        QList<sensorInfo> blocked;
        blocked.append(sensorInfoFromReading(makeSystemReading("System", "Virtual", 8, 0, "")));
        QCOMPARE(setSensorValue(blocked, makeSystemReading("System", "Virtual", 8, 5, "GB")), 1);
    }
};

VISTREL_TEST_MAIN(TestSensorReadings)
#include "tst_sensorreadings.moc"
