/*
 * Keeps the older display link running from a 100 ms timer. Each tick advances counters that build
 * frames every 200 ms, retry the connection every 500 ms, refresh clock and volume every second
 * and disk readings every 60 s. A Protocol worker runs in its own thread, and its frames are
 * written by usbCdcConn on this thread. A download or a model query sets busy, pauses the worker,
 * waits while events still run and reopens the port if needed. A download ends through the link's
 * emitUpdateEnd, which is queued to slotDownloadEnd and also reported at once as
 * emitDownloadResult.
 */
#include "legacy/linkcontrol.h"

#include "base/clock.h"
#include "base/prompt.h"
#include "device/downloadtick.h"
#include "device/protocol.h"
#include "legacy/deviceimage.h"
#include "legacy/usbcdcconn.h"
#include "sensors/fastsensors.h"
#include "sensors/sensorlibrary.h"
#include "sensors/systemvolume.h"

#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace legacy {

// Protocol has no QObject parent, being held by unique_ptr, so it can be moved to the worker
// thread.
LinkControl::LinkControl(QObject *parent)
    : QObject(parent)
    , loopTimer(new QTimer(this))
    , m_link(new usbCdcConn(this))
    , m_tickTimer(new DownloadTick(this))
    , m_protocol(new Protocol)
    , protocolThread(new QThread(this))
{
    connect(loopTimer, &QTimer::timeout, this, &LinkControl::slotLoop);
    // The tick drives the link's 1 ms slot while a transfer runs.
    connect(m_tickTimer, &DownloadTick::tick, m_link, &usbCdcConn::slotTick1ms);
    // Frames come from the worker's thread and are written on this one.
    connect(m_protocol.get(), &Protocol::emitSendData, m_link, &usbCdcConn::slotSendData);
    connect(m_link, &usbCdcConn::emitError, this, &LinkControl::slotReconnect);
    // Queued: an end can be signalled from deep inside a port error or a read.
    connect(m_link, &usbCdcConn::emitUpdateEnd, this, &LinkControl::slotDownloadEnd, Qt::QueuedConnection);
    // Not queued, so the result goes out before the queued slotDownloadEnd and its long wait.
    connect(m_link, &usbCdcConn::emitUpdateEnd, this, [this] { emit emitDownloadResult(lastDownloadCompleted()); });
    connect(m_link, &usbCdcConn::emitSetStatusBar, this, &LinkControl::emitSetStatusBar);
    connect(m_link, &usbCdcConn::eimtGetBrightness, this, &LinkControl::slotSetBrightness);
    connect(m_link, &usbCdcConn::eimtGetNorSize, this, &LinkControl::slotSetNorSize);
    m_protocol->moveToThread(protocolThread);
    // The worker's loop starts when the thread starts.
    connect(protocolThread, &QThread::started, m_protocol.get(), &Protocol::slotWorkLoop);
}

LinkControl::~LinkControl()
{
    stop();
}

void LinkControl::start()
{
    // Remembered so that stop releases the library only when it was loaded.
    libraryLoaded = loadSensorLibrary();
    loopTimer->start(100);
    protocolThread->start(QThread::InheritPriority);
    slotRefreshSensorList();
    initDefaultDevices();
    // Both stay zero until the display reports them.
    m_brightness = 0;
    m_norSizeMB = 0;
}

void LinkControl::stop()
{
    loopTimer->stop();
    m_tickTimer->stop();
    if (libraryLoaded)
        sensorLibrary().exit();
    libraryLoaded = false;
    // The exit flag is set before quit; the thread then gets stopWaitMs (3000 ms), and terminate
    // is the last resort.
    m_protocol->slotForceExit();
    if (protocolThread->isRunning()) {
        protocolThread->quit();
        // The worker sleeps at most a round between looks at its flag.
        if (!protocolThread->wait(stopWaitMs)) {
            std::printf("frame worker did not stop\n");
            protocolThread->terminate();
            protocolThread->wait(stopWaitMs);
        }
    }
}

void LinkControl::slotLoop()
{
    ++frameTick;
    ++connectTick;
    ++sensorTick;
    ++diskTick;

    // At 100 ms per tick, more than 1 means doUpdate runs every 2 ticks, that is every 200 ms.
    if (frameTick > 1) {
        frameTick = 0;
        doUpdate();
    }
    // Every 5 ticks (500 ms), and only while disconnected.
    if (connectTick > 4) {
        connectTick = 0;
        if (!connected) {
            std::printf("usbCdc connectting\n");
            if (m_link->connectDevice()) {
                std::printf("usbCdc connect ok\n");
                connected = true;
                slotRefreshSensorList();
                // While a command or a download has the port, the worker stays paused.
                if (!busy)
                    m_protocol->setPause(false);
                emit emitConnected();
            }
        }
    }
    if (sensorTick > 9) {
        sensorTick = 0;
        updateCoreClock();
        updateSoundVolume();
    }
    // Every 600 ticks, that is 60 s.
    if (diskTick > 599) {
        diskTick = 0;
        updateDiskReadings();
    }
}

void LinkControl::slotReconnect()
{
    std::printf("reconnect\n");
    // After this, the loop's next connect round reopens the port.
    if (m_link->isOpen())
        m_link->close();
    connected = false;
}

