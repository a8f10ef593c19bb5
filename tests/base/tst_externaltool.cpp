/*
 * Tests how runTool and seam::toolPath find and run outside programs. Bare names resolve to system
 * tools, while relative, absolute, empty or unknown names resolve to nothing and report Missing.
 * Shell scripts written into the work folder are registered under the name "stub" with
 * seam::setToolPath. They drive each ToolRun outcome, the working folder, the kernel limits and
 * the watch callback that reads output as it arrives. cleanup clears that registration after every
 * test function, so no test inherits another's script.
 */
#include "base/externaltool.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {
// A stub tool: a shell script the test writes, run by absolute path.
QString writeStub(const QString &name, const QByteArray &body)
{
    // The stub goes in the shared work folder. QFile's WriteOnly truncates, so reusing a name
    // replaces the earlier script.
    const QString path = QDir(testsupport::workFolder()).filePath(name);
    QFile file(path);
    // An empty path tells the caller the script could not be written.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The shebang makes the kernel run the body with /bin/sh. The trailing newline ends the last
    // command.
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    // Owner execute is added to the existing permissions, so the script can be started by its path
    // rather than through a shell.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}
}

class TestExternalTool : public QObject
{
    Q_OBJECT
private slots:
    // An empty path removes the "stub" registration, so a test that forgets to register its own
    // script does not run the last one.
    void cleanup() { seam::setToolPath(QStringLiteral("stub"), QString()); }

    // Each row is a name that lookup must refuse, even where a real program sits at that path.
    void lookupNeverLeavesSystemFolders_data()
    {
        QTest::addColumn<QString>("name");
        // A relative path with a parent step must not be resolved against the current folder.
        QTest::newRow("relative") << QStringLiteral("../sh");
        // An absolute path to a real shell is still refused, so only bare names are looked up.
        QTest::newRow("absolute") << QStringLiteral("/bin/sh");
        QTest::newRow("empty") << QString();
        // A bare name that no system folder holds.
        QTest::newRow("absent") << QStringLiteral("vistrel-no-such-tool");
    }
    void lookupNeverLeavesSystemFolders()
    {
        QFETCH(QString, name);
        QVERIFY(seam::toolPath(name).isEmpty());
        // Runs with no arguments, no folder and a one-second timeout. A name that does not resolve
        // must give Missing with an explanation rather than start anything.
        const ToolRun run = runTool(name, {}, QString(), 1000);
        QCOMPARE(run.status, ToolRun::Missing);
        QVERIFY(!run.message.isEmpty());
    }

    // A bare system name resolves to an absolute path, which starts with '/'.
    void findsSystemTools() { QCOMPARE(seam::toolPath(QStringLiteral("sh")).left(1), QStringLiteral("/")); }

