// Both programs as processes, on the offscreen platform, which has no system
// tray: closing the main window as the window manager does ends the program
// with exit code 0 and leaves nothing running, and the next start opens its
// window again. The window is closed through a plugin the program loads
// (tests/support/windowcloser).
#include "tests/support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

namespace {
// Processes running binary with folder as their working folder.
int processesOf(const QString &binary, const QString &folder)
{
    const QString program = QFileInfo(binary).canonicalFilePath();
    const QString where = QFileInfo(folder).canonicalFilePath();
    int found = 0;
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString proc = "/proc/" + pid;
        if (QFileInfo(proc + "/exe").symLinkTarget() == program
            && QFileInfo(proc + "/cwd").symLinkTarget() == where)
            ++found;
    }
    return found;
}
}

class TestProgramClose : public QObject
{
    Q_OBJECT
private slots:
    void closingTheWindowEndsTheProgram_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::newRow("vistrel") << VISTREL_BINARY;
        QTest::newRow("vistrel-legacy") << VISTREL_LEGACY_BINARY;
    }
    void closingTheWindowEndsTheProgram()
    {
        QFETCH(QString, binary);
        const QString folder = testsupport::workFolder() + "/" + QTest::currentDataTag();
        QDir().mkpath(folder);
        testsupport::keepWeatherOffline(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_PLUGIN_PATH", VISTREL_TEST_PLUGINS);
        env.insert("QT_QPA_GENERIC_PLUGINS", "vistrelwindowcloser");

        // The second start shows that the first one let go of the
        // single-instance guard: it opens a window instead of being refused.
        for (int start = 1; start <= 2; ++start) {
            QProcess program;
            program.setProcessEnvironment(env);
            program.setWorkingDirectory(folder);
            program.setProcessChannelMode(QProcess::MergedChannels);
            QByteArray output;
            connect(&program, &QProcess::readyRead, this, [&] { output += program.readAll(); });
            program.start(binary, QStringList());
            QVERIFY(program.waitForStarted());
            QTRY_VERIFY2_WITH_TIMEOUT(output.contains("windowcloser: shown"), output.constData(), 60000);

            QElapsedTimer closing;
            closing.start();
            program.write("close\n");
            QTRY_VERIFY2_WITH_TIMEOUT(program.state() == QProcess::NotRunning, output.constData(), 30000);
            qInfo("start %d ended %lld ms after its window was closed", start, closing.elapsed());
            QVERIFY2(output.contains("windowcloser: closed"), output.constData());
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
            QCOMPARE(processesOf(binary, folder), 0);
        }
    }
};

VISTREL_TEST_MAIN(TestProgramClose)
#include "tst_programclose.moc"
