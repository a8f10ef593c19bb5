/*
 * Runs the older link control loop against a simulated older display and checks how the loop
 * shares the line. It streams theme frames ('n') and 74-byte fast-sensor frames ('f'), pauses them
 * for a download driven by its own tick timer, then reconnects. Only one download or command may
 * run at a time. A download with no display or no file still emits emitDownloadEnd, and stop()
 * returns within stopWaitMs. Control builds the simulator, the candidate list and the control in
 * that order and starts the loop at once, so every test begins with it running.
 */
#include "device/downloadtick.h"
#include "device/fakeportcandidates.h"
#include "device/protocol.h"
#include "legacy/linkcontrol.h"
#include "legacy/usbcdcconn.h"
#include "sensors/sensorinfo.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace {
bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    for (int waited = 0; waited < ms && !done(); waited += 10)
        QTest::qWait(10);
    return done();
}

// The older loop on a simulated older display under the given product id,
// with the waits around downloads shortened.
struct Control
{
    explicit Control(quint16 productId)
        : sim([] {
            displaysim::Simulator::Options options = displaysim::Simulator::legacyOptions();
            options.infoIntervalMs = 0;
            return options;
        }())
    {
        plugged = sim.plug();
        ports.ports = {{sim.portPath(), 0x1A86, productId}};
        // The four waits around downloads are cut short here to keep the tests fast.
        control.delays = {50, 50, 300, 100};
        control.start();
    }

    displaysim::Simulator sim;
    FakePortCandidates ports;
    legacy::LinkControl control;
    bool plugged = false;
};
}

class TestLegacyLinkControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set once for the whole test case, since no test here changes it.
        sensorTypeNames = sensorCategoryNames();
    }

    void streamsOlderFramesAndDownloads_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("tickMs");
        QTest::newRow("5722") << 0x5722 << 1;
        QTest::newRow("7523: one packet per 180 ms") << 0x7523 << 180;
    }
    void streamsOlderFramesAndDownloads()
    {
        QFETCH(int, product);
        QFETCH(int, tickMs);
        Control f{quint16(product)};
        QVERIFY(f.plugged);
        QVERIFY(waitFor([&] { return f.sim.count('n') >= 2 && f.sim.count('f') >= 2; }, 30000));
        // 74 bytes: three head bytes, nine header bytes, 20 ids at three bytes each and a two-byte
        // CRC.
        QCOMPARE(f.sim.lastBytes('f').size(), 74);

        QFile image(testsupport::workFolder() + "/img.dat");
        QVERIFY(image.open(QIODevice::WriteOnly));
        // 3 * 4096 + 1 bytes make four packets, the last of them holding a single byte.
        image.write(QByteArray(3 * 4096 + 1, 'x'));
        image.close();
        QSignalSpy ended(&f.control, &legacy::LinkControl::emitDownloadEnd);
        QElapsedTimer timer;
        timer.start();
        // Queued through a zero timer so the download starts from the event loop rather than
        // inside this call.
        QTimer::singleShot(0, &f.control, [&] { f.control.slotDownload(image.fileName()); });
        QVERIFY(waitFor([&] { return f.control.tickTimer()->isActive(); }, 30000));
        // The tick interval shows which rate the control picked for the product id: 1 ms or 180
        // ms.
        QCOMPARE(f.control.tickTimer()->interval(), tickMs);
        QVERIFY(waitFor([&] { return ended.count() == 1; }));
        QVERIFY(!f.control.tickTimer()->isActive());
        QCOMPARE(f.sim.count('d'), 4);
        QCOMPARE(f.sim.count('e'), 1);
        // Four packets and the end header, each on its own tick.
        QVERIFY(timer.elapsed() >= 4 * tickMs);

        // The loop connects again and the frames flow, brightness 0 until the display reports one.
        const int before = f.sim.count('f');
        QVERIFY(waitFor([&] { return f.sim.count('f') > before; }, 30000));
        // Byte 11 is the header's last byte, the brightness. It reads 0 because, with
        // infoIntervalMs at 0, the simulator reports no brightness.
        QCOMPARE(int(quint8(f.sim.lastBytes('f').at(11))), 0);
        QVERIFY2(f.sim.passed(), qPrintable(f.sim.violations().join("; ")));
    }

    void oneDownloadOrCommandAtATime()
    {
        Control f(0x5722);
        QVERIFY(f.plugged);
        QVERIFY(waitFor([&] { return f.control.isConnected(); }, 30000));
        QSignalSpy status(&f.control, &legacy::LinkControl::emitSetStatusBar);
        QSignalSpy replies(&f.control, &legacy::LinkControl::emitReceiveData);
        // A download asked for while the command waits for its reply is refused.
        bool busyMeanwhile = false;
        // The model query goes first. At 150 ms, before its reply arrives, the test records isBusy
        // and asks for a download that must be refused.
        QTimer::singleShot(0, &f.control, [&] { f.control.slotGetDeviceModel(); });
        QTimer::singleShot(150, &f.control, [&] {
            busyMeanwhile = f.control.isBusy();
            f.control.slotDownload(testsupport::workFolder() + "/img.dat");
        });
        QVERIFY(waitFor([&] { return replies.count() == 1; }, 30000));
        QVERIFY(busyMeanwhile);
        QCOMPARE(status.count(), 1);
        QCOMPARE(status.at(0).at(0).toString(),
                 QString("Please wait until the running download or command has ended."));
        // The reply is the simulator's model string, so the command really ran to its end.
        QVERIFY(replies.at(0).at(0).toByteArray().startsWith("VISTREL-SIM"));
        QCOMPARE(f.sim.count('d'), 0);
        QVERIFY(!f.control.isBusy());
        // Once the command ends, the frame protocol must be running again rather than left paused.
        QVERIFY(!f.control.protocol()->isPaused());
    }

    void downloadWithoutDisplayIsRefusedAndEnds()
    {
        ScriptedPrompt prompt;
        Control f(0x6001);  // not the display
        QSignalSpy ended(&f.control, &legacy::LinkControl::emitDownloadEnd);
        f.control.slotDownload(testsupport::workFolder() + "/img.dat");
        QVERIFY(waitFor([&] { return ended.count() == 1; }, 30000));
        // A refused download both prompts once and emits an end, so anything waiting for the end
        // is released.
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.at(0).text, QString("Please connect the device."));
        QVERIFY(!f.control.isBusy());
        QVERIFY(!f.control.tickTimer()->isActive());
    }

    void failedStartEnds()
    {
        Control f(0x5722);
        QVERIFY(waitFor([&] { return f.control.isConnected(); }, 30000));
        QSignalSpy ended(&f.control, &legacy::LinkControl::emitDownloadEnd);
        QSignalSpy status(f.control.link(), &legacy::usbCdcConn::emitSetStatusBar);
        f.control.slotDownload(testsupport::workFolder() + "/missing.dat");
        QVERIFY(waitFor([&] { return ended.count() == 1; }, 30000));
        // This status comes from the link itself: the control passed the path on, and the link
        // rejected it.
        QCOMPARE(status.last().at(0).toString(), QString("not file"));
        QVERIFY(!f.control.tickTimer()->isActive());
        QVERIFY(!f.control.isBusy());
    }

    void stopsTheWorkerWithinItsBound()
    {
        Control f(0x5722);
        QElapsedTimer timer;
        timer.start();
        f.control.stop();
        // stop() must return within stopWaitMs even right after start().
        QVERIFY(timer.elapsed() < legacy::LinkControl::stopWaitMs);
    }
};

VISTREL_TEST_MAIN(TestLegacyLinkControl)
#include "tst_legacylinkcontrol.moc"
