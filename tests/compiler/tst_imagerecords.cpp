// The 64-byte header records of img.dat: every kind's fields at their bytes,
// colour fields, date/time format codes, and the total-length patch.
#include "compiler/imagerecords.h"
#include "tests/support/testmain.h"

#include <QFont>
#include <QVector>

namespace {
// Expected record: 64 zero bytes with the given bytes set.
QByteArray bytesAt(const QList<QPair<int, QByteArray>> &fields)
{
    // Fields are written in list order over 64 zeros, each at its start byte; replacing with
    // equal-length bytes keeps the record 64 bytes long, and any byte not named stays 0.
    QByteArray record(64, '\0');
    for (const auto &field : fields)
        record.replace(field.first, field.second.size(), field.second);
    return record;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

assetPlacement placed(quint32 offset, QList<quint16> widths = {}, QList<quint16> heights = {},
                      bool jpeg = false, quint32 jpegSize = 0)
{
    assetPlacement placement;
    placement.offset = offset;
    placement.widths = widths;
    placement.heights = heights;
    placement.isJpeg = jpeg;
    placement.jpegSize = jpegSize;
    return placement;
}
}

// Both types must be registered as metatypes to serve as QTest data columns.
Q_DECLARE_METATYPE(deviceRecord)
Q_DECLARE_METATYPE(recordAssets)

class TestImageRecords : public QObject
{
    Q_OBJECT
private slots:
    void colourFields_data()
    {
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QByteArray>("field");
        // Colours are stored as two big-endian RGB565 bytes: 0x55aaff gives 0x55 >> 3 = 10, 0xaa
        // >> 2 = 42 and 0xff >> 3 = 31, so 10 << 11 | 42 << 5 | 31 = 0x555f, and any top byte is
        // dropped.
        QTest::newRow("white") << 0xffffffu << hex("ffff");
        QTest::newRow("black") << 0x000000u << hex("0000");
        QTest::newRow("red") << 0xff0000u << hex("f800");
        QTest::newRow("green") << 0x00ff00u << hex("07e0");
        QTest::newRow("blue") << 0x0000ffu << hex("001f");
        QTest::newRow("85 170 255") << 0x55aaffu << hex("555f");
        QTest::newRow("alpha never enters") << 0x80ff0000u << hex("f800");
    }
    void colourFields()
    {
        QFETCH(uint, colour);
        QFETCH(QByteArray, field);
        // The text record's font colour field, bytes 15-16.
        const deviceRecord text{19, 1, 0, 0, 10, 10, QFont(), colour, QString("a"), 0xffu};
        QCOMPARE(encodeImgRecord(text, recordAssets(), 0).mid(15, 2), field);
    }

