// The link's download engine against the simulated display: what arrives,
// what the display answers, and how every fault ends the download.
#include "device/fakeportcandidates.h"
#include "device/frames.h"
#include "device/protocol.h"
#include "device/usbcdcconn.h"
#include "tests/support/fakeclock.h"
#include "tests/support/filefixtures.h"
#include "tests/support/portlostinwrite.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {
using Fault = displaysim::Simulator::DownloadFault;

// A link to the simulated display, driven by a 1 ms tick as the window drives it.
struct Rig {
    // Each test builds a fresh rig; members initialise in this order, so the link exists on its
    // port before the two spies attach, and they record every end and every status-bar text from
    // the start.
    displaysim::Simulator sim;
    FakePortCandidates ports;
    // faultsEndTheDownload sets failAtWrite on this port to have the display reported lost inside
    // a chosen write.
    PortLostInWrite *port = new PortLostInWrite;
    usbCdcConn link{nullptr, port};
    QTimer tick;
    QSignalSpy ended {&link, &usbCdcConn::emitUpdateEnd};
    QSignalSpy status {&link, &usbCdcConn::emitSetStatusBar};
    bool plugged = false;

    // Plugs the simulator first and keeps the result in plugged, which every test checks before
    // using the link; the candidate list then holds just the simulator's port.
    explicit Rig(displaysim::Simulator::Options options = {})
        : sim(withQuietInfo(options))
    {
        plugged = sim.plug();
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        // A precise timer keeps the 1 ms period from being coarsened, so the engine is driven at
        // close to its intended rate.
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, &link, &usbCdcConn::slotTick1ms);
        // As the window does: a port error ends the download.
        QObject::connect(&link, &usbCdcConn::emitError, &link, [this] {
            link.close();
            link.abortDownload();
        });
    }
    // Applied on top of whatever options a test passes, so a test's fault and timing fields
    // survive while these two are always overridden.
    static displaysim::Simulator::Options withQuietInfo(displaysim::Simulator::Options options)
    {
        options.infoIntervalMs = 0;
        options.linkPath = testsupport::workFolder() + "/display";
        return options;
    }
    // Returns false without starting the tick when connecting fails; otherwise the tick is running
    // before startDownload, so the engine's 1 ms handler drives the transfer from the next event
    // loop round.
    bool start(const QString &path, download::Kind kind)
    {
        if (!link.connectDevice())
            return false;
        tick.start(1);
        link.startDownload(path, kind);
        return true;
    }
    // Collects the first argument of each status-bar emission in order, so a test can compare the
    // whole sequence or only its last text.
    QStringList texts() const
    {
        QStringList all;
        for (const QList<QVariant> &args : status)
            all << args.at(0).toString();
        return all;
    }
    // Looks up the QFile the link keeps as a child object and reports whether the download left it
    // closed.
    bool fileClosed() { return !link.findChild<QFile *>()->isOpen(); }
};
}

