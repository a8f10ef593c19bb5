// The glyph rasteriser: how drawn pixels become 1-, 2-, 4- and 8-bit values,
// how they are packed (bit order, row padding), and what the real drawing
// gives for texts, empty texts and odd depths.
#include "compiler/glyphrasteriser.h"
#include "tests/support/testmain.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

namespace {
// A one-row or more image whose pixels have the given blue values on
// otherwise white (b = 255 is background).
QImage rowsOfBlue(const QList<QList<int>> &rows)
{
    // The width is the first row's length and the height the number of rows; each value b becomes
    // the opaque grey qRgb(b, b, b), and 255 becomes opaque white, so every pixel's blue channel
    // is exactly b.
    QImage image(rows.first().size(), rows.size(), QImage::Format_ARGB32);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows.at(y).size(); ++x) {
            const int b = rows.at(y).at(x);
            image.setPixel(x, y, b == 255 ? 0xffffffffu : qRgb(b, b, b));
        }
    }
    return image;
}

QFont dejaVu(int points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    return font;
}
}

class TestGlyphRasteriser : public QObject
{
    Q_OBJECT
private slots:
    void pixelValues_data()
    {
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("value");
        // At depth 1 only a pixel equal to opaque white 0xffffffff is background: a grey one step
        // darker, or white whose alpha is 0xfe, already counts as ink.
        QTest::newRow("1: opaque white is background") << QRgb(0xffffffff) << 1 << 0;
        QTest::newRow("1: faint grey is ink") << qRgb(254, 254, 254) << 1 << 1;
        QTest::newRow("1: white with alpha is ink") << QRgb(0xfeffffff) << 1 << 1;
        // Depth 2 rows sit on the thresholds of 3 - b / 64: b 63 gives 3 - 0 = 3, b 64 gives 3 - 1
        // = 2, b 191 gives 1 and b 192 gives 0; depth 4 follows 15 - b / 16 in the same way.
        QTest::newRow("2: b 63") << qRgb(0, 0, 63) << 2 << 3;
        QTest::newRow("2: b 64") << qRgb(0, 0, 64) << 2 << 2;
        QTest::newRow("2: b 191") << qRgb(0, 0, 191) << 2 << 1;
        QTest::newRow("2: b 192") << qRgb(0, 0, 192) << 2 << 0;
        QTest::newRow("4: b 0") << qRgb(0, 0, 0) << 4 << 15;
        QTest::newRow("4: b 239") << qRgb(0, 0, 239) << 4 << 1;
        QTest::newRow("4: b 240") << qRgb(0, 0, 240) << 4 << 0;
        QTest::newRow("8: white") << QRgb(0xffffffff) << 8 << 0;
        QTest::newRow("8: black") << QRgb(0xff000000) << 8 << 255;
        QTest::newRow("8: only blue counts") << qRgb(255, 0, 100) << 8 << 155;
    }
    void pixelValues()
    {
        QFETCH(QRgb, pixel);
        QFETCH(int, depth);
        QFETCH(int, value);
        QCOMPARE(int(pixelValue(pixel, quint8(depth))), value);
    }

    void packing_data()
    {
        QTest::addColumn<QList<QList<int>>>("rows");
        QTest::addColumn<int>("depth");
        // In the 1-bit row below, row 0 has ink at x 0, 7 and 8, giving 0x81 and then 0x01 in its
        // second byte; row 1 has ink only at x 9, bit 1 of its second byte, so it packs as 0x00
        // 0x02.
        QTest::addColumn<QByteArray>("packed");
        // Pixels fill a byte from bit 0; each row starts on a byte.
        QTest::newRow("1 bit, width 10: pixel 0 bit 0, pixel 8 bit 0 of byte 2")
            << QList<QList<int>>{{0, 255, 255, 255, 255, 255, 255, 0, 0, 255},
                                 {255, 255, 255, 255, 255, 255, 255, 255, 255, 0}}
            << 1 << QByteArray("\x81\x01\x00\x02", 4);
        // Blue 0, 64, 128, 192, 0 give 3, 2, 1, 0, 3; byte 0 is 3 + 2 * 4 + 1 * 16 + 0 * 64 =
        // 0x1b, and the fifth pixel starts byte 1 as 0x03.
        QTest::newRow("2 bits, width 5: pixel 4 in bits 0-1 of byte 2")
            << QList<QList<int>>{{0, 64, 128, 192, 0}} << 2 << QByteArray("\x1b\x03", 2);
        // Blue 0, 240, 16 give 15, 0, 14: 15 goes in the low nibble with 0 above it (0x0f), and 14
        // sits alone in the padded second byte; row 1 gives 1, 0, 15 as 0x01 0x0f.
        QTest::newRow("4 bits, width 3: low nibble first, row padded")
            << QList<QList<int>>{{0, 240, 16}, {239, 255, 0}} << 4
            << QByteArray("\x0f\x0e\x01\x0f", 4);
        QTest::newRow("8 bits: one byte per pixel, 255 - b")
            << QList<QList<int>>{{0, 255, 100}, {1, 2, 3}} << 8
            << QByteArray("\xff\x00\x9b\xfe\xfd\xfc", 6);
        QTest::newRow("depth 3 packs nothing") << QList<QList<int>>{{0, 0}} << 3 << QByteArray();
    }
    void packing()
    {
        QFETCH(QList<QList<int>>, rows);
        QFETCH(int, depth);
        QFETCH(QByteArray, packed);
        QCOMPARE(packImageBits(rowsOfBlue(rows), quint8(depth)), packed);
    }

