// The device image checker finds each kind of fault: a sound image built by
// the compiler passes, and each damage to it is reported by what it breaks.
#include "compiler/imagecompiler.h"
#include "compiler/imagerecords.h"
#include "compiler/textlattice.h"
#include "tests/support/jpegfixtures.h"
#include "tests/support/testmain.h"
#include "tools/imgcheck/imgcheck.h"

#include <QFont>
#include <QImage>

namespace {
latticeGlyph block(const QFont &, const QString &text)
{
    latticeGlyph glyph;
    glyph.width = 3 * text.size();
    glyph.height = 4;
    glyph.data = QByteArray(glyph.width * glyph.height, '\x40');
    return glyph;
}

// The least the display takes as a JPEG: SOI, a JFIF APP0 segment (holding
// fill bytes that set the size, 146 + fill), a baseline frame of 8-bit
// samples, one component and 1 x 1 pixel, a quantisation table, a DC and an
// AC Huffman table of one code each, a scan of its one block, EOI.
QByteArray tinyJfif(int fill)
{
    QByteArray app0 = QByteArray::fromHex("ffe000") + char(7 + fill) + QByteArray("JFIF\0", 5);
    const QByteArray oneCode = QByteArray::fromHex("01") + QByteArray(16, '\0');
    return QByteArray::fromHex("ffd8") + app0 + QByteArray(fill, '\0')
           + QByteArray::fromHex("ffc0000b08000100010101110" "0" "ffdb004300") + QByteArray(64, '\1')
           + QByteArray::fromHex("ffc4002600") + oneCode + QByteArray::fromHex("10") + oneCode
           + QByteArray::fromHex("ffda000801010000" "3f00" "3f" "ffd9");
}

// A JPEG block of 4 + 148 bytes needs no padding.
constexpr int jpegBlock = 152;

// Background (a JPEG of 148 bytes), text "Hi" (24 lattice bytes), ring of side 4
// (16 mask bytes, stored before the lattices).
QByteArray soundImage(const QByteArray &jpegBytes = tinyJfif(2))
{
    const QString jpeg = testsupport::workFolder() + "/bg.jpg";
    QFile file(jpeg);
    if (file.open(QIODevice::WriteOnly))
        file.write(jpegBytes);
    file.close();
    setLatticeRenderer(block);
    deviceImageOptions options;
    options.optimiseJpegs = false;
    const deviceImageBuild build = compileDeviceImage(
        {deviceRecord{1, 0, 0, 0, 8, 8, 0, 0u, jpeg, 1, 0},
         deviceRecord{19, 1, 2, 3, 50, 50, QFont(), 0xffffffu, QString("Hi"), 0xffu},
         deviceRecord{21, 2, 0, 5, 5, 7, 7, QByteArray(16, '\xff'), 4, 2, 0u, 0xffu}},
        options);
    setLatticeRenderer(latticeRenderer());
    return build.image;
}
}

class TestImgCheck : public QObject
{
    Q_OBJECT
private slots:
    void soundImagePasses()
    {
        const QByteArray image = soundImage();
        QCOMPARE(image.size(), 4096 + jpegBlock + 16 + 24);
        QCOMPARE(imgcheck::check(image), QString());
    }

