/*
 * Runs the simulator with legacyOptions(), which check what an older program sends: shorter fast
 * frames, no backlight-off time, and check fields fixed at 99 99 instead of checksums. Each row
 * writes one frame or packet and expects either the frame to be counted or a named violation. The
 * test then compares any reply on the line with the expected answer, which is empty unless an end
 * header is accepted.
 */
#include "device/downloadpackets.h"
#include "device/frames.h"
#include "tests/support/testmain.h"
#include "tests/tools/simline.h"
#include "tools/displaysim/displaysim.h"

class TestDisplaySimLegacy : public QObject
{
    Q_OBJECT
private slots:
    void validatesTheOlderProgram_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("violation");  // empty: none expected
        QTest::addColumn<char>("kind");          // counted as valid when no violation
        QTest::addColumn<QByteArray>("answer");  // sent back, with the default answers

        const QDateTime now = QDateTime::currentDateTime();
        // Fast frames with brightness 50 and count zero values; 21 values give the older 74-byte
        // frame and 22 the current 77-byte one.
        auto fast = [&](int backlight, int count) {
            return frames::fastSensorFrame(now, quint8(backlight), 50, QVector<double>(count));
        };
        QTest::newRow("74-byte 'f'") << fast(0, 21) << QString() << 'f' << QByteArray();
        QTest::newRow("the current 77-byte 'f'") << fast(0, 22) << "bad length 77" << 'f' << QByteArray();
        QTest::newRow("'f' with a backlight-off time") << fast(3, 21) << "backlight-off time 3 in an older frame"
                                                       << 'f' << QByteArray();
        // 0x9999 in the checksum field is the only value the older program's packets may carry.
        QTest::newRow("packet checked 99 99") << download::packet(download::Kind::Theme, 0, 1, 0x9999, "x") << QString()
                                              << 'd' << QByteArray();
        QTest::newRow("packet with a checksum") << download::packet(download::Kind::Theme, 0, 1, 0x1234, "x")
                                                << "check field not 99 99" << 'd' << QByteArray();
        // Of an empty file: the display reassembles what the end header announces.
        QTest::newRow("end header 99 99: 'C'") << download::endHeader(0, 0x9999) << QString() << 'e'
                                               << QByteArray("C");
        QTest::newRow("end header with a checksum: no 'C'") << download::endHeader(0, 0x1234)
                                                            << "check field not 99 99" << 'e' << QByteArray();
    }
    void validatesTheOlderProgram()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, violation);
        QFETCH(char, kind);
        QFETCH(QByteArray, answer);
        displaysim::Simulator::Options options = displaysim::Simulator::legacyOptions();
        options.infoIntervalMs = 0;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        const int fd = openLine(sim.slavePath());
        send(fd, bytes);
        if (violation.isEmpty()) {
            QTRY_COMPARE(sim.count(kind), 1);
            QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
        } else {
            QTRY_VERIFY(!sim.passed());
            QVERIFY2(sim.violations().join("; ").contains(violation), qPrintable(sim.violations().join("; ")));
            QCOMPARE(sim.count(kind), 0);
        }
        // Waits for a reply, then reads once; an empty non-blocking line returns -1, which is
        // clamped to an empty array and so matches the rows that expect no answer.
        QTest::qWait(100);
        char reply[16];
        const ssize_t got = ::read(fd, reply, sizeof reply);
        QCOMPARE(QByteArray(reply, int(qMax<ssize_t>(got, 0))), answer);
        ::close(fd);
    }
};

VISTREL_TEST_MAIN(TestDisplaySimLegacy)
#include "tst_displaysim_legacy.moc"
