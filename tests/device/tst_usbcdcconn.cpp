#include "device/downloadstate.h"
#include "device/fakeportcandidates.h"
#include "device/frames.h"
#include "device/usbcdcconn.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QSignalSpy>

#include <fcntl.h>
#include <unistd.h>

namespace {
const QByteArray frame80 = QByteArray::fromHex("69000750040bf4");

// Sends one valid 'n' frame through the link and reports which simulator got it.
int receiverOf(usbCdcConn &link, const QList<displaysim::Simulator *> &sims)
{
    link.slotSendData(frames::themeSensorFrame({}));
    for (int waited = 0; waited < 2000; waited += 20) {
        for (int i = 0; i < sims.size(); ++i) {
            if (sims.at(i)->count('n') > 0)
                return i;
        }
        QTest::qWait(20);
    }
    return -1;
}

displaysim::Simulator::Options quiet()
{
    displaysim::Simulator::Options options;
    options.infoIntervalMs = 0;
    return options;
}
}

class TestUsbCdcConn : public QObject
{
    Q_OBJECT
private slots:
    void opensWithLineSettingsTheDisplayNeeds()
    {
        displaysim::Simulator sim(quiet());
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{"ttyS0", 0x0403, 0x6001}, {sim.portPath(), 0x1A86, 0x5722}};
        usbCdcConn link;
        QVERIFY(link.connectDevice());
        QVERIFY(link.isOpen());
        QCOMPARE(receiverOf(link, {&sim}), 0);
        QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
        link.close();
        QVERIFY(!link.isOpen());
    }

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
            auto *sim = new displaysim::Simulator(quiet(), this);
            QVERIFY(sim->plug());
            sims.append(sim);
            ports.ports.append({sim->portPath(), 0x1A86, quint16(product)});
        }
        usbCdcConn link;
        QCOMPARE(link.connectDevice(), opened >= 0);
        if (opened >= 0)
            QCOMPARE(receiverOf(link, sims), opened);
        qDeleteAll(sims);
    }

    void missingPortFailsWithoutFallingBackToItsTwin()
    {
        // The first matching 5722 entry is the one tried, even when it cannot be opened.
        displaysim::Simulator sim(quiet());
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{"/nonexistent/tty", 0x1A86, 0x5722}, {sim.portPath(), 0x1A86, 0x5722}};
        usbCdcConn link;
        QVERIFY(!link.connectDevice());
        ports.ports.append({sim.portPath(), 0x1A86, 0x8040});
        QVERIFY(link.connectDevice());
    }

    void reportsInformationFrames_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("brightness");  // -1: nothing reported
        QTest::newRow("one read, leading 00") << QList<QByteArray>{"\x00" + frame80} << 0 << 80;
        QTest::newRow("split, 10 ms apart") << QList<QByteArray>{frame80.left(4), frame80.mid(4)} << 10 << 80;
        // Well past the 200 ms time-out, so a late read of the first part cannot bridge the gap.
        QTest::newRow("split, 500 ms apart") << QList<QByteArray>{frame80.left(4), frame80.mid(4)} << 500 << -1;
        QTest::newRow("'C' first: acknowledgement, not parsed") << QList<QByteArray>{"C" + frame80} << 0 << -1;
        QTest::newRow("NAK first: acknowledgement") << QList<QByteArray>{"\x15" + frame80} << 0 << -1;
    }
    void reportsInformationFrames()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(int, gapMs);
        QFETCH(int, brightness);
        displaysim::Simulator sim(quiet());
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        usbCdcConn link;
        QSignalSpy bright(&link, &usbCdcConn::eimtGetBrightness);
        QSignalSpy nor(&link, &usbCdcConn::eimtGetNorSize);
        QVERIFY(link.connectDevice());
        for (int i = 0; i < reads.size(); ++i) {
            if (i > 0)
                QTest::qWait(gapMs);
            sim.sendRaw(reads.at(i));
            QTest::qWait(30);
        }
        if (brightness < 0) {
            QTest::qWait(300);
            QCOMPARE(bright.count(), 0);
        } else {
            QTRY_COMPARE(bright.count(), 1);
            QCOMPARE(bright.at(0).at(0).toInt(), brightness);
            QCOMPARE(nor.at(0).at(0).value<uint8_t>(), uint8_t(4));
        }
    }

    void faultyInformationFramesAreSkipped()
    {
        using F = displaysim::Simulator::InfoFault;
        displaysim::Simulator sim(quiet());
        sim.options().brightness = 42;
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        usbCdcConn link;
        QSignalSpy bright(&link, &usbCdcConn::eimtGetBrightness);
        QVERIFY(link.connectDevice());
        for (F fault : {F::BadCrc, F::ShortLength, F::LongLength, F::GarbageBefore, F::Split, F::None}) {
            sim.sendInfoFrame(fault, 10);
            QTest::qWait(120);
        }
        // Garbage-prefixed, split and plain frames get through; the three broken ones do not.
        QTRY_COMPARE(bright.count(), 3);
        for (const QList<QVariant> &args : bright)
            QCOMPARE(args.at(0).toInt(), 42);
    }

    void writesDroppedWhileDownloadingOrClosed()
    {
        displaysim::Simulator sim(quiet());
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        usbCdcConn link;
        link.slotSendData(frames::themeSensorFrame({}));  // not open yet
        QVERIFY(link.connectDevice());
        link.downloading = true;
        link.slotSendData(frames::themeSensorFrame({}));
        QTest::qWait(200);
        QCOMPARE(sim.messages().size(), 0);
        link.downloading = false;
        link.slotSendData(frames::themeSensorFrame({}));
        QTRY_COMPARE(sim.count('n'), 1);
    }

    void manualReadPairsKeepOneConnection()
    {
        displaysim::Simulator sim(quiet());
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        usbCdcConn link;
        QSignalSpy bright(&link, &usbCdcConn::eimtGetBrightness);
        QVERIFY(link.connectDevice());

        link.setManualRead(true);
        sim.sendRaw(frame80);
        QByteArray reply;
        QTRY_VERIFY((reply += link.readAll()).size() >= frame80.size());
        QCOMPARE(reply, frame80);
        QCOMPARE(bright.count(), 0);
        // Unpaired releases must not connect readyRead twice (a frame would be parsed twice).
        link.setManualRead(false);
        link.setManualRead(false);
        sim.sendRaw(frame80);
        QTRY_COMPARE(bright.count(), 1);
        QTest::qWait(100);
        QCOMPARE(bright.count(), 1);
    }

    void emptyReadIsIgnored()
    {
        displaysim::Simulator sim(quiet());
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        usbCdcConn link;
        QSignalSpy bright(&link, &usbCdcConn::eimtGetBrightness);
        QVERIFY(link.connectDevice());
        link.slotRead();  // nothing waiting
        link.slotRead();
        sim.sendRaw(frame80);
        QTRY_COMPARE(bright.count(), 1);
    }

    void unplugReportsAnError()
    {
        displaysim::Simulator sim(quiet());
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        usbCdcConn link;
        QSignalSpy errors(&link, &usbCdcConn::emitError);
        QVERIFY(link.connectDevice());
        QCOMPARE(errors.count(), 0);
        sim.unplug();
        QTRY_VERIFY(errors.count() > 0);
        link.close();
        QVERIFY(!link.connectDevice());
        QVERIFY(sim.plug());
        QVERIFY(link.connectDevice());
        QCOMPARE(receiverOf(link, {&sim}), 0);
    }
};

VISTREL_TEST_MAIN(TestUsbCdcConn)
#include "tst_usbcdcconn.moc"
