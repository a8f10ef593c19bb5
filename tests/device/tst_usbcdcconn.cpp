/*
 * Tests the USB CDC link class against the display simulator. Each case plugs a simulator and
 * lists its port through FakePortCandidates under a vendor and product pair. It then calls
 * connectDevice before sending frames, or has the simulator write raw bytes back. receiverOf sends
 * one sensor frame and polls the simulators to learn which port the link opened. Incoming
 * information frames are checked through the link's brightness and size signals, covering port
 * choice, split and damaged frames, the receive timeout, dropped writes, manual reads and
 * unplugging.
 */
#include "device/downloadstate.h"
#include "device/fakeportcandidates.h"
#include "device/frames.h"
#include "device/usbcdcconn.h"
#include "tests/support/fakeclock.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QSignalSpy>

#include <fcntl.h>
#include <unistd.h>

namespace {
// An information frame the tests expect to report brightness 80 and a size of 4. It is sent whole,
// split in two, or after a noise byte.
const QByteArray frame80 = QByteArray::fromHex("69000750040bf4");

// Sends one valid 'n' frame through the link and reports which simulator got it.
int receiverOf(usbCdcConn &link, const QList<displaysim::Simulator *> &sims)
{
    // The frame is sent once, before any polling, so only one simulator can ever count an 'n'
    // message from this call.
    link.slotSendData(frames::themeSensorFrame({}));
    // Every simulator is checked every 20 ms for up to 2000 ms. The first one holding an 'n' is
    // the receiver, and -1 means none got it in time.
    for (int waited = 0; waited < 2000; waited += 20) {
        for (int i = 0; i < sims.size(); ++i) {
            if (sims.at(i)->count('n') > 0)
                return i;
        }
        QTest::qWait(20);
    }
    return -1;
}

// Options with infoIntervalMs 0, so the simulator sends no information frames of its own. The
// exact signal counts in the tests below rely on that.
displaysim::Simulator::Options quiet()
{
    displaysim::Simulator::Options options;
    options.infoIntervalMs = 0;
    return options;
}

// A simulator the link finds as the display (1A86:5722), the link not yet connected.
struct SimLink
{
    explicit SimLink(const displaysim::Simulator::Options &options = quiet()) : sim(options)
    {
        // A constructor cannot fail a test, so the result of plug() is kept for each test to
        // QVERIFY.
        plugged = sim.plug();
        // The one candidate carries the vendor and product the link looks for. Tests prepend or
        // append other entries to this list.
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
    }

    displaysim::Simulator sim;
    FakePortCandidates ports;
    usbCdcConn link;
    bool plugged = false;
};
}

class TestUsbCdcConn : public QObject
{
    Q_OBJECT
private slots:
    void opensWithLineSettingsTheDisplayNeeds()
    {
        SimLink f;
        QVERIFY(f.plugged);
        // A port with another vendor and product comes first, so connecting must pass over it to
        // reach the simulator.
        f.ports.ports.prepend({"ttyS0", 0x0403, 0x6001});
        QVERIFY(f.link.connectDevice());
        QVERIFY(f.link.isOpen());
        QCOMPARE(receiverOf(f.link, {&f.sim}), 0);
        // The simulator keeps a list of protocol violations, which is where wrong line settings
        // would show. The list becomes the failure message.
        QVERIFY2(f.sim.passed(), qPrintable(f.sim.violations().join("; ")));
        f.link.close();
        QVERIFY(!f.link.isOpen());
    }

    // Every simulator is listed under vendor 1A86 with its own product, and opened is the index of
    // the one that should receive (-1: no connection). The rows show that 5722 beats 8040 whatever
    // their order, the first of two 5722 wins, 8040 is taken when no 5722 is listed, and other
    // products are never opened.
    void portChoice_data()
    {
        QTest::addColumn<QList<int>>("products");  // per simulator, in list order
        QTest::addColumn<int>("opened");
        QTest::newRow("first of two 5722") << QList<int>{0x5722, 0x5722} << 0;
        QTest::newRow("5722 before an earlier 8040") << QList<int>{0x8040, 0x5722} << 1;
        QTest::newRow("8040 alone") << QList<int>{0x7523, 0x8040} << 1;
        QTest::newRow("no display") << QList<int>{0x7523, 0x6001} << -1;
    }
    void portChoice()
    {
        QFETCH(QList<int>, products);
        QFETCH(int, opened);
        FakePortCandidates ports;
        QList<displaysim::Simulator *> sims;
        for (int product : products) {
            // Parented to the test object, so a failed check that returns early still leaves them
            // owned. Otherwise qDeleteAll removes them at the end.
            auto *sim = new displaysim::Simulator(quiet(), this);
            QVERIFY(sim->plug());
            sims.append(sim);
            ports.ports.append({sim->portPath(), 0x1A86, quint16(product)});
        }
        usbCdcConn link;
        // connectDevice must succeed exactly when the row expects a port to be opened.
        QCOMPARE(link.connectDevice(), opened >= 0);
        if (opened >= 0)
            QCOMPARE(receiverOf(link, sims), opened);
        qDeleteAll(sims);
    }

