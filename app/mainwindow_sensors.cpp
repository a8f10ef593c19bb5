// Sensor readings of the main window: the sensor library binding, the reading
// list primitives the program's own sources use, the default devices and the
// sensor report. The work is done in sensors/; these are the window's handles.
#include "app/mainwindow.h"

#include "base/programfolder.h"
#include "sensors/fastsensors.h"
#include "sensors/sensorinfo.h"
#include "sensors/sensorlibrary.h"
#include "sensors/sensorreadings.h"
#include "sensors/sensorreport.h"
#include "sensors/settings.h"
#include "ui_mainwindow.h"

bool MainWindow::loadSensorLibrary()
{
    // Our own readings head the list whether or not the library loads; the
    // core clock is derived from the library's readings, so it comes last.
    addSystemReadings();
    if (!loadSensorReadings(sensorLibrary(), SensorLibrary::libraryPath(seam::programFolder()), sensorList))
        return false;
    addCoreClockReading();
    return true;
}

void MainWindow::updateSensorData()
{
    refreshSensorReadings(sensorLibrary(), isF, sensorList);
}

bool MainWindow::acceptSensorReading(const sensorLibReading &record)
{
    return ::acceptSensorReading(record);
}

void MainWindow::addSensorReading(const sensorLibReading &record)
{
    ::addSensorReading(sensorList, record);
}

void MainWindow::setSensorValue(const sensorLibReading &record)
{
    ::setSensorValue(sensorList, record);
}

void MainWindow::initDefaultDevices()
{
    ::initDefaultDevices();
}

void MainWindow::slotDefaultDeviceChanged(QString text)
{
    Q_UNUSED(text)
    // Takes effect at the next start: fast sensors keep the devices chosen then.
    saveDefaultDeviceNames(ui->comboBox_network->currentText(), ui->comboBox_gpu->currentText(),
                           ui->comboBox_disk->currentText(), QString());
}

void MainWindow::on_pushButton_infoOutput_clicked()
{
    exportSensorReport(this, tr("save info"), tr("info(*.txt)"));
}
