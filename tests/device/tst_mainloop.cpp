#include "app/mainwindow.h"
#include "base/programfolder.h"
#include "device/downloadstate.h"
#include "device/fakeportcandidates.h"
#include "device/usbcdcconn.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "sensors/storagesource.h"
#include "sensors/systemreadings.h"
#include "tests/sensors/fakelibrary.h"
#include "tests/support/framerate.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace {
sensorInfo reading(const QString &sensor, const QString &name, int type, double value, quint8 globalID = 0)
{
    sensorInfo info = testsupport::sensorReading(sensor, 0, name, 0, type, QString(), value);
    info.globalID = globalID;
    return info;
}

sensorInfo *entryOf(const QString &sensor, const QString &readingName)
{
    for (sensorInfo &info : sensorList) {
        if (info.sensorName == sensor && info.readingName == readingName)
            return &info;
    }
    return nullptr;
}

// Two processor cores for the derived core clock.
QString coreClockScript(int core0, int core1)
{
    return QStringLiteral("item|Test CPU\n"
                          "reading|type=6|index=0|class=11|code=0|value=%1|unit=MHz|label=Core #0 Clock\n"
                          "reading|type=6|index=1|class=11|code=0|value=%2|unit=MHz|label=Core #1 Clock\n")
        .arg(core0)
        .arg(core1);
}

// Drives the main loop by hand: the window's own loop timer is stopped.
struct ManualLoop {
    MainWindow &window;
    int ticks = 0;

    explicit ManualLoop(MainWindow &w)
        : window(w)
    {
        w.findChild<QTimer *>("loopTimer")->stop();
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            window.slotLoop();
        }
    }
    // Ticks up to and including the next doUpdate (every 2nd counted tick).
    void toNextUpdate()
    {
        do
            tick();
        while (ticks % 2 != 0);
    }
};
}

class TestMainLoop : public QObject
{
    Q_OBJECT
    displaysim::Simulator::Options simOptions(int infoIntervalMs)
    {
        displaysim::Simulator::Options options;
        options.linkPath = testsupport::workFolder() + "/display";
        options.infoIntervalMs = infoIntervalMs;
        options.brightness = 42;
        return options;
    }
    QString status(MainWindow &window) { return window.findChild<QLabel *>("label_usb_status")->text(); }
    int frames(const displaysim::Simulator &sim) { return sim.count('n') + sim.count('f'); }

private slots:
    void init()
    {
        QFile::remove("config.ini");
        settings::saveBrightness(80);
        sensorList.clear();
        isDownloading = false;
        seam::setProgramFolder(testsupport::workFolder());
    }

