/*
 * Tests the single-instance guard in SingleApp: where its local socket lives, how a second start
 * hands its last argument to the running instance, and how a refused start is shown. Helpers build
 * the conditions the guard must survive: a world-writable runtime folder, and a socket file bound
 * with no listener as a crashed instance leaves it. Tests that listen get their server from
 * listenForInstances and delete it themselves, and cleanup then removes the socket file so each
 * test starts without one. The last test runs the real program binary and checks that it answers a
 * forwarded start, ends with code 0 on SIGTERM or SIGINT, and removes its socket.
 */
#include "app/singleapp.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>

namespace {
bool isPrivate(const QString &folder)
{
    // lstat does not follow symbolic links, so a link to a private folder fails the directory
    // test. The folder must belong to the current user with no group or other bits: 0700 passes,
    // 0755 and 0707 fail.
    struct stat st {};
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// What a crashed instance leaves behind: a socket file nobody listens on.
void leaveStaleSocket(const QString &path)
{
    // Binding creates the socket file; closing it without listening leaves the file in place with
    // no listener behind it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // qstrncpy cuts the path to the size of sun_path and keeps it terminated.
    qstrncpy(addr.sun_path, name.constData(), sizeof addr.sun_path);
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0);
    ::close(fd);
}
}

class TestSingleApp : public QObject
{
    Q_OBJECT

    QString path() const { return SingleApp::privateRuntimeFolder() + "/localserver"; }

private slots:
    void cleanup()
    {
        // Deletes any socket file a test left, so the next test starts without one.
        QLocalServer::removeServer(path());
    }

    void socketLivesInPrivateRuntimeFolder()
    {
        // The socket is named after the application name; the expected value places the private
        // runtime folder at <work folder>/runtime under this test setup.
        QCoreApplication::setApplicationName("localserver");
        QCOMPARE(SingleApp::socketPath(), testsupport::workFolder() + "/runtime/localserver");
    }

    void openRuntimeFolderIsNotUsedAsIs()
    {
        // The variable is restored right after the call, before any check, so a failing check
        // cannot leave it changed for later tests.
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        const QString open = testsupport::workFolder() + "/open";
        QDir().mkpath(open);
        // Mode 0707 gives others full access, so the folder is not private and
        // privateRuntimeFolder has to return another folder that is.
        QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
        const QString folder = SingleApp::privateRuntimeFolder();
        qputenv("XDG_RUNTIME_DIR", saved);
        QVERIFY(!folder.isEmpty());
        QVERIFY2(isPrivate(folder), qPrintable(folder));
    }

    void secondStartForwardsLastArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("received");
        // Only the last argument travels; with the program name alone an empty string arrives,
        // still as exactly one word.
        QTest::newRow("program only") << QStringList{"vistrel"} << QString();
        QTest::newRow("one argument") << QStringList{"vistrel", "theme.ui"} << QString("theme.ui");
        QTest::newRow("several") << QStringList{"vistrel", "-a", "b", "last"} << QString("last");
    }

    void secondStartForwardsLastArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, received);

        QLocalServer *server = SingleApp::listenForInstances(path(), this);
        QVERIFY(server->isListening());
        QStringList words;
        connect(server, &QLocalServer::newConnection, this, [&] {
            // Drains every pending connection, since several may queue before the signal is
            // handled; each reports its word through the callback.
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                SingleApp::readForwardedArgument(socket, [&](const QString &w) { words << w; });
            }
        });

        QVERIFY(SingleApp::forwardToRunningInstance(path(), arguments));
        // The read completes in the event loop, so the check waits for it instead of testing at
        // once.
        QTRY_COMPARE(words.size(), 1);
        QCOMPARE(words.first(), received);
        delete server;
    }

    void noInstanceMeansFirstStart()
    {
        QElapsedTimer timer;
        timer.start();
        // With no listener the call returns false, which the program takes as a first start.
        QVERIFY(!SingleApp::forwardToRunningInstance(path(), {"vistrel"}));
        // Far below the 30 s a forwarded write may wait; a busy machine can
        // stall any process for a second or more.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    void staleSocketIsReplaced()
    {
        leaveStaleSocket(path());
        QVERIFY(QFile::exists(path()));
        // The stale file makes forwarding fail as if no instance ran, and listening afterwards
        // still succeeds on the same path.
        QVERIFY(!SingleApp::forwardToRunningInstance(path(), {"vistrel"}));

        QLocalServer *server = SingleApp::listenForInstances(path(), this);
        QVERIFY(server->isListening());
        QVERIFY(SingleApp::forwardToRunningInstance(path(), {"vistrel"}));
        delete server;
    }

    void silentPeerIsDroppedWithoutBlocking()
    {
        QLocalServer *server = SingleApp::listenForInstances(path(), this);
        QLocalSocket peer;
        peer.connectToServer(path());
        QVERIFY(peer.waitForConnected(1000));
        QVERIFY(server->waitForNewConnection(1000));

        // QPointer turns null once the accepted socket is deleted, which the last check waits for.
        QPointer<QLocalSocket> accepted = server->nextPendingConnection();
        bool done = false;
        SingleApp::readForwardedArgument(accepted, [&](const QString &) { done = true; });
        // Returns with the silent peer still connected and nothing decided: a
        // read that blocked until its time-out would have dropped it already.
        // The event loop does the rest.
        QVERIFY(!done);
        QVERIFY(accepted);
        QCOMPARE(accepted->state(), QLocalSocket::ConnectedState);
        // The callback runs only when the read ends, here by its time-out within 30 s, and the
        // socket is deleted after that.
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        QTRY_VERIFY(accepted.isNull());
        delete server;
    }

    void secondStartIsRefusedWithWarning()
    {
        ScriptedPrompt prompt;
        // ScriptedPrompt records the message box, and refuseSecondStart returns exit code 0 after
        // it.
        QCOMPARE(refuseSecondStart(), 0);
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.at(0).icon, QMessageBox::Warning);
        QCOMPARE(prompt.messages.at(0).title, QString("Warning"));
        QCOMPARE(prompt.messages.at(0).text, QString("Program already running."));
        QCOMPARE(prompt.messages.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    }

    // The real program: it takes the guard, answers a second start, and ends
    // with exit code 0 when it is told to terminate.
    void programGuardsAndEndsCleanlyOnSignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void programGuardsAndEndsCleanlyOnSignal()
    {
        QFETCH(int, signalNumber);
        const QString folder = testsupport::workFolder() + "/program";
        QDir().mkpath(folder);
        testsupport::keepWeatherOffline(folder);
        QProcess program;
        program.setWorkingDirectory(folder);
        // Forwarded channels put the program's own output into the test log.
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(VISTREL_BINARY, QStringList());
        QVERIFY(program.waitForStarted());
        // The socket file appears at bind, a moment before the server listens.
        QTRY_VERIFY_WITH_TIMEOUT(SingleApp::forwardToRunningInstance(path(), {"vistrel", "hello"}), 20000);

        ::kill(program.processId(), signalNumber);
        // Both rows expect a normal exit with code 0 after the signal.
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFile::exists(path()));   // the server removed its socket on the way out
    }
};

VISTREL_TEST_MAIN(TestSingleApp)
#include "tst_singleapp.moc"
