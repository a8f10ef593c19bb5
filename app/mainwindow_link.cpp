// The main window's side of the device link: the 100 ms main loop that keeps
// the display connected and fed, the periodic frames, and the answers to the
// link's signals.
#include "app/mainwindow.h"

#include "base/clock.h"
#include "device/downloadstate.h"
#include "device/downloadtick.h"
#include "device/frames.h"
#include "device/protocol.h"
#include "device/usbcdcconn.h"
#include "sensors/fastsensors.h"
#include "theme/themesensorlist.h"
#include "ui_mainwindow.h"

#include <QThread>
#include <QTimer>

#include <cstdio>

void MainWindow::createLink()
{
    // 13. The serial link.
    link = new usbCdcConn(this);

    // 14. The download tick; started by a download and stopped when it ends.
    tickTimer = new DownloadTick(this);
    tickTimer->setObjectName(QStringLiteral("tickTimer"));
    connect(tickTimer, SIGNAL(tick()), link, SLOT(slotTick1ms()));

    // 15. The frame pacing worker, paused until the first connection.
    protocol = new Protocol;
    link->setPacer(protocol);
    isConnected = false;

    // 16. Frames come from the worker's thread, so the first connection is
    // queued and the port is only touched on this thread.
    connect(protocol, SIGNAL(emitSendData(QByteArray)), link, SLOT(slotSendData(QByteArray)));
    connect(link, SIGNAL(emitError()), this, SLOT(slotReconnect()));
    connect(link, SIGNAL(emitUpdateEnd()), this, SLOT(slotDownloadEnd()));
    connect(link, SIGNAL(emitSetStatusBar(QString,int)), this, SLOT(slotSetStatusBar(QString,int)));
    connect(link, SIGNAL(eimtGetBrightness(int)), this, SLOT(slotSetBrightness(int)));
    connect(link, SIGNAL(eimtGetNorSize(uint8_t)), this, SLOT(slotSetNorSize(uint8_t)));

    // 17. The worker's thread; worker and thread delete themselves when it ends.
    protocolThread = new QThread(this);
    protocol->moveToThread(protocolThread);
    connect(protocolThread, SIGNAL(started()), protocol, SLOT(slotWorkLoop()));
    connect(protocolThread, SIGNAL(finished()), protocol, SLOT(deleteLater()));
    connect(protocol, SIGNAL(destroyed()), protocolThread, SLOT(quit()));
    connect(protocolThread, SIGNAL(finished()), protocolThread, SLOT(deleteLater()));
    protocolThread->start(QThread::InheritPriority);
}

void MainWindow::stopLink()
{
    if (protocol)
        protocol->slotForceExit();
    if (protocolThread && protocolThread->isRunning()) {
        protocolThread->quit();
        protocolThread->wait();
    }
}

void MainWindow::slotLoop()
{
    if (isDownloading)
        return;
    ++updateTicks;
    ++connectTicks;
    ++sensorTicks;
    ++diskTicks;

    // Every 200 ms: the next frame.
    if (updateTicks > 1) {
        updateTicks = 0;
        if (isConnected)
            doUpdate();
    }

    // Every 500 ms while the display is away: look for it; not while a device
    // command waits for its reply, which reopening the port would lose.
    if (connectTicks > 4) {
        connectTicks = 0;
        if (!isConnected && linkJob != LinkJob::Command) {
            if (link->connectDevice()) {
                showLinkState(true);
                isConnected = true;
                slotRefreshSensorList();
                protocol->setPause(false);
            } else {
                showLinkState(false);
            }
            frameCount = 0;
        }
    }

    // Every second: the readings.
    if (sensorTicks > 9) {
        sensorTicks = 0;
        updateSensorData();
        updateCoreClock();
        updateSoundVolume();
        updateWeatherReading();
    }

    // Every minute: the disks.
    if (diskTicks > 599) {
        diskTicks = 0;
        updateDiskReadings();
    }
}

void MainWindow::doUpdate()
{
    copyReadingValues(themeSensorList, sensorList);

    if (frameCount < 6)
        ++frameCount;

    QByteArray frame;
    if (frameCycle == 0) {
        frame = themeSensorListFrame(themeSensorList);
    } else if (frameCycle == 1) {
        QVector<double> values(fastSensorNames.size());
        for (int i = 1; i < fastSensorNames.size(); ++i) {
            const sensorInfo record = getFastSensorRecord(fastSensorNames.at(i));
            values[i] = record.sensorType != 0 ? record.value : 0.0;
        }
        frame = frames::fastSensorFrame(seam::clock().now(), blTurnOffTime, brightness, values);
    } else {
        frameCycle = 0;
        return;
    }

    // The first five frames after a connection are not sent.
    if (frameCount > 5)
        protocol->setSendData(frame);
    ++frameCycle;
}

void MainWindow::showLinkState(bool connected)
{
    linkShownConnected = connected;
    ui->label_usb_status->setText(connected ? tr("connect") : tr("disconnect"));
}

void MainWindow::slotReconnect()
{
    std::printf("reconnect\n");
    if (link->isOpen()) {
        link->close();
        showLinkState(false);
    }
    // Nothing of the old session may go out once the display is back.
    if (protocol)
        protocol->clearSendData();
    // Ends the download in any phase, the wait for the final answer included,
    // saying that the display went away.
    link->abortDownload();
    frameCount = 0;
    isConnected = false;
}

void MainWindow::slotSetNorSize(uint8_t sizeMB)
{
    norSize = sizeMB;
}
