// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the GUI thread, so
// that a program ended from outside (a closed terminal included) shuts down
// through its normal exit path. The handler only writes to a pipe; the rest
// runs in the event loop.
#pragma once

#include <QObject>

class QSocketNotifier;

class QuitSignals : public QObject
{
    Q_OBJECT
public:
    // One at a time: the handler has a single pipe to write to.
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // Holds these signals back until a QuitSignals is in place, so that a
    // signal during start-up ends the program through its exit path as well
    // instead of killing it halfway. Call first thing in main.
    static void deferUntilHandled();

signals:
    void emitQuitRequested(int signalNumber);

private slots:
    void readPipe();

private:
    QSocketNotifier *notifier = nullptr;
};