    void scheduleAfterConnectionAndReconnection()
    {
        displaysim::Simulator sim(simOptions(0));
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        MainWindow window;
        ManualLoop loop(window);

        loop.tick(4);
        QVERIFY(status(window) != "connect");
        loop.tick();  // 5th tick: connection attempt
        QCOMPARE(status(window), QString("connect"));

        // The theme's readings take their values from sensorList; the last match wins.
        sensorList = {reading("CPU", "Package", 1, 45.9), reading("CPU", "Package", 1, 51.2),
                      reading("GPU", "Load", 7, -3.7)};
        window.themeSensorList = {reading("CPU", "Package", 1, 0, 3), reading("GPU", "Load", 7, 0, 9),
                                  reading("Disk", "Missing", 1, 12, 4)};

        // Updates 1 to 5 build frames that are not sent; the 6th is the cycle's empty slot.
        for (int update = 1; update <= 6; ++update)
            loop.toNextUpdate();
        QTest::qWait(400);
        QCOMPARE(sim.messages().size(), 0);

        loop.toNextUpdate();  // 7th: 'n'
        QTRY_COMPARE_WITH_TIMEOUT(sim.count('n'), 1, 30000);
        // The first frame the display gets; what else it has read by now may
        // only have come later.
        QCOMPARE(sim.messages().first().kind, 'n');
        QCOMPARE(sim.messages().first().bytes.mid(3, 9).toHex(' '), QByteArray("03 00 33 09 ff fd 04 00 0c"));
        loop.toNextUpdate();  // 8th: 'f'
        QTRY_COMPARE_WITH_TIMEOUT(sim.count('f'), 1, 30000);
        loop.toNextUpdate();  // 9th: nothing
        QTest::qWait(400);
        QCOMPARE(sim.messages().size(), 2);
        loop.toNextUpdate();  // 10th: 'n'
        QTRY_COMPARE_WITH_TIMEOUT(sim.count('n'), 2, 30000);

        // Unplugged: the port error closes the link.
        sim.unplug();
        QTRY_COMPARE(status(window), QString("disconnect"));
        QVERIFY(sim.plug());
        const int before = sim.messages().size();
        while (status(window) != "connect") {
            loop.tick();
            QVERIFY(loop.ticks < 100);
        }
        QCOMPARE(loop.ticks % 5, 0);
        // The cycle went on across the reconnection, so this time the 6th update is an 'n'.
        for (int update = 1; update <= 5; ++update)
            loop.toNextUpdate();
        QTest::qWait(400);
        QCOMPARE(sim.messages().size(), before);
        loop.toNextUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(sim.count('n'), 3, 30000);
        QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
    }

    void loopStandsStillWhileDownloading()
    {
        displaysim::Simulator sim(simOptions(0));
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        MainWindow window;
        ManualLoop loop(window);
        loop.tick(7);  // connection attempt at 5 failed: no display yet
        QCOMPARE(status(window), QString("disconnect"));
        QVERIFY(sim.plug());

        isDownloading = true;
        for (int i = 0; i < 50; ++i)
            window.slotLoop();
        QCOMPARE(status(window), QString("disconnect"));
        isDownloading = false;

        // The counters stood still: the next attempt comes at the 10th counted tick.
        loop.tick(2);
        QCOMPARE(status(window), QString("disconnect"));
        loop.tick();
        QCOMPARE(status(window), QString("connect"));
        QTest::qWait(300);
        QCOMPARE(sim.messages().size(), 0);
    }

    void readingsRefreshOnTheirTicks()
    {
        const QString programFolder = testsupport::workFolder() + "/program";
        QVERIFY(fakelib::install(programFolder, coreClockScript(3000, 4000)));
        seam::setProgramFolder(programFolder);
        // No sound server: the volume reads 0.
        qputenv("PULSE_SERVER", "unix:" + testsupport::workFolder().toUtf8() + "/no-sound-server");
        FakePortCandidates ports;
        MainWindow window;
        ManualLoop loop(window);
        using namespace systemreadings;
        // Looked up afresh each time: a refresh may rebuild the list.
        auto value = [](const QString &sensor, const QString &readingName) {
            const sensorInfo *info = entryOf(sensor, readingName);
            return info ? info->value : qQNaN();
        };
        auto mark = [](const QString &sensor, const QString &readingName) {
            sensorInfo *info = entryOf(sensor, readingName);
            QVERIFY(info);
            info->value = -1;  // only a refresh overwrites it
        };
        QCOMPARE(value("Test CPU", coreClock), 3500.0);

        QVERIFY(fakelib::install(programFolder, coreClockScript(2000, 3000)));
        mark(systemItem, soundVolume);
        mark(weatherItem, temperature);
        mark(systemItem, diskTotal);
        const int updates = fakelib::calls(programFolder, "update");

        // A download holds the counters: nothing is refreshed and the schedule resumes where it stood.
        isDownloading = true;
        for (int i = 0; i < 30; ++i)
            window.slotLoop();
        isDownloading = false;
        loop.tick(9);
        QCOMPARE(fakelib::calls(programFolder, "update"), updates);
        QCOMPARE(value("Test CPU", coreClock), 3500.0);
        QCOMPARE(value(systemItem, soundVolume), -1.0);
        QCOMPARE(value(weatherItem, temperature), -1.0);
        // Every second: the library's readings first, then the core clock derived from them.
        loop.tick();
        QCOMPARE(fakelib::calls(programFolder, "update"), updates + 1);
        QCOMPARE(value("Test CPU", coreClock), 2500.0);
        QCOMPARE(value(systemItem, soundVolume), 0.0);
        QCOMPARE(value(weatherItem, temperature), 0.0);
        QCOMPARE(value(systemItem, diskTotal), -1.0);

        // Every minute: the disks.
        loop.tick(589);
        QCOMPARE(value(systemItem, diskTotal), -1.0);
        loop.tick();
        QCOMPARE(fakelib::calls(programFolder, "update"), updates + 60);
        QCOMPARE(value(systemItem, diskTotal), double(getDiskTotals(*createStorageSource()).at(0)));
        window.slotExit();
    }

