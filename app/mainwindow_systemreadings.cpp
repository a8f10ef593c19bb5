// The program's own readings in the main window: disk totals, master volume,
// graphics memory, the weather value and the derived core clock. The sources
// and the arithmetic live in sensors/; these members move their results into
// sensorList through the reading primitives of mainwindow_sensors.cpp.
#include "app/mainwindow.h"

#include "sensors/gpuadapters.h"
#include "sensors/sensorinfo.h"
#include "sensors/storagesource.h"
#include "sensors/systemreadings.h"
#include "sensors/systemvolume.h"
#include "sensors/weather.h"

void MainWindow::addSystemReadings()
{
    for (const sensorLibReading &record : diskReadings({0, 0, 0, 0}))
        addSensorReading(record);
    updateDiskReadings();

    addSensorReading(soundVolumeReading(0));
    updateSoundVolume();

    // Read once: adapters added later are not listed.
    for (const sensorLibReading &record : gpuMemoryReadings(getGpuAdapterList(*createGpuAdapterSource())))
        addSensorReading(record);

    addSensorReading(weatherReading(0, isF));
    setSensorValue(weatherReading(weatherTemperature, isF));
}

void MainWindow::updateDiskReadings()
{
    for (const sensorLibReading &record : diskReadings(getDiskTotals(*createStorageSource())))
        setSensorValue(record);
}

QList<sensorInfo> MainWindow::findSensorReadings(int sensorType, const QString &first, const QString &second,
                                                 const QString &excluded)
{
    return ::findSensorReadings(sensorList, sensorType, first, second, excluded);
}

void MainWindow::addCoreClockReading()
{
    sensorLibReading record;
    if (!coreClockReading(sensorList, &record))
        return; // no per-core clocks: no "Core Clock" reading
    addSensorReading(record);
    updateCoreClock();
}

void MainWindow::updateCoreClock()
{
    sensorLibReading record;
    if (coreClockReading(sensorList, &record))
        setSensorValue(record);
}

void MainWindow::updateSoundVolume()
{
    setSensorValue(soundVolumeReading(systemVolume ? systemVolume->getVolume() : 0));
}

void MainWindow::updateWeatherReading()
{
    if (weatherWorker)
        weatherTemperature = weatherWorker->getTemperature();
    setSensorValue(weatherReading(weatherTemperature, isF));
}
