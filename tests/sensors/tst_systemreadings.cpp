// The program's own readings: disk totals over real devices, graphics memory
// from a fake /sys/class/drm tree, the core clock mean, the master volume and
// the weather value.
#include "sensors/gpuadapters_fake.h"
#include "sensors/sensorreadings.h"
#include "sensors/soundvolume_fake.h"
#include "sensors/storagesource_fake.h"
#include "sensors/systemreadings.h"
#include "sensors/systemvolume.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>

// These declarations let the list types serve as QFETCH columns.
Q_DECLARE_METATYPE(QList<mountedVolume>)
Q_DECLARE_METATYPE(QList<quint16>)
Q_DECLARE_METATYPE(QList<sensorInfo>)

namespace {

constexpr quint64 GiB = quint64(1) << 30;

// Builds a mount record with only the fields the disk totals read.
mountedVolume volume(const QString &device, const QString &type, quint64 total, quint64 available)
{
    mountedVolume v;
    v.device = device;
    v.fileSystemType = type;
    v.bytesTotal = total;
    v.bytesAvailable = available;
    return v;
}

// Every helper reading is a frequency in MHz, so the filters under test see only the item, the
// hardware type and the label.
sensorInfo clock(const QString &item, int hwType, const QString &label, double value)
{
    return testsupport::sensorReading(item, hwType, label, 0, SensorFrequency, "MHz", value);
}

void put(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class TestSystemReadings : public QObject {
    Q_OBJECT

private slots:
    // Expected order: total GiB, used GiB, available GiB, load percent.
    void diskTotals_data()
    {
        QTest::addColumn<QList<mountedVolume>>("volumes");
        QTest::addColumn<QList<quint16>>("expected");

        // Worked example: 2.5e12 bytes >> 30 gives 2328, and 100 GiB is available, so used is
        // 2228. Load is 95 because 2228/2328 is 0.957 and the fraction is dropped. Shifting each
        // volume first would give 465 + 1862 = 2327.
        const QList<mountedVolume> two = {volume("/dev/sda1", "ext4", 500000000000ull, 60 * GiB),
                                          volume("/dev/nvme0n1p2", "ext4", 2000000000000ull, 40 * GiB)};
        // The sums are shifted to GiB, not each volume.
        QTest::newRow("two volumes") << two << QList<quint16>{2328, 2228, 100, 95};
        // The tmpfs, overlay, loop, zram and NFS mounts are ignored, as is the second /dev/sda1
        // mount, so the totals match the two-volume row.
        QTest::newRow("pseudo file systems, images and second mounts left out")
            << (two + QList<mountedVolume>{volume("tmpfs", "tmpfs", 16 * GiB, 16 * GiB),
                                          volume("overlay", "overlay", 100 * GiB, 50 * GiB),
                                          volume("/dev/loop3", "squashfs", GiB, 0),
                                          volume("/dev/zram0", "ext4", 4 * GiB, 4 * GiB),
                                          volume("/dev/sda1", "ext4", 500000000000ull, 60 * GiB),
                                          volume("server:/export", "nfs", 1000 * GiB, 900 * GiB)})
            << QList<quint16>{2328, 2228, 100, 95};
        QTest::newRow("nothing mounted") << QList<mountedVolume>{} << QList<quint16>{0, 0, 0, 0};
        // 100000 GiB total and 99000 GiB used are held at 65535; available stays 1000, and the
        // load is still 99 percent.
        QTest::newRow("more than the field holds")
            << QList<mountedVolume>{volume("/dev/md0", "xfs", 100000 * GiB, 1000 * GiB)}
            << QList<quint16>{65535, 65535, 1000, 99};
    }

    void diskTotals()
    {
        QFETCH(QList<mountedVolume>, volumes);
        QFETCH(QList<quint16>, expected);
        FakeStorageSource source;
        source.volumes = volumes;
        QCOMPARE(getDiskTotals(source), expected);
    }

    void diskReadingsNameTheFastSensorReadings()
    {
        // The four disk records keep the input order and share item "System".
        const QList<sensorLibReading> records = diskReadings({2328, 2228, 100, 95});
        QCOMPARE(records.size(), 4);
        const QStringList labels = {"Disk Total", "Disk Used", "Disk Available", "Disk Load"};
        const QStringList units = {"GB", "GB", "GB", "%"};
        const QList<double> values = {2328, 2228, 100, 95};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(readingItemName(records[i]), QString("System"));
            QCOMPARE(readingLabel(records[i]), labels[i]);
            QCOMPARE(readingUnit(records[i]), units[i]);
            QCOMPARE(records[i].value, values[i]);
            QCOMPARE(records[i].sensorType, 8u);
            QCOMPARE(records[i].hardwareClass, 0u);
            QCOMPARE(records[i].valid, uint8_t(1));
        }
    }

    // Runs against this machine's real mount table, so it passes on any table, including an empty
    // one.
    void realMountTableHoldsOnlyDevices()
    {
        for (const mountedVolume &v : realDiskVolumes(createStorageSource()->mountedVolumes()))
            QVERIFY2(v.device.startsWith("/dev/") && !v.device.startsWith("/dev/loop"), qPrintable(v.device));
    }

    // A fake sysfs tree is built under root. The connector entry, the render node and the
    // framebuffer card2, which has no vendor file, produce no adapter.
    void gpuAdaptersFromDrm()
    {
        const QString root = testsupport::workFolder() + "/drm";
        const QString drm = root + "/sys/class/drm/";
        put(drm + "card0/device/vendor", "0x1002\n");
        put(drm + "card0/device/device", "0x73bf\n");
        // Byte sizes become MB values: 8 GiB reads as 8192 and 16 GiB as 16384.
        put(drm + "card0/device/mem_info_vram_total", QByteArray::number(8 * GiB) + "\n");
        put(drm + "card0/device/mem_info_gtt_total", QByteArray::number(16 * GiB) + "\n");
        put(drm + "card0-HDMI-A-1/status", "connected\n");
        put(drm + "card1/device/vendor", "0x8086\n");
        put(drm + "card1/device/device", "0x9a49\n");
        put(drm + "card2/device/modalias", "platform:simple-framebuffer\n");
        put(drm + "card3/device/vendor", "0x1002\n");
        put(drm + "card3/device/device", "0x73bf\n");
        put(drm + "card3/device/mem_info_vram_total", "0\n");
        // 80 GiB is 81920 MB, above what quint16 holds, so it is expected to read 65535.
        put(drm + "card3/device/mem_info_gtt_total", QByteArray::number(80 * GiB) + "\n");
        put(drm + "renderD128/dev", "226:128\n");

        const QList<gpuAdapterInfo> adapters = getGpuAdapterList(*createGpuAdapterSource(root));
        QCOMPARE(adapters.size(), 3);
        QCOMPARE(adapters[0].description, QString("AMD Graphics [1002:73bf]"));
        QCOMPARE(adapters[0].dedicatedVideoMemory, quint16(8192));
        QCOMPARE(adapters[0].sharedSystemMemory, quint16(16384));
        QCOMPARE(adapters[1].description, QString("Intel Graphics [8086:9a49]"));
        QCOMPARE(adapters[1].dedicatedVideoMemory, quint16(0));
        // A second adapter with the same IDs gets the suffix " #2".
        QCOMPARE(adapters[2].description, QString("AMD Graphics [1002:73bf] #2"));
        QCOMPARE(adapters[2].sharedSystemMemory, quint16(65535)); // held, not wrapped

        // An adapter without dedicated memory gets only the sizes it has;
        // one without any gets no reading.
        const QList<sensorLibReading> records = gpuMemoryReadings(adapters);
        QStringList got;
        for (const sensorLibReading &r : records)
            got << readingItemName(r) + " / " + readingLabel(r) + " = " + QString::number(r.value) + " "
                       + readingUnit(r);
        QCOMPARE(got, (QStringList{"AMD Graphics [1002:73bf] / DedicatedVideoMemory = 8192 MB",
                                   "AMD Graphics [1002:73bf] / SharedSystemMemory = 16384 MB",
                                   "AMD Graphics [1002:73bf] #2 / SharedSystemMemory = 65535 MB"}));

        // A root without the drm tree gives an empty list rather than an error.
        QVERIFY(getGpuAdapterList(*createGpuAdapterSource(testsupport::workFolder() + "/nothing")).isEmpty());
    }

    // Only nonzero sizes produce records: this adapter reports just dedicated system memory, so
    // there is exactly one record.
    void dedicatedSystemMemoryWhenReported()
    {
        FakeGpuAdapterSource source;
        gpuAdapterInfo adapter;
        adapter.description = "Card";
        adapter.dedicatedSystemMemory = 128;
        source.list = {adapter};
        const QList<sensorLibReading> records = gpuMemoryReadings(getGpuAdapterList(source));
        QCOMPARE(records.size(), 1);
        QCOMPARE(readingLabel(records[0]), QString("DedicatedSystemMemory"));
        QCOMPARE(records[0].value, 128.0);
    }

    void coreClock_data()
    {
        QTest::addColumn<QList<sensorInfo>>("list");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("value");

        // The mean is (3000 + 4000) / 2 = 3500; the "Effective" clock at 500 is not counted.
        const QList<sensorInfo> cores = {clock("CPU A", 11, "Core #0 Clock", 3000),
                                         clock("CPU A", 11, "Core #1 Clock", 4000),
                                         clock("CPU A", 11, "Core #0 Effective Clock", 500)};
        QTest::newRow("mean of the core clocks") << cores << true << "CPU A" << 3500.0;
        // The reading itself is never averaged in, however often it runs.
        QTest::newRow("own reading left out")
            << (cores + QList<sensorInfo>{clock("CPU A", 0, "Core Clock", 2333.33)}) << true << "CPU A" << 3500.0;
        QTest::newRow("graphics and uncore clocks left out")
            << (QList<sensorInfo>{clock("GPU B", 13, "GPU Core Clock", 1800), clock("GPU B", 13, "Core Clock #2", 1700),
                                  clock("CPU A", 11, "Uncore Clock", 800), clock("CPU A", 11, "iGPU Core Clock", 300)}
                + cores)
            << true << "CPU A" << 3500.0;
        // Labels match regardless of case: (1000 + 2000) / 2 = 1500.
        QTest::newRow("case does not matter")
            << QList<sensorInfo>{clock("CPU C", 11, "CORE #0 CLOCK", 1000), clock("CPU C", 11, "core #1 clock", 2000)}
            << true << "CPU C" << 1500.0;
        QTest::newRow("no per-core clock")
            << QList<sensorInfo>{clock("CPU A", 11, "Bus Speed", 100), clock("GPU B", 13, "GPU Core Clock", 1800)}
            << false << "" << 0.0;
        // The label matches, but a temperature is not a frequency, so nothing is found.
        sensorInfo temperature = clock("CPU A", 11, "Core #0 Clock", 60);
        temperature.sensorType = SensorTemperature;
        QTest::newRow("only frequencies") << QList<sensorInfo>{temperature} << false << "" << 0.0;
    }

    void coreClock()
    {
        QFETCH(QList<sensorInfo>, list);
        QFETCH(bool, found);
        QFETCH(QString, item);
        QFETCH(double, value);
        // The record is zero-initialised; on a miss the test does not read it.
        sensorLibReading record{};
        QCOMPARE(coreClockReading(list, &record), found);
        if (!found)
            return;
        QCOMPARE(readingItemName(record), item);
        QCOMPARE(readingLabel(record), QString("Core Clock"));
        QCOMPARE(readingUnit(record), QString("MHz"));
        QCOMPARE(record.sensorType, 6u);
        QCOMPARE(record.value, value);
    }

    // Through the list as the program keeps it: the first value is already
    // the mean, and later refreshes do not drift.
    void coreClockInTheSensorList()
    {
        QList<sensorInfo> list = {clock("CPU A", 11, "Core #0 Clock", 3000), clock("CPU A", 11, "Core #1 Clock", 4000),
                                  clock("CPU A", 11, "Core #0 Effective Clock", 500)};
        sensorLibReading record{};
        QVERIFY(coreClockReading(list, &record));
        // The reading is added with value 0, so each later refresh must replace it with the mean.
        record.value = 0;
        QVERIFY(addSensorReading(list, record));
        for (int second = 0; second < 3; ++second) {
            QVERIFY(coreClockReading(list, &record));
            // Each refresh updates exactly one entry, and the appended reading does not enter its
            // own mean.
            QCOMPARE(setSensorValue(list, record), 1);
            QCOMPARE(list.last().value, 3500.0);
        }
        // With core #1 at 5000 the mean becomes (3000 + 5000) / 2 = 4000.
        list[1].value = 5000;
        QVERIFY(coreClockReading(list, &record));
        setSensorValue(list, record);
        QCOMPARE(list.last().value, 4000.0);
    }

    void findSensorReadingsByKeywords()
    {
        const QList<sensorInfo> list = {clock("A", 11, "Core #0 Clock", 1), clock("A", 11, "Bus Clock", 2),
                                        clock("A", 11, "Core #0 Effective Clock", 3)};
        // Every keyword must appear in the label, compared without case: "core" and "clock" match
        // two labels, and adding "effective" leaves one.
        QCOMPARE(findSensorReadings(list, SensorFrequency, "clock").size(), 3);
        QCOMPARE(findSensorReadings(list, SensorFrequency, "CORE", "clock").size(), 2);
        QCOMPARE(findSensorReadings(list, SensorFrequency, "core", "clock", "effective").size(), 1);
        QCOMPARE(findSensorReadings(list, SensorTemperature, "core").size(), 0);
    }

    // Scalars are rounded to the nearest whole percent and held to 0 to 100; NaN reads 0.
    void volumePercent_data()
    {
        QTest::addColumn<float>("scalar");
        QTest::addColumn<int>("percent");
        QTest::newRow("half rounds up") << 0.305f << 31;
        QTest::newRow("below half rounds down") << 0.304f << 30;
        QTest::newRow("silent") << 0.0f << 0;
        QTest::newRow("full") << 1.0f << 100;
        QTest::newRow("boosted above full") << 1.5f << 100;
        QTest::newRow("negative") << -0.2f << 0;
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0;
    }

    void volumePercent()
    {
        QFETCH(float, scalar);
        QFETCH(int, percent);
        QCOMPARE(::volumePercent(scalar), percent);
    }

    void systemVolumeFollowsItsSource()
    {
        auto owned = std::make_unique<FakeSoundVolumeSource>();
        // The raw pointer steers the fake after ownership moves into SystemVolume, and it stays
        // usable while the volume object lives.
        FakeSoundVolumeSource *source = owned.get();
        source->scalar = 0.305f;
        SystemVolume volume(std::move(owned));
        // Before init, and again after release, getVolume returns 0 without asking the source.
        QCOMPARE(volume.getVolume(), 0); // not started
        QCOMPARE(volume.init(), 0);
        QCOMPARE(source->starts, 1);
        QCOMPARE(volume.getVolume(), 31);
        source->scalar = 0.5f;
        QCOMPARE(volume.getVolume(), 50);
        // Once the source reports the volume as unknown, getVolume returns 0 instead of the last
        // scalar.
        source->known = false; // server gone, or no output device
        QCOMPARE(volume.getVolume(), 0);
        source->known = true;
        volume.release();
        QCOMPARE(source->stops, 1);
        QCOMPARE(volume.getVolume(), 0);
    }

    void noSoundServerReadsZero()
    {
        // PULSE_SERVER points at a socket that does not exist, so no sound server can be reached
        // and reads must still return 0; the variable is unset afterwards for later tests.
        qputenv("PULSE_SERVER", "unix:" + testsupport::workFolder().toUtf8() + "/no-such-server");
        SystemVolume volume;
        volume.init();
        QCOMPARE(volume.getVolume(), 0);
        QCOMPARE(volume.getVolume(), 0);
        volume.release();
        qunsetenv("PULSE_SERVER");
    }

    void soundVolumeAndWeatherRecords()
    {
        const sensorLibReading sound = soundVolumeReading(31);
        QCOMPARE(readingItemName(sound), QString("System"));
        QCOMPARE(readingLabel(sound), QString("Sound Volume"));
        QCOMPARE(readingUnit(sound), QString("%"));
        QCOMPARE(sound.value, 31.0);
        QCOMPARE(sound.sensorType, 8u);
        // The second argument picks the unit: false gives "C", true gives "F".
        QCOMPARE(readingUnit(weatherReading(-3, false)), QString("C"));
        const sensorLibReading weather = weatherReading(75, true);
        QCOMPARE(readingItemName(weather), QString("Weather"));
        QCOMPARE(readingLabel(weather), QString("Temperature"));
        QCOMPARE(readingUnit(weather), QString("F"));
        QCOMPARE(weather.value, 75.0);
    }
};

VISTREL_TEST_MAIN(TestSystemReadings)
#include "tst_systemreadings.moc"
