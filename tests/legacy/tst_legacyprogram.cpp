// The real vistrel-legacy program, offscreen, against the simulated older display.
#include "device/portcandidates.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QProcess>

class TestLegacyProgram : public QObject
{
    Q_OBJECT
private slots:
    void streamsReconnectsAndExits_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::newRow("1a86:5722") << "1a86:5722";
        QTest::newRow("1a86:7523") << "1a86:7523";
    }
    void streamsReconnectsAndExits()
    {
        QFETCH(QString, ids);
        displaysim::Simulator::Options options = displaysim::Simulator::legacyOptions();
        options.linkPath = testsupport::workFolder() + "/display";
        options.brightness = 42;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The variable maps the simulator's link path to the row's vendor:product ids
        // ("path=ids"), so the program's port search finds the simulated display.
        env.insert(extraPortsVariable, options.linkPath + "=" + ids);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(testsupport::workFolder());
        // Both output channels are merged so that the "reconnect" message is seen whichever
        // channel prints it. readyRead collects output while the program is still running.
        program.setProcessChannelMode(QProcess::MergedChannels);
        QByteArray output;
        connect(&program, &QProcess::readyRead, this, [&] { output += program.readAll(); });
        program.start(VISTREL_LEGACY_BINARY, QStringList());
        QVERIFY(program.waitForStarted());

        // The program's loop can lag far behind on a busy machine: the waits
        // are for conditions, with bounds well above any normal pace.
        QTRY_VERIFY_WITH_TIMEOUT(sim.count('n') >= 2 && sim.count('f') >= 2, 60000);
        // Each 'f' frame the simulator receives is 74 bytes long.
        QCOMPARE(sim.lastBytes('f').size(), 74);
        // The brightness of the display's information frames goes back out.
        QTRY_COMPARE_WITH_TIMEOUT(int(quint8(sim.lastBytes('f').at(11))), 42, 30000);

        sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(output.contains("reconnect"), 30000);
        // The count is taken after the unplug is seen. Requiring more than one new 'f' frame means
        // a single frame already on its way cannot pass the check alone.
        const int before = sim.count('f');
        QVERIFY(sim.plug());
        QTRY_VERIFY_WITH_TIMEOUT(sim.count('f') > before + 1, 30000);
        // The simulator keeps the violations from both connections, and they are joined into the
        // failure message.
        QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));

        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        // NormalExit with code 0 means the program ended on its own after terminate rather than
        // crashing.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

VISTREL_TEST_MAIN(TestLegacyProgram)
#include "tst_legacyprogram.moc"
