/*
 * Checks the pure download helpers without a device: packet layout and count, progress
 * percentages, the end header, the file CRC and its trace output, the program's firmware cipher
 * against the simulator's, and the theme size limits. Packets are built from pattern bytes and
 * taken apart field by field at fixed offsets, so the expected layout is spelled out here rather
 * than derived from the helpers under test.
 */
#include "device/downloadpackets.h"
#include "device/downloadsize.h"
#include "tests/support/filefixtures.h"
#include "tests/support/testmain.h"
#include "theme/firmwarecipher.h"
#include "tools/displaysim/displaysim.h"

#include <cstdio>

namespace {
// Runs the file CRC over a QByteArray's bytes, for comparing with the CRC written into packet and
// end headers.
quint16 crcOf(const QByteArray &bytes)
{
    return getFileCrc16(reinterpret_cast<const quint8 *>(bytes.constData()), quint32(bytes.size()));
}
}

class TestDownloadPackets : public QObject
{
    Q_OBJECT
private slots:
    void packetisation_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("packets");
        QTest::addColumn<int>("lastFilling");   // zero bytes after the file in the last block
        QTest::addColumn<QList<int>>("acksAfter"); // packets after which the display must answer
        // Rows follow from 4096-byte blocks and an answer every 256 packets: 10000 bytes need 3
        // packets, and 3 × 4096 = 12288 leaves 2288 zero bytes; 1 MiB + 1 needs 257 packets, the
        // last holding 1 byte and 4095 zeros, with one answer after packet 256.
        QTest::newRow("0 bytes") << 0 << 0 << 0 << QList<int>{};
        QTest::newRow("1 byte") << 1 << 1 << 4095 << QList<int>{};
        QTest::newRow("4096") << 4096 << 1 << 0 << QList<int>{};
        QTest::newRow("4097") << 4097 << 2 << 4095 << QList<int>{};
        QTest::newRow("10000") << 10000 << 3 << 2288 << QList<int>{};
        QTest::newRow("1 MiB") << (1 << 20) << 256 << 0 << QList<int>{256};
        QTest::newRow("1 MiB + 1") << (1 << 20) + 1 << 257 << 4095 << QList<int>{256};
        QTest::newRow("3 MiB") << (3 << 20) << 768 << 0 << QList<int>{256, 512, 768};
    }
    void packetisation()
    {
        QFETCH(int, size);
        QFETCH(int, packets);
        QFETCH(int, lastFilling);
        QFETCH(QList<int>, acksAfter);
        QCOMPARE(download::packetCount(size), qint64(packets));
        const QByteArray file = testsupport::patternBytes(size);
        const quint16 crc = crcOf(file);
        QByteArray joined;
        QList<int> acks;
        for (int index = 0; index < packets; ++index) {
            // mid returns a short block for the last packet and nothing past the end, so the
            // packet helper has to fill the rest itself for every packet to reach packetSize.
            const QByteArray block = file.mid(index * download::blockSize, download::blockSize);
            const QByteArray p = download::packet(download::Kind::Theme, quint16(index), quint32(size), crc, block);
            QCOMPARE(p.size(), download::packetSize);
            // The kind name fills six bytes with zero padding; the index follows big-endian in
            // bytes 6 and 7, the file size in bytes 8 to 11 and the CRC in 12 and 13, as the
            // zero-padded hex of each number shows, then 50 zero bytes.
            QCOMPARE(p.left(6), QByteArray("theme\0", 6));
            QCOMPARE(int(quint8(p.at(6))) << 8 | quint8(p.at(7)), index);
            QCOMPARE(p.mid(8, 4), QByteArray::fromHex(QByteArray::number(size, 16).rightJustified(8, '0')));
            QCOMPARE(p.mid(12, 2), QByteArray::fromHex(QByteArray::number(crc, 16).rightJustified(4, '0')));
            QCOMPARE(p.mid(14, 50), QByteArray(50, '\0'));
            // Everything after the 64-byte header is block data, so joining it rebuilds the file
            // followed by the last block's filling.
            joined += p.mid(download::headerSize);
            // Every 256th packet is a point where the display must answer; the collected list must
            // match the row.
            if ((index + 1) % download::packetsPerAck == 0)
                acks << index + 1;
        }
        QCOMPARE(joined.left(size), file);
        QCOMPARE(joined.mid(size), QByteArray(lastFilling, '\0'));
        QCOMPARE(acks, acksAfter);
        // After the last packet progress is 100 even when the padded total, 12288 for 10000 bytes,
        // is larger than the file.
        QCOMPARE(download::progressPercent(quint32(packets), size), 100);

        // The end header is a bare 64-byte header: "end" padded to 8 bytes, the same size and CRC
        // bytes as a data packet, then zeros.
        const QByteArray end = download::endHeader(quint32(size), crc);
        QCOMPARE(end.size(), download::headerSize);
        QCOMPARE(end.left(8), QByteArray("end\0\0\0\0\0", 8));
        // With an empty file there is no packet header to compare with, so the size and CRC bytes
        // are written out.
        QCOMPARE(end.mid(8, 6), joined.isEmpty() ? QByteArray::fromHex("00000000ffff")
                                                 : download::packetHeader(download::Kind::Theme, 0, quint32(size), crc).mid(8, 6));
        QCOMPARE(end.mid(14), QByteArray(50, '\0'));
    }

    // 4096/10000 and 8192/10000 give 40 and 81, so the percentage is truncated rather than
    // rounded.
    void progressOfTenThousandBytes()
    {
        QList<int> percents;
        for (quint32 sent = 1; sent <= 3; ++sent)
            percents << download::progressPercent(sent, 10000);
        QCOMPARE(percents, (QList<int>{40, 81, 100}));
    }

    void firmwareHeaderKind()
    {
        const QByteArray p = download::packet(download::Kind::Firmware, 2, 10000, 0x1234, QByteArray(10, 'x'));
        // With the Firmware kind the name is "update"; index 2, size 10000 and CRC 0x1234 follow
        // big-endian.
        QCOMPARE(p.left(14), QByteArray("update\x00\x02\x00\x00\x27\x10\x12\x34", 14));
    }

    void fileChecksum_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("crc");
        // Uses the usual nine-digit check input; tst_frames expects the same value from getCrc16
        // with init 0xFFFF and polynomial 0xA001.
        QTest::newRow("check value") << QByteArray("123456789") << 0x4B37;
        QTest::newRow("empty") << QByteArray() << 0xFFFF;
        QByteArray twoBlocks = testsupport::patternBytes(2500);
        // A plain bit-by-bit reflected CRC with init 0xFFFF and polynomial 0xA001 is the
        // reference, so the file CRC must agree with it across a 1024-byte boundary.
        quint16 bytewise = 0xFFFF;
        for (char c : twoBlocks) {
            bytewise ^= quint8(c);
            for (int i = 0; i < 8; ++i)
                bytewise = (bytewise & 1) ? quint16((bytewise >> 1) ^ 0xA001) : quint16(bytewise >> 1);
        }
        QTest::newRow("across 1024-byte blocks") << twoBlocks << int(bytewise);
    }
    void fileChecksum()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, crc);
        QCOMPARE(int(crcOf(data)), crc);
    }

    void checksumTraceLines()
    {
        const QByteArray data = testsupport::patternBytes(1500);
        char *text = nullptr;
        size_t length = 0;
        // open_memstream gives a FILE that writes into a growing buffer, so the trace can be read
        // back as text; fclose flushes it before the buffer is read and freed.
        std::FILE *trace = open_memstream(&text, &length);
        const quint16 crc = getFileCrc16(reinterpret_cast<const quint8 *>(data.constData()), 1500, trace);
        std::fclose(trace);
        const QStringList lines = QString::fromLatin1(text, int(length)).split('\n', Qt::SkipEmptyParts);
        std::free(text);
        // 1500 bytes give two trace lines, one per 1024-byte block: offsets 000000 and 000400 in
        // hex, the second carrying the returned CRC in four hex digits and the byte at offset 1024
        // in two.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).startsWith("000000,"));
        QCOMPARE(lines.at(1), QString("000400,%1,%2").arg(crc, 4, 16, QChar('0')).arg(quint8(data.at(1024)), 2, 16, QChar('0')));
    }

    void firmwareChecksumUsesTheKey()
    {
        // The display's view: the file deciphered with its firmware key. The
        // simulator's cipher is written independently of the program's.
        const QByteArray file = testsupport::patternBytes(10000);
        // Both ciphers work in place, each on its own copy, so their outputs can be compared and
        // the original checked unchanged afterwards.
        QByteArray ours = file;
        cryptFirmwareData(ours);
        QByteArray theirs = file;
        displaysim::Simulator::decipherFirmware(theirs);
        QCOMPARE(ours, theirs);
        // The cipher must change the data enough that its CRC differs from the file's.
        QVERIFY(crcOf(ours) != crcOf(file));
        QCOMPARE(file, testsupport::patternBytes(10000));
    }

    void sizeRules_data()
    {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<qint64>("startupSize");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("title");   // empty: accepted
        QTest::addColumn<QString>("text");
        // For a duplicate the whole file may be at most 4190208 bytes, 4 MiB less 4096; one byte
        // more is refused with the size shown in MB to six significant digits.
        QTest::newRow("duplicate, at the limit") << qint64(4190208) << qint64(0) << true << QString() << QString();
        QTest::newRow("duplicate, one over") << qint64(4190209) << qint64(0) << true << "Theme Size"
                                             << "Size: 3.99609MB\ntheme size is greater than 4MB.";
        // A duplicate ignores the startup size, however large.
        QTest::newRow("duplicate ignores the startup part") << qint64(100) << qint64(9000000) << true << QString() << QString();
        // Otherwise the startup part may be up to 4194304 bytes and the remainder, file size less
        // startup size, up to 4190208.
        QTest::newRow("startup at the limit") << qint64(4194304) << qint64(4194304) << false << QString() << QString();
        QTest::newRow("startup one over") << qint64(4194305) << qint64(4194305) << false << "Startup Size"
                                          << "Size: 4MB\nstartup size is greater than 4MB.";
        QTest::newRow("remainder at the limit") << qint64(4194304 + 4190208) << qint64(4194304) << false
                                                << QString() << QString();
        QTest::newRow("remainder one over") << qint64(4190209 + 1000) << qint64(1000) << false << "Theme Size"
                                            << "Size: 3.99609MB\ntheme size is greater than 4MB.";
        // A startup size larger than the file leaves a negative remainder, which must not wrap
        // into a huge unsigned size and be refused.
        QTest::newRow("startup larger than the file: no wrap") << qint64(100) << qint64(4000) << false
                                                              << QString() << QString();
    }
    void sizeRules()
    {
        QFETCH(qint64, fileSize);
        QFETCH(qint64, startupSize);
        QFETCH(bool, duplicate);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const download::SizeRefusal refusal = download::checkThemeSize(fileSize, startupSize, duplicate);
        QCOMPARE(refusal.refused, !title.isEmpty());
        QCOMPARE(refusal.title, title);
        QCOMPARE(refusal.text, text);
    }
};

VISTREL_TEST_MAIN(TestDownloadPackets)
#include "tst_downloadpackets.moc"
