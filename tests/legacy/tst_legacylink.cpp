/*
 * Drives the older USB CDC link against a display simulator. It checks which product ids the link
 * searches and which tick rate it picks, reconnection after an unplug, and how a file is cut into
 * 4096-byte packets with 64-byte headers plus an end header. It also checks that every failure
 * ends a transfer exactly once, and that stray acknowledgement bytes or a running transfer hold
 * back other traffic. LegacyLink wires the parts together: a 1 ms QTimer calls slotTick1ms,
 * emitUpdateEnd stops that timer, and spies record ends and status texts. The simulator's
 * downloadAnswer decides what the display sends back after each packet or end header.
 */
#include "device/fakeportcandidates.h"
#include "device/frames.h"
#include "legacy/usbcdcconn.h"
#include "tests/support/fakeclock.h"
#include "tests/support/filefixtures.h"
#include "tests/support/portlostinwrite.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace {
using Answer = std::function<QByteArray(char kind, int packets)>;

displaysim::Simulator::Options quiet(const Answer &answer = {})
{
    // An info interval of 0 stops the simulator from sending information frames unasked, so only
    // the bytes a test scripts reach the link.
    displaysim::Simulator::Options options = displaysim::Simulator::legacyOptions();
    options.infoIntervalMs = 0;
    options.downloadAnswer = answer;
    return options;
}

using testsupport::patternBytes;
using testsupport::writeFile;

bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    // Polls every 10 ms and checks once more at the end, so a condition that becomes true during
    // the last wait still counts.
    for (int waited = 0; waited < ms && !done(); waited += 10)
        QTest::qWait(10);
    return done();
}

// The older link on a simulated older display found under productId, with
// a tick timer as the owner runs it.
struct LegacyLink
{
    explicit LegacyLink(const displaysim::Simulator::Options &options = quiet(), quint16 productId = 0x5722)
        : sim(options)
    {
        // The candidate list names the simulator's port under productId; after a replug, tests set
        // this list again.
        plugged = sim.plug();
        ports.ports = {{sim.portPath(), 0x1A86, productId}};
        QObject::connect(&tick, &QTimer::timeout, &link, &legacy::usbCdcConn::slotTick1ms);
        // Stopping the tick on every end lets tests check that no tick is left running after a
        // transfer, whether it failed or not.
        QObject::connect(&link, &legacy::usbCdcConn::emitUpdateEnd, &tick, &QTimer::stop);
    }

    // Runs one transfer to its end; false when no end came.
    bool download(const QString &path)
    {
        const int before = ends.count();
        // Connects only when the port is closed, so a link still open from an earlier transfer is
        // reused.
        if (!link.isOpen() && !link.connectDevice())
            return false;
        tick.start(1);
        link.startDownload(path);
        // Compares against the end count from before the call, so ends from earlier transfers on
        // the same fixture don't satisfy the wait.
        return waitFor([&] { return ends.count() > before; });
    }

    QList<displaysim::Message> received(char kind) const
    {
        QList<displaysim::Message> list;
        for (const displaysim::Message &m : sim.messages()) {
            if (m.kind == kind)
                list.append(m);
        }
        return list;
    }

    QString lastStatus() const { return statuses.isEmpty() ? QString() : statuses.last().at(0).toString(); }

    displaysim::Simulator sim;
    FakePortCandidates ports;
    // Created on the heap and handed to the link; setting failAtWrite on it makes one chosen write
    // lose the port.
    PortLostInWrite *port = new PortLostInWrite;
    // Members are built in declaration order, so port exists before the link takes it and the link
    // exists before the spies attach to it.
    legacy::usbCdcConn link{nullptr, port};
    QTimer tick;
    QSignalSpy ends{&link, &legacy::usbCdcConn::emitUpdateEnd};
    QSignalSpy statuses{&link, &legacy::usbCdcConn::emitSetStatusBar};
    bool plugged = false;
};
}