    // Columns: the stub's script body, the ToolRun status expected and the exact standard output
    // expected.
    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("output");
        // printf writes each argument followed by '|'. "a b|;x|" shows "a b" arrived as one
        // argument with its space and ";x" reached the tool unexpanded, with no shell splitting or
        // interpretation in between.
        QTest::newRow("ok, arguments as given") << QByteArray("printf '%s|' \"$@\"") << int(ToolRun::Ok)
                                                << QByteArray("a b|;x|");
        // cat copies standard input. Ending with no output shows the tool gets an empty input that
        // is already at its end, rather than one that waits.
        QTest::newRow("stdin is empty") << QByteArray("cat") << int(ToolRun::Ok) << QByteArray();
        // A nonzero exit status maps to ExitCode, not to Crashed.
        QTest::newRow("exit code") << QByteArray("exit 3") << int(ToolRun::ExitCode) << QByteArray();
        // The shell sends itself SIGKILL, so the process dies by a signal and the run reports
        // Crashed.
        QTest::newRow("killed") << QByteArray("kill -9 $$") << int(ToolRun::Crashed) << QByteArray();
        // exec replaces the shell with sleep, so the process that outlives the timeout is sleep
        // itself and must be killed for the run to end as TimedOut.
        QTest::newRow("hangs") << QByteArray("exec sleep 300") << int(ToolRun::TimedOut) << QByteArray();
    }
    void outcomes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, output);
        // Each row registers its own script under "stub". cleanup unregisters it afterwards.
        seam::setToolPath(QStringLiteral("stub"), writeStub(QStringLiteral("stub.sh"), body));
        // Tools that end by themselves get all the time a loaded machine
        // needs to start them; only the hanging one is cut short.
        const int timeoutMs = status == ToolRun::TimedOut ? 2000 : 60000;
        QElapsedTimer timer;
        timer.start();
        // The two arguments contain a space and a shell separator, which the "ok" row checks
        // arrive as given.
        const ToolRun run = runTool(QStringLiteral("stub"), {QStringLiteral("a b"), QStringLiteral(";x")},
                                    QString(), timeoutMs);
        QVERIFY(timer.elapsed() < 120000);   // never waits for the hanging tool to end
        // status is an int column, so the enum is cast for the comparison.
        QCOMPARE(int(run.status), status);
        QCOMPARE(run.standardOutput, output);
        // The message is empty exactly when the run is ok: every failing status in the rows
        // carries text, and a successful run carries none.
        QCOMPARE(run.message.isEmpty(), run.ok());
    }

    void runsInTheFolderGiven()
    {
        // The script prints its working folder.
        seam::setToolPath(QStringLiteral("stub"), writeStub(QStringLiteral("pwd.sh"), "pwd"));
        // The output folder must exist before the run, since the tool is started inside it.
        QDir(testsupport::workFolder()).mkdir(QStringLiteral("out"));
        const QString out = QDir(testsupport::workFolder()).filePath(QStringLiteral("out"));
        // The printed folder is compared with the canonical path of out, which resolves any
        // symbolic links in the work folder's path.
        QCOMPARE(runTool(QStringLiteral("stub"), {}, out, 60000).standardOutput.trimmed(),
                 QDir(out).canonicalPath().toUtf8());
        // With no folder given, the tool runs somewhere else, and the script prints where.
        const QByteArray scratch = runTool(QStringLiteral("stub"), {}, QString(), 60000).standardOutput.trimmed();
        QVERIFY(!scratch.isEmpty());
        QVERIFY(!QDir(QString::fromUtf8(scratch)).exists());   // removed afterwards
    }

    // The kernel holds the tool to its limits, whatever it runs.
    void limitsReachTheTool()
    {
        // cat reads its own limits from /proc, so the output shows what the kernel applied to the
        // tool's process.
        seam::setToolPath(QStringLiteral("stub"), writeStub(QStringLiteral("limits.sh"), "cat /proc/self/limits"));
        ToolLimits limits;
        // 300 << 20 is 314572800 bytes, 300 MiB.
        limits.memoryBytes = qint64(300) << 20;
        // 1 << 20 is 1048576 bytes, 1 MiB.
        limits.fileBytes = qint64(1) << 20;
        QByteArray seen;
        // The watch collects every chunk into seen and returns true, so the tool runs to its end.
        const ToolRun run = runTool(QStringLiteral("stub"), {}, QString(), 60000, limits, [&seen](QProcess &tool) {
            seen += tool.readAll();
            return true;
        });
        QCOMPARE(run.status, ToolRun::Ok);
        // memoryBytes must appear as the data size limit, with the same value for soft and hard
        // limits: 314572800 in both columns.
        QVERIFY2(QRegularExpression(QStringLiteral("Max data size +314572800 +314572800 +bytes"))
                     .match(QString::fromLatin1(seen)).hasMatch(),
                 seen.constData());
        // fileBytes must appear as the file size limit, 1048576 in both columns.
        QVERIFY2(QRegularExpression(QStringLiteral("Max file size +1048576 +1048576 +bytes"))
                     .match(QString::fromLatin1(seen)).hasMatch(),
                 seen.constData());
        QVERIFY(run.standardOutput.isEmpty());   // the watch's, not collected
    }

    // The watch sees the output as it comes, and its "no" stops a tool that
    // would run on.
    void theWatchStopsTheTool()
    {
        // The script prints lines without end, so only the watch or the timeout can stop it.
        seam::setToolPath(QStringLiteral("stub"),
                          writeStub(QStringLiteral("endless.sh"), "while :; do echo line; done"));
        QByteArray seen;
        // The two-minute timeout is far longer than the watch needs, so a Stopped status can only
        // come from the watch.
        const ToolRun run = runTool(QStringLiteral("stub"), {}, QString(), 120000, ToolLimits(),
                                    [&seen](QProcess &tool) {
                                        seen += tool.readAll();
                                        // Returns false once 100000 bytes have arrived, which asks
                                        // runTool to stop the tool.
                                        return seen.size() < 100000;
                                    });
        QCOMPARE(run.status, ToolRun::Stopped);
        // The message names the tool by the name it was registered under, not by the script's file
        // name.
        QCOMPARE(run.message, QStringLiteral("stub was stopped."));
        // The output reaches the watch in the order the tool wrote it.
        QVERIFY(seen.startsWith("line\nline\n"));
    }
};

VISTREL_TEST_MAIN(TestExternalTool)
#include "tst_externaltool.moc"
