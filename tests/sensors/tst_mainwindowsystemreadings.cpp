// The main window's sensor list on a fake machine: our own sensor library
// (config.dat) reading a fake kernel tree, the program's own readings in
// front, the derived core clock behind, and every fast sensor the machine
// offers resolving.
#include "app/mainwindow.h"
#include "base/programfolder.h"
#include "sensors/fastsensors.h"
#include "sensors/gpuadapters.h"
#include "sensors/sensorinfo.h"
#include "sensors/storagesource.h"
#include "sensors/systemreadings.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>

namespace {

// Creates any missing parent folders first, so a deep fake kernel path can be written in one call.
// Truncating lets a later put replace a reading in place, as the core clock check near the end
// does.
void put(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Scans the global sensorList and returns the first entry that matches both names. When nothing
// matches it returns a default-constructed sensorInfo, so checks on a missing entry compare
// against its default fields.
sensorInfo entryOf(const QString &sensor, const QString &reading)
{
    for (const sensorInfo &info : sensorList)
        if (info.sensorName == sensor && info.readingName == reading)
            return info;
    return sensorInfo();
}

// Joins each entry as "sensor / reading", so a whole list can be compared in order with a single
// QCOMPARE.
QStringList names(const QList<sensorInfo> &list)
{
    QStringList result;
    for (const sensorInfo &info : list)
        result << info.sensorName + " / " + info.readingName;
    return result;
}

// What the program lists of its own before any library reading.
QStringList ownReadingNames()
{
    // The disk readings come first, then the sound volume, then one entry per GPU memory reading,
    // then the weather. The GPU part is built from the adapter source of the machine running the
    // test, so the expectation holds whatever cards that machine has.
    QStringList expected = {"System / Disk Total", "System / Disk Used", "System / Disk Available",
                            "System / Disk Load", "System / Sound Volume"};
    for (const sensorLibReading &r : gpuMemoryReadings(getGpuAdapterList(*createGpuAdapterSource())))
        expected << QString::fromUtf8(r.itemName) + " / " + QString::fromUtf8(r.label);
    expected << "Weather / Temperature";
    return expected;
}

} // namespace

class TestMainWindowSystemReadings : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test slot. Clearing the global lists makes every window start from an empty
    // list.
    void init()
    {
        sensorList.clear();
        sensorTypeNames.clear();
        // No sound server: the volume must read 0, not block or fail.
        qputenv("PULSE_SERVER", "unix:" + testsupport::workFolder().toUtf8() + "/no-sound-server");
    }

    // The program folder points at a folder with no config.dat, so the list holds only the
    // program's own readings.
    void ownReadingsWithoutLibrary()
    {
        seam::setProgramFolder(testsupport::workFolder() + "/empty");
        MainWindow window;
        QCOMPARE(names(sensorList), ownReadingNames());
        // The checks below read index 0 as the total and index 3 as the load.
        const QList<quint16> disks = getDiskTotals(*createStorageSource());
        QCOMPARE(entryOf("System", "Disk Total").value, double(disks[0]));
        QCOMPARE(entryOf("System", "Disk Total").unit, QString("GB"));
        QCOMPARE(entryOf("System", "Disk Load").value, double(disks[3]));
        QCOMPARE(entryOf("System", "Disk Load").unit, QString("%"));
        QCOMPARE(entryOf("System", "Sound Volume").value, 0.0);
        QCOMPARE(entryOf("Weather", "Temperature").unit, QString("C"));
        // Without per-core clocks there is no "Core Clock".
        QCOMPARE(getFastSensorRecord("cpu clock").sensorType, 0);
        // Running the update slots again must refresh the entries in place. The unchanged name
        // list shows that nothing was appended.
        window.updateSoundVolume();
        window.updateDiskReadings();
        QCOMPARE(names(sensorList), ownReadingNames());
    }