bool LinkControl::refuseWhileBusy()
{
    if (!busy)
        return false;
    // Shown for 3000 ms; the caller then returns without acting.
    emit emitSetStatusBar(tr("Please wait until the running download or command has ended."), 3000);
    return true;
}

void LinkControl::slotDownload(QString path)
{
    if (refuseWhileBusy())
        return;
    // Set before any wait, because wait runs events and a second request arriving then must be
    // refused.
    busy = true;
    // Cleared so that a refused download reports not completed.
    transferStarted = false;
    m_brightness = 0;
    wait(delays.beforeDownload);
    if (!connected) {
        seam::prompt().message(QMessageBox::Warning, nullptr, tr("warning"), tr("Please connect the device."),
                               QMessageBox::Ok, QMessageBox::NoButton);
        // Goes through the link's end signal, so the refusal takes the same path as a finished
        // download: busy is cleared and the result is false.
        emit m_link->emitUpdateEnd();
        return;
    }
    if (refuseBySize(path)) {
        emit m_link->emitUpdateEnd();
        return;
    }
    // The worker is paused before the transfer, and the settle wait lets it stop.
    m_protocol->setPause(true);
    wait(delays.settle);
    if (!m_link->isOpen()) {
        m_link->connectDevice();
        wait(delays.settle);
    }
    // The tick runs only while a transfer does; startDownload signals the
    // end itself when it cannot start.
    m_tickTimer->start(m_link->downloadTickMs());
    transferStarted = true;
    m_link->startDownload(path);
}

bool LinkControl::refuseBySize(const QString &path)
{
    // The display keeps the startup frames and the rest of the image in
    // separate 4 MB parts only when its flash is larger than 4 MB and the
    // image holds no shared frames; otherwise the whole file must fit in one.
    constexpr qint64 startupLimit = 0x400000;
    constexpr qint64 themeLimit = 0x3FF000;
    // The size is 0 for a missing file.
    const qint64 fileSize = QFileInfo(path).size();
    const qint64 startupSize = legacy::startupJpegSize;
    QString title;
    QString reason;
    qint64 bytes = 0;
    // For example, 8 MB of flash, no shared frames, a 1 MB startup part and a 5 MB file leave
    // 4194304 bytes, more than 0x3FF000, so the download is refused with "Size: 4MB".
    if (legacy::jpegDuplicateFlag == 0 && m_norSizeMB > 4) {
        if (startupSize > startupLimit) {
            title = tr("Startup Size");
            reason = tr("startup size is greater than 4MB.");
            bytes = startupSize;
        } else if (fileSize - startupSize > themeLimit) {
            title = tr("Theme Size");
            reason = tr("theme size is greater than 4MB.");
            bytes = fileSize - startupSize;
        }
    } else if (fileSize > themeLimit) {
        title = tr("Theme Size");
        reason = tr("theme size is greater than 4MB.");
        bytes = fileSize;
    }
    if (title.isEmpty())
        return false;
    const QString text = QStringLiteral("Size: ") + QString::number(double(bytes) / (1 << 20), 'g', 6)
                         + QStringLiteral("MB\n") + reason;
    seam::prompt().message(QMessageBox::Information, nullptr, title, text, QMessageBox::Ok, QMessageBox::NoButton);
    return true;
}

bool LinkControl::lastDownloadCompleted() const
{
    // False for a download refused before its transfer started.
    return transferStarted && m_link->lastTransferCompleted();
}

void LinkControl::slotDownloadEnd()
{
    // The tick stops, the display gets time to restart, the port closes so the loop reconnects,
    // and only then busy is cleared.
    m_tickTimer->stop();
    wait(delays.afterDownload);
    slotReconnect();
    busy = false;
    emit emitDownloadEnd();
}

void LinkControl::slotGetDeviceModel()
{
    if (refuseWhileBusy())
        return;
    busy = true;
    m_protocol->setPause(true);
    wait(delays.settle);
    if (!m_link->isOpen()) {
        m_link->connectDevice();
        wait(delays.settle);
    }
    // Manual read is on from the command until readAll has taken the reply, then off again.
    m_link->setManualRead(true);
    m_protocol->cmdGetModel();
    wait(delays.reply);
    const QByteArray reply = m_link->readAll();
    m_link->setManualRead(false);
    busy = false;
    // The worker resumes only if still connected, since an error during the waits clears
    // connected.
    if (connected)
        m_protocol->setPause(false);
    emit emitReceiveData(reply);
}

void LinkControl::slotSetBrightness(int value)
{
    // Values below 1 become 1; others keep their low byte, so 300 becomes 44.
    m_brightness = value < 1 ? 1 : quint8(value & 0xff);
    std::printf("brightness %d\n", int(m_brightness));
}

void LinkControl::slotSetNorSize(uint8_t sizeMB)
{
    // refuseBySize reads this to choose between the split and the whole-file limit.
    m_norSizeMB = sizeMB;
    std::printf("nor size %dMB\n", int(sizeMB));
}

void LinkControl::wait(int ms)
{
    // Events go on meanwhile: the loop, the tick and the port's replies.
    waitProcessingEvents(ms);
}

}
