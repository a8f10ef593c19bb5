#include "legacy/usbcdcconn.h"

#include "base/clock.h"
#include "device/downloadpackets.h"
#include "legacy/linkprofile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace legacy {

usbCdcConn::usbCdcConn(QObject *parent)
    : ::usbCdcConn(parent)
    , file(new QFile(this))
{
    setProfile(linkProfile);
    // A lost port breaks the transfer: the display starts over with the next one.
    connect(this, &usbCdcConn::emitError, this, [this] {
        if (transferring)
            fail();
    });
}

bool usbCdcConn::startDownload(const QString &path)
{
    if (transferring)
        return false;
    completed = false;
    if (!QFileInfo(path).isFile()) {
        std::printf("not file\n");
        finish(tr("not file"), 3000);
        return false;
    }
    isFirmware = QFileInfo(path).suffix() == QLatin1String("bin");
    file->close();
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly)) {
        std::printf("open error\n");
        finish(tr("file open error"), 3000);
        return false;
    }
    packetIndex = 0;
    totalLen = quint32(file->size());
    totalCrc = profile().headerCheck;
    sendReady = true;
    waiting = false;
    endSent = false;
    downloading = true;
    transferring = true;
    emit emitSetStatusBar(tr("download ") + "0%", 60000);
    return true;
}

void usbCdcConn::slotTick1ms()
{
    if (!transferring)
        return;
    if (waiting) {
        if (seam::clock().monotonicMs() - waitSince > ackTimeoutMs)
            finish(tr("TimeOut"), 3000);
        return;
    }
    if (file->atEnd()) {
        std::printf("send file %u\n", totalLen);
        // Waiting before the write: the confirmation can arrive while the
        // port is still being waited for. Frames stay held back until then.
        endSent = true;
        startWaiting();
        if (!writePacket(downloadpackets::endHeader(totalLen, totalCrc), writeTimeoutMs))
            fail();
        return;
    }
    if (!sendReady)
        return;
    sendReady = false;
    sendNextPacket();
    sendReady = true;
}

void usbCdcConn::sendNextPacket()
{
    const QByteArray block = file->read(downloadpackets::blockSize);
    // Every 256th packet is acknowledged, possibly before its write returns.
    const bool acknowledged = ((packetIndex + 1) & 0xff) == 0;
    if (acknowledged)
        startWaiting();
    if (block.isEmpty()
        || !writePacket(downloadpackets::packet(isFirmware, packetIndex, totalLen, totalCrc, block),
                        writeTimeoutMs)) {
        fail();
        return;
    }
    if (!transferring)  // the port failed while writing
        return;
    ++packetIndex;
    const qint64 p = qint64(packetIndex) * 409600 / file->size();
    emit emitSetStatusBar(tr("download ") + QString::number(qMin<qint64>(p, 100)) + "%", 10000);
    // After the last packet the end header follows on the next tick.
    if (acknowledged || p > 99)
        emit emitSetStatusBar(tr("download ") + percent(file->pos()) + "% waiting for processing", 60000);
}

QString usbCdcConn::percent(qint64 part) const
{
    return QString::number(part * 100 / qMax<qint64>(1, file->size()));
}

void usbCdcConn::startWaiting()
{
    waiting = true;
    waitSince = seam::clock().monotonicMs();
}

void usbCdcConn::slotRead()
{
    const QByteArray data = readAll();
    if (data.isEmpty())
        return;
    const char first = data.at(0);
    // A read that starts with an acknowledgement is never an information
    // frame; what follows it in the same read is dropped.
    if (first == downloadpackets::ackRepeat) {
        // The display cannot take the data: going on would end in a false 100 %.
        if (transferring)
            fail();
        return;
    }
    if (first == downloadpackets::ackContinue) {
        // Only an awaited 'C' counts; a stray one ends nothing.
        if (!transferring || !waiting)
            return;
        waiting = false;
        if (endSent) {
            std::printf("send file end\n");
            completed = true;
            finish(tr("download ") + "100%", 3000);
        }
        return;
    }
    for (char c : data)
        parseByte(quint8(c));
}

void usbCdcConn::fail()
{
    if (!transferring)
        return;
    std::printf("download failed at packet %u\n", unsigned(packetIndex));
    finish(tr("download failed"), 3000);
}

void usbCdcConn::finish(const QString &status, int timeout)
{
    file->close();
    transferring = false;
    downloading = false;
    waiting = false;
    endSent = false;
    sendReady = true;
    emit emitSetStatusBar(status, timeout);
    emit emitUpdateEnd();
}

}
