/*
 * Tests turning picture files into the device's pixel blocks, and the picture reader's size
 * guards. Record colours are RGB565 with the high byte first. Pixel blocks hold RGB565 values with
 * the low byte first, rows top to bottom, and PNG blocks put an alpha plane of one byte per pixel
 * before the colour plane. Missing files, non-pictures, and files whose header claims a size past
 * the limits give an empty block, zero width and height, and no decoded image. The fixtures build
 * pictures from ARGB rows, and build PNGs whose IHDR is patched to claim another size with a
 * recomputed checksum.
 */
#include "tests/support/filefixtures.h"
#include "tests/support/testmain.h"
#include "tests/support/topdownbmp.h"
#include "theme/devicepixels.h"
#include "theme/picturereader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace {
// Pictures are given as rows of ARGB values.
QImage picture(const QList<QList<QRgb>> &rows)
{
    // The first row sets the width, so every row should be as long as the first.
    QImage image(rows.first().size(), rows.size(), QImage::Format_ARGB32);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows.at(y).size(); ++x)
            image.setPixel(x, y, rows.at(y).at(x));
    return image;
}

// Bitwise CRC-32 as PNG chunks use it: reflected polynomial 0xedb88320, start value all ones,
// result inverted. 0u - (crc & 1u) is all ones only when the low bit is set, so the polynomial is
// XORed in just for those bits.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid small PNG whose header claims another size, with a correct chunk
// checksum, so that only the size check can stop it.
QByteArray pngClaimingSize(quint32 width, quint32 height)
{
    // The inner scope ends the buffer's life before png is patched.
    QByteArray png;
    {
        QImage small(2, 2, QImage::Format_ARGB32);
        small.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    qToBigEndian(width, png.data() + 16);
    // PNG stores width and height big-endian at offsets 16 and 20, the first two fields of IHDR's
    // 13 data bytes.
    qToBigEndian(height, png.data() + 20);
    // The checksum covers the chunk type and data: 4 + 13 = 17 bytes from offset 12. It is stored
    // right after the data, at 16 + 13 = 29.
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}
}

class TestDevicePixels : public QObject
{
    Q_OBJECT
private slots:
    // RGB565 keeps the top 5, 6 and 5 bits. For 0x55aaff: 0x55>>3 = 01010, 0xaa>>2 = 101010,
    // 0xff>>3 = 11111, which joined give 0x555f, written high byte first.
    void recordColourIsHighByteFirst_data()
    {
        QTest::addColumn<quint32>("rgb");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("red") << 0xff0000u << QByteArray::fromHex("f800");
        QTest::newRow("green") << 0x00ff00u << QByteArray::fromHex("07e0");
        QTest::newRow("blue") << 0x0000ffu << QByteArray::fromHex("001f");
        QTest::newRow("85 170 255") << 0x55aaffu << QByteArray::fromHex("555f");
        // The top byte of the value is dropped, so 0x80ff0000 comes out the same as plain red.
        QTest::newRow("alpha ignored") << 0x80ff0000u << QByteArray::fromHex("f800");
    }
    void recordColourIsHighByteFirst()
    {
        QFETCH(quint32, rgb);
        QFETCH(QByteArray, bytes);
        QCOMPARE(rgb565RecordBytes(rgb), bytes);
    }

