// The sensor library as the program sees it: loaded with dlopen, driven
// through its seven exported functions, reading a fake kernel tree that each
// test builds under its working folder.
#include "sensors/sensorlibapi.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QThread>

#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Files of a fake kernel tree: path and content.
using KernelFiles = QList<QPair<QString, QByteArray>>;

struct Found {
    bool ok = false;
    sensorLibReading record{};
};

} // namespace

// Loads the sensor library once for the whole run and drives each test function against a fresh
// fake kernel tree. Each test calls init after building its tree, and cleanup calls exitLib after
// every test function, so no library state carries over from one test to the next.
class TestSensorLib : public QObject {
    Q_OBJECT

private:
    // Handle from dlopen in initTestCase. It is closed only in cleanupTestCase, so the library and
    // its globals stay loaded across all test functions.
    void *handle = nullptr;
    // Entry points are resolved once from the handle by their exported symbol names and shared by
    // every test. All seven must resolve or initTestCase fails.
    sensorLibInitFn init = nullptr;
    sensorLibExitFn exitLib = nullptr;
    sensorLibGetCountFn count = nullptr;
    sensorLibUpdateFn update = nullptr;
    sensorLibSelectFn select = nullptr;
    sensorLibGetNameFn getName = nullptr;
    sensorLibReadFn read = nullptr;
    // Folder of the current fake tree. put prefixes every path with it, and newTree replaces it
    // and exports it to the library.
    QString root;

