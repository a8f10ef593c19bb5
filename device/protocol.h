// The frame pacing worker. The main loop hands it a frame every 200 ms; on its
// own thread it sends the newest one about every 250 ms, so a frame replaced
// before its turn never goes out. Frames reach the serial link through the
// queued signal emitSendData, so only the GUI thread touches the port.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <atomic>

class Protocol : public QObject
{
    Q_OBJECT
public:
    explicit Protocol(QObject *parent = nullptr);

    // Replaces the pending frame (GUI thread).
    void setSendData(QByteArray frame);
    // Pausing also drops the pending frame, so nothing from before the pause
    // (a download, a device command) goes out after it.
    void setPause(bool pause);
    bool isPaused() const;
    // True only while a command packet is being handed to the link (GUI
    // thread): the one thing that goes out while paused.
    bool isSendingCommand() const { return sendingCommand; }
    // Drops the pending frame; the link calls it when the display goes away.
    void clearSendData();

    // Device commands: pause the worker and hand the 64-byte packet to the link
    // at once, on the calling (GUI) thread.
    void cmdResetMcu();
    void cmdGetModel();
    void cmdBootMode();

public slots:
    void slotWorkLoop();
    // Ends slotWorkLoop at once; callable from any thread.
    void slotForceExit();

signals:
    void emitSendData(QByteArray array);

private:
    void sendCommand(const char *command);

    static constexpr unsigned long roundMs = 250;

    std::atomic<bool> running{true};
    std::atomic<bool> paused{true};
    // The worker sleeps on wakeUp: a round's pause, or all of a pause.
    // Releasing or ending it wakes it.
    QMutex wakeLock;
    QWaitCondition wakeUp;
    bool sendingCommand = false;
    QByteArray sendData;
    QMutex sendDataLock;
};