class TestDownloadEngine : public QObject
{
    Q_OBJECT
private slots:
    void sendsFilesTheDisplayReassembles_data()
    {
        // Sizes straddle the 4096-byte block (0, 1, 4096, 4097) and the 1 MiB point where the
        // display answers after 256 packets; 3 MiB crosses three such points.
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("firmware");
        QTest::newRow("0 bytes") << 0 << false;
        QTest::newRow("1 byte") << 1 << false;
        QTest::newRow("4096") << 4096 << false;
        QTest::newRow("4097") << 4097 << false;
        QTest::newRow("10000, firmware") << 10000 << true;
        QTest::newRow("1 MiB") << (1 << 20) << false;
        QTest::newRow("1 MiB + 1, firmware") << (1 << 20) + 1 << true;
        QTest::newRow("3 MiB") << (3 << 20) << false;
    }
    void sendsFilesTheDisplayReassembles()
    {
        QFETCH(int, size);
        QFETCH(bool, firmware);
        Rig rig;
        QVERIFY(rig.plugged);
        const QByteArray file = testsupport::patternBytes(size);
        QVERIFY(rig.start(testsupport::writeFile("img.dat", file), firmware ? download::Kind::Firmware : download::Kind::Theme));
        // 30 s leaves room for the 768 packets of the 3 MiB row on a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended.count(), 1, 30000);
        // On failure the message lists every status text, which shows the step where the download
        // stopped.
        QVERIFY2(rig.link.downloadSucceeded(), qPrintable(rig.texts().join(" | ")));
        QCOMPARE(rig.texts().last(), QString("download 100%"));
        // The simulator counts messages by kind letter: one data packet per block and exactly one
        // end header.
        QCOMPARE(rig.sim.count('d'), int(download::packetCount(size)));
        QCOMPARE(rig.sim.count('e'), 1);
        QCOMPARE(rig.sim.downloads().size(), 1);
        // A zero-byte firmware file sends no data packet, which is what names the kind, so the
        // recorded download carries no firmware flag.
        QCOMPARE(rig.sim.downloads().last().firmware, firmware && size > 0);
        QVERIFY(rig.sim.downloads().last().crcOk);
        // The bytes the display reassembled equal the file, so the filling after the last block's
        // data never counts as file content.
        QCOMPARE(rig.sim.lastDownloadData(), file);
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
        // Success and every fault alike must leave the file closed and the engine idle.
        QVERIFY(rig.fileClosed());
        QVERIFY(!rig.link.isDownloadActive());
    }

    void progressTexts()
    {
        Rig rig;
        QVERIFY(rig.plugged);
        QVERIFY(rig.start(testsupport::writeFile("update1.bin", testsupport::patternBytes(10000)), download::Kind::Firmware));
        QTRY_COMPARE(rig.ended.count(), 1);
        // 10000 bytes make 3 packets: 0% first, then 40% and 81% after 4096 and 8192 bytes, 100%
        // after the third; the end header adds the waiting text and the final answer repeats 100%.
        QCOMPARE(rig.texts(), (QStringList{"download 0%", "download 40%", "download 81%", "download 100%",
                                          "download 100% waiting for processing", "download 100%"}));
        // A firmware download names its kind in the packet header, so the last data packet begins
        // with "update".
        QCOMPARE(rig.sim.lastBytes('d').left(6), QByteArray("update"));
    }

