#include "device/usbcdcconn.h"

#include "base/clock.h"
#include "device/portcandidates.h"
#include "device/protocol.h"

#include <QFile>
#include <QMetaEnum>
#include <QTimer>

#include <cstdio>

usbCdcConn::usbCdcConn(QObject *parent, QSerialPort *givenPort)
    : QObject(parent)
    , port(givenPort ? givenPort : new QSerialPort)
    , file(new QFile(this))
    , rxTimer(new QTimer(this))
    , assembler([this](quint8 brightness, quint8 norSize) {
        emit eimtGetBrightness(brightness);
        emit eimtGetNorSize(norSize);
    })
{
    qRegisterMetaType<uint8_t>("uint8_t");
    port->setParent(this);
    readConnection = connect(port, &QSerialPort::readyRead, this, &usbCdcConn::slotRead);
    connect(port, &QSerialPort::errorOccurred, this, &usbCdcConn::slotSerialError);
    connect(port, &QSerialPort::bytesWritten, this, &usbCdcConn::onBytesWritten);
    rxTimer->setSingleShot(true);
    connect(rxTimer, &QTimer::timeout, this, &usbCdcConn::slotResetRecBuf);
}

bool usbCdcConn::connectDevice()
{
    for (int i = 0; i < 2; ++i) {
        secondId = i > 0;
        if (openByUsbId(m_profile.vendorId, m_profile.productIds[i]))
            return true;
    }
    return false;
}

bool usbCdcConn::openByUsbId(quint16 vendor, quint16 product)
{
    QString name;
    const QList<PortCandidate> candidates = seam::portCandidates().list();
    for (const PortCandidate &candidate : candidates) {
        if (candidate.vendorId == vendor && candidate.productId == product) {
            name = candidate.portName;
            std::printf("%s\n", qPrintable(name));
            break;
        }
    }
    if (name.isEmpty())
        return false;

    // Closing a closed QSerialPort reports an error, which would read as a
    // lost display.
    if (port->isOpen())
        port->close();
    if (port->isOpen()) {
        std::printf("err :has been open\n");
        return false;
    }
    port->setPortName(name);
    if (!port->open(QIODevice::ReadWrite)) {
        std::printf("open error\n");
        return false;
    }
    std::printf("open ok\n");
    assembler.reset();
    rxTimer->stop();

    const bool set = port->setBaudRate(baudRate, QSerialPort::AllDirections)
        && port->setDataBits(QSerialPort::Data8)
        && port->setParity(QSerialPort::NoParity)
        && port->setStopBits(QSerialPort::OneStop)
        && port->setFlowControl(QSerialPort::NoFlowControl);
    // A port on the wrong settings would garble every frame; a closed one is
    // searched again.
    if (!set)
        port->close();
    return set;
}

bool usbCdcConn::isOpen() const
{
    return port && port->isOpen();
}

void usbCdcConn::close()
{
    if (port->isOpen())
        port->close();
}

void usbCdcConn::setManualRead(bool manual)
{
    // Connected at most once, however the calls are paired.
    if (manual) {
        disconnect(readConnection);
        readConnection = {};
    } else if (!readConnection) {
        readConnection = connect(port, &QSerialPort::readyRead, this, &usbCdcConn::slotRead);
    }
}

QByteArray usbCdcConn::readAll()
{
    return port->readAll();
}

void usbCdcConn::setPacer(Protocol *protocol)
{
    pacer = protocol;
}

void usbCdcConn::slotSendData(QByteArray dat)
{
    // Nothing between the packets, nor between the end header and its answer.
    if (!port->isOpen() || isDownloadActive())
        return;
    if (pacer && pacer->isPaused() && !pacer->isSendingCommand())
        return;
    // Written at once rather than from the next event loop round: a frame is
    // small, and that round would be one more wake-up per frame.
    port->write(dat);
    port->flush();
}

void usbCdcConn::slotRead()
{
    const QByteArray data = port->readAll();
    if (data.isEmpty())
        return;
    // 'C' and NAK are the display's download acknowledgements while a
    // download runs; a read that starts with one belongs to the engine. At
    // any other time the bytes are only noise before an information frame,
    // unless the profile drops such reads whole.
    const char first = data.at(0);
    if (first == download::ackRepeat || first == download::ackContinue) {
        if (isDownloadActive()) {
            handleAcknowledgement(first);
            return;
        }
        if (m_profile.dropIdleAckReads)
            return;
    }
    for (char c : data)
        parseByte(quint8(c));
}

void usbCdcConn::parseByte(quint8 b)
{
    assembler.feed(b);
    lastByteMs = seam::clock().monotonicMs();
    if (assembler.inFrame())
        rxTimer->start(rxTimeoutMs);
    else
        rxTimer->stop();
}

void usbCdcConn::slotResetRecBuf()
{
    // The timer only says when to look; the clock says whether the line has
    // been quiet long enough (tests step it instead of waiting).
    const qint64 quietMs = seam::clock().monotonicMs() - lastByteMs;
    if (quietMs < rxTimeoutMs) {
        rxTimer->start(int(rxTimeoutMs - quietMs));
        return;
    }
    assembler.expire();
    // What is left of the frame gets a full time-out of its own.
    lastByteMs = seam::clock().monotonicMs();
    if (assembler.inFrame())
        rxTimer->start(rxTimeoutMs);
    else
        rxTimer->stop();
}

void usbCdcConn::slotSerialError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    std::printf("serial error %s\n", QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error));
    emit emitError();
}
