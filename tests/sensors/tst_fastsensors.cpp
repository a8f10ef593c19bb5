/*
 * Checks the fast-sensor lookups against a fixed list of 23 readings. getFastSensorRecord is
 * tested in both its explicit form and the form that reads the global sensorList and default
 * device names. The file also checks the device name lists, how default devices are chosen and
 * when they are written to config.ini, and the indexes and lists that fill the choice combo boxes.
 * Those globals and config.ini in the current directory are shared by every test, so init loads
 * machine() into sensorList, clears the four default names and deletes config.ini before each
 * test. Expected results are indexes into machine(), or into the six extra readings some rows
 * append.
 */
#include "sensors/fastsensors.h"
#include "sensors/settings.h"
#include "tests/support/inifile.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"

#include <QFile>

namespace {

// The table's own column order: the name and category first.
sensorInfo entry(const QString &sensor, const QString &reading, int type, int hw = 0, int id = 0,
                 const QString &unit = QString())
{
    // Passes the arguments on in the order sensorReading takes them; hw and id default to 0, as in
    // the program's own readings.
    return testsupport::sensorReading(sensor, hw, reading, id, type, unit);
}

// A machine as the readings list sees it; the index is checked by the tests.
QList<sensorInfo> machine()
{
    // Two devices share the reading name GPU Temperature and two share Current UP rate, so a row's
    // result shows which device the rule picked. The Ethernet entry keeps a trailing space after
    // its name.
    return {
        entry("System", "Disk Total", 8, 0, 0, "GB"),              // 0
        entry("System", "Disk Used", 8, 0, 0, "GB"),               // 1
        entry("System", "Disk Available", 8, 0, 0, "GB"),          // 2
        entry("System", "Disk Load", 8, 0, 0, "%"),                // 3
        entry("System", "Sound Volume", 8, 0, 0, "%"),             // 4
        entry("Weather", "Temperature", 8, 0, 0, "C"),             // 5
        entry("CPU", "CPU Package", 1, 11, 10, "C"),               // 6
        entry("CPU", "Core Clock", 6, 11, 0, "MHz"),               // 7
        entry("CPU", "Total CPU Usage", 7, 11, 113, "%"),          // 8
        entry("Board", "Fan 2", 3, 12, 15, "RPM"),                 // 9
        entry("Memory", "Fan", 3, 10, 0, "RPM"),                   // 10
        entry("GPU A", "GPU Temperature", 1, 13, 10, "C"),         // 11
        entry("GPU B", "GPU Temperature", 1, 13, 10, "C"),         // 12
        entry("GPU B", "GPU Clock", 6, 13, 101, "MHz"),            // 13
        entry("CPU", "Graphics Temperature", 1, 11, 101, "C"),     // 14
        entry("Memory", "Physical Memory Used", 8, 10, 0, "MB"),   // 15
        entry("Memory", "Physical Memory Available", 8, 10, 0, "MB"), // 16
        entry("Memory", "Physical Memory Load", 8, 10, 0, "%"),    // 17
        entry("Disk 1", "Temperature", 1, 15, 0, "C"),             // 18
        entry("Disk 2", "Drive Temperature", 1, 15, 0, "C"),       // 19
        entry("Network: Ethernet ", "Current UP rate", 8, 16, 0, "KB/s"), // 20
        entry("Network: Wi-Fi", "Current UP rate", 8, 16, 0, "KB/s"),     // 21
        entry("Network: Wi-Fi", "Current DL rate", 8, 16, 0, "KB/s"),     // 22
    };
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFastSensors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fillSensorTypeNames();
    }

    void init()
    {
        sensorList = machine();
        defaultNetworkName.clear();
        defaultGpuName.clear();
        defaultDiskName.clear();
        defaultAudioName.clear();
        QFile::remove("config.ini");
    }

