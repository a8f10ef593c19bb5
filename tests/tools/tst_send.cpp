// vistrel-send against the simulated display.
#include "compiler/deviceimagebuilder.h"
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "tests/support/filefixtures.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

namespace {
using Fault = displaysim::Simulator::DownloadFault;
}

class TestSend : public QObject
{
    Q_OBJECT
private slots:
    void downloads_data()
    {
        QTest::addColumn<QString>("what");       // "firmware" or "theme"
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::newRow("firmware") << "firmware" << int(Fault::None) << true << 0 << "download 100%";
        QTest::newRow("firmware, repeat request") << "firmware" << int(Fault::Repeat) << true << 1
                                                  << "download failed: the display asked for a repeat";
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

        QByteArray file(9000, '\0');
        for (int i = 0; i < file.size(); ++i)
            file[i] = char(i * 5);
        QStringList args{"--port", options.linkPath};
        if (what == "firmware") {
            args << "--firmware" << testsupport::writeFile("update.bin", file);
        } else {
            const QString folder = testsupport::workFolder() + "/theme_Send/";
            QDir().mkpath(folder);
            {
                Canvas canvas(nullptr, true);
                QVERIFY(saveThemeDocument(&canvas, folder + "Send.ui"));
            }
            // The image the tool must deliver: the same theme compiled here.
            const deviceImageBuild build = compileThemeFile(folder + "Send.ui", deviceImageOptions());
            QVERIFY2(build.ok(), qPrintable(build.error));
            file = build.image;
            args << "--theme" << folder + "Send.ui";
        }
        QProcess send;
        send.setProgram(VISTREL_SEND);
        send.setArguments(args);
        send.start();
        QVERIFY(send.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(send.state(), QProcess::NotRunning, 60000);
        const QString errors = QString::fromLocal8Bit(send.readAllStandardError());
        QVERIFY2(errors.contains(says), qPrintable(errors));
        QCOMPARE(send.exitCode(), exitCode);
        if (exitCode == 0) {
            QCOMPARE(sim.downloads().size(), 1);
            QVERIFY(sim.downloads().last().crcOk);
            QCOMPARE(sim.downloads().last().firmware, what == "firmware");
            QCOMPARE(sim.lastDownloadData(), file);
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
        const qint64 seconds = took.elapsed() / 1000 + 1;
        QCOMPARE(send.exitCode(), 0);
        const QByteArray errors = send.readAllStandardError();
        QVERIFY2(errors.count('\r') <= 4 * seconds + 2, errors.constData());
        // The line ends on how the download ended.
        QVERIFY(errors.mid(errors.lastIndexOf('\r') + 1).startsWith("download 100% "));
    }
};

VISTREL_TEST_MAIN(TestSend)
#include "tst_send.moc"