    void sharedPackerFlushesOnlyPendingBits()
    {
        QByteArray out;
        packBit(out, true, true);   // nothing pending: nothing appended
        QVERIFY(out.isEmpty());
        // The first eight bits, with bits 0 and 2 set, complete 0x05 at once; the ninth, true,
        // stays pending.
        for (bool bit : {true, false, true, false, false, false, false, false, true})
            packBit(out, bit, false);
        QCOMPARE(out, QByteArray("\x05", 1));
        // The flush writes the pending true as bit 0, giving 0x01; the bit passed along with a
        // flush is never stored, as the first call's true left nothing and the second flush
        // appends nothing.
        packBit(out, false, true);
        QCOMPARE(out, QByteArray("\x05\x01", 2));
        packBit(out, false, true);
        QCOMPARE(out.size(), 2);
    }

    void greyAndQuantisers()
    {
        QCOMPARE(int(grayFromRgb(255, 255, 255)), 255);
        QCOMPARE(int(grayFromRgb(0, 0, 0)), 0);
        // The weights 38 + 75 + 15 sum to 128, so the shift by 7 keeps white at 255; here 3800 +
        // 3750 + 3000 = 10550 gives 82, and alpha plays no part.
        QCOMPARE(int(grayFromRgb(100, 50, 200)), (38 * 100 + 75 * 50 + 15 * 200) >> 7);
        QCOMPARE(int(grayFromPixel(qRgba(100, 50, 200, 7))), int(grayFromRgb(100, 50, 200)));
        // The quantisers invert grey so that dark means ink: grey 0 gets the highest code and 255
        // the lowest; at 4 bits, 16 is the first grey that no longer gives 15.
        QCOMPARE(int(quantize2Bit(0)), 3);
        QCOMPARE(int(quantize2Bit(255)), 0);
        QCOMPARE(int(quantize4Bit(15)), 15);
        QCOMPARE(int(quantize4Bit(16)), 14);
    }

    void drawnTextSizesAndBytes_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("rowBytesPer8Pixels");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("8") << 8 << 8;
    }
    void drawnTextSizesAndBytes()
    {
        QFETCH(int, depth);
        const QFont font = dejaVu(14);
        latticeGlyph glyph;
        // The size check below holds only if rasterizeGlyph replaces this leftover data rather
        // than appending to it.
        glyph.data = "stale";
        rasterizeGlyph(QStringLiteral("Hi 42"), font, glyph, quint8(depth));
        QImage probe(1, 1, QImage::Format_ARGB32);
        // 3780 dots per metre is 96 dots per inch; the glyph's width and height must equal the
        // metrics measured at that resolution.
        probe.setDotsPerMeterX(3780);
        probe.setDotsPerMeterY(3780);
        const QFontMetrics metrics(font, &probe);
        QCOMPARE(glyph.width, metrics.horizontalAdvance(QStringLiteral("Hi 42")));
        QCOMPARE(glyph.height, metrics.height());
        // Each row starts on a byte: a width of 45 at depth 2 needs (90 + 7) / 8 = 12 bytes per
        // row.
        const int rowBytes = (glyph.width * depth + 7) / 8;
        QCOMPARE(glyph.data.size(), rowBytes * glyph.height);
        QVERIFY(glyph.data.count('\0') < glyph.data.size());   // some ink
        if (depth == 8) {
            QVERIFY(glyph.data.contains(char(0xff)));
            QCOMPARE(glyph.data.at(0), '\0');   // top-left is background
        }
        // The same call again gives the same bytes: nothing carries over.
        latticeGlyph again;
        rasterizeGlyph(QStringLiteral("Hi 42"), font, again, quint8(depth));
        QCOMPARE(again.data, glyph.data);
    }

    void edgeCases()
    {
        const QFont font = dejaVu(12);
        latticeGlyph empty;
        // An empty text still gets the font's line height, but zero width and so no bytes.
        rasterizeGlyph(QString(), font, empty, 8);
        QCOMPARE(empty.width, 0);
        QCOMPARE(empty.height, QFontMetrics(font).height());
        QVERIFY(empty.data.isEmpty());

        latticeGlyph odd;
        rasterizeGlyph(QStringLiteral("8"), font, odd, 3);
        QVERIFY(odd.width > 0 && odd.height > 0);
        QVERIFY(odd.data.isEmpty());

        QFont pixels(font);
        pixels.setPixelSize(30);
        latticeGlyph tiny;
        rasterizeGlyph(QStringLiteral("8"), pixels, tiny, 8);
        QCOMPARE(tiny.data.size(), tiny.width * tiny.height);

        fontGlyph ch;
        QFont italic(font);
        italic.setItalic(true);
        // rasterizeChar fills a fontGlyph, recording the character code and the italic flag, and
        // at depth 1 pads each row to whole bytes.
        rasterizeChar(QChar(0x5e74), italic, ch, 1);
        QCOMPARE(ch.unicode, quint16(0x5e74));
        QVERIFY(ch.italic);
        QCOMPARE(ch.data.size(), (ch.width + 7) / 8 * ch.height);
    }

    void oversizedTextIsMeasuredButNotDrawn()
    {
        latticeGlyph huge;
        // Twenty thousand W at 40 points are wider than 16 bits can hold; the width is still set,
        // but no pixels are packed.
        rasterizeGlyph(QString(20000, QLatin1Char('W')), dejaVu(40), huge, 8);
        QVERIFY(huge.width > 0xffff);
        QVERIFY(huge.data.isEmpty());
    }
};

VISTREL_TEST_MAIN(TestGlyphRasteriser)
#include "tst_glyphrasteriser.moc"
