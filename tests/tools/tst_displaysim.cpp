/*
 * Checks the display simulator by opening its pty the way the program does and writing frames,
 * commands and download packets to it. Results come from count(), passed() and violations(), or
 * from the bytes the simulator writes back. Each test plugs a Simulator built from Options before
 * opening the line and closes the descriptor at the end. The cases cover valid and damaged sensor
 * frames, line settings, information frames, the model answer, link handling, download checksums,
 * and a cable pulled in the middle of a download.
 */
#include "device/downloadpackets.h"
#include "device/frames.h"
#include "theme/firmwarecipher.h"
#include "tests/support/testmain.h"
#include "tests/tools/simline.h"
#include "tools/displaysim/displaysim.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Builds a fast sensor frame with 22 zero values; the default brightness and backlight are values
// the simulator accepts, as the "'f' now" row shows.
QByteArray fastFrame(const QDateTime &at, int brightness = 80, int backlight = 3)
{
    QVector<double> values(22);
    return frames::fastSensorFrame(at, quint8(backlight), quint8(brightness), values);
}

// Recomputes the CRC after an edit, so that only the edited field is wrong.
QByteArray recrc(QByteArray frame)
{
    // Drops the two CRC bytes so that closeFrame can close the frame again with a CRC over the
    // edited content.
    frame.chop(2);
    frames::closeFrame(frame);
    return frame;
}
}

class TestDisplaySim : public QObject
{
    Q_OBJECT
private slots:
    void validates_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("violation");  // empty: none expected
        QTest::addColumn<char>("kind");          // counted as valid when no violation

        // All 'f' rows use this time, so a frame built now matches the simulator's clock while one
        // an hour ahead is flagged.
        const QDateTime now = QDateTime::currentDateTime();
        QByteArray badCrc = frames::themeSensorFrame({});
        // Flips one bit of a byte without recomputing the CRC, so only the checksum is wrong.
        badCrc[4] = char(badCrc.at(4) ^ 0x40);
        QByteArray wrongWeekday = fastFrame(now);
        // Keeps the upper five bits of byte 10 and sets its low three bits to dayOfWeek() % 7 + 1,
        // which never equals today's number: Wednesday, 3, becomes 4, and Sunday, 7, becomes 1.
        // recrc then restores the checksum.
        wrongWeekday[10] = char((quint8(wrongWeekday.at(10)) & ~7) | (now.date().dayOfWeek() % 7 + 1));
        QByteArray idsOutOfOrder = fastFrame(now);
        // Overwrites one byte of the value list; recrc in the row below keeps the CRC valid, so
        // only the ordering check can fire.
        idsOutOfOrder[15] = char(7);
        QByteArray twentyOne = frames::themeSensorFrame(QVector<frames::ThemeValue>(20));
        // Inserting three bytes after the first three turns the 20-entry frame into one with 21
        // entries; the row below rewrites its length field and recomputes the CRC.
        twentyOne.insert(3, QByteArray(3, '\1'));