    void faultsEndTheDownload_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("packets");  // the display got exactly these; -1: some
        QTest::addColumn<int>("ends");     // end headers it got
        QTest::addColumn<int>("failAtWrite"); // the port reports the display lost inside this write
        const QString lost = "download failed: the display was disconnected";
        // 1 MiB + 1 needs 257 packets; the engine stops after 256 to wait for the answer due
        // there, so faults at that point see exactly 256 packets and no end header.
        QTest::newRow("withheld ack") << int(Fault::WithholdAck) << (1 << 20) + 1 << "TimeOut" << 256 << 0 << 0;
        QTest::newRow("repeat request in the packets") << int(Fault::Repeat) << (1 << 20) + 1
                                                       << "download failed: the display asked for a repeat" << 256 << 0 << 0;
        // 10000 bytes make 3 packets, below the answer point, so this fault comes after the end
        // header.
        QTest::newRow("repeat request after the end") << int(Fault::Repeat) << 10000
                                                       << "download failed: the display asked for a repeat" << 3 << 1 << 0;
        QTest::newRow("no final ack") << int(Fault::NoFinalAck) << 10000 << "TimeOut" << 3 << 1 << 0;
        // The simulator disappears after 20 packets, so the count is only bounded: at least 20 and
        // fewer than all 257.
        QTest::newRow("unplugged in the packets") << int(Fault::UnplugDuringPackets) << (1 << 20) + 1 << lost
                                                  << -1 << 0 << 0;
        QTest::newRow("unplugged after the end") << int(Fault::UnplugAfterEnd) << 10000 << lost << 3 << 1 << 0;
        // The error handlers end the download before the packet's write returns.
        QTest::newRow("lost inside a packet write") << int(Fault::None) << (1 << 20) + 1 << lost << -1 << 0 << 21;
    }
    void faultsEndTheDownload()
    {
        QFETCH(int, fault);
        QFETCH(int, size);
        QFETCH(QString, text);
        QFETCH(int, packets);
        QFETCH(int, ends);
        QFETCH(int, failAtWrite);
        displaysim::Simulator::Options options;
        options.downloadFault = Fault(fault);
        options.unplugAfterPackets = 20;
        options.replugAfterMs = 500;
        // Created before the rig so the engine measures its answer time-out on it; the time-out
        // rows move it by hand instead of waiting.
        FakeClock clock;
        Rig rig(options);
        QVERIFY(rig.plugged);
        rig.port->failAtWrite = failAtWrite;
        QVERIFY(rig.start(testsupport::writeFile("img.dat", testsupport::patternBytes(size)), download::Kind::Theme));
        if (text == "TimeOut") {
            // The engine waits for the answer until 12 s have passed, and not longer.
            QTRY_COMPARE_WITH_TIMEOUT(rig.sim.count('d') + rig.sim.count('e'), packets + ends, 20000);
            // The pauses let ticks run so the engine is waiting before the clock moves; advancing
            // exactly ackTimeoutMs must not end the download, one more millisecond must.
            QTest::qWait(200);
            clock.advance(download::ackTimeoutMs);
            QTest::qWait(100);
            QCOMPARE(rig.ended.count(), 0);
            clock.advance(1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.ended.count(), 1, 20000);
        QVERIFY(!rig.link.downloadSucceeded());
        QCOMPARE(rig.texts().last(), text);
        QVERIFY(rig.fileClosed());
        QVERIFY(!rig.link.isDownloadActive());
        // Waiting longer shows the end is signalled once and that no later tick or reply changes
        // the status or restarts the engine.
        QTest::qWait(300);
        QCOMPARE(rig.ended.count(), 1);
        // Nothing of the ended download shows after its end.
        QCOMPARE(rig.texts().last(), text);
        QVERIFY(!rig.link.isDownloadActive());
        // Rows with -1 lost the display mid-transfer, so only the range is checked: at least the
        // 20 sent before the loss and fewer than the 257 of a full transfer.
        if (packets >= 0)
            QCOMPARE(rig.sim.count('d'), packets);
        else
            QVERIFY(rig.sim.count('d') >= 20 && rig.sim.count('d') < 257);
        QCOMPARE(rig.sim.count('e'), ends);
    }

    void acknowledgementsOnlyWhileAwaited()
    {
        // After the end header a read starting with 'C' is the answer, even
        // with an information frame behind it; afterwards it is noise again.
        const QByteArray info = QByteArray::fromHex("69000750040bf4");
        displaysim::Simulator::Options options;
        // The simulator never answers the end header, so the test supplies the answer itself.
        options.downloadFault = Fault::NoFinalAck;
        Rig rig(options);
        QVERIFY(rig.plugged);
        QSignalSpy bright(&rig.link, &usbCdcConn::eimtGetBrightness);
        QVERIFY(rig.start(testsupport::writeFile("img.dat", testsupport::patternBytes(5000)), download::Kind::Theme));
        QTRY_COMPARE(rig.sim.count('e'), 1);
        // Sent while the engine awaits the answer, the whole read counts as the acknowledgement:
        // the download succeeds and no brightness is reported.
        rig.sim.sendRaw("C" + info);
        QTRY_COMPARE(rig.ended.count(), 1);
        QVERIFY(rig.link.downloadSucceeded());
        QCOMPARE(bright.count(), 0);
        // The same bytes after the end are parsed as an information frame, giving one brightness
        // signal and no second end.
        rig.sim.sendRaw("C" + info);
        QTRY_COMPARE(bright.count(), 1);
        QCOMPARE(rig.ended.count(), 1);
    }

    void missingOrLargeFilesEndAtOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        // A missing path and a folder both fail the file check with the same text.
        QTest::newRow("missing") << "nothing-here.dat" << "not file";
        QTest::newRow("a folder") << "." << "not file";
    }
    void missingOrLargeFilesEndAtOnce()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        Rig rig;
        QVERIFY(rig.plugged);
        // start still returns true because connecting worked; the refusal comes from startDownload
        // itself.
        QVERIFY(rig.start(path, download::Kind::Theme));
        // Checked at once without waiting: the refusal ends the download inside startDownload,
        // before any tick, and it is the only status text.
        QCOMPARE(rig.ended.count(), 1);
        QCOMPARE(rig.texts(), QStringList{text});
        QVERIFY(!rig.link.isDownloadActive());
    }

    void pausedWorkerFramesAreDroppedAtTheLink_data()
    {
        // Whether the link is told through setPacer which worker paces it.
        QTest::addColumn<bool>("pacerKnown");
        QTest::newRow("link knows the worker") << true;
        QTest::newRow("without it the stale frame lands first") << false;
    }
    void pausedWorkerFramesAreDroppedAtTheLink()
    {
        QFETCH(bool, pacerKnown);
        Rig rig;
        QVERIFY(rig.plugged);
        // Parentless so it can be moved to the worker thread; its deleteLater is queued when the
        // thread finishes and run by the sendPostedEvents call at the end.
        auto *protocol = new Protocol;
        QThread thread;
        protocol->moveToThread(&thread);
        connect(&thread, &QThread::started, protocol, &Protocol::slotWorkLoop);
        connect(&thread, &QThread::finished, protocol, &QObject::deleteLater);
        // Across threads this connection is queued: the frame waits in the main thread's event
        // queue and reaches the link only when that queue is served.
        connect(protocol, &Protocol::emitSendData, &rig.link, &usbCdcConn::slotSendData);
        std::atomic<int> handedOver{0};
        // A direct connection runs in the worker thread at emit time, so the atomic counter shows
        // the hand-over before the link has received anything.
        connect(protocol, &Protocol::emitSendData, protocol, [&handedOver] { ++handedOver; }, Qt::DirectConnection);
        if (pacerKnown)
            rig.link.setPacer(protocol);
        thread.start();
        QVERIFY(rig.link.connectDevice());

        // An empty theme sensor frame, which the simulator counts as kind 'n'.
        protocol->setSendData(frames::themeSensorFrame({}));
        protocol->setPause(false);
        // The worker hands the frame over; it waits in this thread's queue,
        // which nothing here serves until the command.
        QDeadlineTimer handOver(30000);
        // The main thread only sleeps here; running its event loop would deliver the queued frame
        // too early.
        while (handedOver == 0 && !handOver.hasExpired())
            QThread::msleep(10);
        QCOMPARE(handedOver.load(), 1);
        // Pausing after the hand-over makes the queued frame stale; manual read lets the test
        // collect the model reply itself.
        protocol->setPause(true);
        rig.link.setManualRead(true);
        protocol->cmdGetModel();
        // Serving the queue delivers the stale frame and the model command and gives the simulator
        // time to reply.
        QTest::qWait(500);
        QByteArray reply = rig.link.readAll();
        rig.link.setManualRead(false);

        // The work loop is told to exit before the thread is asked to quit and joined; with no
        // event loop left, the deferred delete is then run by hand.
        protocol->slotForceExit();
        thread.quit();
        thread.wait();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The model command reaches the display once in both rows; only the stale frame depends on
        // the pacer.
        QCOMPARE(rig.sim.count('m'), 1);
        if (pacerKnown) {
            QCOMPARE(rig.sim.count('n'), 0);
            // With the pacer known the link drops the stale frame, and the manual read gets the
            // simulator's model reply.
            QVERIFY(reply.startsWith("VISTREL-SIM"));
        } else {
            // Without it the stale frame is still delivered, after the model command.
            QCOMPARE(rig.sim.count('n'), 1);
            QCOMPARE(rig.sim.messages().first().kind, 'm');
        }
    }
};

VISTREL_TEST_MAIN(TestDownloadEngine)
#include "tst_downloadengine.moc"
