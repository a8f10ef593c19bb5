// The download engine of the serial link, for both programs: the file goes
// out one 4096-byte block per tick behind its header, the display
// acknowledges every 1 MiB and the end header, and every way a download can
// end closes the file and emits emitUpdateEnd exactly once. The profile says
// what the headers' check field carries.
#include "device/usbcdcconn.h"

#include "base/clock.h"
#include "theme/firmwarecipher.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
// How long a packet may take to leave before the line counts as stuck.
constexpr qint64 writeTimeoutMs = 30000;

qint64 nowMs()
{
    return seam::clock().monotonicMs();
}
}

bool usbCdcConn::startDownload(const QString &path, download::Kind kind)
{
    if (isDownloadActive())
        return false;
    lastDownloadOk = false;
    if (!QFileInfo(path).isFile()) {
        std::printf("not file\n");
        emit emitSetStatusBar(tr("not file"), 3000);
        emit emitUpdateEnd();
        return false;
    }
    isFirmware = kind == download::Kind::Firmware;
    file->close();
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly)) {
        std::printf("open error\n");
        emit emitSetStatusBar(tr("file open error"), 3000);
        emit emitUpdateEnd();
        return false;
    }
    fileSize = file->size();
    if (fileSize > download::maxFileSize) {
        file->close();
        emit emitSetStatusBar(tr("file too large"), 3000);
        emit emitUpdateEnd();
        return false;
    }
    totalLen = quint32(fileSize);
    if (m_profile.fixedHeaderCheck) {
        totalCrc = m_profile.headerCheck;
    } else {
        QByteArray bytes = file->readAll();
        file->seek(0);
        if (isFirmware) {
            // The display checks the file as its firmware key deciphers it; that
            // copy is never printed.
            cryptFirmwareData(bytes);
            totalCrc = getFileCrc16(reinterpret_cast<const quint8 *>(bytes.constData()), totalLen);
            bytes.fill('\0');
        } else {
            totalCrc = getFileCrc16(reinterpret_cast<const quint8 *>(bytes.constData()), totalLen, stdout);
        }
    }
    std::printf("totalLen:%u\n", totalLen);
    std::printf("totalCrc:%u\n", totalCrc);

    packetIndex = 0;
    waiting = false;
    waitTicks = 0;
    sendReady = true;
    endHeaderSent = false;
    downloading = true;
    ++downloadSerial;
    emit emitSetStatusBar(tr("download ") + QStringLiteral("0%"), 60000);
    return true;
}

void usbCdcConn::slotTick1ms()
{
    // Time-outs go by the clock, not by counting ticks: a busy machine
    // delivers fewer ticks, which would stretch them.
    if (waiting || endHeaderSent) {
        ++waitTicks;
        if (nowMs() - waitSinceMs > download::ackTimeoutMs)
            finishDownload(false, tr("TimeOut"), 3000);
        return;
    }
    if (!downloading)
        return;
    if (!sendReady) {
        if (nowMs() - writeSinceMs > writeTimeoutMs)
            finishDownload(false, tr("TimeOut"), 3000);
        return;
    }
    if (file->atEnd()) {
        // Queued behind the last packet; the display's answer ends the download.
        std::printf("send file %u\n", totalLen);
        if (!writeDownloadBytes(download::endHeader(totalLen, totalCrc)))
            return;
        downloading = false;
        endHeaderSent = true;
        waitTicks = 0;
        waitSinceMs = nowMs();
        return;
    }

    const QByteArray block = file->read(download::blockSize);
    if (block.isEmpty()) {
        finishDownload(false, tr("file open error"), 3000);
        return;
    }
    const download::Kind kind = isFirmware ? download::Kind::Firmware : download::Kind::Theme;
    sendReady = false;
    writeSinceMs = nowMs();
    if (!writeDownloadBytes(download::packet(kind, packetIndex, totalLen, totalCrc, block)))
        return;
    ++packetIndex;

    // The state is settled before the statuses go out: their receivers may
    // process events, an acknowledgement or a port error among them.
    const bool pause = (packetIndex & 0xff) == 0;
    if (pause) {
        waiting = true;
        waitTicks = 0;
        waitSinceMs = nowMs();
    }
    const int percent = download::progressPercent(packetIndex, fileSize);
    // On the last packet the end header goes out on the next tick.
    const bool waitingShown = pause || percent > 99;
    const qint64 sent = file->pos();
    const quint32 serial = downloadSerial;
    emit emitSetStatusBar(tr("download ") + QString::number(percent) + QStringLiteral("%"), 10000);
    if (waitingShown && serial == downloadSerial) {
        emit emitSetStatusBar(tr("download ") + QString::number(sent * 100 / fileSize)
                                  + tr("% waiting for processing"), 60000);
    }
}

void usbCdcConn::handleAcknowledgement(char ack)
{
    if (ack == download::ackRepeat) {
        // Sending on would end in a false 100 %: the display has dropped data.
        finishDownload(false, tr("download failed: the display asked for a repeat"), 5000);
        return;
    }
    if (waiting) {
        waiting = false;
        waitTicks = 0;
    } else if (endHeaderSent) {
        std::printf("send file end\n");
        finishDownload(true, tr("download ") + QStringLiteral("100%"), 3000);
    }
}

bool usbCdcConn::writeDownloadBytes(const QByteArray &bytes)
{
    // Writing and flushing can deliver a port error, whose handlers may end
    // this download (and even start another) before the call returns: the
    // caller goes on only with the download it started.
    const quint32 serial = downloadSerial;
    // A closed or broken port takes nothing: going on would end in a false 100 %.
    if (port->write(bytes) != bytes.size()) {
        if (serial == downloadSerial) {
            std::printf("download failed at packet %u\n", unsigned(packetIndex));
            finishDownload(false, tr("download failed"), 3000);
        }
        return false;
    }
    if (serial != downloadSerial)
        return false;
    port->flush();
    return serial == downloadSerial;
}

void usbCdcConn::abortDownload()
{
    if (isDownloadActive())
        finishDownload(false, tr("download failed: the display was disconnected"), 5000);
}

void usbCdcConn::finishDownload(bool ok, const QString &status, int timeout)
{
    ++downloadSerial;
    downloading = false;
    endHeaderSent = false;
    waiting = false;
    waitTicks = 0;
    isFirmware = false;
    packetIndex = 0;
    sendReady = true;
    file->close();
    lastDownloadOk = ok;
    emit emitSetStatusBar(status, timeout);
    emit emitUpdateEnd();
}

void usbCdcConn::onBytesWritten()
{
    if (port->bytesToWrite() == 0)
        sendReady = true;
}