        QTest::newRow("empty 'n'") << frames::themeSensorFrame({}) << QString() << 'n';
        QTest::newRow("'n' with 20 entries") << frames::themeSensorFrame(QVector<frames::ThemeValue>(20)) << QString() << 'n';
        // The two bytes at offset 1 are overwritten before recrc, so the frame arrives with a
        // matching CRC and is rejected for its length alone.
        QTest::newRow("'n' with 21 entries") << recrc(twentyOne.replace(1, 2, QByteArray::fromHex("0044")))
                                             << "bad length 68" << 'n';
        QTest::newRow("'n' bad CRC") << badCrc << "bad CRC" << 'n';
        QTest::newRow("'f' now") << fastFrame(now) << QString() << 'f';
        QTest::newRow("'f' an hour off") << fastFrame(now.addSecs(3600)) << "clock off" << 'f';
        QTest::newRow("'f' wrong weekday") << recrc(wrongWeekday) << "weekday" << 'f';
        // A brightness of 0 is accepted, while 101 in the next row is not.
        QTest::newRow("'f' brightness 0 (none stored yet)") << fastFrame(now, 0) << QString() << 'f';
        QTest::newRow("'f' brightness 101") << fastFrame(now, 101) << "brightness 101" << 'f';
        QTest::newRow("'f' backlight 31") << fastFrame(now, 80, 31) << "backlight-off time 31" << 'f';
        QTest::newRow("'f' ids out of order") << recrc(idsOutOfOrder) << "out of order" << 'f';
        // Only 21 values instead of 22 make a shorter frame, which is reported by its length.
        QTest::newRow("'f' short") << frames::fastSensorFrame(now, 3, 80, QVector<double>(21)) << "bad length 74"
                                   << 'f';
        QTest::newRow("model command") << frames::commandPacket("model") << QString() << 'm';
        // Bytes that begin no known frame are counted under no kind, so count('n') stays 0.
        QTest::newRow("noise") << QByteArray("xyz") << "unexpected bytes" << 'n';
        // Only the first 40 bytes are sent; the simulator must report the frame as incomplete
        // within the QTRY timeout.
        QTest::newRow("truncated 'f'") << fastFrame(now).left(40) << "incomplete" << 'f';
    }
    void validates()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, violation);
        QFETCH(char, kind);
        displaysim::Simulator::Options options;
        options.infoIntervalMs = 0;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        const int fd = openLine(sim.slavePath());
        send(fd, bytes);
        if (violation.isEmpty()) {
            // Polls until the frame is counted, then waits 600 ms more so that a violation raised
            // after counting still fails the row.
            QTRY_COMPARE(sim.count(kind), 1);
            QTest::qWait(600);
            QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
        } else {
            QTRY_VERIFY(!sim.passed());
            QVERIFY2(sim.violations().join("; ").contains(violation), qPrintable(sim.violations().join("; ")));
            // A rejected frame must not be counted as a valid frame of its kind.
            QCOMPARE(sim.count(kind), 0);
        }
        ::close(fd);
    }

    void flagsWrongLineSettings()
    {
        displaysim::Simulator sim;
        QVERIFY(sim.plug());
        // Opens the line at 9600 instead of openLine's default B1000000; the first violation must
        // name the output speed.
        const int fd = openLine(sim.slavePath(), B9600);
        send(fd, frames::themeSensorFrame({}));
        QTRY_VERIFY(!sim.passed());
        QVERIFY(sim.violations().first().startsWith("line settings: output speed not 1000000"));
        ::close(fd);
    }

    void answersWithInformationFramesAfterTheFirstValidFrame()
    {
        displaysim::Simulator::Options options;
        options.infoIntervalMs = 200;
        options.brightness = 80;
        options.norSizeMB = 4;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        const int fd = openLine(sim.slavePath());
        // Waits longer than the 200 ms interval; the non-blocking read must still return -1,
        // because nothing is sent before a valid frame arrives.
        QTest::qWait(300);
        char buffer[64];
        QCOMPARE(::read(fd, buffer, sizeof buffer), ssize_t(-1));  // nothing yet
        send(fd, frames::themeSensorFrame({}));
        QByteArray got;
        // Appends whatever each read returns, clamping the -1 from an empty non-blocking line to 0
        // bytes, until at least 14 bytes have arrived or QTRY times out.
        QTRY_VERIFY((got += QByteArray(buffer, int(qMax<ssize_t>(0, ::read(fd, buffer, sizeof buffer))))).size() >= 14);
        // Only the first seven bytes are compared with the expected head of the information frame.
        QCOMPARE(got.left(7), QByteArray::fromHex("69000750040bf4"));
        ::close(fd);
    }

    void answersTheModelCommand()
    {
        displaysim::Simulator::Options options;
        options.infoIntervalMs = 0;
        options.model = "VD-35";
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        const int fd = openLine(sim.slavePath());
        send(fd, frames::commandPacket("model"));
        QByteArray got;
        char buffer[64];
        QTRY_VERIFY((got += QByteArray(buffer, int(qMax<ssize_t>(0, ::read(fd, buffer, sizeof buffer))))).size() >= 32);
        // The answer is the model name padded with zero bytes to 32: 5 characters plus 27 zeros.
        QCOMPARE(got, QByteArray("VD-35") + QByteArray(27, '\0'));
        ::close(fd);
    }

    void unplugRemovesTheLinkAndPlugRestoresIt()
    {
        displaysim::Simulator::Options options;
        options.linkPath = testsupport::workFolder() + "/display";
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        // plug() makes linkPath a symbolic link to the pty's slave.
        QCOMPARE(QFileInfo(options.linkPath).symLinkTarget(), sim.slavePath());
        const int fd = openLine(options.linkPath);
        sim.unplug();
        QVERIFY(!QFileInfo::exists(options.linkPath));
        char c;
        // Unplugging hangs up the line, so a read on the still-open descriptor returns 0 or -1.
        QVERIFY(::read(fd, &c, 1) <= 0);  // the line hung up
        ::close(fd);
        // Plugging again recreates the link, pointing at the current slave path.
        QVERIFY(sim.plug());
        QCOMPARE(QFileInfo(options.linkPath).symLinkTarget(), sim.slavePath());
    }

    // Without a link of the caller's, the simulator makes one in the runtime
    // folder, whatever that folder is called.
    void defaultLinkInTheRuntimeFolder()
    {
        // The variable is changed only around the constructor and restored right after it, so the
        // simulator must fix its port path when it is built.
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        // The folder name keeps a literal %1. Because arg() below is applied only to the suffix,
        // the prefix still contains %1, and a simulator that ran arg() over a string holding the
        // folder would no longer match.
        const QString folder = testsupport::workFolder() + "/run%1";
        QVERIFY(QDir().mkpath(folder));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        displaysim::Simulator sim;
        qputenv("XDG_RUNTIME_DIR", saved);
        // Expected link name: the runtime folder, then vistrel-sim-, the process id and a dash.
        const QString prefix = folder + QString("/vistrel-sim-%1-").arg(QCoreApplication::applicationPid());
        QVERIFY2(sim.portPath().startsWith(prefix), qPrintable(sim.portPath()));
        QVERIFY(sim.plug());
        QCOMPARE(QFileInfo(sim.portPath()).symLinkTarget(), sim.slavePath());
    }

    void checksDownloads_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("firmware");
        QTest::addColumn<int>("corruptAt");   // file byte changed after the checksum; -1: none
        QTest::addColumn<QString>("violation");
        QTest::newRow("theme, 2 packets") << 4097 << false << -1 << QString();
        QTest::newRow("firmware, 3 packets") << 10000 << true << -1 << QString();
        QTest::newRow("empty theme") << 0 << false << -1 << QString();
        // Byte 4096, the last one, is changed after the checksum was taken, so the received file
        // no longer matches it.
        QTest::newRow("theme, corrupted") << 4097 << false << 4096 << "file checksum";
        // The firmware checksum is taken over the data after cryptFirmwareData, while the packets
        // carry the file unchanged; changing byte 5 afterwards must still be caught.
        QTest::newRow("firmware checked as stored") << 10000 << true << 5 << "file checksum";
    }
    void checksDownloads()
    {
        QFETCH(int, size);
        QFETCH(bool, firmware);
        QFETCH(int, corruptAt);
        QFETCH(QString, violation);
        QByteArray file(size, '\0');
        for (int i = 0; i < size; ++i)
            file[i] = char((i * 7 + 3) & 0xff);
        QByteArray checked = file;
        if (firmware)
            cryptFirmwareData(checked);
        // Taken before any corruption, so a corrupted row carries the checksum of the unchanged
        // file.
        const quint16 crc = getFileCrc16(reinterpret_cast<const quint8 *>(checked.constData()), quint32(size));
        if (corruptAt >= 0)
            file[corruptAt] = char(file.at(corruptAt) ^ 1);

        displaysim::Simulator::Options options;
        options.infoIntervalMs = 0;
        options.saveDownloadPath = testsupport::workFolder() + "/received.bin";
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        const int fd = openLine(sim.slavePath());
        const download::Kind kind = firmware ? download::Kind::Firmware : download::Kind::Theme;
        // Sends one packet per download::blockSize bytes; for size 0 the loop sends none, and only
        // the end header follows.
        for (int index = 0; index * download::blockSize < size; ++index)
            sendAll(fd, download::packet(kind, quint16(index), quint32(size), crc,
                                         file.mid(index * download::blockSize, download::blockSize)));
        sendAll(fd, download::endHeader(quint32(size), crc));
        // The end header is counted as 'e'; the download is judged only after it has been
        // processed.
        QTRY_COMPARE(sim.count('e'), 1);
        QCOMPARE(sim.downloads().size(), 1);
        // Firmware is expected only when at least one firmware packet was sent.
        QCOMPARE(sim.downloads().last().firmware, firmware && size > 0);
        // Even with a bad checksum, the received bytes and the saved file equal what was sent.
        QCOMPARE(sim.lastDownloadData(), file);
        QFile saved(options.saveDownloadPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), file);
        if (violation.isEmpty()) {
            QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
            QVERIFY(sim.downloads().last().crcOk);
            QByteArray got;
            char buffer[8];
            // A download that checks out is acknowledged with a single C on the line.
            QTRY_VERIFY((got += QByteArray(buffer, int(qMax<ssize_t>(0, ::read(fd, buffer, sizeof buffer))))).size() >= 1);
            QCOMPARE(got, QByteArray("C"));
        } else {
            QVERIFY(sim.violations().join("; ").contains(violation));
        }
        ::close(fd);
    }

    void flagsInconsistentDownloads()
    {
        // Packets that carry no length, then an end header that claims 16 bytes.
        displaysim::Simulator::Options options;
        options.infoIntervalMs = 0;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        const int fd = openLine(sim.slavePath());
        // Each packet claims a total length of 0 and carries no data, yet both are still counted
        // as 'd'.
        for (int index = 0; index < 2; ++index)
            sendAll(fd, download::packet(download::Kind::Theme, quint16(index), 0, 0, QByteArray()));
        sendAll(fd, download::endHeader(16, 0));
        QTRY_COMPARE(sim.count('e'), 1);
        QCOMPARE(sim.count('d'), 2);
        const QString seen = sim.violations().join("; ");
        QVERIFY2(seen.contains("packet 0 beyond the length 0"), qPrintable(seen));
        // Two packets are reported as inconsistent with the 16 bytes the end header announces.
        QVERIFY2(seen.contains("2 packets for 16 bytes"), qPrintable(seen));
        ::close(fd);
    }
    void pulledCableAnswersNothingAfterIt()
    {
        // A busy display may read the deciding packet together with the end
        // header; once its cable is pulled it answers nothing that came
        // after, so the program never hears a final acknowledgement.
        displaysim::Simulator::Options options;
        options.infoIntervalMs = 0;
        // The simulator unplugs after one packet and would replug only after 600000 ms, ten
        // minutes, so it stays unplugged for the whole test.
        options.downloadFault = displaysim::Simulator::DownloadFault::UnplugDuringPackets;
        options.unplugAfterPackets = 1;
        options.replugAfterMs = 600000;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        const int fd = openLine(sim.slavePath());
        const QByteArray file(download::blockSize, '\x5a');
        const quint16 crc = getFileCrc16(reinterpret_cast<const quint8 *>(file.constData()), quint32(file.size()));
        QByteArray all = download::packet(download::Kind::Theme, 0, quint32(file.size()), crc, file);
        all += download::endHeader(quint32(file.size()), crc);
        // One write before the simulator runs: it reads both at once.
        send(fd, all);
        // The packet is counted, but the end header read together with it is not.
        QTRY_VERIFY(!sim.isPlugged());
        QCOMPARE(sim.count('d'), 1);
        QCOMPARE(sim.count('e'), 0);
        ::close(fd);
    }
};

VISTREL_TEST_MAIN(TestDisplaySim)
#include "tst_displaysim.moc"