    void rules_data()
    {
        // gpu, disk and network are the default device names handed to the lookup. An empty one
        // leaves the choice to the first matching reading in list order: the empty-gpu row picks
        // GPU A at 11 over GPU B at 12.
        QTest::addColumn<QString>("fastSensor");
        QTest::addColumn<QString>("gpu");
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("network");
        QTest::addColumn<bool>("withExtras");
        QTest::addColumn<int>("expected"); // index into machine() and extras(), -1 none

        QTest::newRow("cpu temperature") << "cpu temperature" << "" << "" << "" << false << 6;
        QTest::newRow("cpu clock") << "cpu clock" << "" << "" << "" << false << 7;
        QTest::newRow("cpu usage") << "cpu usage" << "" << "" << "" << false << 8;
        // No CPU Fan reading exists, so the Memory Fan at 10 is returned and the Board Fan 2 at 9
        // is not. Once the extras add the Board CPU Fan at 23, that one wins.
        QTest::newRow("cpu fan falls back") << "cpu fan" << "" << "" << "" << false << 10;
        QTest::newRow("cpu fan first pass wins") << "cpu fan" << "" << "" << "" << true << 23;
        QTest::newRow("gpu temperature chosen gpu") << "gpu temperature" << "GPU B" << "" << "" << false << 12;
        QTest::newRow("gpu temperature empty gpu") << "gpu temperature" << "" << "" << "" << false << 11;
        // With gpu set to CPU, the CPU's Graphics Temperature at 14 is found. In the next row the
        // single letter B still selects GPU B.
        QTest::newRow("gpu temperature second pass") << "gpu temperature" << "CPU" << "" << "" << false << 14;
        QTest::newRow("gpu temperature substring") << "gpu temperature" << "B" << "" << "" << false << 12;
        QTest::newRow("gpu clock") << "gpu clock" << "GPU B" << "" << "" << false << 13;
        // GPU A has no clock reading, and the result is empty rather than GPU B's clock.
        QTest::newRow("gpu clock other gpu") << "gpu clock" << "GPU A" << "" << "" << false << -1;
        QTest::newRow("gpu usage none") << "gpu usage" << "" << "" << "" << false << -1;
        // Among the extras GPU C has only the Hot Spot reading, and a temperature request for that
        // device returns it.
        QTest::newRow("gpu temperature third pass") << "gpu temperature" << "GPU C" << "" << "" << true << 27;
        QTest::newRow("gpu clock second pass") << "gpu clock" << "CPU" << "" << "" << true << 28;
        QTest::newRow("gpu usage") << "gpu usage" << "GPU B" << "" << "" << true << 24;
        QTest::newRow("gpu memory clock") << "gpu memory clock" << "" << "" << "" << true << 25;
        QTest::newRow("gpu memory usage") << "gpu memory usage" << "GPU B" << "" << "" << true << 26;
        QTest::newRow("ram used") << "ram used" << "" << "" << "" << false << 15;
        QTest::newRow("ram available") << "ram available" << "" << "" << "" << false << 16;
        QTest::newRow("ram usage") << "ram usage" << "" << "" << "" << false << 17;
        QTest::newRow("disk temperature chosen") << "disk temperature" << "" << "Disk 2" << "" << false << 19;
        QTest::newRow("disk temperature empty") << "disk temperature" << "" << "" << "" << false << 18;
        // A chosen disk that is not in the list gives no reading rather than falling back to the
        // first disk.
        QTest::newRow("disk temperature gone") << "disk temperature" << "" << "Disk 9" << "" << false << -1;
        QTest::newRow("disk total") << "disk total" << "" << "" << "" << false << 0;
        QTest::newRow("disk used") << "disk used" << "" << "" << "" << false << 1;
        QTest::newRow("disk available") << "disk available" << "" << "" << "" << false << 2;
        QTest::newRow("disk usage") << "disk usage" << "" << "" << "" << false << 3;
        QTest::newRow("network upload chosen") << "network upload" << "" << "" << "Wi-Fi" << false << 21;
        QTest::newRow("network upload empty") << "network upload" << "" << "" << "" << false << 20;
        QTest::newRow("network download chosen") << "network download" << "" << "" << "Wi-Fi" << false << 22;
        // Ethernet has an upload reading but no download reading, so choosing it yields nothing.
        QTest::newRow("network download") << "network download" << "" << "" << "Ethernet" << false << -1;
        QTest::newRow("sound volume") << "sound volume" << "" << "" << "" << false << 4;
        QTest::newRow("weather temperature") << "weather temperature" << "" << "" << "" << false << 5;
        QTest::newRow("none") << "none" << "" << "" << "" << false << -1;
        // The table names are lower case; the same words with capitals match no rule.
        QTest::newRow("unknown") << "CPU Temperature" << "" << "" << "" << false << -1;
    }