    void reconnectEndsARunningPacketPhase()
    {
        displaysim::Simulator sim(simOptions(0));
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        MainWindow window;
        ManualLoop loop(window);
        loop.tick(5);
        QCOMPARE(status(window), QString("connect"));

        auto *link = window.findChild<usbCdcConn *>();
        QVERIFY(link);
        QSignalSpy ended(link, &usbCdcConn::emitUpdateEnd);
        QSignalSpy status(link, &usbCdcConn::emitSetStatusBar);
        link->downloading = true;
        link->waiting = true;
        link->waitTicks = 77;
        link->isFirmware = true;
        link->packetIndex = 12;
        window.slotReconnect();
        QVERIFY(!link->isOpen());
        QCOMPARE(this->status(window), QString("disconnect"));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(status.count(), 1);
        // It says that the download failed and why, as long as the other download failures.
        QCOMPARE(status.at(0).at(0).toString(), QString("download failed: the display was disconnected"));
        QCOMPARE(status.at(0).at(1).toInt(), 5000);
        QVERIFY(!link->downloading && !link->waiting && !link->isFirmware);
        QCOMPARE(link->waitTicks, 0u);
        QCOMPARE(link->packetIndex, quint16(0));

        // Not downloading: nothing to end.
        window.slotReconnect();
        QCOMPARE(ended.count(), 1);
        // The loop reconnects at its next attempt.
        loop.tick(5);
        QCOMPARE(this->status(window), QString("connect"));
    }

    void streamsAtCadenceTakesBrightnessAndSurvivesUnplug()
    {
        displaysim::Simulator sim(simOptions(500));
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        MainWindow window;

        QTRY_COMPARE_WITH_TIMEOUT(status(window), QString("connect"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::frameSpanMs(sim) >= 4000, 30000);
        const double perSecond = testsupport::frameRate(sim);
        // 'n' and 'f' are built in two of three 200 ms slots (3.3 a second), sent at most
        // once per ~250 ms round. A loaded machine may fall behind, never ahead.
        QVERIFY2(perSecond > 1.0 && perSecond < 4.2, qPrintable(QString::number(perSecond)));
        // Both kinds go out, though a slow round may skip a few.
        QTRY_VERIFY_WITH_TIMEOUT(sim.count('n') >= 3 && sim.count('f') >= 3, 30000);
        // The brightness the display reported goes back out in the 'f' frames
        // built once the report has been read.
        QTRY_COMPARE_WITH_TIMEOUT(int(quint8(sim.lastBytes('f').at(11))), 42, 30000);

        sim.unplug();
        QTRY_COMPARE_WITH_TIMEOUT(status(window), QString("disconnect"), 30000);
        QTest::qWait(1000);
        const int before = frames(sim);
        QVERIFY(sim.plug());
        QTRY_COMPARE_WITH_TIMEOUT(status(window), QString("connect"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(frames(sim) > before + 2, 30000);
        QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
    }
};

VISTREL_TEST_MAIN(TestMainLoop)
#include "tst_mainloop.moc"
