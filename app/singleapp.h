// The application object of vistrel. Before anything else is set up it asks
// over a local socket whether another instance already runs; a second start
// hands over its last argument and ends, the first one listens for the rest
// of its run. The socket lives in the user's private runtime folder, so no
// other user can take its place or remove it.
#pragma once

#include <QApplication>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

class SingleApp : public QApplication
{
    Q_OBJECT
public:
    SingleApp(int &argc, char **argv);

    bool isRunning() const { return running; }

    // "localserver" in the user's private runtime folder; empty when no folder
    // that only this user can reach exists (the program then runs unguarded).
    static QString socketPath();
    // The folder socketPath() uses: $XDG_RUNTIME_DIR when it is ours and
    // closed to others, else a folder of our own under the temporary folder.
    static QString privateRuntimeFolder();

    // Second-instance side: true when an instance answered at path within
    // 500 ms; it then receives the last of arguments (empty without any).
    static bool forwardToRunningInstance(const QString &path, const QStringList &arguments);
    // First-instance side: a server listening at path, replacing a socket
    // left behind by an instance that crashed. Null when path is empty.
    static QLocalServer *listenForInstances(const QString &path, QObject *parent);
    // Reads the one word a second start sends without blocking the event
    // loop, gives it to done (when set) and deletes the socket. A peer that
    // sends nothing within 1000 ms is dropped.
    static void readForwardedArgument(QLocalSocket *socket,
                                      std::function<void(const QString &)> done = {});

private slots:
    void newLocalConnection();

private:
    QLocalServer *localServer = nullptr;
    bool running = false;
};

// What a second start does: tells the user and returns the exit code (0).
int refuseSecondStart();
