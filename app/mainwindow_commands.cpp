// The about page's device commands: ask the display for its model, switch it
// to boot mode, reset it. Each takes the port from the periodic frames for a
// moment; only one runs at a time, and never during a download.
#include "app/mainwindow.h"

#include "device/devicereply.h"
#include "device/protocol.h"
#include "device/usbcdcconn.h"
#include "ui_mainwindow.h"

void MainWindow::on_pushButton_connect_clicked()
{
    slotGetDeviceModel();
}

void MainWindow::on_pushButton_boot_clicked()
{
    slotBootMode();
}

void MainWindow::on_pushButton_reset_clicked()
{
    slotResetMcu();
}

void MainWindow::slotGetDeviceModel()
{
    if (!beginLinkJob(LinkJob::Command))
        return;
    protocol->setPause(true);
    wait(500);
    ui->label_deviceModel->clear();
    if (!link->isOpen()) {
        if (!link->connectDevice()) {
            showLinkState(false);
            endLinkJob();
            return;
        }
        showLinkState(true);
        wait(500);
    }
    link->setManualRead(true);
    protocol->cmdGetModel();
    wait(500);
    const QByteArray reply = link->readAll();
    if (reply.isEmpty()) {
        // No answer: treated as a lost display, which the main loop reconnects.
        showLinkState(false);
        link->close();
        link->setManualRead(false);
        isConnected = false;
        frameCount = 0;
        endLinkJob();
        return;
    }
    ui->label_deviceModel->setTextFormat(Qt::PlainText);
    ui->label_deviceModel->setStyleSheet(QStringLiteral("color:#FFFFFF;"));
    ui->label_deviceModel->setText(deviceReplyText(reply));
    link->setManualRead(false);
    protocol->setPause(false);
    endLinkJob();
}

void MainWindow::slotBootMode()
{
    runPlainCommand(&Protocol::cmdBootMode);
}

void MainWindow::slotResetMcu()
{
    runPlainCommand(&Protocol::cmdResetMcu);
}

void MainWindow::runPlainCommand(void (Protocol::*command)())
{
    if (!beginLinkJob(LinkJob::Command))
        return;
    protocol->setPause(true);
    wait(500);
    if (!link->isOpen()) {
        // With the port still closed the command goes nowhere; it runs on regardless.
        showLinkState(link->connectDevice());
        wait(500);
    }
    link->setManualRead(true);
    (protocol->*command)();
    wait(3000);
    link->setManualRead(false);
    protocol->setPause(false);
    endLinkJob();
}