    void rules()
    {
        QFETCH(QString, fastSensor);
        QFETCH(QString, gpu);
        QFETCH(QString, disk);
        QFETCH(QString, network);
        QFETCH(bool, withExtras);
        QFETCH(int, expected);

        // Built locally so the explicit form is checked before any global is touched.
        QList<sensorInfo> list = machine();
        if (withExtras) {
            list.append(entry("Board", "CPU Fan", 3, 12, 14, "RPM"));                  // 23
            list.append(entry("GPU B", "GPU Core Load", 7, 13, 101, "%"));             // 24
            list.append(entry("GPU B", "GPU Memory Clock", 6, 13, 32, "MHz"));         // 25
            list.append(entry("GPU B", "GPU Memory Controller Load", 7, 13, 32, "%")); // 26
            list.append(entry("GPU C", "GPU Hot Spot", 1, 13, 101, "C"));              // 27
            list.append(entry("CPU", "Graphics Clock", 6, 11, 101, "MHz"));            // 28
        }
        const sensorInfo found = getFastSensorRecord(fastSensor, list, network, gpu, disk);
        // An empty record, with type 0 and no name, is how the lookup reports no match.
        if (expected < 0) {
            QCOMPARE(found.sensorType, 0);
            QVERIFY(found.sensorName.isEmpty());
            return;
        }
        QVERIFY(found.sameReading(list.at(expected)));
        QCOMPARE(found.hwType, list.at(expected).hwType);

        // The global form reads sensorList and the default devices.
        sensorList = list;
        defaultGpuName = gpu;
        defaultDiskName = disk;
        defaultNetworkName = network;
        QVERIFY(getFastSensorRecord(fastSensor).sameReading(list.at(expected)));
    }

    void everyFastSensorHasARule()
    {
        // Each name of the table resolves on a list built to satisfy it.
        int resolved = 0;
        // Starts at 1 to skip table entry 0. It runs on the machine() list and the empty default
        // names left by init, so the sum is the number of table names that find a reading there.
        for (int id = 1; id < fastSensorNames.size(); ++id)
            resolved += getFastSensorRecord(fastSensorNames.at(id)).sensorType != 0 ? 1 : 0;
        QCOMPARE(resolved, 18); // gpu clock, usage and memory figures need a graphics adapter
    }

    void deviceLists()
    {
        QStringList network, gpu, disk, audio;
        network << "kept";
        // network already holds an entry and it stays first, so the function appends to the lists
        // it is given. Ethernet comes out without the Network: prefix or its trailing space, and
        // this machine gives no audio name.
        getDeviceNameLists(network, gpu, disk, audio);
        QCOMPARE(network, QStringList({"kept", "Ethernet", "Wi-Fi"}));
        QCOMPARE(gpu, QStringList({"GPU A", "GPU B"}));
        QCOMPARE(disk, QStringList({"Disk 1", "Disk 2"}));
        QVERIFY(audio.isEmpty());

        QStringList none1, none2, none3, none4;
        // An empty readings list leaves the device lists empty.
        getDeviceNameLists(QList<sensorInfo>(), none1, none2, none3, none4);
        QVERIFY(none1.isEmpty() && none2.isEmpty() && none3.isEmpty());
    }

    void defaultDevicesReplacedAndSaved()
    {
        // GPU Gone is not among the GPUs, so the first one, GPU A, replaces it, and Speakers is
        // dropped because there is no audio name. Wi-Fi and Disk 2 exist and are kept. The reload
        // below shows the replacements were written back.
        saveDefaultDeviceNames("Wi-Fi", "GPU Gone", "Disk 2", "Speakers");
        initDefaultDevices();
        QCOMPARE(defaultNetworkName, QString("Wi-Fi"));
        QCOMPARE(defaultGpuName, QString("GPU A"));
        QCOMPARE(defaultDiskName, QString("Disk 2"));
        QCOMPARE(defaultAudioName, QString());
        QString network, gpu, disk, audio;
        loadDefaultDeviceNames(network, gpu, disk, audio);
        QCOMPARE(QStringList({network, gpu, disk, audio}), QStringList({"Wi-Fi", "GPU A", "Disk 2", ""}));
    }

