// vistrel-send against the simulated display.
#include "compiler/deviceimagebuilder.h"
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "tests/support/filefixtures.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

namespace {
using Fault = displaysim::Simulator::DownloadFault;

// A theme written by the editor's own writer; returns its path.
QString writeTheme()
{
    // The folder ends in a slash, so the file path is built by plain appending.
    const QString folder = testsupport::workFolder() + "/theme_Send/";
    QDir().mkpath(folder);
    Canvas canvas(nullptr, true);
    // An empty path on failure lets each caller catch it with QVERIFY.
    return saveThemeDocument(&canvas, folder + "Send.ui") ? folder + "Send.ui" : QString();
}

// The port's lock files in the folders the serial port module puts them in,
// the program's temporary folder last.
QStringList portLocks(const QString &port, const QString &tmp)
{
    // The port path with slashes made underscores: "/w/display" gives "/LCK.._w_display".
    const QString name = "/LCK.." + QString(port).replace('/', '_');
    QStringList found;
    // The test's temporary folder comes last, after the fixed system lock folders.
    for (const QString &folder : {QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"),
                                  QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucppublic"), tmp}) {
        if (QFileInfo::exists(folder + name))
            found << folder + name;
    }
    return found;
}

// Everything in folder, hidden entries included.
QStringList leftIn(const QString &folder)
{
    QStringList found;
    // Hidden and System entries plus subdirectories are included, so a leftover dotfile, a special
    // file or a nested file still counts.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}
}

class TestSend : public QObject
{
    Q_OBJECT
private slots:
    void downloads_data()
    {
        QTest::addColumn<QString>("what");       // "firmware" or "theme"
        // The fault is stored as an int and cast back to Fault when the row runs.
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::newRow("firmware") << "firmware" << int(Fault::None) << true << 0 << "download 100%";
        QTest::newRow("firmware, repeat request") << "firmware" << int(Fault::Repeat) << true << 1
                                                  << "download failed: the display asked for a repeat";
        // The simulator is never plugged, so nothing exists at the link path for the tool to open.
        QTest::newRow("no display") << "firmware" << int(Fault::None) << false << 1 << "cannot open";
        QTest::newRow("firmware, unplugged in the packets")
            << "firmware" << int(Fault::UnplugDuringPackets) << true << 1
            << "vistrel-send: download failed: the display was disconnected";
        QTest::newRow("theme") << "theme" << int(Fault::None) << true << 0 << "download 100%";
    }
    void downloads()
    {
        QFETCH(QString, what);
        QFETCH(int, fault);
        QFETCH(bool, plugged);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        displaysim::Simulator::Options options;
        options.infoIntervalMs = 0;
        options.linkPath = testsupport::workFolder() + "/display";
        options.downloadFault = Fault(fault);
        displaysim::Simulator sim(options);
        if (plugged)
            QVERIFY(sim.plug());

        // 9000 bytes (8 x 1024 + 808) of a repeating i*5 pattern: any reordered or lost byte
        // changes the data the simulator receives.
        QByteArray file(9000, '\0');
        for (int i = 0; i < file.size(); ++i)
            file[i] = char(i * 5);
        QStringList args{"--port", options.linkPath};
        if (what == "firmware") {
            args << "--firmware" << testsupport::writeFile("update.bin", file);
        } else {
            const QString theme = writeTheme();
            QVERIFY(!theme.isEmpty());
            // The image the tool must deliver: the same theme compiled here.
            const deviceImageBuild build = compileThemeFile(theme, deviceImageOptions());
            QVERIFY2(build.ok(), qPrintable(build.error));
            file = build.image;
            args << "--theme" << theme;
        }
        QProcess send;
        send.setProgram(VISTREL_SEND);
        send.setArguments(args);
        send.start();
        QVERIFY(send.waitForStarted());
        // Polls with the event loop running, so the simulator keeps answering while the tool
        // works.
        QTRY_COMPARE_WITH_TIMEOUT(send.state(), QProcess::NotRunning, 60000);
        const QString errors = QString::fromLocal8Bit(send.readAllStandardError());
        // The status and error messages are expected on stderr, which is read only after the tool
        // has exited.
        QVERIFY2(errors.contains(says), qPrintable(errors));
        QCOMPARE(send.exitCode(), exitCode);
        // The simulator's records are checked only on success; failing rows are judged by message
        // and exit code alone.
        if (exitCode == 0) {
            QCOMPARE(sim.downloads().size(), 1);
            QVERIFY(sim.downloads().last().crcOk);
            QCOMPARE(sim.downloads().last().firmware, what == "firmware");
            // For firmware this is the raw file, for a theme the compiled image.
            QCOMPARE(sim.lastDownloadData(), file);
            // Any protocol rule the simulator saw broken is listed in the failure message.
            QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
        }
    }

    void progressLineChangesAFewTimesASecond()
    {
        // One status per packet would be hundreds of lines a second.
        displaysim::Simulator::Options options;
        options.infoIntervalMs = 0;
        options.linkPath = testsupport::workFolder() + "/display";
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        QProcess send;
        send.setProgram(VISTREL_SEND);
        send.setArguments({"--port", options.linkPath, "--firmware",
                           testsupport::writeFile("update.bin", testsupport::patternBytes(2 << 20))});
        QElapsedTimer took;
        took.start();
        send.start();
        QVERIFY(send.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(send.state(), QProcess::NotRunning, 60000);
        // Whole seconds rounded down plus one: 2300 ms gives 3, allowing up to 4 x 3 + 2 = 14
        // carriage returns.
        const qint64 seconds = took.elapsed() / 1000 + 1;
        QCOMPARE(send.exitCode(), 0);
        const QByteArray errors = send.readAllStandardError();
        // Each rewrite of the status line is counted by its '\r'.
        QVERIFY2(errors.count('\r') <= 4 * seconds + 2, errors.constData());
        // The line ends on how the download ended.
        QVERIFY(errors.mid(errors.lastIndexOf('\r') + 1).startsWith("download 100% "));
    }

    // Ended from outside in the middle of a download, the tool leaves no
    // temporary folder, image or port lock behind and says it did not finish.
    void interruptedLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("what");
        // A theme is stopped while it waits for the display's last answer,
        // firmware while it waits for the answer to its first 1 MiB.
        QTest::newRow("SIGTERM, theme") << int(SIGTERM) << "theme";
        QTest::newRow("SIGINT, theme") << int(SIGINT) << "theme";
        QTest::newRow("SIGHUP, theme") << int(SIGHUP) << "theme";
        QTest::newRow("SIGTERM, firmware") << int(SIGTERM) << "firmware";
    }
    void interruptedLeavesNothingBehind()
    {
        QFETCH(int, signalNumber);
        QFETCH(QString, what);
        displaysim::Simulator::Options options;
        options.infoIntervalMs = 0;
        options.linkPath = testsupport::workFolder() + "/display";
        options.downloadFault = what == "theme" ? Fault::NoFinalAck : Fault::WithholdAck;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());

        // Each row gets its own folder, e.g. "tmp-15theme" for SIGTERM, so one row's leftovers
        // cannot hide in another's.
        const QString tmp = testsupport::workFolder() + "/tmp-" + QString::number(signalNumber) + what;
        QVERIFY(QDir().mkpath(tmp));
        QStringList args{"--port", options.linkPath};
        if (what == "theme")
            args << "--theme" << writeTheme();
        else
            args << "--firmware" << testsupport::writeFile("big.bin", QByteArray(2 << 20, '\x5a'));
        QProcess send;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the tool's temporary files into tmp, so leftIn can find anything left behind.
        env.insert("TMPDIR", tmp);
        send.setProcessEnvironment(env);
        send.start(VISTREL_SEND, args);
        QVERIFY(send.waitForStarted());

        if (what == "theme") {
            // The theme row signals only after the image exists: the simulator has marked the
            // download ended and img.dat is in tmp.
            QTRY_VERIFY_WITH_TIMEOUT(!sim.downloads().isEmpty() && sim.downloads().last().ended, 60000);
            const QStringList files = leftIn(tmp);
            QVERIFY2(!files.filter("/img.dat").isEmpty(), qPrintable(files.join(", ")));
        } else {
            // The firmware row waits until the simulator has counted at least 256 'd'.
            QTRY_VERIFY_WITH_TIMEOUT(sim.count('d') >= 256, 60000);
        }
        // A snapshot: an unchanged count later shows nothing more was sent after the signal.
        const int packets = sim.count('d');
        // Exactly one lock while running, so the empty list at the end shows it was removed, not
        // that it was never made.
        QCOMPARE(portLocks(options.linkPath, tmp).size(), 1);
        // Still running, so the signal lands in the middle of the download.
        QCOMPARE(send.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(send.processId()), signalNumber), 0);

        QTRY_COMPARE_WITH_TIMEOUT(send.state(), QProcess::NotRunning, 60000);
        const QString errors = QString::fromLocal8Bit(send.readAllStandardError());
        QCOMPARE(send.exitStatus(), QProcess::NormalExit);
        // A normal exit with code 128 + signal (SIGINT, 2, gives 130) means the tool caught the
        // signal and exited on its own rather than being killed by it.
        QCOMPARE(send.exitCode(), 128 + signalNumber);
        QVERIFY2(errors.contains("stopped by signal"), qPrintable(errors));
        QCOMPARE(sim.count('d'), packets);
        // Both the temporary folder's contents and the lock must be gone once the tool has exited.
        QCOMPARE(leftIn(tmp), QStringList());
        QCOMPARE(portLocks(options.linkPath, tmp), QStringList());
    }
};

VISTREL_TEST_MAIN(TestSend)
#include "tst_send.moc"