    // Writes one file of the fake tree, creating its folders.
    void put(const QString &path, const QByteArray &content)
    {
        // Paths are written as absolute kernel paths such as "/proc/stat", so plain concatenation
        // puts them under root.
        const QString full = root + path;
        // Parent folders are created first because the fake tree starts empty and sysfs paths are
        // several levels deep.
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    void newTree(const QString &name)
    {
        // The folder is named by the caller, so tests that reuse a name, like every
        // readingsOfADesktop row using "desktop", rebuild the same folder.
        root = testsupport::workFolder() + "/" + name;
        // Wiping first keeps files from an earlier test or data row, such as the rewritten
        // counters in the rate test, out of the new tree.
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        // Points the library at the fake tree. This has to happen before init, which is when the
        // library discovers its items.
        qputenv("VISTREL_SENSORLIB_ROOT", root.toUtf8());
    }

    // A desktop with one of everything the library knows.
    void buildDesktop()
    {
        // The MHz figures here differ from the cpufreq files below. The expected core clocks of
        // 3000 and 4000 MHz show that cpufreq wins when it exists, and cpuinfo is only the
        // fallback, as in clocksFromCpuinfoWithoutCpufreq.
        put("/proc/cpuinfo", "processor\t: 0\nmodel name\t: Test CPU 3000\ncpu MHz\t\t: 1000.500\n\n"
                             "processor\t: 1\nmodel name\t: Test CPU 3000\ncpu MHz\t\t: 1100.000\n\n");
        // First snapshot for the load test. Each cpu line has 100 + 100 busy jiffies of 1000 in
        // total, and the cpuN lines sum to the cpu line.
        put("/proc/stat", "cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 50 0 50 400 0 0 0 0 0 0\n"
                          "cpu1 50 0 50 400 0 0 0 0 0 0\nintr 1 2 3\n");
        // MemAvailable, not MemFree, drives the expected memory rows. 16384000 − 4096000 =
        // 12288000 kB, which is 12000 MB used, 4000 MB available, and a load of 12000/16000 = 75%.
        put("/proc/meminfo", "MemTotal:       16384000 kB\nMemFree:         1000000 kB\n"
                             "MemAvailable:    4096000 kB\n");
        // Values are in kHz: 3000000 kHz is the expected 3000 MHz "Core #0 Clock".
        put("/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "3000000\n");
        put("/sys/devices/system/cpu/cpu1/cpufreq/scaling_cur_freq", "4000000\n");
        put("/sys/devices/system/cpu/cpufreq/policy0/scaling_cur_freq", "3000000\n");
        put("/sys/class/hwmon/hwmon0/name", "coretemp\n");
        put("/sys/class/hwmon/hwmon0/temp1_label", "Package id 0\n");
        put("/sys/class/hwmon/hwmon0/temp1_input", "55000\n");
        put("/sys/class/hwmon/hwmon0/temp2_label", "Core 0\n");
        put("/sys/class/hwmon/hwmon0/temp2_input", "50000\n");
        put("/sys/class/hwmon/hwmon1/name", "nct6798\n");
        put("/sys/class/hwmon/hwmon1/fan1_input", "800\n");
        put("/sys/class/hwmon/hwmon1/fan2_label", "CPU Fan\n");
        put("/sys/class/hwmon/hwmon1/fan2_input", "1200\n");
        put("/sys/class/hwmon/hwmon1/temp1_input", "30000\n"); // board temperatures are not offered
        put("/sys/class/hwmon/hwmon2/name", "nvme\n");
        // Trailing blanks are padding, and the expected item name "Fast SSD 1TB" shows they are
        // trimmed. This model string, not the driver name "nvme", names the disk item.
        put("/sys/class/hwmon/hwmon2/device/model", "Fast SSD 1TB          \n");
        put("/sys/class/hwmon/hwmon2/temp1_label", "Composite\n");
        // Millidegrees: 41850 gives the expected 41.85 C "Temperature". The unlabelled temp2
        // becomes "Temperature #2".
        put("/sys/class/hwmon/hwmon2/temp1_input", "41850\n");
        put("/sys/class/hwmon/hwmon2/temp2_input", "45000\n");
        // The graphics card's hwmon shows up in the class folder as well.
        put("/sys/class/hwmon/hwmon5/name", "amdgpu\n");
        // This class-folder copy of the card's hwmon never becomes an item of its own. The
        // expected list holds only the card-named item, so the fan is not reported twice.
        put("/sys/class/hwmon/hwmon5/fan1_input", "1500\n");
        const QByteArray card = "/sys/class/drm/card0/device/";
        put(card + "vendor", "0x1002\n");
        put(card + "device", "0x73bf\n");
        put(card + "gpu_busy_percent", "40\n");
        // Bytes: 2147483648 is 2048 MB used of 8192 MB total, and 2048/8192 gives the expected 25%
        // memory usage.
        put(card + "mem_info_vram_used", "2147483648\n");
        put(card + "mem_info_vram_total", "8589934592\n");
        put(card + "hwmon/hwmon5/name", "amdgpu\n");
        put(card + "hwmon/hwmon5/temp1_label", "edge\n");
        put(card + "hwmon/hwmon5/temp1_input", "60000\n");
        put(card + "hwmon/hwmon5/temp2_label", "junction\n");
        put(card + "hwmon/hwmon5/temp2_input", "70000\n");
        put(card + "hwmon/hwmon5/fan1_input", "1500\n");
        // Microwatts: 150000000 gives the expected 150 W "GPU Package".
        put(card + "hwmon/hwmon5/power1_average", "150000000\n");
        put(card + "hwmon/hwmon5/freq1_label", "sclk\n");
        // Hz: the sclk and mclk rows expect 2000 and 1000 MHz.
        put(card + "hwmon/hwmon5/freq1_input", "2000000000\n");
        put(card + "hwmon/hwmon5/freq2_label", "mclk\n");
        put(card + "hwmon/hwmon5/freq2_input", "1000000000\n");
        // A connector, a render node and a simple framebuffer card. None of them appears in the
        // expected item list, so only cards with a real PCI vendor become graphics items.
        put("/sys/class/drm/card0-DP-1/status", "connected\n");
        put("/sys/class/drm/renderD128/dev", "226:128\n");
        put("/sys/class/drm/card1/device/modalias", "platform:simple-framebuffer\n");
        // An integrated card that only reports its clock.
        put("/sys/class/drm/card2/gt_act_freq_mhz", "1300\n");
        put("/sys/class/drm/card2/device/vendor", "0x8086\n");
        put("/sys/class/drm/card2/device/device", "0x9a49\n");
        // Type 772 marks loopback, and "lo" is absent from the expected items even though it has
        // traffic counters.
        put("/sys/class/net/lo/type", "772\n");
        put("/sys/class/net/lo/statistics/rx_bytes", "5000\n");
        put("/sys/class/net/lo/statistics/tx_bytes", "5000\n");
        // docker0 has no device folder. It is still an item, but it is ordered after eth0, which
        // has one.
        put("/sys/class/net/docker0/statistics/rx_bytes", "0\n");
        put("/sys/class/net/docker0/statistics/tx_bytes", "0\n");
        put("/sys/class/net/eth0/device/vendor", "0x8086\n");
        put("/sys/class/net/eth0/type", "1\n");
        put("/sys/class/net/eth0/statistics/rx_bytes", "1000000\n");
        put("/sys/class/net/eth0/statistics/tx_bytes", "2000000\n");
        put("/sys/class/powercap/intel-rapl:0/name", "package-0\n");
        // Package energy in microjoules. Its change between snapshots is the CPU Package power,
        // and max_energy_range_uj is the point where it wraps back to zero.
        put("/sys/class/powercap/intel-rapl:0/energy_uj", "1000000\n");
        put("/sys/class/powercap/intel-rapl:0/max_energy_range_uj", "262143328850\n");
        // A subzone of the package. No row expects a reading from it, and its tiny counter checks
        // that the package value is taken from the "package-0" zone.
        put("/sys/class/powercap/intel-rapl:0:0/name", "core\n");
        put("/sys/class/powercap/intel-rapl:0:0/energy_uj", "5\n");
    }

    QStringList itemNames()
    {
        QStringList names;
        // count() is called again on each pass, so the loop follows whatever the library reports
        // at this moment.
        for (int item = 0; item < count(); ++item) {
            char buffer[256];
            // Filling with 'x' means a name the library never writes, or leaves unterminated,
            // shows up as stray characters instead of passing on leftover zeros.
            std::memset(buffer, 'x', sizeof buffer);
            // Each item is selected before its name is asked, the same order everything() callers
            // rely on.
            select(item);
            getName(item, buffer, sizeof buffer);
            names << QString::fromUtf8(buffer);
        }
        return names;
    }

    int itemIndex(const QString &name) { return itemNames().indexOf(name); }

    // The reading with that label among an item's readings of one type.
    Found find(const QString &item, int type, const QString &label)
    {
        Found result;
        // Resolving the name on every call costs a full pass of select and getName. It lets
        // callers name items by text, and a missing item (index −1) skips the loop entirely.
        const int index = itemIndex(item);
        // Only indexes 0 to 31 are searched, so a reading the library places at 32 or later is
        // never found, which is what the "Core #32 Clock" check relies on.
        for (int i = 0; index >= 0 && i < 32; ++i) {
            sensorLibReading record{};
            // If several slots carry the same label, the last one wins. A missing label leaves ok
            // false and the record zeroed, so reading .record.value then gives 0.0.
            if (read(type, index, i, &record) && record.valid && label == QString::fromUtf8(record.label)) {
                result.ok = true;
                result.record = record;
            }
        }
        return result;
    }

    // What the program keeps of a reading (its filter by hardware class),
    // units that are never empty, values within the display's field, and
    // no two readings the program could not tell apart.
    void verifyFitsTheProgram(const QList<sensorLibReading> &all)
    {
        QSet<QString> seen;
        for (const sensorLibReading &r : all) {
            // Readings are told apart by item name and label. This text, plus the type appended
            // below, is the key for the duplicate check.
            const QString what = QString::fromUtf8(r.itemName) + " / " + QString::fromUtf8(r.label);
            QVERIFY2(std::strlen(r.unit) > 0, qPrintable(what));
            // The range −32768 to 65535 is the display field. A value outside it, for example a DL
            // rate from a huge burst, must be clamped by the library rather than wrap.
            QVERIFY2(r.value >= -32768.0 && r.value <= 65535.0, qPrintable(what));
            if (QByteArray(r.unit) == "%")
                QVERIFY2(r.value >= 0.0 && r.value <= 100.0, qPrintable(what + " " + QString::number(r.value)));
            // Reading codes allowed for temperature, power and load readings of the CPU item
            // (hardware class 11, going by itemsOfADesktop). Any other code would be dropped by
            // the program.
            const QList<uint32_t> kept = {10, 100, 101, 102, 103, 109, 113};
            if (r.hardwareClass == 11) {
                // Type 8 carries MB and KB/s data in the rows above. The CPU item may not offer
                // it.
                QVERIFY2(r.sensorType != 8, qPrintable(what));
                if (r.sensorType == 1 || r.sensorType == 5 || r.sensorType == 7)
                    QVERIFY2(kept.contains(r.readingCode), qPrintable(what));
            }
            if (r.hardwareClass == 12)
                QVERIFY2(r.sensorType == 3, qPrintable(what));
            if (r.hardwareClass == 15)
                QVERIFY2(r.sensorType == 1, qPrintable(what));
            seen.insert(what + QString::number(r.sensorType));
        }
        // Duplicates collapse in the set, so any two readings with the same item, label and type
        // make the sizes differ.
        QCOMPARE(seen.size(), all.size());
    }

    // Every reading of every item, as the program enumerates them.
    QList<sensorLibReading> everything()
    {
        QList<sensorLibReading> all;
        // Walks item, then index, then type. The order is fixed, which lets
        // itemsStayStableForTheRun compare two walks position by position. Types 2 and 4 are never
        // asked for.
        for (int item = 0; item < count(); ++item)
            for (int index = 0; index < 32; ++index)
                for (int type : {1, 3, 5, 6, 7, 8}) {
                    sensorLibReading record{};
                    if (read(type, item, index, &record) && record.valid)
                        all << record;
                }
        return all;
    }

private slots:
    void initTestCase()
    {
        // RTLD_NOW makes an unresolved symbol fail here, not in the middle of a test. RTLD_LOCAL
        // keeps the library's symbols out of the global namespace.
        handle = dlopen(SENSORLIB_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(handle, dlerror());
        init = reinterpret_cast<sensorLibInitFn>(dlsym(handle, SENSORLIB_INIT_SYMBOL));
        exitLib = reinterpret_cast<sensorLibExitFn>(dlsym(handle, SENSORLIB_EXIT_SYMBOL));
        count = reinterpret_cast<sensorLibGetCountFn>(dlsym(handle, SENSORLIB_GETCOUNT_SYMBOL));
        update = reinterpret_cast<sensorLibUpdateFn>(dlsym(handle, SENSORLIB_UPDATE_SYMBOL));
        select = reinterpret_cast<sensorLibSelectFn>(dlsym(handle, SENSORLIB_SELECT_SYMBOL));
        getName = reinterpret_cast<sensorLibGetNameFn>(dlsym(handle, SENSORLIB_GETNAME_SYMBOL));
        read = reinterpret_cast<sensorLibReadFn>(dlsym(handle, SENSORLIB_READ_SYMBOL));
        QVERIFY(init && exitLib && count && update && select && getName && read);
    }

    // Runs after every test function, including after badArgumentsAreRefused has already called
    // exitLib, so a second exit in a row must be harmless.
    void cleanup() { exitLib(); }

    void cleanupTestCase()
    {
        if (handle)
            dlclose(handle);
    }

    void itemsOfADesktop()
    {
        newTree("desktop");
        buildDesktop();
        // init must succeed (return 0) on the fresh tree. Items are discovered here, so the tree
        // has to be complete before this call.
        QCOMPARE(init(64), 0);
        const QStringList expected = {"Test CPU 3000", "AMD Graphics [1002:73bf]", "Intel Graphics [8086:9a49]", "Memory", "nct6798",
                                      "Fast SSD 1TB", "Network: eth0", "Network: docker0"};
        // Adapters with hardware behind them come before virtual ones.
        QCOMPARE(itemNames(), expected);
        // Hardware class of each expected item, in the same order. CPU is 11, both graphics cards
        // are 13, memory is 10, the board chip is 12, the disk is 15 and both network adapters are
        // 16.
        const QList<uint32_t> classes = {11, 13, 13, 10, 12, 15, 16, 16};
        // A snapshot is needed before any read returns data. Only index 0 of each type is checked
        // here, and every item must answer for at least one type.
        update();
        for (int item = 0; item < count(); ++item) {
            sensorLibReading record{};
            bool any = false;
            for (int type : {1, 3, 5, 6, 7, 8})
                if (read(type, item, 0, &record)) {
                    any = true;
                    QCOMPARE(record.hardwareClass, classes[item]);
                    QCOMPARE(QString::fromUtf8(record.itemName), expected[item]);
                    QCOMPARE(record.sensorType, uint32_t(type));
                }
            QVERIFY2(any, qPrintable(expected[item]));
        }
    }

    void readingsOfADesktop_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("value");

        // The data tags name each reading. The columns are the item, the sensor type, the label,
        // the unit, the reading code, and the exact value after one update.
        const QString cpu = "Test CPU 3000", gpu = "AMD Graphics [1002:73bf]";
        QTest::newRow("cpu package") << cpu << 1 << "CPU Package" << "C" << 10 << 55.0;
        QTest::newRow("cpu core temperature") << cpu << 1 << "Core #0" << "C" << 100 << 50.0;
        QTest::newRow("core 0 clock") << cpu << 6 << "Core #0 Clock" << "MHz" << 20 << 3000.0;
        QTest::newRow("core 1 clock") << cpu << 6 << "Core #1 Clock" << "MHz" << 20 << 4000.0;
        // Load and power come from deltas, so with one snapshot they read 0 while the reading
        // itself already exists.
        QTest::newRow("cpu load before a second snapshot") << cpu << 7 << "Total CPU Usage" << "%" << 100 << 0.0;
        QTest::newRow("cpu power before a second snapshot") << cpu << 5 << "CPU Package" << "W" << 10 << 0.0;
        QTest::newRow("memory used") << "Memory" << 8 << "Physical Memory Used" << "MB" << 0 << 12000.0;
        QTest::newRow("memory available") << "Memory" << 8 << "Physical Memory Available" << "MB" << 0 << 4000.0;
        QTest::newRow("memory load") << "Memory" << 8 << "Physical Memory Load" << "%" << 0 << 75.0;
        QTest::newRow("cpu fan by label") << "nct6798" << 3 << "CPU Fan" << "RPM" << 14 << 1200.0;
        QTest::newRow("unlabelled fan") << "nct6798" << 3 << "Fan #1" << "RPM" << 15 << 800.0;
        QTest::newRow("gpu temperature") << gpu << 1 << "GPU Core" << "C" << 10 << 60.0;
        QTest::newRow("gpu hot spot") << gpu << 1 << "GPU Hot Spot" << "C" << 11 << 70.0;
        QTest::newRow("gpu fan") << gpu << 3 << "GPU Fan" << "RPM" << 10 << 1500.0;
        QTest::newRow("gpu power") << gpu << 5 << "GPU Package" << "W" << 10 << 150.0;
        // The GPU clock and usage carry reading code 101, which is in the kept list that
        // verifyFitsTheProgram allows for load readings of the CPU item.
        QTest::newRow("gpu clock") << gpu << 6 << "GPU Clock" << "MHz" << 101 << 2000.0;
        QTest::newRow("gpu memory clock") << gpu << 6 << "GPU Memory Clock" << "MHz" << 32 << 1000.0;
        QTest::newRow("gpu usage") << gpu << 7 << "GPU Usage" << "%" << 101 << 40.0;
        QTest::newRow("gpu memory usage") << gpu << 7 << "GPU Memory Usage" << "%" << 32 << 25.0;
        QTest::newRow("gpu memory used") << gpu << 8 << "GPU Memory Used" << "MB" << 33 << 2048.0;
        QTest::newRow("gpu memory total") << gpu << 8 << "GPU Memory Total" << "MB" << 34 << 8192.0;
        QTest::newRow("integrated gpu clock") << "Intel Graphics [8086:9a49]" << 6 << "GPU Clock" << "MHz" << 101 << 1300.0;
        QTest::newRow("disk temperature") << "Fast SSD 1TB" << 1 << "Temperature" << "C" << 10 << 41.85;
        // The unlabelled temp2_input gets "#2" added to the default label, so it does not clash
        // with the first disk reading.
        QTest::newRow("disk second sensor") << "Fast SSD 1TB" << 1 << "Temperature #2" << "C" << 10 << 45.0;
        QTest::newRow("upload before a second snapshot") << "Network: eth0" << 8 << "Current UP rate" << "KB/s" << 0 << 0.0;
        QTest::newRow("download before a second snapshot") << "Network: eth0" << 8 << "Current DL rate" << "KB/s" << 0 << 0.0;
    }

    void readingsOfADesktop()
    {
        QFETCH(QString, item);
        QFETCH(int, type);
        QFETCH(QString, label);
        QFETCH(QString, unit);
        QFETCH(int, code);
        QFETCH(double, value);

        newTree("desktop");
        buildDesktop();
        QCOMPARE(init(64), 0);
        // A single update is enough for every row. The rate and load rows expect 0 because there
        // is no earlier snapshot.
        update();
        const Found found = find(item, type, label);
        QVERIFY2(found.ok, qPrintable(item + " / " + label));
        QCOMPARE(QString::fromUtf8(found.record.unit), unit);
        QCOMPARE(int(found.record.readingCode), code);
        // An exact comparison: the library must produce 41.85 and 25.0 bit for bit from the file
        // values, with no intermediate rounding that drifts.
        QCOMPARE(found.record.value, value);
        // spare is a padding field that must come back zeroed.
        QCOMPARE(found.record.spare, 0u);
    }

    void clocksFromCpuinfoWithoutCpufreq()
    {
        newTree("vm");
        // No cpufreq files exist, so clocks come from the "cpu MHz" lines, and the model name
        // names the item.
        put("/proc/cpuinfo", "processor\t: 0\nmodel name\t: Virtual CPU\ncpu MHz\t\t: 2096.029\n\n"
                             "processor\t: 1\nmodel name\t: Virtual CPU\ncpu MHz\t\t: 2100.000\n\n");
        QCOMPARE(init(64), 0);
        QCOMPARE(itemNames(), QStringList{"Virtual CPU"});
        update();
        QCOMPARE(find("Virtual CPU", 6, "Core #0 Clock").record.value, 2096.029);
        QCOMPARE(find("Virtual CPU", 6, "Core #1 Clock").record.value, 2100.0);
        // The rewritten cpuinfo has no model name. The item list is fixed at init, so the name
        // stays, while update rereads the clocks and Core #1 becomes 1600.
        put("/proc/cpuinfo", "processor\t: 0\ncpu MHz\t\t: 1500.000\n\nprocessor\t: 1\ncpu MHz\t\t: 1600.000\n");
        update();
        QCOMPARE(find("Virtual CPU", 6, "Core #1 Clock").record.value, 1600.0);
    }

    // Rates are counter deltas over the time between two snapshots. The
    // library's clock is not ours, so the result must lie between the
    // rates over the shortest and the longest interval the snapshots can span.
    void ratesFromDeltasBetweenSnapshots_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<double>("perSecond"); // delta divided by this gives the rate per second

        QTest::newRow("upload") << "Network: eth0" << 8 << "Current UP rate"
                                << "/sys/class/net/eth0/statistics/tx_bytes" << qint64(2000000)
                                << qint64(2000000 + 1024 * 300) << 1.0;
        QTest::newRow("download") << "Network: eth0" << 8 << "Current DL rate"
                                  << "/sys/class/net/eth0/statistics/rx_bytes" << qint64(1000000)
                                  << qint64(1000000 + 1024 * 50) << 1.0;
        QTest::newRow("package power") << "Test CPU 3000" << 5 << "CPU Package"
                                       << "/sys/class/powercap/intel-rapl:0/energy_uj" << qint64(1000000)
                                       << qint64(1000000 + 7000000) << 1000.0;
        // The counter goes from 3000000 below the wrap point to 4000000. The library must add the
        // range from max_energy_range_uj: 4000000 + 262143328850 − (262143328850 − 3000000) =
        // 7000000 µJ, the same as the plain power row.
        QTest::newRow("power across the counter wrap") << "Test CPU 3000" << 5 << "CPU Package"
                                       << "/sys/class/powercap/intel-rapl:0/energy_uj" << qint64(262143328850 - 3000000)
                                       << qint64(4000000) << 1000.0;
    }

    void ratesFromDeltasBetweenSnapshots()
    {
        QFETCH(QString, item);
        QFETCH(int, type);
        QFETCH(QString, label);
        QFETCH(QString, file);
        QFETCH(qint64, before);
        QFETCH(qint64, after);
        QFETCH(double, perSecond);

        newTree("rates");
        buildDesktop();
        // Overrides buildDesktop's value with the row's starting count before init, so the first
        // snapshot sees before.
        put(file, QByteArray::number(before));
        QCOMPARE(init(64), 0);
        // outer starts before the first snapshot and inner after it. Wherever the library stamps
        // its two snapshots, the interval lies between inner's and outer's readings.
        QElapsedTimer outer;
        outer.start();
        update();
        QElapsedTimer inner;
        inner.start();
        // The first snapshot has nothing to compare with, so the rate is 0.
        QCOMPARE(find(item, type, label).record.value, 0.0);
        put(file, QByteArray::number(after));
        // 200 ms between snapshots keeps the elapsed times large against timer noise. For upload,
        // 307200 bytes / 1024 = 300 KB, about 1500 KB/s at 0.2 s.
        QThread::msleep(200);
        const double shortest = inner.nsecsElapsed() / 1e9;
        update();
        const double longest = outer.nsecsElapsed() / 1e9;
        // Mirrors the library's wrap handling with the same max_energy_range_uj from buildDesktop.
        // A counter that went down is taken to have wrapped.
        const qint64 delta = after >= before ? after - before : after + 262143328850 - before;
        // For power, 7000000 µJ / 1000 / 1000 = 7 J, roughly 35 W over 0.2 s. Type 8 uses 1024
        // because the rates are in KB/s.
        const double amount = double(delta) / perSecond / (type == 8 ? 1024.0 : 1000.0);
        const double rate = find(item, type, label).record.value;
        // The 1e-6 slack absorbs rounding when the library's interval equals one of the bounds.
        QVERIFY2(rate >= amount / longest - 1e-6 && rate <= amount / shortest + 1e-6,
                 qPrintable(QString("%1 not within %2 .. %3").arg(rate).arg(amount / longest).arg(amount / shortest)));

        // No traffic since: the rate falls back to zero.
        QThread::msleep(20);
        update();
        QCOMPARE(find(item, type, label).record.value, 0.0);
    }

    void cpuLoadFromStatDeltas()
    {
        newTree("load");
        buildDesktop();
        QCOMPARE(init(64), 0);
        // Baseline snapshot. Without it the second update would have no deltas and every load
        // would be 0.
        update();
        // cpu0 busy 30 of 100 jiffies, cpu1 busy 90 of 100: total 120 of 200.
        put("/proc/stat", "cpu  190 0 130 880 0 0 0 0 0 0\ncpu0 70 0 60 470 0 0 0 0 0 0\n"
                          "cpu1 120 0 70 410 0 0 0 0 0 0\n");
        update();
        // Totals from the cpu line: busy went from 200 to 320 and all jiffies from 1000 to 1200,
        // so 120/200 = 60%.
        QCOMPARE(find("Test CPU 3000", 7, "Total CPU Usage").record.value, 60.0);
        QCOMPARE(find("Test CPU 3000", 7, "CPU Core #0").record.value, 30.0);
        QCOMPARE(find("Test CPU 3000", 7, "CPU Core #1").record.value, 90.0);
    }

    void itemsStayStableForTheRun()
    {
        newTree("stable");
        buildDesktop();
        QCOMPARE(init(64), 0);
        update();
        const QStringList before = itemNames();
        // Taken after the first update, so the later comparison checks that labels and positions
        // survive another update in the face of tree changes.
        const QList<sensorLibReading> readingsBefore = everything();
        // Hardware comes and goes; the lists the program built must stay valid.
        put("/sys/class/net/wlan0/statistics/rx_bytes", "1\n");
        put("/sys/class/net/wlan0/statistics/tx_bytes", "1\n");
        put("/sys/class/hwmon/hwmon9/name", "nct6687\n");
        put("/sys/class/hwmon/hwmon9/fan1_input", "700\n");
        // Removing a fan input must not drop the reading. Its slot stays, with the value from the
        // last successful read.
        QVERIFY(QFile::remove(root + "/sys/class/hwmon/hwmon1/fan2_input"));
        // The whole eth0 folder goes away. The item keeps its name and slots, and its rate falls
        // to 0 since no counter can be read.
        QVERIFY(QDir(root + "/sys/class/net/eth0").removeRecursively());
        update();
        // New adapters and chips appear after init but are not added. The item list is fixed for
        // the run.
        QCOMPARE(itemNames(), before);
        const QList<sensorLibReading> readingsAfter = everything();
        QCOMPARE(readingsAfter.size(), readingsBefore.size());
        for (int i = 0; i < readingsAfter.size(); ++i)
            QCOMPARE(QString::fromUtf8(readingsAfter[i].label), QString::fromUtf8(readingsBefore[i].label));
        QCOMPARE(find("nct6798", 3, "CPU Fan").record.value, 1200.0); // last value kept
        QCOMPARE(find("Network: eth0", 8, "Current DL rate").record.value, 0.0);
    }

    void emptyTreeHasNoItems()
    {
        newTree("empty");
        QCOMPARE(init(64), 0);
        update();
        QCOMPARE(count(), 0);
        sensorLibReading record{};
        // With no items, item 0 is out of range and the read is refused.
        QVERIFY(!read(1, 0, 0, &record));
        char buffer[8] = "xxxxxxx";
        getName(0, buffer, sizeof buffer);
        // A name asked for an item that does not exist comes back as an empty string.
        QCOMPARE(buffer[0], '\0');
    }

    void badArgumentsAreRefused()
    {
        newTree("desktop");
        buildDesktop();
        QCOMPARE(init(64), 0);
        update();
        sensorLibReading record{};
        record.value = 42.0;
        // Index 32 is past the 32 slots per type that find and everything use.
        QVERIFY(!read(1, 0, 32, &record));
        QVERIFY(!read(1, 0, -1, &record));
        QVERIFY(!read(1, -1, 0, &record));
        QVERIFY(!read(1, count(), 0, &record));
        // 9 and −1 are outside the range of types the library accepts.
        QVERIFY(!read(9, 0, 0, &record));
        QVERIFY(!read(-1, 0, 0, &record));
        QVERIFY(!read(1, 0, 0, nullptr));
        // Every refused read, including the one with a null record, must return false before
        // writing anything.
        QCOMPARE(record.value, 42.0); // a refused read leaves the record alone
        char small[5];
        getName(0, small, sizeof small);
        // A 5-byte buffer gets the first 4 characters of "Test CPU 3000" plus the terminator.
        QCOMPARE(QByteArray(small), QByteArray("Test"));
        // After exit, the library answers like an empty one until the next init, which cleanup's
        // second exit also has to tolerate.
        exitLib();
        QCOMPARE(count(), 0);
        QVERIFY(!read(1, 0, 0, &record));
    }

    // Many processors, much memory, a huge burst of traffic.
    void everyReadingFitsTheProgram()
    {
        newTree("big");
        buildDesktop();
        // 40 processors and a lot of memory; a huge burst of traffic.
        QByteArray cpuinfo, stat = "cpu  1 0 1 8 0 0 0 0 0 0\n";
        for (int i = 0; i < 40; ++i) {
            // cpuinfo has no MHz lines here, so the 3500 MHz clocks come from the cpufreq files
            // written just below.
            cpuinfo += "processor\t: " + QByteArray::number(i) + "\nmodel name\t: Big CPU\n\n";
            stat += "cpu" + QByteArray::number(i) + " 1 0 1 8 0 0 0 0 0 0\n";
            put("/sys/devices/system/cpu/cpu" + QByteArray::number(i) + "/cpufreq/scaling_cur_freq", "3500000\n");
        }
        put("/proc/cpuinfo", cpuinfo);
        put("/proc/stat", stat);
        // 131072000 − 31072000 = 100000000 kB used. That is 97656.25 MB, beyond the 65535 limit,
        // so the library must switch to GB: 100000000 / 1024 / 1024 ≈ 95.37.
        put("/proc/meminfo", "MemTotal:       131072000 kB\nMemAvailable:   31072000 kB\n");
        QCOMPARE(init(64), 0);
        update();
        // A jump of nearly 900 GB in 20 ms is far beyond 65535 KB/s, so the DL rate must come back
        // clamped at 65535.
        put("/sys/class/net/eth0/statistics/rx_bytes", "900000000000\n");
        QThread::msleep(20);
        update();

        const QList<sensorLibReading> all = everything();
        QVERIFY(all.size() > 40);
        verifyFitsTheProgram(all);
        // Stops here so the exact checks below do not add noise after a range or uniqueness
        // failure.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(find("Memory", 8, "Physical Memory Used").record.unit, "GB");
        QCOMPARE(find("Memory", 8, "Physical Memory Used").record.value, 100000000.0 / 1024 / 1024);
        QCOMPARE(find("Network: eth0", 8, "Current DL rate").record.value, 65535.0);
        // The program reads 32 of each type: the total load comes first.
        QCOMPARE(find("Big CPU", 7, "Total CPU Usage").ok, true);
        // Clocks fill indexes 0 to 31, so Core #31 is the last one the program sees and Core #32
        // is never placed in a slot it reads.
        QCOMPARE(find("Big CPU", 6, "Core #31 Clock").ok, true);
        QCOMPARE(find("Big CPU", 6, "Core #32 Clock").ok, false);
    }

    // The library loads into the program whatever the kernel tree holds:
    // nothing may crash, block or fill memory, and what is reported still
    // fits the program. "<fifo>", "<zero>" and "<folder>" stand for a named
    // pipe, a link to /dev/zero and a folder in place of a file.
    void oddKernelTrees_data()
    {
        // Each row lists the files of a tree and the item names expected after init on it.
        QTest::addColumn<KernelFiles>("files");
        QTest::addColumn<QStringList>("items");

        const QByteArray hwmon = "/sys/class/hwmon/hwmon";
        // Numbers that do not parse, overflow 64 bits, are empty or are NaN or infinite. Without a
        // model name the CPU item is called "CPU", and the card with an overlong vendor is not
        // listed.
        QTest::newRow("garbage numbers")
            << KernelFiles{{"/proc/cpuinfo", "processor : x\ncpu MHz : nan\nprocessor : 1\ncpu MHz : 1e999\n"
                                       "processor : 99999999999999999999\ncpu MHz : -inf\n"},
                     {"/proc/stat", "cpu  x y\ncpu0 18446744073709551615 18446744073709551615 1\ncpu1\n"},
                     {"/proc/meminfo", "MemTotal: lots\nMemAvailable: -5 kB\n"},
                     {hwmon + "0/name", "coretemp\n"},
                     {hwmon + "0/temp1_input", QByteArray(5000, '9') + "\n"},
                     {hwmon + "0/temp2_input", "-9223372036854775808\n"},
                     {hwmon + "0/temp3_input", "0x\n"},
                     {hwmon + "1/name", "nct6798\n"},
                     {hwmon + "1/fan1_input", "\n"},
                     {"/sys/class/net/eth0/statistics/rx_bytes", "9223372036854775807\n"},
                     {"/sys/class/net/eth0/statistics/tx_bytes", "-7\n"},
                     {"/sys/class/drm/card0/device/vendor", "0xffffffffffffffffffff\n"},
                     {"/sys/class/drm/card1/device/vendor", "0x1002\n"},
                     {"/sys/class/drm/card1/device/mem_info_vram_used", "9223372036854775807\n"},
                     {"/sys/class/drm/card1/device/mem_info_vram_total", "-1\n"},
                     {"/sys/class/drm/card1/device/hwmon/hwmon3/freq1_input", "9223372036854775807\n"}}
            << QStringList{"CPU", "AMD Graphics [1002:0000]", "Memory", "nct6798", "Network: eth0"};
        // Reading these must not block on the fifo or read forever from /dev/zero. Only hwmon0
        // survives, named after its folder because its name file is a folder, with the plain fan2
        // file as its reading.
        QTest::newRow("special files and folders in place of files")
            << KernelFiles{{"/proc/cpuinfo", "<zero>"},
                     {"/proc/stat", "<fifo>"},
                     {"/proc/meminfo", "<folder>"},
                     {"/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "<fifo>"},
                     {hwmon + "0/name", "<folder>"},
                     {hwmon + "0/fan1_input", "<zero>"},
                     {hwmon + "0/fan2_input", "900\n"},
                     {hwmon + "1/name", "<fifo>"},
                     {hwmon + "1/fan1_input", "<fifo>"},
                     {"/sys/class/net/eth0/statistics/rx_bytes", "<zero>"},
                     {"/sys/class/net/eth0/statistics/tx_bytes", "1\n"}}
            << QStringList{"hwmon0"};
        // Names are cut to 255 characters, one short of a 256-byte field with its terminator.
        QTest::newRow("very long names are cut to the record's fields")
            << KernelFiles{{"/proc/cpuinfo", "processor : 0\nmodel name : " + QByteArray(1000, 'M') + "\ncpu MHz : 2000\n"},
                     {hwmon + "0/name", QByteArray(300, 'n') + "\n"},
                     {hwmon + "0/fan1_label", "CPU " + QByteArray(300, 'f') + "\n"},
                     {hwmon + "0/fan1_input", "700\n"}}
            << QStringList{QString(255, 'M'), QString(255, 'n')};
        // Only exact fanN_input names count. hwmon0 has none of them, so it is not an item, and
        // the single "nct6798" is hwmon1, with no "#2" added.
        QTest::newRow("files that only look like fan inputs")
            << KernelFiles{{hwmon + "0/name", "nct6798\n"},
                           {hwmon + "0/fan_input", "700\n"},
                           {hwmon + "0/fan1x_input", "700\n"},
                           {hwmon + "0/fan1_input_old", "700\n"},
                           {hwmon + "0/fan1_input.bak", "700\n"},
                           {hwmon + "1/name", "nct6798\n"},
                           {hwmon + "1/fan3_input", "700\n"}}
            << QStringList{"nct6798"};
        // Each file is read on its own, so the values need not agree.
        QTest::newRow("percentages from values that disagree")
            << KernelFiles{{"/proc/meminfo", "MemTotal: 1000 kB\nMemAvailable: -5000 kB\n"},
                           {"/sys/class/drm/card0/device/vendor", "0x1002\n"},
                           {"/sys/class/drm/card0/device/gpu_busy_percent", "250\n"},
                           {"/sys/class/drm/card0/device/mem_info_vram_used", "3000\n"},
                           {"/sys/class/drm/card0/device/mem_info_vram_total", "1000\n"},
                           {"/sys/class/drm/card1/device/vendor", "0x10de\n"},
                           {"/sys/class/drm/card1/device/gpu_busy_percent", "-40\n"}}
            << QStringList{"AMD Graphics [1002:0000]", "NVIDIA Graphics [10de:0000]", "Memory"};
        // The program tells readings apart by item name and label.
        QTest::newRow("two chips of one driver")
            << KernelFiles{{hwmon + "0/name", "nct6775\n"},
                     {hwmon + "0/fan1_input", "700\n"},
                     {hwmon + "1/name", "nct6775\n"},
                     {hwmon + "1/fan1_input", "800\n"},
                     {hwmon + "2/name", "nct6775\n"},
                     {hwmon + "2/fan1_input", "900\n"}}
            << QStringList{"nct6775", "nct6775 #2", "nct6775 #3"};
        // Both coretemp chips merge into the one CPU item. Their "Core 0" labels and the two
        // "Processor Fan" labels must be made distinct, as the uniqueness check requires.
        QTest::newRow("two processor sockets, two fans of one label")
            << KernelFiles{{hwmon + "0/name", "coretemp\n"},
                           {hwmon + "0/temp1_label", "Package id 0\n"},
                           {hwmon + "0/temp1_input", "50000\n"},
                           {hwmon + "0/temp2_label", "Core 0\n"},
                           {hwmon + "0/temp2_input", "48000\n"},
                           {hwmon + "1/name", "coretemp\n"},
                           {hwmon + "1/temp1_label", "Package id 1\n"},
                           {hwmon + "1/temp1_input", "60000\n"},
                           {hwmon + "1/temp2_label", "Core 0\n"},
                           {hwmon + "1/temp2_input", "58000\n"},
                           {hwmon + "2/name", "dell_smm\n"},
                           {hwmon + "2/fan1_label", "Processor Fan\n"},
                           {hwmon + "2/fan1_input", "2000\n"},
                           {hwmon + "2/fan2_label", "Processor Fan\n"},
                           {hwmon + "2/fan2_input", "2100\n"}}
            << QStringList{"CPU", "dell_smm"};
    }

    void oddKernelTrees()
    {
        QFETCH(KernelFiles, files);
        QFETCH(QStringList, items);

        newTree("odd");
        for (const auto &file : files) {
            const QString path = root + file.first;
            QDir().mkpath(QFileInfo(path).absolutePath());
            // "<fifo>" becomes a real named pipe with no writer, so a blocking open or read on it
            // would hang the test.
            if (file.second == "<fifo>")
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else if (file.second == "<zero>")
                QVERIFY(QFile::link("/dev/zero", path));
            else if (file.second == "<folder>")
                QVERIFY(QDir().mkpath(path));
            else
                put(file.first, file.second);
        }
        // Even on these trees init must succeed, which shows the oddities are skipped rather than
        // treated as fatal.
        QCOMPARE(init(64), 0);
        update();
        // A second snapshot 20 ms later runs the delta code for load, power and rates on the odd
        // values as well.
        QThread::msleep(20);
        update();
        QCOMPARE(itemNames(), items);
        verifyFitsTheProgram(everything());
    }
};

VISTREL_TEST_MAIN(TestSensorLib)
#include "tst_sensorlib.moc"
