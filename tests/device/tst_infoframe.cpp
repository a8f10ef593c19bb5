/*
 * Feeds the information-frame assembler one byte at a time and records each frame it reports as
 * its two values joined by a slash. The rows probe how it resynchronises after leading noise,
 * frames back to back, lengths it rejects, a bad CRC, a stray header whose claimed length swallows
 * a real frame, and truncation, where expire() must settle any half-read frame. CRCs for built
 * frames come from the simulator, so the assembler's own check does not make its input.
 */
#include "device/infoframe.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

namespace {
// 'i' 00 07 <brightness> <flash> CRC: the display's information frame.
const QByteArray frame80 = QByteArray::fromHex("69000750040bf4");

// The simulator's CRC, independent of the one under test.
QByteArray withCrc(QByteArray frame)
{
    // The CRC is appended high byte first, matching frame80.
    const quint16 crc = displaysim::crc16(frame);
    return frame.append(char(crc >> 8)).append(char(crc & 0xff));
}
}

class TestInfoFrame : public QObject
{
    Q_OBJECT
private slots:
    void assemble_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<bool>("expireAtEnd");
        QTest::addColumn<QStringList>("reported");

        const QByteArray frame30 = withCrc(QByteArray::fromHex("6900071e08"));
        // A 64-byte frame, header, 59 filler bytes and 2 CRC bytes, with its first two values set
        // to 1 and 2 before the CRC is taken.
        QByteArray long64 = QByteArray::fromHex("690040") + QByteArray(59, 'x');
        long64 = withCrc(long64.replace(3, 2, QByteArray::fromHex("0102")));
        QByteArray badCrc = frame30;
        // Flipping one bit of the CRC's low byte leaves only the CRC wrong.
        badCrc[6] = char(badCrc.at(6) ^ 1);

        QTest::newRow("leading 00 ignored") << QByteArray::fromHex("00") + frame80 << false << QStringList{"80/4"};
        QTest::newRow("two frames back to back") << frame80 + frame30 << false << QStringList{"80/4", "30/8"};
        QTest::newRow("longest frame") << long64 << false << QStringList{"1/2"};
        QTest::newRow("bad CRC, next frame kept") << badCrc + frame80 << false << QStringList{"80/4"};
        // Lengths 0, 2 and 65 are rejected and a length-5 frame has no values to report, so in
        // each case the assembler must resume at the frame that follows.
        QTest::newRow("length 2") << QByteArray::fromHex("690002") + frame80 << false << QStringList{"80/4"};
        QTest::newRow("length 0") << QByteArray::fromHex("690000") + frame80 << false << QStringList{"80/4"};
        QTest::newRow("length 5 has no values")
            << withCrc(QByteArray::fromHex("690005")) + frame80 << false << QStringList{"80/4"};
        QTest::newRow("length 65") << QByteArray::fromHex("690041") + frame80 << false << QStringList{"80/4"};
        // A claimed length of 255 followed by 300 noise bytes must not hide the frame after the
        // noise.
        QTest::newRow("length 255 and 300 bytes of noise")
            << QByteArray::fromHex("6900ff") + QByteArray(300, char(0xAA)) + frame80 << false << QStringList{"80/4"};
        // The stray header claims 64 bytes: 3 + frame80's 7 + 54 zeros complete it, its CRC fails,
        // and frame80 is found among the held bytes.
        QTest::newRow("stray 'i' swallowing a frame, found on completion")
            << QByteArray::fromHex("690040") + frame80 + QByteArray(54, '\0') << false << QStringList{"80/4"};
        // Here the claimed frame never completes, so expire() must rescan the held bytes and
        // report frame80.
        QTest::newRow("stray 'i' swallowing a frame, found on time-out")
            << QByteArray::fromHex("690040") + frame80 << true << QStringList{"80/4"};
        QTest::newRow("truncated frame dropped on time-out") << frame80.left(5) << true << QStringList();
        // Value bytes equal to the start byte, reported as 105, must not be taken for the start of
        // a new frame.
        QTest::newRow("'i' inside a frame's values") << withCrc(QByteArray::fromHex("6900076969")) + frame80 << false
                                                     << QStringList{"105/105", "80/4"};
    }
    void assemble()
    {
        QFETCH(QByteArray, stream);
        QFETCH(bool, expireAtEnd);
        QFETCH(QStringList, reported);
        QStringList got;
        InfoFrameAssembler assembler([&](quint8 brightness, quint8 nor) {
            got << QString("%1/%2").arg(brightness).arg(nor);
        });
        for (char c : stream)
            assembler.feed(quint8(c));
        if (expireAtEnd) {
            // expire() settles whatever is half-read, after which no frame is in progress.
            assembler.expire();
            QVERIFY(!assembler.inFrame());
        }
        QCOMPARE(got, reported);
    }

    void resetDropsHalfFrame()
    {
        int frames = 0;
        InfoFrameAssembler assembler([&](quint8, quint8) { ++frames; });
        for (char c : frame80.left(4))
            assembler.feed(quint8(c));
        QVERIFY(assembler.inFrame());
        // reset drops the four bytes read so far, so the rest of frame80 is treated as noise,
        // while a whole frame afterwards is still reported.
        assembler.reset();
        for (char c : frame80.mid(4))
            assembler.feed(quint8(c));
        QCOMPARE(frames, 0);
        for (char c : frame80)
            assembler.feed(quint8(c));
        QCOMPARE(frames, 1);
    }
};

VISTREL_TEST_MAIN(TestInfoFrame)
#include "tst_infoframe.moc"