    void pixelBlocks_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QList<QList<QRgb>>>("rows");
        QTest::addColumn<QByteArray>("block");
        // One row holding an opaque red pixel and an opaque blue pixel.
        const QList<QList<QRgb>> redBlue{{0xffff0000u, 0xff0000ffu}};
        // Alpha bytes ff ff come first. Then red 0xf800 is written as 00 f8 and blue 0x001f as 1f
        // 00, the reverse of the record byte order.
        QTest::newRow("png: alpha plane, then low byte first")
            << "rb.png" << redBlue << QByteArray::fromHex("ffff00f81f00");
        // A BMP gets no alpha plane, only the two colour values.
        QTest::newRow("bmp: colour plane only") << "rb.bmp" << redBlue << QByteArray::fromHex("00f81f00");
        // The suffix is matched without regard to case: .PNG still gets the alpha plane.
        QTest::newRow("suffix PNG in capitals") << "rb.PNG" << redBlue << QByteArray::fromHex("ffff00f81f00");
        QTest::newRow("white") << "w.bmp" << QList<QList<QRgb>>{{0xffffffffu}} << QByteArray::fromHex("ffff");
        // 0x80 keeps 10000, 100000 and 10000, which give 0x8410, stored low byte first as 10 84.
        QTest::newRow("grey 0x80") << "g.bmp" << QList<QList<QRgb>>{{0xff808080u}} << QByteArray::fromHex("1084");
        // A blue row above a green row gives 0x001f, then 0x07e0, each low byte first.
        QTest::newRow("rows top to bottom")
            << "tb.bmp" << QList<QList<QRgb>>{{0xff0000ffu}, {0xff00ff00u}} << QByteArray::fromHex("1f00e007");
        // Straight alpha: premultiplied red at alpha 0x80 would come out as 0x7800.
        QTest::newRow("half-transparent red keeps its colour")
            << "half.png" << QList<QList<QRgb>>{{0x80ff0000u, 0x00000000u}} << QByteArray::fromHex("800000f80000");
    }
    void pixelBlocks()
    {
        QFETCH(QString, fileName);
        QFETCH(QList<QList<QRgb>>, rows);
        QFETCH(QByteArray, block);
        // Pictures are written in the working folder. The format for saving comes from the
        // lower-cased suffix.
        const QString path = QDir::currentPath() + "/" + fileName;
        const QString format = QFileInfo(fileName).suffix().toLower();
        QVERIFY(picture(rows).save(path, format.toLatin1().constData()));
        // Both sizes start at 9, so the checks below show that the call overwrites them.
        quint16 width = 9, height = 9;
        QCOMPARE(imageToDevicePixels(path, 0, width, height).toHex(), block.toHex());
        QCOMPARE(int(width), rows.first().size());
        QCOMPARE(int(height), rows.size());
    }

    void paletteAndJpegPictures()
    {
        const QString path = QDir::currentPath() + "/indexed.png";
        QImage indexed(1, 1, QImage::Format_Indexed8);
        // A one-pixel palette picture of blue at alpha 0x40. The block is 40 followed by 1f 00, so
        // the palette entry's alpha reaches the alpha plane.
        indexed.setColorTable({qRgba(0, 0, 255, 0x40)});
        indexed.setPixel(0, 0, 0);
        QVERIFY(indexed.save(path, "PNG"));
        quint16 width = 0, height = 0;
        QCOMPARE(imageToDevicePixels(path, 0, width, height).toHex(), QByteArray("401f00"));

        const QString jpeg = QDir::currentPath() + "/flat.jpg";
        QImage flat(4, 3, QImage::Format_RGB32);
        flat.fill(Qt::black);
        QVERIFY(flat.save(jpeg, "JPG", 100));
        // A JPEG gets no alpha plane: 2 bytes for each of the 4 × 3 pixels, 24 zero bytes for
        // black.
        QCOMPARE(imageToDevicePixels(jpeg, 7, width, height), QByteArray(2 * 4 * 3, '\0'));
        QCOMPARE(width, quint16(4));
        QCOMPARE(height, quint16(3));
    }

    void unusablePictures_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("just text, no picture");
        // 100000 × 100000 is past every limit. 9000 × 1 is past the 8192 side. 5000 × 5000 =
        // 25,000,000 pixels is past 4096 × 4096 = 16,777,216.
        QTest::newRow("header claims 100000 x 100000") << pngClaimingSize(100000, 100000);
        QTest::newRow("header claims 9000 x 1") << pngClaimingSize(9000, 1);
        QTest::newRow("header claims 5000 x 5000") << pngClaimingSize(5000, 5000);
    }
    void unusablePictures()
    {
        QFETCH(QByteArray, content);
        const QString path = QDir::currentPath() + "/bad.png";
        // Any file left by an earlier row is removed, so the "missing" row really finds nothing.
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // Starting at 5 shows that a refused file sets both sizes to 0.
        quint16 width = 5, height = 5;
        QVERIFY(imageToDevicePixels(path, 0, width, height).isEmpty());
        QCOMPARE(width, quint16(0));
        QCOMPARE(height, quint16(0));
        // The picture reader refuses the same files: a null image and an invalid size.
        QVERIFY(picturereader::read(path).isNull());
        QVERIFY(!picturereader::checkedSize(path).isValid());
    }

    void sizeLimits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("acceptable");
        // 8192 on a side passes and 8193 fails. 4096 × 4096 passes and 4097 × 4096 fails, though
        // no side there exceeds 8192. A zero side or an unknown size fails.
        QTest::newRow("panel") << QSize(960, 320) << true;
        QTest::newRow("longest side") << QSize(8192, 1) << true;
        QTest::newRow("too long") << QSize(8193, 1) << false;
        QTest::newRow("largest area") << QSize(4096, 4096) << true;
        QTest::newRow("too large") << QSize(4097, 4096) << false;
        QTest::newRow("empty") << QSize(0, 10) << false;
        QTest::newRow("unknown") << QSize() << false;
    }
    void sizeLimits()
    {
        QFETCH(QSize, size);
        QFETCH(bool, acceptable);
        QCOMPARE(picturereader::isSizeAcceptable(size), acceptable);
    }

    // A BMP stored top row first has a negative height in its header, which
    // is no claim of a huge size: it decodes, rows in their order, at its size.
    void topDownBmpDecodes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("4 x 4") << QSize(4, 4);
        QTest::newRow("5 x 3, rows padded") << QSize(5, 3);
        QTest::newRow("one row") << QSize(3, 1);
    }
    void topDownBmpDecodes()
    {
        QFETCH(QSize, size);
        const QImage striped = testsupport::stripedPicture(size);
        const QString path = testsupport::writeFile("topdown.bmp", testsupport::topDownBmp(striped));
        const QString upright = QDir::currentPath() + "/upright.bmp";
        // The same picture, saved upright by Qt, serves as the reference for the pixel block.
        QVERIFY(striped.save(upright, "BMP"));

        QCOMPARE(picturereader::read(path).convertToFormat(QImage::Format_RGB32), striped);
        QCOMPARE(picturereader::checkedSize(path), size);
        // Both the checked size and the size the header claims come out positive and equal to the
        // picture's.
        QCOMPARE(picturereader::claimedSize(path), size);
        quint16 width = 0, height = 0, w = 0, h = 0;
        // The blocks of the top-down file and its upright copy must match byte for byte, so rows
        // keep their order.
        QCOMPARE(imageToDevicePixels(path, 0, width, height).toHex(), imageToDevicePixels(upright, 0, w, h).toHex());
        QCOMPARE(QSize(width, height), size);
    }

    // Top down or not, a header claiming too tall a picture is not decoded.
    void tallTopDownClaimIsRefused_data()
    {
        QTest::addColumn<int>("claimedHeight");
        // -8193 is one row past the 8192 side that sizeLimits accepts. The sign only marks
        // top-down storage and does not hide the size.
        QTest::newRow("8193 rows") << -8193;
        QTest::newRow("100000 rows") << -100000;
    }
    void tallTopDownClaimIsRefused()
    {
        QFETCH(int, claimedHeight);
        // Four rows of pixel data under a header that claims claimedHeight rows.
        const QByteArray bmp = testsupport::topDownBmp(testsupport::stripedPicture(QSize(4, 4)), claimedHeight);
        const QString path = testsupport::writeFile("tall.bmp", bmp);
        QVERIFY(picturereader::read(path).isNull());
        QVERIFY(!picturereader::checkedSize(path).isValid());
        quint16 width = 5, height = 5;
        QVERIFY(imageToDevicePixels(path, 0, width, height).isEmpty());
    }

    void aClaimedSizeThatFitsStillDecodes()
    {
        // The patched header is honest here: the same fixture with its own size decodes.
        const QString path = QDir::currentPath() + "/honest.png";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngClaimingSize(2, 2));
        file.close();
        // The reader and the size check agree with the claimed 2 × 2. So patching and
        // rechecksumming alone do not cause the refusals in unusablePictures.
        QCOMPARE(picturereader::checkedSize(path), QSize(2, 2));
        QCOMPARE(picturereader::read(path).size(), QSize(2, 2));
    }
};

VISTREL_TEST_MAIN(TestDevicePixels)
#include "tst_devicepixels.moc"
