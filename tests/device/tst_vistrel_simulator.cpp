// The real vistrel program, offscreen, against the display simulator.
#include "device/portcandidates.h"
#include "tests/support/framerate.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QProcess>

class TestVistrelSimulator : public QObject
{
    Q_OBJECT
private slots:
    void streamsSurvivesUnplugAndExits()
    {
        displaysim::Simulator::Options options;
        options.linkPath = testsupport::workFolder() + "/display";
        options.brightness = 42;
        options.infoIntervalMs = 1000;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());

        QProcess vistrel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert(extraPortsVariable, options.linkPath);
        vistrel.setProcessEnvironment(env);
        vistrel.setWorkingDirectory(testsupport::workFolder());
        testsupport::keepWeatherOffline(testsupport::workFolder());
        vistrel.setProcessChannelMode(QProcess::MergedChannels);
        QByteArray output;
        connect(&vistrel, &QProcess::readyRead, this, [&] { output += vistrel.readAll(); });
        vistrel.start(VISTREL_BINARY, QStringList());
        QVERIFY(vistrel.waitForStarted());

        auto frames = [&] { return sim.count('n') + sim.count('f'); };
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::frameSpanMs(sim) >= 3000, 30000);
        const double perSecond = testsupport::frameRate(sim);
        // Built 3.3 a second, sent at most once per 250 ms round; a loaded
        // machine may fall behind, never ahead.
        QVERIFY2(perSecond > 1.0 && perSecond < 4.2, qPrintable(QString::number(perSecond)));
        // Both kinds go out, though a slow round may skip a few.
        QTRY_VERIFY_WITH_TIMEOUT(sim.count('n') >= 2 && sim.count('f') >= 2, 30000);
        // The brightness of the display's information frames goes back out in
        // the 'f' frames built once one has been read.
        QTRY_COMPARE_WITH_TIMEOUT(int(quint8(sim.lastBytes('f').at(11))), 42, 30000);

        sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(output.contains("reconnect"), 30000);
        QTest::qWait(1000);
        const int before = frames();
        QVERIFY(sim.plug());
        QTRY_VERIFY_WITH_TIMEOUT(frames() > before + 2, 30000);
        QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));

        vistrel.terminate();
        QVERIFY(vistrel.waitForFinished(10000));
        QCOMPARE(vistrel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vistrel.exitCode(), 0);
    }
};

VISTREL_TEST_MAIN(TestVistrelSimulator)
#include "tst_vistrel_simulator.moc"
