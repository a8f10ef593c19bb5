/*
 * Checks the byte layout of the two periodic frames sent to the older display. The fast-sensor
 * frame has a fixed size: a three-byte head, a nine-byte clock and brightness header, then ids 1
 * to 20 at three bytes each. The theme frame's length follows its widget count instead. Expected
 * bytes are written without the checksum, and withCrc appends it, so each comparison covers both
 * the body and the CRC.
 */
#include "device/crc16.h"
#include "device/frames.h"
#include "legacy/periodicframes.h"
#include "tests/support/testmain.h"

#include <cmath>
#include <limits>

namespace {
QByteArray withCrc(QByteArray bytes)
{
    // CRC-16 with start value 0xFFFF and polynomial 0xA001, run over the whole frame including the
    // head; it is appended high byte first.
    const quint16 crc = getCrc16(0xFFFF, 0xA001, reinterpret_cast<const quint8 *>(bytes.constData()),
                                 quint16(bytes.size()));
    bytes.append(char(crc >> 8)).append(char(crc & 0xff));
    return bytes;
}

// Ids 1 .. 20, each with the given wire values (0 0 unless listed).
QByteArray fastBody(const QMap<int, QByteArray> &values = {})
{
    QByteArray body;
    for (int id = 1; id <= 20; ++id)
        body.append(char(id)).append(values.value(id, QByteArray(2, '\0')));
    return body;
}

const QDateTime workedExample(QDate(2023, 3, 1), QTime(14, 5, 9));
}

Q_DECLARE_METATYPE(QVector<frames::ThemeValue>)

class TestLegacyFrames : public QObject
{
    Q_OBJECT
private slots:
    void fastSensorFrameLayout_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<QByteArray>("expected");  // without the CRC
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Length byte 0x4a is 74: three head bytes, nine header bytes, 60 value bytes and two CRC
        // bytes.
        const QByteArray head = QByteArray::fromHex("66004a");

        // The header's last byte is the brightness, so 50 shows up as 0x32.
        QTest::newRow("worked example: Wednesday, brightness 50")
            << workedExample << 50 << QVector<double>()
            << head + QByteArray::fromHex("011703010e05090332") + fastBody();
        QTest::newRow("Sunday 2099-12-31 23:59:58: weekday 7 alone")
            << QDateTime(QDate(2099, 12, 27), QTime(23, 59, 58)) << 100 << QVector<double>()
            << head + QByteArray::fromHex("01630c1b173b3a0764") + fastBody();
        // Values are truncated toward zero and kept to 16 bits. 45.9 gives 0x002d, -1.7 gives -1
        // as 0xffff, 70000 gives 70000 - 65536 = 4464 as 0x1170, and 65535.99 gives 0xffff. NaN,
        // infinity and 5e12 at ids 4 to 6 come out as 0, and index 0 is never sent.
        QTest::newRow("values truncated, low 16 bits, undefined ones 0")
            << workedExample << 1
            << QVector<double>{0, 45.9, -1.7, 70000.0, nan, INFINITY, 5e12, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 65535.99}
            << head + QByteArray::fromHex("011703010e05090301")
                   + fastBody({{1, QByteArray::fromHex("002d")}, {2, QByteArray::fromHex("ffff")},
                               {3, QByteArray::fromHex("1170")}, {20, QByteArray::fromHex("ffff")}});
        // The current program's table has the weather temperature at id 21.
        QTest::newRow("a 22-entry value list: id 21 left out")
            << workedExample << 50 << QVector<double>(22, 7.0)
            << head + QByteArray::fromHex("011703010e05090332") + [] {
                   QMap<int, QByteArray> sevens;
                   for (int id = 1; id <= 20; ++id)
                       sevens.insert(id, QByteArray::fromHex("0007"));
                   return fastBody(sevens);
               }();
    }
    void fastSensorFrameLayout()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, brightness);
        QFETCH(QVector<double>, values);
        QFETCH(QByteArray, expected);
        const QByteArray frame = legacy::fastSensorFrame(now, quint8(brightness), values);
        // The size stays the same however many values are passed, from none to 22.
        QCOMPARE(frame.size(), legacy::fastSensorFrameSize);
        QCOMPARE(frame.toHex(' '), withCrc(expected).toHex(' '));
    }

    void themeSensorFrameLayout_data()
    {
        QTest::addColumn<QVector<frames::ThemeValue>>("sensors");
        QTest::addColumn<QByteArray>("expected");  // without the CRC
        QTest::newRow("empty theme: 5 bytes") << QVector<frames::ThemeValue>() << QByteArray::fromHex("6e0005");
        // Each widget takes three bytes, its id then its value. Three head bytes plus 6 plus 2 CRC
        // bytes give the length 0x0b, which is 11.
        QTest::newRow("-1.7 and 70000")
            << QVector<frames::ThemeValue>{{3, -1.7}, {9, 70000.0}} << QByteArray::fromHex("6e000b03ffff091170");
        QVector<frames::ThemeValue> many;
        // Twenty widgets give 3 + 60 + 2 = 65, which is the 0x41 length; widgets 21 to 25 add
        // nothing.
        QByteArray first20 = QByteArray::fromHex("6e0041");
        for (int i = 1; i <= 25; ++i) {
            many.append({quint8(i), double(i)});
            if (i <= 20)
                first20.append(char(i)).append('\0').append(char(i));
        }
        QTest::newRow("25 widgets: the first 20 only") << many << first20;
    }
    void themeSensorFrameLayout()
    {
        QFETCH(QVector<frames::ThemeValue>, sensors);
        QFETCH(QByteArray, expected);
        QCOMPARE(frames::themeSensorFrame(sensors).toHex(' '), withCrc(expected).toHex(' '));
    }
};

VISTREL_TEST_MAIN(TestLegacyFrames)
#include "tst_legacyframes.moc"
