// The setting page of the main window and its settings accessors; the file
// itself is handled in sensors/settings.cpp, autostart in sensors/autostart.
#include "app/mainwindow.h"

#include "base/programfolder.h"
#include "sensors/autostart.h"
#include "sensors/settings.h"
#include "sensors/weather.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>

void MainWindow::saveCity(const QString &city) { settings::saveCity(city); }
QString MainWindow::loadCity() { return settings::loadCity(); }
void MainWindow::saveBlTurnOffTime(int seconds) { settings::saveBlTurnOffTime(seconds); }
int MainWindow::loadBlTurnOffTime() { return settings::loadBlTurnOffTime(); }
void MainWindow::saveBrightness(int percent) { settings::saveBrightness(percent); }
int MainWindow::loadBrightness() { return settings::loadBrightness(); }
void MainWindow::saveMinimize(bool minimize) { settings::saveMinimize(minimize); }
bool MainWindow::loadMinimize() { return settings::loadMinimize(); }
void MainWindow::saveDegreeIsF(bool isF) { settings::saveDegreeIsF(isF); }
bool MainWindow::loadDegreeIsF() { return settings::loadDegreeIsF(); }
void MainWindow::saveDisplayDir(int dir) { settings::saveDisplayDir(dir); }
int MainWindow::loadDisplayDir() { return settings::loadDisplayDir(); }

void MainWindow::setAutoRun(bool enabled)
{
    autostart::setEnabled(enabled, QCoreApplication::applicationFilePath(), seam::programFolder());
}

bool MainWindow::isAutoRun()
{
    return autostart::isEnabled(QCoreApplication::applicationFilePath());
}

void MainWindow::slotSaveBlOffTime()
{
    blTurnOffTime = quint8(settings::blTurnOffTimeFromText(ui->lineEdit_backlightOffTime->text()));
    // Show what is actually stored.
    ui->lineEdit_backlightOffTime->setText(QString::number(blTurnOffTime));
    saveBlTurnOffTime(blTurnOffTime);
    qDebug() << "save bl off time" << int(blTurnOffTime);
}

void MainWindow::storeBrightness(int value)
{
    brightness = quint8(settings::clampBrightness(value));
    saveBrightness(brightness);
    brightnessSaved = true;
}

void MainWindow::slotSetBrightness(int value)
{
    // The display reports its brightness every second; rewriting config.ini
    // each time would cost more than everything else the idle program does.
    if (settings::clampBrightness(value) == brightness && brightnessSaved)
        return;
    storeBrightness(value);
}

void MainWindow::on_horizontalSlider_brightness_sliderReleased()
{
    storeBrightness(ui->horizontalSlider_brightness->value());
}

void MainWindow::on_checkBox_minimize_stateChanged(int state)
{
    saveMinimize(state == Qt::Checked);
}

void MainWindow::on_checkBox_autoRun_stateChanged(int state)
{
    setAutoRun(state == Qt::Checked);
}

void MainWindow::on_radioButton_cDegree_clicked()
{
    ui->radioButton_cDegree->setChecked(true);
    ui->radioButton_fDegree->setChecked(false);
    saveDegreeIsF(false);
    setDegreeIsF(false);
}

void MainWindow::on_radioButton_fDegree_clicked()
{
    ui->radioButton_fDegree->setChecked(true);
    ui->radioButton_cDegree->setChecked(false);
    saveDegreeIsF(true);
    setDegreeIsF(true);
}

void MainWindow::setDegreeIsF(bool fahrenheit)
{
    const bool changed = fahrenheit != isF;
    isF = fahrenheit;
    // The worker converts its kept value and asks in the new unit at once;
    // the reading takes both over at its next refresh.
    if (changed && weatherWorker)
        weatherWorker->setCity(isF, city);
}

void MainWindow::on_comboBox_displayDir_currentIndexChanged(QString text)
{
    displayDir = settings::displayDirFromText(text);
    saveDisplayDir(displayDir);
}
