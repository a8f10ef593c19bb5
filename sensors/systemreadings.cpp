/*
 * Builds the program's own sensor records from plain inputs: a mount list becomes four disk
 * figures, adapter descriptions become memory readings, per-core frequency entries become one
 * averaged core clock, and the volume and weather values are wrapped as records. Every function
 * reads only its arguments and the name constants defined here, and each record is made through
 * makeSystemReading. diskTotals filters through realDiskVolumes before summing, and
 * coreClockReading builds on coreClockSources, which narrows findSensorReadings.
 */
#include "sensors/systemreadings.h"

#include "sensors/sensorreadings.h"

#include <QSet>

namespace systemreadings {
// These exact texts become the item and reading names of the records built below.
const QString systemItem = QStringLiteral("System");
const QString diskTotal = QStringLiteral("Disk Total");
const QString diskUsed = QStringLiteral("Disk Used");
const QString diskAvailable = QStringLiteral("Disk Available");
const QString diskLoad = QStringLiteral("Disk Load");
const QString soundVolume = QStringLiteral("Sound Volume");
const QString weatherItem = QStringLiteral("Weather");
const QString temperature = QStringLiteral("Temperature");
const QString coreClock = QStringLiteral("Core Clock");
} // namespace systemreadings

using namespace systemreadings;

namespace {

// Holds rather than truncates: 70000 becomes 65535, where a plain cast to 16 bits would give 4464.
quint16 held16(quint64 value)
{
    return value > 65535 ? quint16(65535) : quint16(value);
}

} // namespace

// The first mount of each device name is kept, in input order; later mounts of that device are
// skipped.
QList<mountedVolume> realDiskVolumes(const QList<mountedVolume> &volumes)
{
    QList<mountedVolume> result;
    QSet<QString> seen;
    for (const mountedVolume &volume : volumes) {
        // Block devices live in /dev; tmpfs, overlay, proc and network
        // shares name something else as their source.
        if (!volume.device.startsWith(QLatin1String("/dev/")))
            continue;
        // Loop images (snaps, squashfs) and RAM disks are files or memory.
        if (volume.device.startsWith(QLatin1String("/dev/loop")) || volume.device.startsWith(QLatin1String("/dev/ram"))
            || volume.device.startsWith(QLatin1String("/dev/zram")))
            continue;
        // The size check comes before the device is marked seen, so a zero-size mount does not
        // hide a later mount of the same device that has a size.
        if (volume.bytesTotal == 0 || seen.contains(volume.device))
            continue;
        seen.insert(volume.device);
        result << volume;
    }
    return result;
}

// Bytes are summed over all volumes before the shift to GiB, so part-GiB remainders add up: two
// volumes of 1.5 GiB give 3, where shifting each would give 2.
QList<quint16> diskTotals(const QList<mountedVolume> &volumes)
{
    quint64 totalBytes = 0, availableBytes = 0;
    for (const mountedVolume &volume : realDiskVolumes(volumes)) {
        totalBytes += volume.bytesTotal;
        availableBytes += volume.bytesAvailable;
    }
    const quint64 total = totalBytes >> 30;
    const quint64 available = availableBytes >> 30;
    // Used is worked out in whole GiB and held at 0 if available exceeds total. With 500 total and
    // 120 available, used is 380 and the load is 380 * 100 / 500 = 76, with any fraction cut off.
    const quint64 used = total > available ? total - available : 0;
    const quint64 load = total == 0 ? 0 : used * 100 / total;
    return {held16(total), held16(used), held16(available), held16(load)};
}

QList<sensorLibReading> diskReadings(const QList<quint16> &totals)
{
    const QStringList labels = {diskTotal, diskUsed, diskAvailable, diskLoad};
    QList<sensorLibReading> result;
    // A short totals list still gives four records, the missing figures reading 0; index 3 is the
    // load and takes "%", the others "GB".
    for (int i = 0; i < labels.size(); ++i)
        result << makeSystemReading(systemItem, labels[i], SensorOther, i < totals.size() ? totals[i] : 0,
                                    i == 3 ? QStringLiteral("%") : QStringLiteral("GB"));
    return result;
}

QList<sensorLibReading> gpuMemoryReadings(const QList<gpuAdapterInfo> &adapters)
{
    QList<sensorLibReading> result;
    for (const gpuAdapterInfo &adapter : adapters) {
        const QList<QPair<QString, quint16>> sizes = {
            {QStringLiteral("DedicatedVideoMemory"), adapter.dedicatedVideoMemory},
            {QStringLiteral("SharedSystemMemory"), adapter.sharedSystemMemory},
            {QStringLiteral("DedicatedSystemMemory"), adapter.dedicatedSystemMemory},
        };
        // A size of 0 adds no reading, so an adapter can contribute anywhere from none to three
        // records, each under its description as the item.
        for (const auto &size : sizes)
            if (size.second != 0)
                result << makeSystemReading(adapter.description, size.first, SensorOther, size.second,
                                            QStringLiteral("MB"));
    }
    return result;
}

QList<sensorInfo> findSensorReadings(const QList<sensorInfo> &list, int sensorType, const QString &first,
                                     const QString &second, const QString &excluded)
{
    QList<sensorInfo> result;
    for (const sensorInfo &info : list) {
        if (info.sensorType != sensorType || !info.readingName.contains(first, Qt::CaseInsensitive))
            continue;
        // An empty second or excluded places no condition on the name.
        if (!second.isEmpty() && !info.readingName.contains(second, Qt::CaseInsensitive))
            continue;
        if (!excluded.isEmpty() && info.readingName.contains(excluded, Qt::CaseInsensitive))
            continue;
        result << info;
    }
    return result;
}

QList<sensorInfo> coreClockSources(const QList<sensorInfo> &list)
{
    QList<sensorInfo> result;
    // Both words must appear and any effective clock is dropped, so "Core #1 Clock" passes while
    // "Core #1 Effective Clock" does not.
    for (const sensorInfo &info : findSensorReadings(list, SensorFrequency, QStringLiteral("Core"),
                                                     QStringLiteral("Clock"), QStringLiteral("Effective"))) {
        // Averaging the mean into itself would bias and lag it; graphics and
        // uncore clocks are not processor core clocks.
        if (info.readingName == coreClock)
            continue;
        if (info.hwType == 13 || info.readingName.contains(QLatin1String("GPU"), Qt::CaseInsensitive)
            || info.readingName.contains(QLatin1String("Uncore"), Qt::CaseInsensitive))
            continue;
        result << info;
    }
    return result;
}

bool coreClockReading(const QList<sensorInfo> &list, sensorLibReading *record)
{
    const QList<sensorInfo> sources = coreClockSources(list);
    // With no source, *record is left untouched.
    if (sources.isEmpty())
        return false;
    // A plain mean: clocks of 3000, 3200 and 4000 MHz give 3400 MHz, carried as a double.
    double sum = 0.0;
    for (const sensorInfo &info : sources)
        sum += info.value;
    *record = makeSystemReading(sources.first().sensorName, coreClock, SensorFrequency, sum / sources.size(),
                                QStringLiteral("MHz"));
    return true;
}

sensorLibReading soundVolumeReading(int percent)
{
    // The percent is stored as given, with no clamping here.
    return makeSystemReading(systemItem, soundVolume, SensorOther, percent, QStringLiteral("%"));
}

sensorLibReading weatherReading(int temperature, bool isF)
{
    // Only the unit letter follows isF; the value is not converted, so it must already be in that
    // unit.
    return makeSystemReading(weatherItem, systemreadings::temperature, SensorOther, temperature,
                             isF ? QStringLiteral("F") : QStringLiteral("C"));
}
