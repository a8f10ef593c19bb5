#include "device/protocol.h"

#include "device/frames.h"

#include <QMutexLocker>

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
    {
        QMutexLocker lock(&wakeLock);
        paused = pause;
    }
    if (pause)
        clearSendData();
    else
        wakeUp.wakeAll();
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
    QMutexLocker lock(&wakeLock);
    while (running) {
        // Paused, nothing goes out: sleep until released or ended instead of
        // waking to look, which is most of the program's idle time without a
        // display.
        if (paused) {
            wakeUp.wait(&wakeLock);
            continue;
        }
        lock.unlock();
        QByteArray frame;
        {
            QMutexLocker dataLock(&sendDataLock);
            frame.swap(sendData);
        }
        const bool allZero = std::all_of(frame.cbegin(), frame.cend(), [](char c) { return c == 0; });
        if (!frame.isEmpty() && !allZero)
            emit emitSendData(frame);
        lock.relock();
        // One sleep for the round: each wake-up costs more than the work.
        if (running)
            wakeUp.wait(&wakeLock, roundMs);
    }
}

void Protocol::slotForceExit()
{
    {
        QMutexLocker lock(&wakeLock);
        running = false;
    }
    wakeUp.wakeAll();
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