    // Copies the built sensor library into the program folder as config.dat and writes a fake
    // /proc and /sys tree. The library is then pointed at that tree through
    // VISTREL_SENSORLIB_ROOT.
    void fakeMachine()
    {
        const QString folder = testsupport::workFolder() + "/program";
        const QString root = testsupport::workFolder() + "/machine";
        QDir().mkpath(folder);
        QVERIFY(QFile::copy(SENSORLIB_PATH, folder + "/config.dat"));
        // Two processors that share a model name. The derived entry is expected under the name
        // "Test CPU" below.
        put(root + "/proc/cpuinfo", "processor\t: 0\nmodel name\t: Test CPU\n\nprocessor\t: 1\nmodel name\t: Test CPU\n");
        put(root + "/proc/stat", "cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 50 0 50 400 0 0 0 0 0 0\n"
                                 "cpu1 50 0 50 400 0 0 0 0 0 0\n");
        // 16384000 kB total minus 4096000 kB available leaves 12288000 kB used. That is 12000
        // after dividing by 1024, and 4096000 gives 4000. 12288000 / 16384000 gives the 75
        // expected for ram usage.
        put(root + "/proc/meminfo", "MemTotal:       16384000 kB\nMemAvailable:    4096000 kB\n");
        // The two cores read 3000000 and 4000000 kHz, which is 3000 and 4000 MHz. Their mean of
        // 3500 is the expected "cpu clock".
        put(root + "/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "3000000\n");
        put(root + "/sys/devices/system/cpu/cpu1/cpufreq/scaling_cur_freq", "4000000\n");
        // 55000 millidegrees is the expected cpu temperature of 55.
        put(root + "/sys/class/hwmon/hwmon0/name", "k10temp\n");
        put(root + "/sys/class/hwmon/hwmon0/temp1_label", "Tctl\n");
        put(root + "/sys/class/hwmon/hwmon0/temp1_input", "55000\n");
        put(root + "/sys/class/hwmon/hwmon1/name", "nct6798\n");
        put(root + "/sys/class/hwmon/hwmon1/fan2_label", "CPU Fan\n");
        put(root + "/sys/class/hwmon/hwmon1/fan2_input", "1200\n");
        // The NVMe sensor's 41000 becomes the expected disk temperature of 41.
        put(root + "/sys/class/hwmon/hwmon2/name", "nvme\n");
        put(root + "/sys/class/hwmon/hwmon2/device/model", "Fast SSD\n");
        put(root + "/sys/class/hwmon/hwmon2/temp1_input", "41000\n");
        const QString card = root + "/sys/class/drm/card0/device/";
        put(card + "vendor", "0x1002\n");
        put(card + "device", "0x73bf\n");
        // 40 is the expected "gpu usage".
        put(card + "gpu_busy_percent", "40\n");
        // 2147483648 used out of 8589934592 total is the expected 25 for "gpu memory usage".
        put(card + "mem_info_vram_used", "2147483648\n");
        put(card + "mem_info_vram_total", "8589934592\n");
        put(card + "hwmon/hwmon3/temp1_label", "edge\n");
        // 60000 gives a gpu temperature of 60. sclk at 2000000000 Hz and mclk at 1000000000 Hz
        // give the expected 2000 and 1000 MHz.
        put(card + "hwmon/hwmon3/temp1_input", "60000\n");
        put(card + "hwmon/hwmon3/freq1_label", "sclk\n");
        put(card + "hwmon/hwmon3/freq1_input", "2000000000\n");
        put(card + "hwmon/hwmon3/freq2_label", "mclk\n");
        put(card + "hwmon/hwmon3/freq2_input", "1000000000\n");
        put(root + "/sys/class/net/eth0/statistics/rx_bytes", "1000\n");
        put(root + "/sys/class/net/eth0/statistics/tx_bytes", "1000\n");
        // Both the library root and the program folder must be set before the window is
        // constructed. The checks right after construction show that the list is already filled by
        // then.
        qputenv("VISTREL_SENSORLIB_ROOT", root.toUtf8());
        seam::setProgramFolder(folder);

        MainWindow window;
        const QStringList own = ownReadingNames();
        // The program's own readings stay in front, unchanged. Core Clock is last, and every
        // library entry between them carries a nonzero hwType.
        QCOMPARE(names(sensorList.mid(0, own.size())), own);
        QCOMPARE(names({sensorList.last()}), QStringList{"Test CPU / Core Clock"});
        for (int i = own.size(); i < sensorList.size() - 1; ++i)
            QVERIFY2(sensorList[i].hwType != 0, qPrintable(sensorList[i].readingName));

        // Every fast sensor this machine can provide resolves.
        const QList<QPair<QString, double>> expected = {
            {"cpu temperature", 55}, {"cpu clock", 3500},    {"cpu usage", 0},
            {"cpu fan", 1200},       {"gpu temperature", 60}, {"gpu clock", 2000},
            {"gpu usage", 40},       {"gpu memory clock", 1000}, {"gpu memory usage", 25},
            {"ram used", 12000},     {"ram available", 4000}, {"ram usage", 75},
            {"disk temperature", 41}, {"network upload", 0},  {"network download", 0},
            {"sound volume", 0},     {"weather temperature", 0},
        };
        // A nonzero sensorType means the name resolved to an entry. The value must then match
        // exactly, not approximately.
        for (const auto &fast : expected) {
            const sensorInfo record = getFastSensorRecord(fast.first);
            QVERIFY2(record.sensorType != 0, qPrintable(fast.first));
            QVERIFY2(record.value == fast.second, qPrintable(fast.first + ": " + QString::number(record.value)));
        }
        // Disk figures depend on the host, so they are compared against the storage source rather
        // than against constants.
        const QList<quint16> disks = getDiskTotals(*createStorageSource());
        QCOMPARE(getFastSensorRecord("disk total").value, double(disks[0]));
        QCOMPARE(getFastSensorRecord("disk usage").value, double(disks[3]));

        // The mean follows the cores exactly, without lagging behind.
        put(root + "/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "2000000\n");
        put(root + "/sys/devices/system/cpu/cpu1/cpufreq/scaling_cur_freq", "3000000\n");
        window.updateSensorData();
        window.updateCoreClock();
        QCOMPARE(entryOf("Test CPU", "Core Clock").value, 2500.0);
        window.updateCoreClock();
        QCOMPARE(entryOf("Test CPU", "Core Clock").value, 2500.0);

        // The Fahrenheit button is found by its object name. Clicking it switches the weather unit
        // from C to F on the next update.
        window.findChild<QRadioButton *>("radioButton_fDegree")->click();
        window.updateWeatherReading();
        QCOMPARE(entryOf("Weather", "Temperature").unit, QString("F"));
        window.slotExit();
    }
};

// The Q_OBJECT class is declared in this source file, so the generated moc file has to be included
// after it.
VISTREL_TEST_MAIN(TestMainWindowSystemReadings)
#include "tst_mainwindowsystemreadings.moc"
