// The main window's device slots: forwarded to its LinkControl, plus the
// download button, which compiles the selected theme and downloads it.
#include "legacy/mainwindow.h"

#include "base/programfolder.h"
#include "legacy/deviceimage.h"
#include "legacy/linkcontrol.h"
#include "sensors/settings.h"
#include "ui_mainwindow.h"

#include <QFileInfo>

#include <cstdio>

namespace legacy {

void MainWindow::doUpdate()
{
    control->doUpdate();
}

void MainWindow::slotLoop()
{
    control->slotLoop();
}

void MainWindow::slotRefreshSensorList()
{
    control->slotRefreshSensorList();
}

void MainWindow::slotDownload(QString path)
{
    control->slotDownload(path);
}

void MainWindow::slotReconnect()
{
    control->slotReconnect();
}

void MainWindow::slotGetDeviceModel()
{
    control->slotGetDeviceModel();
}

void MainWindow::slotSetBrightness(int value)
{
    control->slotSetBrightness(value);
}

void MainWindow::slotSetNorSize(uint8_t sizeMB)
{
    control->slotSetNorSize(sizeMB);
}

void MainWindow::on_pushButton_download_clicked()
{
    if (control->isBusy()) {
        slotSetStatusBar(tr("Please wait until the running download or command has ended."), 3000);
        return;
    }
    const QString uiPath = selectedThemePath();
    ui->pushButton_download->setEnabled(false);
    const QString folder = seam::programFolder() + QLatin1Char('/');
    QString why;
    if (!buildDeviceImage(uiPath, folder, &why)) {
        // Nothing would reach the display: an old img.dat must not be sent instead.
        std::printf("compile failed: %s\n", qPrintable(why));
        slotSetStatusBar(tr("The theme could not be compiled: ") + why, 5000);
        ui->pushButton_download->setEnabled(true);
        return;
    }
    downloadingUiPath = uiPath;
    control->slotDownload(folder + QStringLiteral("img.dat"));
}

void MainWindow::slotDownloadEnd()
{
    // The end of a download the button started: its theme becomes the
    // display's theme only when the display has taken it whole.
    if (!downloadingUiPath.isEmpty() && control->lastDownloadCompleted()) {
        saveTargetUiPath(downloadingUiPath);
        ui->label_uiName->setText(QFileInfo(downloadingUiPath).fileName());
    }
    downloadingUiPath.clear();
    ui->pushButton_download->setText(tr("Download"));
    ui->pushButton_download->setEnabled(true);
}

}
