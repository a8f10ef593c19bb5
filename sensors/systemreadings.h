// The program's own readings beside the sensor library's: disk totals,
// graphics memory sizes, the derived core clock, the master volume and the
// weather value. Pure functions from their inputs to the records that the
// main window adds to and updates in sensorList
// (app/mainwindow_systemreadings.cpp).
#pragma once

#include "sensors/gpuadapters.h"
#include "sensors/sensorinfo.h"
#include "sensors/sensorlibapi.h"
#include "sensors/storagesource.h"

#include <QList>
#include <QString>

namespace systemreadings {
// Item and reading names the fast sensors look for.
extern const QString systemItem;     // "System"
extern const QString diskTotal;      // "Disk Total"
extern const QString diskUsed;       // "Disk Used"
extern const QString diskAvailable;  // "Disk Available"
extern const QString diskLoad;       // "Disk Load"
extern const QString soundVolume;    // "Sound Volume"
extern const QString weatherItem;    // "Weather"
extern const QString temperature;    // "Temperature"
extern const QString coreClock;      // "Core Clock"
} // namespace systemreadings

// The volumes that are real block devices, each device once: no tmpfs,
// overlay or other memory file systems, no loop images (snaps, squashfs),
// no second mount of the same device (bind mounts, subvolumes).
QList<mountedVolume> realDiskVolumes(const QList<mountedVolume> &volumes);

// Total GiB, used GiB, available GiB and load percent over the real disk
// volumes. The byte sums are shifted to GiB, not each volume; each figure is
// held at 65535.
QList<quint16> diskTotals(const QList<mountedVolume> &volumes);
inline QList<quint16> getDiskTotals(const StorageSource &source)
{
    return diskTotals(source.mountedVolumes());
}

// The four disk readings for the given totals.
QList<sensorLibReading> diskReadings(const QList<quint16> &totals);

// The memory readings of each adapter in order: dedicated video, shared
// system and dedicated system memory, each only when not 0.
QList<sensorLibReading> gpuMemoryReadings(const QList<gpuAdapterInfo> &adapters);

// Entries of sensorType whose reading name contains first (and second, when
// given) but not excluded, compared without regard to case; in list order.
QList<sensorInfo> findSensorReadings(const QList<sensorInfo> &list, int sensorType, const QString &first,
                                     const QString &second = QString(), const QString &excluded = QString());

// The per-core processor clocks the "Core Clock" reading averages: "core"
// and "clock" readings of type Frequency, but not effective clocks, not
// graphics or uncore clocks, and never the "Core Clock" reading itself.
QList<sensorInfo> coreClockSources(const QList<sensorInfo> &list);

// The "Core Clock" record: the item of the first source, the mean of all
// sources. False when the list has no per-core clock.
bool coreClockReading(const QList<sensorInfo> &list, sensorLibReading *record);

sensorLibReading soundVolumeReading(int percent);
sensorLibReading weatherReading(int temperature, bool isF);
