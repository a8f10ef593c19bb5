// The display's serial link. Finds the display among the port candidates by
// its USB ids, opens it at 1,000,000 baud 8N1, writes the frames and packets
// it is given, and reports the brightness and flash size from the display's
// information frame. Lives on the GUI thread as a child of the main window.
// It also runs the download engine of both programs (usbcdcconn_download.cpp):
// one packet per tick of the owner's DownloadTick, acknowledged by the
// display; the link profile says what differs (tick, header check field).
#pragma once

#include "device/downloadpackets.h"
#include "device/infoframe.h"
#include "device/linkprofile.h"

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
    static constexpr qint32 baudRate = 1000000;
    // A half-built information frame is dropped after this long without a
    // byte, as the clock seam tells it.
    static constexpr int rxTimeoutMs = 200;

    // Opens and writes its own port, or the given one, which it takes over
    // (tests hand in a port that fails on cue).
    explicit usbCdcConn(QObject *parent = nullptr, QSerialPort *port = nullptr);

    // Which program's link this is; set before the first search.
    void setProfile(const LinkProfile &profile) { m_profile = profile; }
    const LinkProfile &profile() const { return m_profile; }

    // Tries the profile's product ids in turn.
    bool connectDevice();
    // The last search needed the profile's second product id (also when that
    // found nothing either): downloads then go at the second id's pace.
    bool searchedSecondId() const { return secondId; }
    int downloadTickMs() const { return secondId ? m_profile.secondIdTickMs : m_profile.tickMs; }
    bool openByUsbId(quint16 vendor, quint16 product);
    bool isOpen() const;
    void close();
    // While manual, readyRead is not handled, so a caller can read a reply
    // itself with readAll(). Always used in pairs.
    void setManualRead(bool manual);
    QByteArray readAll();
    void parseByte(quint8 b);
    // An information frame has begun and is not complete yet.
    bool receivingFrame() const { return assembler.inFrame(); }

    // Periodic frames the pacing worker emitted before it was paused may
    // still sit in this thread's event queue; with the worker known, they are
    // dropped here instead of landing between a command and its reply.
    void setPacer(Protocol *protocol);

    // Starts sending the file as the given kind; true when it started. A file
    // that cannot be sent is reported through emitSetStatusBar and ends the
    // download with emitUpdateEnd; while a download runs, a second one is
    // refused without either.
    bool startDownload(const QString &path, download::Kind kind);
    // From the first packet until the display's final answer (or a failure).
    bool isDownloadActive() const { return downloading || endHeaderSent; }
    // Ends a running download at once because the display went away; the
    // status says that it failed and why.
    void abortDownload();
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
    // Writes one packet or the end header; a failed write ends the download.
    bool writeDownloadBytes(const QByteArray &bytes);
    void finishDownload(bool ok, const QString &status, int timeout);
    void onBytesWritten();

    LinkProfile m_profile = currentLinkProfile;
    bool secondId = false;
    QSerialPort *port;
    QFile *file;
    qint64 fileSize = 0;
    qint64 waitSinceMs = 0;    // monotonic time the current wait for an answer began
    qint64 writeSinceMs = 0;   // monotonic time the current packet was written
    bool lastDownloadOk = false;
    // Changes when a download starts or ends: a step that may have re-entered
    // the event loop checks that its download is still the one running.
    quint32 downloadSerial = 0;
    QPointer<Protocol> pacer;
    QTimer *rxTimer;
    qint64 lastByteMs = 0;     // monotonic time the frame being received last grew
    InfoFrameAssembler assembler;
    QMetaObject::Connection readConnection;
};