    void damageIsFound_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("fault");
        QTest::newRow("head mark") << 0 << 0x95 << "head record";
        QTest::newRow("direction 4") << 1 << 4 << "display direction 4";
        QTest::newRow("head byte") << 9 << 1 << "byte 9 should be 0";
        QTest::newRow("unknown kind") << 64 * 2 << 0x83 << "unknown record kind";
        QTest::newRow("unnamed text byte") << 64 * 2 + 20 << 1 << "byte 20 should be 0";
        QTest::newRow("flag byte") << 64 + 11 << 2 << "flag byte 11";
        QTest::newRow("total length") << 64 + 27 << 0 << "total length";
        QTest::newRow("text offset past the end") << 64 * 2 + 14 << jpegBlock + 16 + 14 << "runs past the end";
        QTest::newRow("text offset in the header") << 64 * 2 + 13 << 0x00 << "outside the data area";
        QTest::newRow("text widget with device id 0") << 64 * 2 + 1 << 0 << "device id 0";
        QTest::newRow("record after an empty slot") << 64 * 5 << 0x93 << "after an empty slot";
        QTest::newRow("ring mask byte") << 4096 + jpegBlock + 3 << 0x7f << "ring mask byte 3";
        QTest::newRow("ring sides differ") << 64 * 3 + 10 << 5 << "sides";
        QTest::newRow("JPEG without its end") << 4096 + jpegBlock - 1 << 0 << "not a whole JPEG";
        QTest::newRow("JPEG length") << 4096 + 3 << 9 << "JPEG";
        QTest::newRow("lattice inside the JPEG blocks") << 64 * 2 + 14 << 0x08 << "among the JPEG blocks";
    }
    void damageIsFound()
    {
        QFETCH(int, at);
        QFETCH(int, value);
        QFETCH(QString, fault);
        QByteArray image = soundImage();
        image[at] = char(value);
        const QString found = imgcheck::check(image);
        QVERIFY2(found.contains(fault), qPrintable(found));
    }

    // Only a ring of no size (side 1) may point at nothing: any larger ring
    // without its mask would not be drawn at all.
    void ringWithoutItsMask_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("fault");
        QTest::newRow("side 1: no size") << 1 << QString();
        QTest::newRow("side 2") << 2 << "slot 3 (kind 0x95): ring of side 2 without its mask";
        QTest::newRow("side 33") << 33 << "slot 3 (kind 0x95): ring of side 33 without its mask";
    }
    void ringWithoutItsMask()
    {
        QFETCH(int, side);
        QFETCH(QString, fault);
        QByteArray image = soundImage();
        const int ring = 64 * 3;
        QCOMPARE(quint8(image.at(ring)), quint8(0x95));
        image[ring + 8] = image[ring + 10] = char(side);
        image.replace(ring + 11, 4, QByteArray(4, '\0'));
        QCOMPARE(imgcheck::check(image), fault);
    }

    // The display decodes only baseline JFIF: any other JPEG block, whole as
    // it may be, is a fault (stored here as it is, without the optimiser).
    void jpegBlockMustBeBaselineJfif_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<bool>("sound");
        const QSize size(24, 16);
        const QByteArray qt = testsupport::qtJpeg(testsupport::stripes(size));
        const int app0 = testsupport::jpegSegmentAt(qt, 0xe0);
        QByteArray extended = qt;
        extended[testsupport::jpegSegmentAt(qt, 0xc0) + 1] = char(0xc1);
        QTest::newRow("baseline JFIF as Qt writes it") << qt << true;
        QTest::newRow("CMYK, Adobe segment, no JFIF") << testsupport::cmykJpeg(size) << false;
        QTest::newRow("progressive") << testsupport::qtJpeg(testsupport::stripes(size), true) << false;
        QTest::newRow("extended sequential") << extended << false;
        QTest::newRow("lossless") << testsupport::damagedJpeg("lossless", size) << false;
        QTest::newRow("no frame marker") << testsupport::damagedJpeg("no frame marker", size) << false;
        QTest::newRow("baseline without JFIF")
            << qt.left(app0) + qt.mid(app0 + testsupport::jpegSegmentLength(qt, app0)) << false;
        QTest::newRow("two baseline frames")
            << tinyJfif(0).insert(24, QByteArray::fromHex("ffc00002")) << false;
        QTest::newRow("JFIF only in a comment")
            << QByteArray::fromHex("ffd8fffe0007") + QByteArray("JFIF\0", 5) + QByteArray::fromHex("ffc00002ffda0002ffd9")
            << false;
        QTest::newRow("segment running past its block") << QByteArray::fromHex("ffd8ffe0ff00ffd9") << false;
    }
    void jpegBlockMustBeBaselineJfif()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(bool, sound);
        const QByteArray image = soundImage(jpeg);
        QVERIFY(!image.isEmpty());
        const QString found = imgcheck::check(image);
        QVERIFY2(sound ? found.isEmpty() : found.contains("JPEG frame 0 at 0x1000 is not baseline JFIF"),
                 qPrintable(found));
    }

    // A JPEG block baseline JFIF by its markers whose frame the display does
    // not decode, or whose tables and scans break the baseline rules that
    // libjpeg does not hold to, as the compiler stores it without its checks.
    void jpegFrameMustKeepTheBaselineRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::newRow("12-bit samples") << "12-bit" << "JPEG frame 0 at 0x1000 has 12-bit samples";
        QTest::newRow("CMYK behind JFIF") << "CMYK behind JFIF" << "JPEG frame 0 at 0x1000 has 4 components";
        QTest::newRow("0 x 0") << "0 x 0" << "JPEG frame 0 at 0x1000 has a frame of 0 x 0";
        QTest::newRow("no Huffman tables") << "no Huffman tables"
                                           << "has scan 1 using DC Huffman table 0, which nothing before it defines";
        QTest::newRow("Huffman table ids 2 and 3") << "Huffman tables 2 and 3" << "has a DC Huffman table of id 2";
        QTest::newRow("16-bit quantisation table") << "16-bit quantisation table"
                                                   << "has a 16-bit quantisation table";
        QTest::newRow("repeated component id") << "repeated component id" << "has component id 2 twice";
        QTest::newRow("component in no scan") << "component in no scan" << "has component 3 in no scan";
        QTest::newRow("component in two scans") << "component in two scans" << "has component 3 in 2 scans";
        QTest::newRow("DNL") << "DNL" << "has a DNL marker";
        QTest::newRow("DC category 12") << "DC category 12" << "has a DC Huffman table for differences of 12 bits";
        QTest::newRow("fill byte before a stuffed byte") << "fill byte before a stuffed byte"
                                                         << "has segments that do not lead to its end marker";
    }
    void jpegFrameMustKeepTheBaselineRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        const QString found = imgcheck::check(soundImage(testsupport::hostileJpeg(kind, QSize(24, 16))));
        QVERIFY2(found.endsWith(fault), qPrintable(found));
    }

    // Each pixel record covers exactly the bytes up to the next block: two
    // image records of 4 x 3 pictures (24 bytes each), the first damaged.
    void pixelRecordMustCoverItsBlock_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("fault");
        QTest::newRow("as stored") << 4 << 1 << QString();
        QTest::newRow("narrower") << 3 << 1 << "1 frame(s) of 18 bytes at 0x1000 end at 0x1012, but the next block "
                                               "begins at 0x1018";
        QTest::newRow("wider") << 5 << 1 << "the block at 0x1018 begins inside a frame of 30 bytes at 0x1000";
        QTest::newRow("a frame more than stored, as the last block") << 4 << 2 << "";
        QTest::newRow("three frames where two are stored") << 4 << 3 << "runs past the end of the file";
    }
    void pixelRecordMustCoverItsBlock()
    {
        QFETCH(int, width);
        QFETCH(int, frames);
        QFETCH(QString, fault);
        QStringList paths;
        for (const char *name : {"a.bmp", "b.bmp"}) {
            paths << testsupport::workFolder() + "/" + name;
            QImage picture(4, 3, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(paths.last()));
        }
        const deviceImageBuild build = compileDeviceImage(
            {deviceRecord{4, 1, 0, 0, 4, 3, paths.at(0), 1, 10}, deviceRecord{4, 2, 0, 0, 4, 3, paths.at(1), 1, 10}},
            deviceImageOptions());
        QVERIFY2(build.ok(), qPrintable(build.error));
        QCOMPARE(build.image.size(), 4096 + 2 * 24);
        QByteArray image = build.image;
        image[64 + 8] = char(width);
        image[64 + 16] = char(frames);
        const QString found = imgcheck::check(image);
        QVERIFY2(fault.isEmpty() ? found.isEmpty() : found.contains(fault), qPrintable(found));
    }

    // Earlier builds stored an empty startup JPEG as a length of 0, flagged
    // as no picture, the background's JPEG behind it (the compiler now
    // refuses such a picture): the checker still reads those images.
    void emptyJpegBlockBelongsToTheJpegBlocks()
    {
        recordAssets startup;
        startup.primary.offset = imgrecord::dataStart;
        startup.primary.isJpeg = true;
        recordAssets background;
        background.primary.offset = imgrecord::dataStart + 4;
        background.primary.isJpeg = true;
        const QByteArray jfif = tinyJfif(2);
        background.primary.jpegSize = quint32(jfif.size());
        QByteArray image = imgHeadRecord(0)
                           + encodeImgRecord(deviceRecord{20, 0, 0, 0, 0, 0, QString("empty.jpg"), 1, 1, 10, 0u},
                                             startup, 0)
                           + encodeImgRecord(deviceRecord{1, 0, 0, 0, 8, 8, 0, 0u, QString("bg.jpg"), 1, 0},
                                             background, 0);
        image.append(QByteArray(imgrecord::headerSize - image.size(), '\0'));
        image += QByteArray(4, '\0') + QByteArray::fromHex(QByteArray::number(jfif.size(), 16).rightJustified(8, '0')) + jfif;
        patchTotalLength(image, quint32(image.size()));
        QCOMPARE(imgcheck::check(image), QString());
        QByteArray gap = image;
        gap[4096 + 3] = 1;   // the startup's block is no longer empty
        QVERIFY(!imgcheck::check(gap).isEmpty());
    }

    void paddingIsChecked()
    {
        QCOMPARE(imgcheck::check(soundImage().left(100)),
                 QString("the file has 100 bytes, less than its 4096-byte header"));
        // A 153-byte JPEG block: 1 zero byte follows it.
        QByteArray image = soundImage(tinyJfif(3));
        QCOMPARE(imgcheck::check(image), QString());
        QCOMPARE(image.at(4096 + 153), '\0');
        image[4096 + 153] = 1;
        QCOMPARE(imgcheck::check(image), QString("padding byte at 0x1099 is not 0"));
    }
};

VISTREL_TEST_MAIN(TestImgCheck)
#include "tst_imgcheck.moc"