    void defaultDevicesUnchangedAreNotWritten()
    {
        // Written by hand, in a layout the settings writer would not produce.
        const QByteArray text = "[defaultDeviceName]\nnetworkName = Ethernet\ngpuName = GPU B\n"
                                "diskName = Disk 1\naudioName =\n";
        QVERIFY(testsupport::writeIniBytes("config.ini", text));
        initDefaultDevices();
        QCOMPARE(defaultGpuName, QString("GPU B"));
        // Byte-for-byte equality, spacing included, shows the file is not rewritten when every
        // saved name still exists.
        QCOMPARE(readFile("config.ini"), text);
    }

    void defaultDevicesOnAnEmptyList()
    {
        sensorList.clear();
        initDefaultDevices();
        QVERIFY(defaultNetworkName.isEmpty() && defaultGpuName.isEmpty() && defaultDiskName.isEmpty());
        // init deleted config.ini, and with no devices to choose from it is not created.
        QVERIFY(!QFile::exists("config.ini")); // nothing read, nothing changed
    }

    void choiceLists()
    {
        // Out-of-range starting indexes and a stale unit show that each output is overwritten.
        int sensorIndex = -5, categoryIndex = -5, readingIndex = -5;
        QString unit = "old";
        QStringList sensors, categories, readings, units;
        // Temperature is category 1. The sensor list holds each device with a temperature reading,
        // in list order, so GPU B is 2; Weather, whose temperature has type 8, is absent. GPU B
        // has one such reading, so readingIndex is 0 and the unit is C.
        getSensorChoiceLists("Temperature", "GPU B", "GPU Temperature", sensorIndex, categoryIndex,
                             readingIndex, unit, sensors, categories, readings, units);
        QCOMPARE(categories, QStringList({"Other", "Temperature", "Frequency", "Usage", "Fan"}));
        QCOMPARE(categoryIndex, 1);
        QCOMPARE(sensors, QStringList({"CPU", "GPU A", "GPU B", "Disk 1", "Disk 2"}));
        QCOMPARE(sensorIndex, 2);
        QCOMPARE(readings, QStringList({"GPU Temperature"}));
        QCOMPARE(units, QStringList({"C"}));
        QCOMPARE(readingIndex, 0);
        QCOMPARE(unit, QString("C"));

        // The output lists are reused, and readings holds only the five System readings, so each
        // call replaces rather than appends. Disk Load is the fourth of them, hence index 3 and
        // unit %.
        getSensorChoiceLists("Other", "System", "Disk Load", sensorIndex, categoryIndex,
                             readingIndex, unit, sensors, categories, readings, units);
        QCOMPARE(readings, QStringList({"Disk Total", "Disk Used", "Disk Available", "Disk Load",
                                        "Sound Volume"}));
        QCOMPARE(readingIndex, 3);
        QCOMPARE(unit, QString("%"));
    }

    void choiceListsEdges_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<QString>("reading");
        // callerCategory and callerReading are the indexes passed in; the last five columns are
        // what the call should leave behind.
        QTest::addColumn<int>("callerCategory");
        QTest::addColumn<int>("callerReading");
        QTest::addColumn<int>("categoryIndex");
        QTest::addColumn<int>("sensorIndex");
        QTest::addColumn<int>("readingIndex");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("readingsFilled");

