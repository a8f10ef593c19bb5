/*
 * Pins the bytes of what the program sends to the display: the CRC-16 routine under different
 * start values and polynomials, the conversion of readings to 16-bit wire values, the theme sensor
 * frame, the fast sensor frame with its clock and backlight bytes, and the fixed-size command
 * packets. Most expectations are whole frames in hex, so any change of field order, truncation or
 * checksum shows up as a mismatch.
 */
#include "device/crc16.h"
#include "device/frames.h"
#include "tests/support/testmain.h"

#include <cmath>
#include <limits>

// Registered so QFETCH can carry a vector of theme values in a data column.
Q_DECLARE_METATYPE(QVector<frames::ThemeValue>)

class TestFrames : public QObject
{
    Q_OBJECT
private slots:
    void crc_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("init");
        QTest::addColumn<int>("poly");
        QTest::addColumn<int>("crc");
        // The first row uses the usual nine-digit check input; the header rows give the CRCs that
        // the frames below end with.
        QTest::newRow("check value") << QByteArray("123456789") << 0xFFFF << 0xA001 << 0x4B37;
        QTest::newRow("empty 'n' header") << QByteArray::fromHex("6e0005") << 0xFFFF << 0xA001 << 0x1ED0;
        QTest::newRow("information frame") << QByteArray::fromHex("6900075004") << 0xFFFF << 0xA001 << 0x0BF4;
        QTest::newRow("one zero byte") << QByteArray(1, '\0') << 0xFFFF << 0xA001 << 0x40BF;
        // Starting at 0 instead of 0xFFFF, or using polynomial 0x8408, changes the result, so both
        // parameters must be honoured.
        QTest::newRow("continued from 0") << QByteArray("123456789") << 0x0000 << 0xA001 << 0xBB3D;
        QTest::newRow("another polynomial") << QByteArray("123456789") << 0x0000 << 0x8408 << 0x2189;
    }
    void crc()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, init);
        QFETCH(int, poly);
        QFETCH(int, crc);
        // The length is passed as a 16-bit count, so one call covers at most 65535 bytes.
        QCOMPARE(int(getCrc16(quint16(init), quint16(poly), reinterpret_cast<const quint8 *>(bytes.constData()),
                              quint16(bytes.size()))),
                 crc);
    }

    void wireValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("wire");
        // Readings are truncated toward zero and sent as 16-bit two's complement: -3.7 becomes -3,
        // 0xFFFD, and 70000 keeps its low 16 bits, 70000 - 65536 = 4464 = 0x1170.
        QTest::newRow("45.9") << 45.9 << 0x002D;
        QTest::newRow("-3.7") << -3.7 << 0xFFFD;
        QTest::newRow("70000 keeps low 16 bits") << 70000.0 << 0x1170;
        QTest::newRow("1234.99") << 1234.99 << 0x04D2;
        QTest::newRow("-40.5") << -40.5 << 0xFFD8;
        QTest::newRow("-0.9 truncates to 0") << -0.9 << 0x0000;
        // int32 max keeps its low 16 bits, 0xFFFF; int32 min, values beyond int32, NaN and both
        // infinities all give 0.
        QTest::newRow("int32 max") << 2147483647.0 << 0xFFFF;
        QTest::newRow("int32 min") << -2147483648.0 << 0x0000;
        QTest::newRow("just beyond int32") << 2147483648.0 << 0x0000;
        QTest::newRow("-1e12") << -1e12 << 0x0000;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0x0000;
        QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << 0x0000;
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 0x0000;
    }
    void wireValue()
    {
        QFETCH(double, value);
        QFETCH(int, wire);
        QCOMPARE(int(frames::wireValue(value)), wire);
    }

    void themeSensorFrame_data()
    {
        QTest::addColumn<QVector<frames::ThemeValue>>("sensors");
        QTest::addColumn<QByteArray>("frame");
        // An empty frame is the three-byte header and its CRC, the same CRC as the header row
        // above.
        QTest::newRow("no sensors") << QVector<frames::ThemeValue>() << QByteArray::fromHex("6e00051ed0");
        QTest::newRow("two sensors")
            << QVector<frames::ThemeValue>{{3, 1234.99}, {7, -40.5}} << QByteArray::fromHex("6e000b0304d207ffd8b26c");
    }
    void themeSensorFrame()
    {
        QFETCH(QVector<frames::ThemeValue>, sensors);
        QFETCH(QByteArray, frame);
        QCOMPARE(frames::themeSensorFrame(sensors).toHex(' '), frame.toHex(' '));
    }

    void themeSensorFrameSendsFirstTwenty()
    {
        // 25 sensors, but the frame holds 20: 3 header bytes + 20 × 3 + 2 CRC bytes = 65, and that
        // length is written in bytes 1 and 2.
        QVector<frames::ThemeValue> sensors;
        for (int i = 0; i < 25; ++i)
            sensors.append({quint8(i + 1), double(i)});
        const QByteArray frame = frames::themeSensorFrame(sensors);
        QCOMPARE(frame.size(), 65);
        QCOMPARE(frame.mid(1, 2), QByteArray::fromHex("0041"));
        // The 20th sensor's id sits at offset 3 + 3 × 19 and equals 20, since ids start at 1.
        QCOMPARE(int(quint8(frame.at(3 + 3 * 19))), 20);
        // The CRC covers every byte before it and is appended high byte first.
        const quint16 crc = getCrc16(0xFFFF, 0xA001, reinterpret_cast<const quint8 *>(frame.constData()), 63);
        QCOMPARE(frame.right(2), QByteArray::fromHex(QByteArray::number(crc, 16).rightJustified(4, '0')));
    }

    void fastSensorFrameAtFixedClock()
    {
        // 2026-12-13 is a Sunday.
        const QDateTime now(QDate(2026, 12, 13), QTime(9, 5, 7));
        // Element 0 stays 0 and the rest rise in steps of 10.5 with one negative value, so
        // truncation and two's complement both appear in the fixed 77-byte frame.
        QVector<double> values(22);
        for (int i = 1; i < 22; ++i)
            values[i] = i * 10.5;
        values[4] = -40.5;
        const QByteArray frame = frames::fastSensorFrame(now, 3, 80, values);
        QCOMPARE(frame.size(), 77);
        QCOMPARE(frame.mid(3, 9).toHex(' '), QByteArray("01 1a 0c 0d 09 05 07 1f 50"));
        QCOMPARE(frame.toHex(), QByteArray("66004d011a0c0d0905071f5001000a02001503001f04ffd805003406003f0700490800"
                                           "5409005e0a00690b00730c007e0d00880e00930f009d1000a81100b21200bd1300c714"
                                           "00d21500dc2c69"));
    }

    void fastSensorFrameDateBytes_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("blTurnOffTime");
        QTest::addColumn<QByteArray>("bytes4to10");
        // Rows cover the first second of 2000 with a zero backlight argument and the last second
        // of a leap day with 30, pinning bytes 4 to 10.
        QTest::newRow("year 2000, Saturday")
            << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)) << 0 << QByteArray::fromHex("00010100000006");
        QTest::newRow("leap day, Monday, backlight 30")
            << QDateTime(QDate(2044, 2, 29), QTime(23, 59, 59)) << 30 << QByteArray::fromHex("2c021d173b3bf1");
    }
    void fastSensorFrameDateBytes()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, blTurnOffTime);
        QFETCH(QByteArray, bytes4to10);
        const QByteArray frame = frames::fastSensorFrame(now, quint8(blTurnOffTime), 100, QVector<double>(22));
        QCOMPARE(frame.mid(4, 7).toHex(' '), bytes4to10.toHex(' '));
    }

    void commandPackets_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("model") << QByteArray("model");
        QTest::newRow("reset") << QByteArray("reset");
        QTest::newRow("boot") << QByteArray("boot");
    }
    void commandPackets()
    {
        QFETCH(QByteArray, command);
        // Command packets are the command text padded with zeros to 64 bytes, with no header or
        // CRC.
        const QByteArray packet = frames::commandPacket(command.constData());
        QCOMPARE(packet.size(), 64);
        QCOMPARE(packet, command + QByteArray(64 - command.size(), '\0'));
    }
};

VISTREL_TEST_MAIN(TestFrames)
#include "tst_frames.moc"