class TestLegacyLink : public QObject
{
    Q_OBJECT
private slots:
    void searchesBothProductIds_data()
    {
        QTest::addColumn<QList<int>>("products");  // per simulator, in list order
        QTest::addColumn<int>("opened");           // -1: none
        QTest::addColumn<bool>("slowTick");
        QTest::newRow("5722") << QList<int>{0x5722} << 0 << false;
        QTest::newRow("7523 alone: slow") << QList<int>{0x7523} << 0 << true;
        // The 5722 display is opened even though the 7523 one comes earlier in the list.
        QTest::newRow("5722 preferred over an earlier 7523") << QList<int>{0x7523, 0x5722} << 1 << false;
        QTest::newRow("the current display's 8040 is not searched") << QList<int>{0x8040} << -1 << true;
    }
    void searchesBothProductIds()
    {
        QFETCH(QList<int>, products);
        QFETCH(int, opened);
        QFETCH(bool, slowTick);
        FakePortCandidates ports;
        QList<displaysim::Simulator *> sims;
        for (int product : products) {
            auto *sim = new displaysim::Simulator(quiet(), this);
            QVERIFY(sim->plug());
            sims.append(sim);
            ports.ports.append({sim->portPath(), 0x1A86, quint16(product)});
        }
        legacy::usbCdcConn link;
        QCOMPARE(link.connectDevice(), opened >= 0);
        QCOMPARE(link.slowTick(), slowTick);
        // A 7523 display gets one packet per 180 ms tick; the others get a 1 ms tick.
        QCOMPARE(link.downloadTickMs(), slowTick ? 180 : 1);
        if (opened >= 0) {
            // An empty theme frame is enough to show which simulator holds the open line.
            link.slotSendData(frames::themeSensorFrame({}));
            QVERIFY(waitFor([&] { return sims.at(opened)->count('n') == 1; }, 30000));
        }
        qDeleteAll(sims);
    }

    void reconnectsAfterUnplugUnderEitherId_data()
    {
        QTest::addColumn<int>("product");
        QTest::newRow("5722") << 0x5722;
        QTest::newRow("7523") << 0x7523;
    }
    void reconnectsAfterUnplugUnderEitherId()
    {
        QFETCH(int, product);
        LegacyLink f(quiet(), quint16(product));
        QVERIFY(f.plugged);
        QSignalSpy errors(&f.link, &legacy::usbCdcConn::emitError);
        QVERIFY(f.link.connectDevice());
        // A write after the unplug makes the link report an error; the link is then closed before
        // it connects again.
        f.sim.unplug();
        f.link.slotSendData(frames::themeSensorFrame({}));
        QVERIFY(waitFor([&] { return errors.count() > 0; }, 30000));
        f.link.close();
        QVERIFY(f.sim.plug());
        // The replugged simulator may sit on a different path, so the candidates are set again.
        f.ports.ports = {{f.sim.portPath(), 0x1A86, quint16(product)}};
        QVERIFY(f.link.connectDevice());
        QCOMPARE(f.link.slowTick(), product == 0x7523);
        f.link.slotSendData(frames::themeSensorFrame({}));
        QVERIFY(waitFor([&] { return f.sim.count('n') == 1; }, 30000));
    }

