// The main window's downloads: the selected theme compiled into img.dat, or a
// firmware file, sent through the link's download engine under the size rules,
// and the wait for the display once a download has ended.
#include "app/mainwindow.h"

#include "app/themelist.h"
#include "base/programfolder.h"
#include "base/prompt.h"
#include "compiler/deviceimagebuilder.h"
#include "device/downloadsize.h"
#include "device/downloadstate.h"
#include "device/downloadtick.h"
#include "device/protocol.h"
#include "device/usbcdcconn.h"
#include "sensors/settings.h"
#include "theme/themepaths.h"
#include "ui_mainwindow.h"

#include <QFileInfo>
#include <QTimer>

bool MainWindow::refuseWhileBusy()
{
    if (linkJob == LinkJob::None)
        return false;
    slotSetStatusBar(tr("The display is busy: wait until the running download or command ends."), 3000);
    return true;
}

bool MainWindow::beginLinkJob(LinkJob job)
{
    if (refuseWhileBusy())
        return false;
    linkJob = job;
    setLinkButtonsEnabled(false);
    return true;
}

void MainWindow::endLinkJob()
{
    linkJob = LinkJob::None;
    setLinkButtonsEnabled(true);
}

void MainWindow::setLinkButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {ui->pushButton_download, ui->pushButton_update, ui->pushButton_connect,
                                ui->pushButton_boot, ui->pushButton_reset})
        button->setEnabled(enabled);
}

void MainWindow::on_pushButton_download_clicked()
{
    if (refuseWhileBusy())
        return;
    const QString uiPath = shownThemePath(*ui->comboBox_defaultThemes, seam::programFolder(), currentThemeFile);
    setCurrentThemeFile(uiPath);
    saveTargetUiPath(uiPath);
    ui->pushButton_download->setEnabled(false);

    // A theme that does not compile is never replaced by an older image.
    QString error;
    if (!buildDeviceImage(uiPath, seam::programFolder() + QLatin1Char('/'), &error)) {
        seam::warning(this, tr("warning"), error);
        ui->pushButton_download->setEnabled(true);
        return;
    }
    // The preview animation rests while the display is busy; the end of the
    // download resumes it.
    emit emitPreviewStop();
    slotDownload(seam::programFolder() + QStringLiteral("/img.dat"));
}

void MainWindow::on_toolButton_updatePath_clicked()
{
    const QString path = seam::prompt().openFileName(this, tr("Open Update File"), seam::programFolder(),
                                                     tr("file (update*.bin)"));   // the prompt adds the upper-case forms
    if (!path.isEmpty())
        ui->lineEdit_updatePath->setText(path);
}

void MainWindow::on_pushButton_update_clicked()
{
    const QString path = ui->lineEdit_updatePath->text();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        seam::information(this, tr("Info"), tr("Please upgrade in boot mode."));
        return;
    }
    if (refuseWhileBusy())
        return;
    // New firmware replaces what runs the display: the user says so first.
    const QString question = tr("Send the firmware file %1 to the display?").arg(QFileInfo(path).fileName());
    if (seam::question(this, tr("Firmware Update"), question) != QMessageBox::Yes)
        return;
    ui->label_updateState->clear();
    runDownload(path, true);
}

void MainWindow::slotDownload(QString path)
{
    runDownload(path, false);
}

void MainWindow::runDownload(const QString &path, bool firmware)
{
    // A refusal here must not emit emitUpdateEnd: that would end the running job.
    if (!beginLinkJob(LinkJob::Download))
        return;

    if (!isConnected) {
        seam::warning(this, tr("warning"), tr("Please connect the device."));
        emit link->emitUpdateEnd();
        return;
    }
    if (!firmware) {
        const download::SizeRefusal refusal = download::checkThemeSize(QFileInfo(path).size(), startupJpegSize,
                                                                        jpegDuplicateFlag != 0);
        if (refusal.refused) {
            seam::information(this, refusal.title, refusal.text);
            emit link->emitUpdateEnd();
            return;
        }
    }

    isDownloading = true;
    protocol->setPause(true);
    wait(500);
    if (!link->isOpen()) {
        if (!link->connectDevice()) {
            showLinkState(false);
            emit link->emitSetStatusBar(tr("download failed: the display cannot be opened"), 5000);
            emit link->emitUpdateEnd();
            return;
        }
        showLinkState(true);
        wait(500);
    }
    tickTimer->start(link->downloadTickMs());
    link->startDownload(path, firmware ? download::Kind::Firmware : download::Kind::Theme);
}

void MainWindow::slotDownloadEnd()
{
    tickTimer->stop();
    // The display stores the image meanwhile; the loop stays idle.
    wait(5000);
    slotReconnect();
    ui->pushButton_download->setText(tr("Download"));
    endLinkJob();
    isDownloading = false;
}
