// The display's serial link. Finds the display among the port candidates by
// its USB ids, opens it at 1,000,000 baud 8N1, writes the frames and packets
// it is given, and reports the brightness and flash size from the display's
// information frame. Lives on the GUI thread as a child of the main window.
// It also runs the download engine (usbcdcconn_download.cpp): one packet per
// tick of the window's 1 ms timer, acknowledged by the display.
#pragma once

#include "device/downloadpackets.h"
#include "device/infoframe.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSerialPort>

#include <cstdint>

class Protocol;
class QFile;
class QTimer;

class usbCdcConn : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 vendorId = 0x1A86;
    static constexpr quint16 productIds[2] = {0x5722, 0x8040};
    static constexpr qint32 baudRate = 1000000;
    // A half-built information frame is dropped after this long without a byte.
    static constexpr int rxTimeoutMs = 200;

    explicit usbCdcConn(QObject *parent = nullptr);

    bool connectDevice();
    bool openByUsbId(quint16 vendor, quint16 product);
    bool isOpen() const;
    void close();
    // While manual, readyRead is not handled, so a caller can read a reply
    // itself with readAll(). Always used in pairs.
    void setManualRead(bool manual);
    QByteArray readAll();
    void parseByte(quint8 b);

    // Periodic frames the pacing worker emitted before it was paused may
    // still sit in this thread's event queue; with the worker known, they are
    // dropped here instead of landing between a command and its reply.
    void setPacer(Protocol *protocol);

    // Starts sending the file as the given kind; failures are reported through
    // emitSetStatusBar and end the download with emitUpdateEnd.
    void startDownload(const QString &path, download::Kind kind);
    // From the first packet until the display's final answer (or a failure).
    bool isDownloadActive() const { return downloading || endHeaderSent; }
    // Ends a running download at once (the display went away).
    void abortDownload(const QString &status, int timeout);
    // How the last download ended.
    bool downloadSucceeded() const { return lastDownloadOk; }

    // Download state (the packet phase of a download); also cleared by the
    // main window when the display goes away.
    bool downloading = false;
    bool waiting = false;
    quint32 waitTicks = 0;
    bool isFirmware = false;
    quint16 packetIndex = 0;
    quint32 totalLen = 0;
    quint16 totalCrc = 0;
    bool sendReady = true;     // the last packet has left the write buffer
    bool endHeaderSent = false; // waiting for the display's final answer

public slots:
    void slotTick1ms();
    void slotSendData(QByteArray dat);
    void slotRead();
    void slotResetRecBuf();
    void slotSerialError(QSerialPort::SerialPortError error);

signals:
    void emitUpdateEnd();
    void emitError();
    void emitSetStatusBar(QString text, int timeout);
    void eimtGetBrightness(int brightness);
    void eimtGetNorSize(uint8_t sizeMB);

private:
    void handleAcknowledgement(char ack);
    void finishDownload(bool ok, const QString &status, int timeout);
    void onBytesWritten();

    QSerialPort *port;
    QFile *file;
    qint64 fileSize = 0;
    qint64 waitSinceMs = 0;    // monotonic time the current wait for an answer began
    qint64 writeSinceMs = 0;   // monotonic time the current packet was written
    bool lastDownloadOk = false;
    QPointer<Protocol> pacer;
    QTimer *rxTimer;
    InfoFrameAssembler assembler;
    QMetaObject::Connection readConnection;
};
