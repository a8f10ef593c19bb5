#include "app/singleapp.h"

#include "base/prompt.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {
// A folder counts as private when it is a real folder (not a link), owned by
// us, and neither group nor others may enter it.
bool isPrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}
}

SingleApp::SingleApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("localserver"));
    const QString path = socketPath();
    if (path.isEmpty())
        return;

    if (forwardToRunningInstance(path, arguments())) {
        running = true;
        return;
    }
    localServer = listenForInstances(path, this);
    if (localServer)
        connect(localServer, SIGNAL(newConnection()), this, SLOT(newLocalConnection()));
}

QString SingleApp::privateRuntimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (isPrivateFolder(runtime))
        return runtime;

    const QString own = QDir::tempPath() + QStringLiteral("/vistrel-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return isPrivateFolder(own) ? own : QString();
}

QString SingleApp::socketPath()
{
    const QString folder = privateRuntimeFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + QCoreApplication::applicationName();
}

bool SingleApp::forwardToRunningInstance(const QString &path, const QStringList &arguments)
{
    QLocalSocket socket;
    socket.connectToServer(path, QIODevice::ReadWrite);
    if (!socket.waitForConnected(500))
        return false;

    QTextStream stream(&socket);
    stream << (arguments.size() < 2 ? QString() : arguments.last());
    stream.flush();
    if (socket.bytesToWrite() > 0)
        socket.waitForBytesWritten(30000);
    return true;
}

QLocalServer *SingleApp::listenForInstances(const QString &path, QObject *parent)
{
    if (path.isEmpty())
        return nullptr;
    auto *server = new QLocalServer(parent);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path) && server->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered on it a moment ago, so it is a crashed instance's leftover.
        QLocalServer::removeServer(path);
        server->listen(path);
    }
    return server;
}

void SingleApp::readForwardedArgument(QLocalSocket *socket, std::function<void(const QString &)> done)
{
    auto finished = std::make_shared<bool>(false);
    auto finish = [socket, done, finished] {
        if (*finished)
            return;
        *finished = true;
        QString word;
        const QByteArray bytes = socket->readAll();
        QTextStream(bytes) >> word;
        if (done)
            done(word);
        socket->deleteLater();
    };
    // The sender closes right after writing; reading at that point sees the
    // whole word without ever waiting on the GUI thread.
    QObject::connect(socket, &QLocalSocket::disconnected, socket, finish);
    QTimer::singleShot(1000, socket, finish);
    if (socket->state() != QLocalSocket::ConnectedState)
        finish();
}

void SingleApp::newLocalConnection()
{
    QLocalSocket *socket = localServer->nextPendingConnection();
    if (!socket)
        return;
    // The forwarded argument is read and dropped; the first instance stays as it is.
    readForwardedArgument(socket);
}

int refuseSecondStart()
{
    seam::warning(nullptr, QObject::tr("Warning"), QObject::tr("Program already running."),
                  QMessageBox::Close);
    return 0;
}