    void packetisation_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<bool>("waitsBeforeEnd");  // the last packet is a 256th
        QTest::newRow("1 byte") << 1 << "img.dat" << QByteArray("theme\0", 6) << false;
        QTest::newRow("4096 bytes") << 4096 << "img.dat" << QByteArray("theme\0", 6) << false;
        QTest::newRow("4097 bytes: second block zero-filled") << 4097 << "img.dat" << QByteArray("theme\0", 6)
                                                              << false;
        QTest::newRow("firmware") << 10000 << "update1.bin" << QByteArray("update") << false;
        QTest::newRow("upper-case suffix is not firmware") << 10000 << "update1.BIN" << QByteArray("theme\0", 6)
                                                           << false;
        QTest::newRow("1 MiB: waits for 'C' before the end header") << 1048576 << "img.dat"
                                                                    << QByteArray("theme\0", 6) << true;
        QTest::newRow("1 MiB + 1") << 1048577 << "img.dat" << QByteArray("theme\0", 6) << false;
    }
    void packetisation()
    {
        QFETCH(int, size);
        QFETCH(QString, name);
        QFETCH(QByteArray, kind);
        QFETCH(bool, waitsBeforeEnd);
        // Acknowledgements come 300 ms late, so a wait shows in the timing.
        displaysim::Simulator *simulator = nullptr;
        // The answer callback sends nothing at once. For the end header and for every 256th packet
        // it sends 'C' 300 ms later, so any wait for that 'C' shows up as a gap of at least 250
        // ms.
        LegacyLink f(quiet([&simulator](char what, int packets) {
            if (what == 'e' || packets % 256 == 0)
                QTimer::singleShot(300, simulator, [simulator] { simulator->sendRaw("C"); });
            return QByteArray();
        }));
        // The callback reads simulator through a reference, so it is set here before any packet
        // can arrive.
        simulator = &f.sim;
        QVERIFY(f.plugged);
        const QByteArray bytes = patternBytes(size);
        const QString path = writeFile(name, bytes);
        QVERIFY(f.download(path));
        QCOMPARE(f.ends.count(), 1);
        QCOMPARE(f.lastStatus(), QString("download 100%"));
        // 10000 bytes make three packets. Progress reads 0%, then 4096/10000 truncated to 40%,
        // then 8192/10000 truncated to 81%, then 100%. A firmware file then reports that it waits
        // for processing before its final 100%.
        if (size == 10000) {
            QStringList texts;
            for (const QList<QVariant> &status : qAsConst(f.statuses))
                texts << status.at(0).toString();
            QCOMPARE(texts, QStringList({"download 0%", "download 40%", "download 81%", "download 100%",
                                         "download 100% waiting for processing", "download 100%"}));
        }
        QVERIFY2(f.sim.passed(), qPrintable(f.sim.violations().join("; ")));

        const QList<displaysim::Message> packets = f.received('d');
        // The packet count rounds up: 4097 bytes give two packets, 1 MiB gives 256 and 1 MiB + 1
        // gives 257.
        const int expected = (size + 4095) / 4096;
        QCOMPARE(packets.size(), expected);
        // Every header carries the total length as four big-endian bytes, followed by 0x9999; for
        // 4097 bytes the length reads 00001001.
        const QByteArray lengthAndCheck = QByteArray::fromHex(QByteArray::number(size, 16).rightJustified(8, '0'))
                                          + QByteArray::fromHex("9999");
        QByteArray data;
        for (int i = 0; i < packets.size(); ++i) {
            const QByteArray header = packets.at(i).bytes.left(64);
            const QByteArray index = QByteArray::fromHex(QByteArray::number(i, 16).rightJustified(4, '0'));
            // Header layout is six bytes of kind, a two-byte packet index, the length and check,
            // then 50 zero bytes, 64 bytes in all; the data follow the header.
            QCOMPARE(header.toHex(), (kind + index + lengthAndCheck + QByteArray(50, '\0')).toHex());
            data += packets.at(i).bytes.mid(64);
        }
        QCOMPARE(data.size(), expected * 4096);
        QVERIFY(data.left(size) == bytes);
        // The last packet's tail beyond the end of the file is zero-filled.
        QVERIFY(data.mid(size) == QByteArray(data.size() - size, '\0'));
        const QList<displaysim::Message> ends = f.received('e');
        QCOMPARE(ends.size(), 1);
        // The end header puts "end", padded to eight bytes, where the kind and index would be,
        // then the same length and check.
        QCOMPARE(ends.at(0).bytes.toHex(), (QByteArray("end", 3) + QByteArray(5, '\0') + lengthAndCheck
                                            + QByteArray(50, '\0')).toHex());
        const qint64 gap = ends.at(0).atMs - packets.last().atMs;
        // With 256 packets, the late 'C' after the 256th packet holds back the end header. With
        // 257 packets, that 'C' has already arrived before packet 257 goes out, so the end header
        // follows without a gap.
        QVERIFY2(waitsBeforeEnd ? gap >= 250 : gap < 250, qPrintable(QString::number(gap)));
    }

    void failuresEndTheTransferOnce_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("status");
        QTest::newRow("no 'C' after 1 MiB") << 2 * 1048576 << "silent 256" << "TimeOut";
        QTest::newRow("no 'C' after the end header") << 5000 << "silent end" << "TimeOut";
        QTest::newRow("0x15 after 1 MiB") << 2 * 1048576 << "nak 256"
                                          << "download failed: the display asked for a repeat";
        QTest::newRow("0x15 after the end header") << 5000 << "nak end"
                                                   << "download failed: the display asked for a repeat";
        QTest::newRow("unplugged during the packets") << 2 * 1048576 << "unplug 3"
                                                      << "download failed: the display was disconnected";
        // The port's error handlers end the transfer before the packet's write returns.
        QTest::newRow("lost inside a packet write") << 2 * 1048576 << "lost in write 4"
                                                    << "download failed: the display was disconnected";
        QTest::newRow("not a file") << -1 << "" << "not file";
    }
    void failuresEndTheTransferOnce()
    {
        QFETCH(int, size);
        QFETCH(QString, fault);
        QFETCH(QString, status);
        FakeClock clock;
        displaysim::Simulator *simulator = nullptr;
        bool silent = false;
        LegacyLink f(quiet([&](char what, int packets) -> QByteArray {
            const bool atEnd = what == 'e';
            // 2 MiB make 512 packets, so packet 256 is the first one the display has to answer.
            const bool at256 = what == 'd' && packets == 256;
            if (fault == "unplug 3" && what == 'd' && packets == 3)
                QTimer::singleShot(0, simulator, [simulator] { simulator->unplug(); });
            if ((fault == "silent 256" && at256) || (fault == "silent end" && atEnd)) {
                silent = true;
                return {};
            }
            // 0x15 asks for a repeat, and the link ends the transfer on it with the repeat status.
            if ((fault == "nak 256" && at256) || (fault == "nak end" && atEnd))
                return "\x15";
            return (atEnd || packets % 256 == 0) ? "C" : "";
        }));
        simulator = &f.sim;
        QVERIFY(f.plugged);
        QVERIFY(f.link.connectDevice());
        if (fault == "lost in write 4")
            f.port->failAtWrite = 4;
        // A folder is not a file, so startDownload refuses it, yet one end is still emitted with
        // the status "not file".
        const QString path = size < 0 ? testsupport::workFolder() : writeFile("img.dat", patternBytes(size));
        f.tick.start(1);
        QCOMPARE(f.link.startDownload(path), size >= 0);
        // A silent display times out only through the fake clock. The test first checks that no
        // end has come yet, then moves the clock past download::ackTimeoutMs.
        if (fault.startsWith("silent")) {
            QVERIFY(waitFor([&] { return silent; }));
            QTest::qWait(50);
            QCOMPARE(f.ends.count(), 0);  // still waiting
            clock.advance(download::ackTimeoutMs + 1);
        }
        QVERIFY(waitFor([&] { return f.ends.count() > 0; }));
        // The extra wait catches a second end from a later error handler or tick.
        QTest::qWait(50);
        QCOMPARE(f.ends.count(), 1);
        QCOMPARE(f.lastStatus(), status);
        QVERIFY(!f.link.isTransferring());
        QVERIFY(!f.tick.isActive());
        if (fault == "silent 256" || fault == "nak 256")
            QCOMPARE(f.received('d').size(), 256);  // nothing sent after the failure

        // The next transfer starts afresh.
        f.sim.options().downloadAnswer = {};
        if (!f.sim.isPlugged()) {
            QVERIFY(f.sim.plug());
            f.ports.ports = {{f.sim.portPath(), 0x1A86, 0x5722}};
        }
        // Closing first makes download() connect afresh, so the check covers reconnecting after a
        // failure.
        f.link.close();
        QVERIFY(f.download(writeFile("next.dat", patternBytes(5000))));
        QCOMPARE(f.lastStatus(), QString("download 100%"));
    }

    void acknowledgementsAreNeverInformationFrames_data()
    {
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<int>("brightness");  // -1: none reported
        const QByteArray info = displaysim::infoFrame(80, 16);
        QTest::newRow("information frame") << info << 80;
        // An acknowledgement byte read while no transfer runs must neither end anything nor let
        // the information frame after it through.
        QTest::newRow("'C' first, idle: no end, not parsed") << "C" + info << -1;
        QTest::newRow("0x15 first, idle") << "\x15" + info << -1;
    }
    void acknowledgementsAreNeverInformationFrames()
    {
        QFETCH(QByteArray, read);
        QFETCH(int, brightness);
        LegacyLink f;
        QVERIFY(f.plugged);
        QSignalSpy reported(&f.link, &legacy::usbCdcConn::eimtGetBrightness);
        QVERIFY(f.link.connectDevice());
        f.link.slotSendData(frames::themeSensorFrame({}));  // the simulator answers only an open line
        QVERIFY(waitFor([&] { return f.sim.count('n') == 1; }, 30000));
        f.sim.sendRaw(read);
        // Time for a report that must not come; one that must is waited for.
        QTest::qWait(100);
        QTRY_COMPARE(reported.count(), brightness < 0 ? 0 : 1);
        if (brightness >= 0)
            QCOMPARE(reported.at(0).at(0).toInt(), brightness);
        QCOMPARE(f.ends.count(), 0);
    }

    void framesWaitWhileTransferring()
    {
        LegacyLink f(quiet([](char, int) { return QByteArray(); }));  // never acknowledges the end
        QVERIFY(f.plugged);
        QVERIFY(f.link.connectDevice());
        f.tick.start(1);
        QVERIFY(f.link.startDownload(writeFile("img.dat", patternBytes(100))));
        QVERIFY(waitFor([&] { return f.sim.count('e') == 1; }, 30000));
        // Sent while the end header is still waiting for its 'C', so this frame must not reach the
        // display.
        f.link.slotSendData(frames::themeSensorFrame({}));
        QTest::qWait(100);
        QCOMPARE(f.sim.count('n'), 0);
        QVERIFY(f.link.isTransferring());
    }

    void noErrorChangesNothing()
    {
        legacy::usbCdcConn link;
        QSignalSpy errors(&link, &legacy::usbCdcConn::emitError);
        // NoError is reported by ports without any fault, and it must not raise emitError.
        link.slotSerialError(QSerialPort::NoError);
        QCOMPARE(errors.count(), 0);
    }
};

VISTREL_TEST_MAIN(TestLegacyLink)
#include "tst_legacylink.moc"
