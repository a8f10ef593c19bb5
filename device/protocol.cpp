#include "device/protocol.h"

#include "device/frames.h"

#include <QMutexLocker>
#include <QThread>

#include <algorithm>

Protocol::Protocol(QObject *parent)
    : QObject(parent)
{
}

void Protocol::setSendData(QByteArray frame)
{
    QMutexLocker lock(&sendDataLock);
    sendData.swap(frame);
}

void Protocol::setPause(bool pause)
{
    paused = pause;
    if (pause)
        clearSendData();
}

bool Protocol::isPaused() const
{
    return paused;
}

void Protocol::clearSendData()
{
    QByteArray dropped;
    QMutexLocker lock(&sendDataLock);
    sendData.swap(dropped);
}

void Protocol::slotWorkLoop()
{
    while (running) {
        if (paused) {
            QThread::msleep(50);
            continue;
        }
        QByteArray frame;
        {
            QMutexLocker lock(&sendDataLock);
            frame.swap(sendData);
        }
        const bool allZero = std::all_of(frame.cbegin(), frame.cend(), [](char c) { return c == 0; });
        if (!frame.isEmpty() && !allZero)
            emit emitSendData(frame);
        // One sleep for the round: each wake-up costs more than the work.
        QThread::msleep(250);
    }
}

void Protocol::slotForceExit()
{
    running = false;
}

void Protocol::sendCommand(const char *command)
{
    paused = true;
    sendingCommand = true;
    emit emitSendData(frames::commandPacket(command));
    sendingCommand = false;
}

void Protocol::cmdResetMcu()
{
    sendCommand("reset");
}

void Protocol::cmdGetModel()
{
    sendCommand("model");
}

void Protocol::cmdBootMode()
{
    sendCommand("boot");
}