    void formatCodes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("codes");
        // Each code becomes one digit, yyyy 1, mm 2, dd 3, hh 4, nn 5, ss 6, and the characters
        // between codes are copied.
        QTest::newRow("date and time") << "yyyy-mm-dd hh:nn:ss" << QByteArray("1-2-3 4:5:6");
        // The date signs become 7, 8, 9 and the time signs in the next row a, b, c, each taking
        // one byte.
        QTest::newRow("signs") << QString::fromUtf8("yyyy年mm月dd日") << QByteArray("172839");
        QTest::newRow("time signs") << QString::fromUtf8("hh时nn分ss秒") << QByteArray("4a5b6c");
        QTest::newRow("upper case and short year stay") << "YYYY yy" << QByteArray("YYYY yy");
        // mm is taken first, and the third m is copied as a plain letter.
        QTest::newRow("mmm") << "mmm" << QByteArray("2m");
        // A wide character with no code of its own becomes a zero byte that still takes its place.
        QTest::newRow("wide character becomes 0") << QString::fromUtf8("星hh") << QByteArray("\0" "4", 2);
        QTest::newRow("line break") << "hh\nnn" << QByteArray("4\n5");
        QTest::newRow("25 characters keep 19") << "abcdefghijklmnopqrstuvwxy" << QByteArray("abcdefghijklmnopqrs");
    }
    void formatCodes()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, codes);
        QByteArray expected = codes;
        // The result is 19 bytes wide, shorter code strings being padded with zeros: the first
        // row's 11 bytes plus 8 zeros.
        expected.append(QByteArray(19 - codes.size(), '\0'));
        QCOMPARE(dateTimeFormatCodes(format), expected);
    }

    void records_data()
    {
        QTest::addColumn<deviceRecord>("record");
        QTest::addColumn<recordAssets>("assets");
        QTest::addColumn<int>("duplicateFlag");
        QTest::addColumn<QByteArray>("bytes");

        recordAssets none;
        recordAssets jpeg;
        jpeg.primary = placed(0x1000, {}, {}, true, 1234);
        recordAssets emptyJpeg;
        emptyJpeg.primary = placed(0x1000, {}, {}, true, 0);
        // Byte 0 is 0x80 plus the record's first value (1 gives 0x81); numbers are big-endian,
        // here 480 = 0x01e0 at 7, 320 = 0x0140 at 9 and colour 0x112233 as 0x1106 at 12; the JPEG
        // offset goes at 14, and byte 23 holds 1 for a JPEG with data.
        QTest::newRow("background, JPEG")
            << deviceRecord{1, 0, 0, 0, 480, 320, 0, 0x112233u, QString("./images/bg.JPG"), 3, 100}
            << jpeg << 0
            << bytesAt({{0, hex("81")}, {7, hex("01e0")}, {9, hex("0140")}, {11, hex("00")},
                        {12, hex("1106")}, {14, hex("00001000")}, {18, hex("0003")},
                        {21, hex("0064")}, {23, hex("01")}});
        QTest::newRow("background, empty JPEG file: offset but no flag")
            << deviceRecord{1, 0, 0, 0, 8, 8, 0, 0u, QString("./a.jpeg"), 1, 0}
            << emptyJpeg << 0 << bytesAt({{0, hex("81")}, {7, hex("0008")}, {9, hex("0008")},
                                         {14, hex("00001000")}, {18, hex("0001")}});
        recordAssets pixels;
        pixels.primary = placed(0x2000, {8}, {8});
        QTest::newRow("background, PNG picture: no offset, PNG byte")
            << deviceRecord{1, 0, 0, 0, 8, 8, 0, 0u, QString("./a.png"), 1, 0}
            << pixels << 0 << bytesAt({{0, hex("81")}, {7, hex("0008")}, {9, hex("0008")},
                                      {18, hex("0001")}, {20, hex("01")}});
        // Byte 11 carries the record's seventh value, 1 here and 0 in the JPEG row; with no
        // picture nothing is written at 14 or 20.
        QTest::newRow("background, colour only")
            << deviceRecord{1, 0, 0, 0, 320, 240, 1, 0xff0000u, QString(), 1, 0}
            << none << 0
            << bytesAt({{0, hex("81")}, {7, hex("0140")}, {9, hex("00f0")}, {11, hex("01")},
                        {12, hex("f800")}, {18, hex("0001")}});
        // Position -5 is stored as the 16-bit two's complement 0xfffb and 0xffff passes unchanged;
        // in this kind the picture's offset sits at 11 and 250 = 0x00fa at 18.
        QTest::newRow("image, negative position, PNG")
            << deviceRecord{4, 7, -5, 0xffff, 100, 50, QString("./images/sun_0.PNG"), 4, 250}
            << pixels << 0
            << bytesAt({{0, hex("8407")}, {3, hex("fffbffff")}, {7, hex("00640032")},
                        {11, hex("00002000")}, {15, hex("0004")}, {17, hex("01")}, {18, hex("00fa")}});
        recordAssets bars;
        bars.primary = placed(0x3000, {20}, {6});
        bars.secondary = placed(0x4000, {21}, {7});
        // A progress bar holds two placements, the primary's width, height and offset at 18 to 25
        // and the secondary's at 26 to 33, as 2 + 2 + 4 bytes each; its three colours follow one
        // another from 12.
        QTest::newRow("progress bar, pictures")
            << deviceRecord{11, 3, 9, 10, 20, 200, 30, 0, 0xff0000u, 0x00ff00u, 0x0000ffu,
                            QString("./b.png"), QString("./f.png")}
            << bars << 0
            << bytesAt({{0, hex("8b0309")}, {3, hex("000a0014")}, {7, hex("00c8001e")}, {11, hex("00")},
                        {12, hex("f80007e0001f")}, {18, hex("0014000600003000")},
                        {26, hex("0015000700004000")}});
        QTest::newRow("progress bar, colours, no pictures")
            << deviceRecord{11, 3, 9, 10, 20, 200, 30, 1, 0xffffffu, 0u, 0u, QString(), QString()}
            << none << 0
            << bytesAt({{0, hex("8b0309")}, {3, hex("000a0014")}, {7, hex("00c8001e")}, {11, hex("01")},
                        {12, hex("ffff")}});
        recordAssets clockSet;
        QList<quint16> clockWidths{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14};
        clockSet.primary = placed(0x5000, clockWidths, QVector<quint16>(21, 17).toList());
        // The record's third value 21 = 0x15 is byte 2; the ten digit glyphs share one width, 7 at
        // 21, the eleven other widths 3 to 14 fill bytes 23 to 44, two each, after height 17 at
        // 19, and the codes 4:5 of hh:nn fill the 19 bytes from 45 to the end.
        QTest::newRow("date/time")
            << deviceRecord{14, 2, 21, 1, 2, 3, 4, QFont(), 2, 0x0000ffu, 0x80u, QString("hh:nn")}
            << clockSet << 0
            << bytesAt({{0, hex("8e0215")}, {3, hex("0001000200030004")}, {11, hex("02001f80")},
                        {15, hex("00005000")}, {19, hex("0011")}, {21, hex("0007")},
                        {23, hex("00030004000500060008000900")}, {36, hex("0a000b000c000d000e")},
                        {45, QByteArray("4:5")}});
        recordAssets numberSet;
        numberSet.primary = placed(0x6000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, QVector<quint16>(12, 9).toList());
        // The twelve widths 1 to 12 follow one another from 22 to 45, after the offset at 16 and
        // the common height 9 at 20.
        QTest::newRow("number")
            << deviceRecord{18, 5, 4, 1, 2, 3, 4, QFont(), 1, 0xffffffu, 1u, 0x7fu}
            << numberSet << 0
            << bytesAt({{0, hex("920504")}, {3, hex("0001000200030004")}, {11, hex("01ffff017f")},
                        {16, hex("00006000")}, {20, hex("0009")},
                        {22, hex("000100020003000400050006000700080009000a000b000c")}});
        // A hand-made alignment the editor draws centred is stored as centre.
        QTest::newRow("number, alignment 7")
            << deviceRecord{18, 5, 4, 1, 2, 3, 4, QFont(), 7, 0xffffffu, 0u, 0xffu}
            << none << 0
            << bytesAt({{0, hex("920504")}, {3, hex("0001000200030004")}, {11, hex("01ffff00ff")}});
        // Like alignment 7 above, 144 is stored as 1; with no assets only the record's own fields
        // are written.
        QTest::newRow("date/time, alignment 144")
            << deviceRecord{14, 2, 21, 1, 2, 3, 4, QFont(), 144, 0u, 0xffu, QString()}
            << none << 0
            << bytesAt({{0, hex("8e0215")}, {3, hex("0001000200030004")}, {11, hex("010000ff")}});
        recordAssets lattice;
        lattice.primary = placed(0x7000, {33}, {14});
        // The lattice picture's 33 x 14 fills bytes 7 to 10; the record's own 500 x 500 is never
        // written, as the next row leaves those bytes zero.
        QTest::newRow("text")
            << deviceRecord{19, 6, 1, 2, 500, 500, QFont(), 0x00ff00u, QString("Hi"), 0xffu}
            << lattice << 0
            << bytesAt({{0, hex("9306")}, {3, hex("00010002")}, {7, hex("0021000e")},
                        {11, hex("00007000")}, {15, hex("07e0ff")}});
        QTest::newRow("text without lattice")
            << deviceRecord{19, 6, 1, 2, 500, 500, QFont(), 0x00ff00u, QString(), 0xffu}
            << none << 0 << bytesAt({{0, hex("9306")}, {3, hex("00010002")}, {15, hex("07e0ff")}});
        // The alpha of 0xffff0000 is dropped (f800 at 21); byte 23 holds 1 for the JPEG, which the
        // pixel-frame row below lacks, and byte 24 is the duplicate flag passed to
        // encodeImgRecord.
        QTest::newRow("startup, JPEG, duplicate")
            << deviceRecord{20, 0, 0, 0, 480, 320, QString("./images/boot_0.jpg"), 30, 2, 40, 0xffff0000u}
            << jpeg << 1
            << bytesAt({{0, hex("94")}, {7, hex("01e00140")}, {11, hex("00001000")}, {15, hex("001e")},
                        {17, hex("00020028")}, {21, hex("f800")}, {23, hex("0101")}});
        QTest::newRow("startup, pixel frames")
            << deviceRecord{20, 0, 0, 0, 8, 8, QString("./images/boot_0.png"), 2, 1, 40, 0xff000000u}
            << pixels << 0
            << bytesAt({{0, hex("94")}, {7, hex("00080008")}, {11, hex("00002000")}, {15, hex("0002")},
                        {17, hex("00010028")}});
        recordAssets ring;
        ring.primary = placed(0x8000, {60}, {60});
        // Neither the 3600 data bytes nor the values 60 and 8 appear in the header; the size 60 x
        // 60 at 7 comes from the picture, not from the record's 119 x 119.
        QTest::newRow("ring")
            << deviceRecord{21, 9, 3, 5, 6, 119, 119, QByteArray(3600, '\xff'), 60, 8, 0x0000ffu, 0xff0000u}
            << ring << 0
            << bytesAt({{0, hex("950903")}, {3, hex("00050006")}, {7, hex("003c003c")},
                        {11, hex("00008000")}, {15, hex("001ff800")}});
    }
    void records()
    {
        QFETCH(deviceRecord, record);
        QFETCH(recordAssets, assets);
        QFETCH(int, duplicateFlag);
        QFETCH(QByteArray, bytes);
        const QByteArray encoded = encodeImgRecord(record, assets, quint8(duplicateFlag));
        // On a mismatch both records are printed as spaced hex so the differing byte can be found.
        if (encoded != bytes)
            qDebug() << encoded.toHex(' ') << "\n" << bytes.toHex(' ');
        QCOMPARE(encoded, bytes);
    }

    void unknownKindsAndTheHead()
    {
        // An unhandled kind such as 7 and a default record both give no bytes at all, not a zero
        // record.
        QVERIFY(encodeImgRecord(deviceRecord{7, 1}, recordAssets(), 0).isEmpty());
        QVERIFY(encodeImgRecord(deviceRecord(), recordAssets(), 0).isEmpty());
        QCOMPARE(imgHeadRecord(3), bytesAt({{0, hex("9603")}}));
    }

    void totalLengthGoesIntoBackgroundAndStartup()
    {
        // The head record comes first, so the startup record starts at byte 64 and the background
        // at 128; the whole is padded to 4096 bytes.
        QByteArray header = imgHeadRecord(0);
        header += encodeImgRecord(deviceRecord{20, 0, 0, 0, 1, 1, QString("a.png"), 1, 1, 1, 0u},
                                  recordAssets(), 1);
        header += encodeImgRecord(deviceRecord{1, 0, 0, 0, 1, 1, 1, 0u, QString(), 1, 0},
                                  recordAssets(), 0);
        header += encodeImgRecord(deviceRecord{19, 1, 0, 0, 1, 1, QFont(), 0u, QString(), 0u},
                                  recordAssets(), 0);
        header.append(QByteArray(4096 - header.size(), '\0'));
        QByteArray patched = header;
        // The startup record takes the length at bytes 25 to 28, after its duplicate flag at 24,
        // and the background takes it at 24 to 27, both big-endian.
        patchTotalLength(patched, 0x01020304u);
        QCOMPARE(patched.mid(64 + 24, 5), hex("0101020304"));   // duplicate flag, then length
        QCOMPARE(patched.mid(128 + 24, 4), hex("01020304"));
        // Zeroing both length fields must give back the unpatched header, so the text record and
        // every other byte were left alone.
        patched.replace(64 + 25, 4, QByteArray(4, '\0'));
        patched.replace(128 + 24, 4, QByteArray(4, '\0'));
        QCOMPARE(patched, header);
    }
};

VISTREL_TEST_MAIN(TestImageRecords)
#include "tst_imagerecords.moc"