    void missingPortFailsWithoutFallingBackToItsTwin()
    {
        // The first matching 5722 entry is the one tried, even when it cannot be opened.
        SimLink f;
        QVERIFY(f.plugged);
        // The unopenable 5722 entry now comes first, ahead of the working one for the simulator.
        f.ports.ports.prepend({"/nonexistent/tty", 0x1A86, 0x5722});
        QVERIFY(!f.link.connectDevice());
        f.ports.ports.append({f.sim.portPath(), 0x1A86, 0x8040});
        QVERIFY(f.link.connectDevice());
    }

    // Each row holds the raw writes the simulator makes, the clock gap between them, and the
    // brightness the link should report. A leading 00, 'C' or NAK byte is skipped as noise when no
    // download runs. A split frame survives a 10 ms gap but is dropped after a 500 ms one.
    void reportsInformationFrames_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("brightness");  // -1: nothing reported
        QTest::newRow("one read, leading 00") << QList<QByteArray>{"\x00" + frame80} << 0 << 80;
        QTest::newRow("split, 10 ms apart") << QList<QByteArray>{frame80.left(4), frame80.mid(4)} << 10 << 80;
        QTest::newRow("split, 500 ms apart") << QList<QByteArray>{frame80.left(4), frame80.mid(4)} << 500 << -1;
        // Acknowledgements count only while a download waits for one (tst_downloadengine).
        QTest::newRow("'C' first, no download: noise") << QList<QByteArray>{"C" + frame80} << 0 << 80;
        QTest::newRow("NAK first, no download: noise") << QList<QByteArray>{"\x15" + frame80} << 0 << 80;
    }
    void reportsInformationFrames()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(int, gapMs);
        QFETCH(int, brightness);
        // The gaps go by this clock, so a busy machine cannot stretch them.
        FakeClock clock;
        SimLink f;
        QVERIFY(f.plugged);
        QSignalSpy bright(&f.link, &usbCdcConn::eimtGetBrightness);
        QSignalSpy nor(&f.link, &usbCdcConn::eimtGetNorSize);
        QVERIFY(f.link.connectDevice());
        for (int i = 0; i < reads.size(); ++i) {
            if (i > 0) {
                // The link has the first part before the gap begins.
                QTRY_VERIFY_WITH_TIMEOUT(f.link.receivingFrame(), 30000);
                // Time moves only here, by exactly gapMs, so the split is judged on the gap alone.
                clock.advance(gapMs);
                // Past the timeout, the test waits until the link has dropped the partial frame.
                // The second part then meets an idle receiver instead of racing the timer.
                if (gapMs > usbCdcConn::rxTimeoutMs)
                    QTRY_VERIFY_WITH_TIMEOUT(!f.link.receivingFrame(), 30000);
            }
            f.sim.sendRaw(reads.at(i));
        }
        // A frame of another brightness after them: once it is in, anything
        // the reads made has been reported.
        f.sim.sendRaw(displaysim::infoFrame(33, 16));
        // Because frames are reported in order, seeing 33 last means the reads' own report, if
        // any, came before it.
        QTRY_VERIFY_WITH_TIMEOUT(!bright.isEmpty() && bright.last().at(0).toInt() == 33, 30000);
        // Two reports when the reads made a frame (theirs and the 33), and one when they did not.
        QCOMPARE(bright.count(), brightness < 0 ? 1 : 2);
        if (brightness >= 0) {
            QCOMPARE(bright.at(0).at(0).toInt(), brightness);
            // The same frame also reports its size, 4, through the other signal.
            QCOMPARE(nor.at(0).at(0).value<uint8_t>(), uint8_t(4));
        }
    }

    void faultyInformationFramesAreSkipped()
    {
        using F = displaysim::Simulator::InfoFault;
        // Frozen: however late the second half of the split frame is read,
        // the link must not time it out.
        FakeClock clock;
        displaysim::Simulator::Options options = quiet();
        options.brightness = 42;
        SimLink f(options);
        QVERIFY(f.plugged);
        QSignalSpy bright(&f.link, &usbCdcConn::eimtGetBrightness);
        QVERIFY(f.link.connectDevice());
        // Five damaged variants, then a plain frame, each given 120 ms of real time before the
        // next.
        for (F fault : {F::BadCrc, F::ShortLength, F::LongLength, F::GarbageBefore, F::Split, F::None}) {
            f.sim.sendInfoFrame(fault, 10);
            QTest::qWait(120);
        }
        f.sim.sendRaw(displaysim::infoFrame(33, 16));
        QTRY_VERIFY_WITH_TIMEOUT(!bright.isEmpty() && bright.last().at(0).toInt() == 33, 30000);
        // Garbage-prefixed, split and plain frames get through; the three broken ones do not.
        QCOMPARE(bright.count(), 4);
        // The three good frames all carry the simulator's configured brightness of 42.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(bright.at(i).at(0).toInt(), 42);
    }

    void writesDroppedWhileDownloadingOrClosed()
    {
        SimLink f;
        QVERIFY(f.plugged);
        // Sent before connectDevice, so the link is closed and must drop it.
        f.link.slotSendData(frames::themeSensorFrame({}));  // not open yet
        QVERIFY(f.link.connectDevice());
        // downloading is a public flag on the link. While it is set, slotSendData writes nothing.
        f.link.downloading = true;
        f.link.slotSendData(frames::themeSensorFrame({}));
        QTest::qWait(200);
        // After 200 ms with no message at all, neither earlier send can have gone out late.
        QCOMPARE(f.sim.messages().size(), 0);
        f.link.downloading = false;
        f.link.slotSendData(frames::themeSensorFrame({}));
        // Exactly one 'n' arrives once the flag is cleared, so the dropped sends were not queued
        // for later.
        QTRY_COMPARE(f.sim.count('n'), 1);
    }

    void manualReadPairsKeepOneConnection()
    {
        SimLink f;
        QVERIFY(f.plugged);
        QSignalSpy bright(&f.link, &usbCdcConn::eimtGetBrightness);
        QVERIFY(f.link.connectDevice());

        // In manual read mode the bytes stay in the link for readAll and are not parsed, so no
        // brightness is reported.
        f.link.setManualRead(true);
        f.sim.sendRaw(frame80);
        QByteArray reply;
        // readAll can return the frame in pieces, so they are gathered until the whole frame is
        // in.
        QTRY_VERIFY((reply += f.link.readAll()).size() >= frame80.size());
        QCOMPARE(reply, frame80);
        QCOMPARE(bright.count(), 0);
        // Unpaired releases must not connect readyRead twice (a frame would be parsed twice).
        f.link.setManualRead(false);
        f.link.setManualRead(false);
        f.sim.sendRaw(frame80);
        QTRY_COMPARE(bright.count(), 1);
        // The extra 100 ms gives a second parse time to show up as a second report.
        QTest::qWait(100);
        QCOMPARE(bright.count(), 1);
    }

    void emptyReadIsIgnored()
    {
        SimLink f;
        QVERIFY(f.plugged);
        QSignalSpy bright(&f.link, &usbCdcConn::eimtGetBrightness);
        QVERIFY(f.link.connectDevice());
        // slotRead with nothing waiting must leave the parser ready, so the frame sent next is
        // still reported once.
        f.link.slotRead();  // nothing waiting
        f.link.slotRead();
        f.sim.sendRaw(frame80);
        QTRY_COMPARE(bright.count(), 1);
    }

    void unplugReportsAnError()
    {
        SimLink f;
        QVERIFY(f.plugged);
        QSignalSpy errors(&f.link, &usbCdcConn::emitError);
        QVERIFY(f.link.connectDevice());
        QCOMPARE(errors.count(), 0);
        // Unplugging the simulator under an open link must raise emitError.
        f.sim.unplug();
        QTRY_VERIFY(errors.count() > 0);
        f.link.close();
        // With the port gone, a fresh connect fails. Once the simulator is plugged again, it
        // succeeds and frames reach it.
        QVERIFY(!f.link.connectDevice());
        QVERIFY(f.sim.plug());
        QVERIFY(f.link.connectDevice());
        QCOMPARE(receiverOf(f.link, {&f.sim}), 0);
    }
};

VISTREL_TEST_MAIN(TestUsbCdcConn)
#include "tst_usbcdcconn.moc"
