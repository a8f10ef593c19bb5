// The sensor side of the older loop: its own System readings (no weather),
// the theme's sensors and the periodic frames, built every 200 ms.
#include "legacy/linkcontrol.h"

#include "base/clock.h"
#include "base/programfolder.h"
#include "device/protocol.h"
#include "legacy/fastsensortables.h"
#include "legacy/periodicframes.h"
#include "sensors/fastsensors.h"
#include "sensors/gpuadapters.h"
#include "sensors/sensorlibrary.h"
#include "sensors/sensorreadings.h"
#include "sensors/settings.h"
#include "sensors/storagesource.h"
#include "sensors/systemreadings.h"
#include "sensors/systemvolume.h"
#include "theme/themesensorlist.h"

namespace legacy {

// Adds the program's own readings to sensorList: the disk and sound-volume entries are first added
// with placeholder values and then set to measured ones, and the GPU memory readings are added
// with the values they carry at this moment.
void LinkControl::addSystemReadings()
{
    // Each disk reading is added here with four zero totals; the updateDiskReadings call below
    // then writes the measured totals into those same entries through setSensorValue.
    for (const sensorLibReading &record : diskReadings({0, 0, 0, 0}))
        addSensorReading(sensorList, record);
    updateDiskReadings();

    // The volume entry starts at 0 and is set to the current volume by the next line.
    addSensorReading(sensorList, soundVolumeReading(0));
    updateSoundVolume();

    for (const sensorLibReading &record : gpuMemoryReadings(getGpuAdapterList(*createGpuAdapterSource())))
        addSensorReading(sensorList, record);
}

// The SystemVolume is created and initialised on the first call only; later calls reuse it. The
// system readings are added before the library's, and the core clock reading after them.
bool LinkControl::loadSensorLibrary()
{
    if (!volume) {
        volume = std::make_unique<SystemVolume>();
        volume->init();
    }
    addSystemReadings();
    // On failure the system readings added above stay in sensorList, and no core clock reading is
    // added.
    if (!loadSensorReadings(sensorLibrary(), SensorLibrary::libraryPath(seam::programFolder()), sensorList))
        return false;
    sensorLibReading record;
    // The core clock reading is derived from readings already in sensorList, so it can only be
    // built once the library's readings are loaded; when coreClockReading returns false, nothing
    // is added.
    if (coreClockReading(sensorList, &record))
        addSensorReading(sensorList, record);
    return true;
}

void LinkControl::updateDiskReadings()
{
    for (const sensorLibReading &record : diskReadings(getDiskTotals(*createStorageSource())))
        setSensorValue(sensorList, record);
}

void LinkControl::updateCoreClock()
{
    sensorLibReading record;
    if (coreClockReading(sensorList, &record))
        setSensorValue(sensorList, record);
}

void LinkControl::updateSoundVolume()
{
    // Before loadSensorLibrary has created the SystemVolume, the volume reads as 0.
    setSensorValue(sensorList, soundVolumeReading(volume ? volume->getVolume() : 0));
}

void LinkControl::slotRefreshSensorList()
{
    // A configured theme that went missing keeps the list of the last one.
    rebuildThemeSensorList(loadTargetUiPath(), themeSensorList);
}

// Each call refreshes the library readings when loaded, copies values into the theme's list, and
// sends at most one frame chosen by frameCycle: 0 sends the theme sensor list frame and becomes 1,
// 1 sends the fast-sensor frame and becomes 2, and 2 sends nothing and restarts at 0. Every third
// call is therefore silent.
void LinkControl::doUpdate()
{
    if (libraryLoaded)
        refreshSensorReadings(sensorLibrary(), false, sensorList);

    // The copy runs even when the library is not loaded, so the theme list still gets the system
    // readings.
    copyReadingValues(themeSensorList, sensorList);

    QByteArray frame;
    if (frameCycle == 0) {
        frame = themeSensorListFrame(themeSensorList);
    } else if (frameCycle == 1) {
        frame = fastSensorFrame(seam::clock().now(), m_brightness, fastSensorValues());
    } else {
        // Returns before the increment, so the next call starts the cycle again at 0.
        frameCycle = 0;
        return;
    }
    // The worker drops it while paused (before the first connection).
    m_protocol->setSendData(frame);
    ++frameCycle;
}

}
