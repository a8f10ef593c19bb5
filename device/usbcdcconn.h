// The display's serial link. Finds the display among the port candidates by
// its USB ids, opens it at 1,000,000 baud 8N1, writes the frames and packets
// it is given, and reports the brightness and flash size from the display's
// information frame. Lives on the GUI thread as a child of the main window.
#pragma once

#include "device/infoframe.h"
#include "device/linkprofile.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>

#include <cstdint>

class QTimer;

class usbCdcConn : public QObject
{
    Q_OBJECT
public:
    static constexpr qint32 baudRate = 1000000;
    // A half-built information frame is dropped after this long without a byte.
    static constexpr int rxTimeoutMs = 200;

    explicit usbCdcConn(QObject *parent = nullptr);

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
    // Writes bytes and waits up to timeoutMs for them to leave; false when the
    // port is closed or the write fails or stalls.
    bool writePacket(const QByteArray &bytes, int timeoutMs);

    // Download state (the packet phase of a download); also cleared by the
    // main window when the display goes away.
    bool downloading = false;
    bool waiting = false;
    quint32 waitTicks = 0;
    bool isFirmware = false;
    quint16 packetIndex = 0;

public slots:
    void slotSendData(QByteArray dat);
    // Virtual: a download engine beside the link takes the acknowledgements.
    virtual void slotRead();
    void slotResetRecBuf();
    void slotSerialError(QSerialPort::SerialPortError error);

signals:
    void emitUpdateEnd();
    void emitError();
    void emitSetStatusBar(QString text, int timeout);
    void eimtGetBrightness(int brightness);
    void eimtGetNorSize(uint8_t sizeMB);

private:
    LinkProfile m_profile = currentLinkProfile;
    bool secondId = false;
    QSerialPort *port;
    QTimer *rxTimer;
    InfoFrameAssembler assembler;
    QMetaObject::Connection readConnection;
};