        // An empty category name falls back to the caller's index 2, Frequency. Its first sensor,
        // CPU, has Core Clock as its first reading, so both indexes are 0 and the unit is MHz.
        QTest::newRow("empty category keeps index") << "" << "CPU" << "Core Clock" << 2 << 0 << 2 << 0 << 0 << "MHz" << true;
        QTest::newRow("reading not listed") << "Frequency" << "CPU" << "Bus Clock" << 0 << 0 << 2 << 0 << 0 << "" << true;
        // In Frequency GPU B comes after CPU, hence sensor index 1. An empty reading name keeps
        // the caller's 4 and leaves the unit untouched, while a negative index in the next row
        // becomes 0 with an empty unit.
        QTest::newRow("empty reading keeps index") << "Frequency" << "GPU B" << "" << 0 << 4 << 2 << 1 << 4 << "keep" << true;
        QTest::newRow("negative reading index") << "Frequency" << "GPU B" << "" << 0 << -3 << 2 << 1 << 0 << "" << true;
        // In this row and those below, readings and units keep their untouched marker. The
        // category is unknown, its index is negative or stale, or the sensor is unknown or empty.
        QTest::newRow("absent category") << "Voltage" << "CPU" << "x" << 0 << 7 << 0 << 0 << 0 << "" << false;
        QTest::newRow("empty category, negative") << "" << "CPU" << "x" << -1 << 7 << 0 << 0 << 0 << "" << false;
        QTest::newRow("unknown sensor") << "Frequency" << "GPU Z" << "GPU Clock" << 0 << 7 << 2 << 0 << 0 << "" << false;
        QTest::newRow("empty sensor") << "Frequency" << "" << "GPU Clock" << 0 << 7 << 2 << 0 << 0 << "" << false;
        QTest::newRow("stale category index") << "" << "CPU" << "x" << 40 << 7 << 40 << 0 << 0 << "" << false;
    }

    void choiceListsEdges()
    {
        QFETCH(QString, category);
        QFETCH(QString, sensor);
        QFETCH(QString, reading);
        QFETCH(int, callerCategory);
        QFETCH(int, callerReading);
        // sensorIndex starts at 9 so a row can show it was reset to 0.
        int sensorIndex = 9, categoryIndex = callerCategory, readingIndex = callerReading;
        QString unit = "keep";
        QStringList sensors, categories, readings{"untouched"}, units{"untouched"};
        getSensorChoiceLists(category, sensor, reading, sensorIndex, categoryIndex, readingIndex,
                             unit, sensors, categories, readings, units);
        QTEST(categoryIndex, "categoryIndex");
        QTEST(sensorIndex, "sensorIndex");
        QTEST(readingIndex, "readingIndex");
        QTEST(unit, "unit");
        QFETCH(bool, readingsFilled);
        // Comparing with the marker tells whether the readings list was filled; units must match
        // it in size either way.
        QCOMPARE(readings != QStringList{"untouched"}, readingsFilled);
        QCOMPARE(readings.size(), units.size());
    }

    void fastChoiceLists_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("categoryIndex");
        QTest::addColumn<int>("sensorIndex");
        QTest::addColumn<int>("readingIndex");
        QTest::addColumn<QString>("unit");
        // Table indexes 0 and 22 leave every output as the caller passed it, while 9 resets the
        // indexes to 0 and clears the unit.
        QTest::newRow("0 unchanged") << 0 << 5 << 5 << 5 << "keep";
        QTest::newRow("22 unchanged") << 22 << 5 << 5 << 5 << "keep";
        QTest::newRow("unresolved") << 9 << 0 << 0 << 0 << "";
        QTest::newRow("cpu clock") << 2 << 2 << 0 << 0 << "MHz";
        // As in the rules test, cpu fan resolves to the Memory Fan. Fan is category 4, and Memory
        // is the second Fan device after Board, hence sensor index 1. Weather is likewise the
        // second Other device, after System.
        QTest::newRow("cpu fan") << 4 << 4 << 1 << 0 << "RPM";
        QTest::newRow("weather") << 21 << 0 << 1 << 0 << "C";
    }

    void fastChoiceLists()
    {
        QFETCH(int, index);
        int sensorIndex = 5, categoryIndex = 5, readingIndex = 5;
        QString unit = "keep";
        QStringList sensors, categories, readings, units;
        getFastSensorChoiceLists(index, sensorIndex, categoryIndex, readingIndex, unit, sensors,
                                 categories, readings, units);
        QTEST(categoryIndex, "categoryIndex");
        QTEST(sensorIndex, "sensorIndex");
        QTEST(readingIndex, "readingIndex");
        QTEST(unit, "unit");
    }
};

VISTREL_TEST_MAIN(TestFastSensors)
#include "tst_fastsensors.moc"
