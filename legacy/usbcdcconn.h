// The older program's serial link: the shared link (port search, frames,
// information frames) with the older download engine. A device image or
// firmware file goes out one 4160-byte packet per tick of the owner's tick
// timer; the display acknowledges every 256th packet and the end header with
// 'C'. Every transfer ends with exactly one emitUpdateEnd: completed, timed
// out waiting for an acknowledgement, refused by the display (0x15), broken
// by a port error or a failed write, or not started at all.
#pragma once

#include "device/usbcdcconn.h"

class QFile;

namespace legacy {

class usbCdcConn : public ::usbCdcConn
{
    Q_OBJECT
public:
    // How long the engine waits for an acknowledgement, and for one packet
    // to leave the port.
    static constexpr qint64 ackTimeoutMs = 12000;
    static constexpr int writeTimeoutMs = 30000;

    explicit usbCdcConn(QObject *parent = nullptr);

    // Prepares a transfer; the owner runs the tick timer. False (after the
    // status text and emitUpdateEnd) when the file cannot be sent; false
    // without either while a transfer runs.
    bool startDownload(const QString &path);
    // From startDownload until the end is signalled.
    bool isTransferring() const { return transferring; }
    // The last transfer ended with the display's confirmation of its end.
    bool lastTransferCompleted() const { return completed; }
    // The last search needed the second product id: tick at its pace.
    bool slowTick() const { return searchedSecondId(); }

public slots:
    void slotTick1ms();
    void slotRead() override;

private:
    void sendNextPacket();
    void startWaiting();
    void finish(const QString &status, int timeout);
    void fail();
    QString percent(qint64 part) const;

    QFile *file;
    quint32 totalLen = 0;
    quint16 totalCrc = 0;
    bool sendReady = true;
    bool transferring = false;
    bool endSent = false;
    bool completed = false;
    qint64 waitSince = 0;
};

}
