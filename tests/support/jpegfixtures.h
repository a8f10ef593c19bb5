// JPEGs the display cannot decode, built from what Qt writes: a CMYK picture
// (Adobe segment, no JFIF), a progressive one, whole files damaged inside
// (a bogus Huffman table, no frame marker, a lossless frame kind), and files
// baseline JFIF by their markers whose frame or scan says otherwise.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QSize>

namespace testsupport {

inline QByteArray qtJpeg(const QImage &image, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A picture of soft stripes, so that every coded block differs.
inline QImage stripes(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, format == QImage::Format_Grayscale8 ? qRgb(x * 8 % 256, x * 8 % 256, x * 8 % 256)
                                                                       : qRgb(x * 8 % 256, 40, y * 8 % 256));
    return image;
}

// Where the first segment of marker (FF marker, length, body) starts ahead of
// the first scan, or -1.
inline int jpegSegmentAt(const QByteArray &jpeg, quint8 marker)
{
    for (int at = 2; at + 4 <= jpeg.size() && quint8(jpeg.at(at)) == 0xff;) {
        if (quint8(jpeg.at(at + 1)) == marker)
            return at;
        if (quint8(jpeg.at(at + 1)) == 0xda)
            break;
        at += 2 + ((quint8(jpeg.at(at + 2)) << 8) | quint8(jpeg.at(at + 3)));
    }
    return -1;
}

inline int jpegSegmentLength(const QByteArray &jpeg, int at)
{
    return 2 + ((quint8(jpeg.at(at + 2)) << 8) | quint8(jpeg.at(at + 3)));
}

// Every segment of marker ahead of the first scan, in order.
inline QByteArray jpegSegments(QByteArray jpeg, quint8 marker)
{
    QByteArray segments;
    for (int at = jpegSegmentAt(jpeg, marker); at >= 0; at = jpegSegmentAt(jpeg, marker)) {
        segments += jpeg.mid(at, jpegSegmentLength(jpeg, at));
        jpeg.remove(at, jpegSegmentLength(jpeg, at));
    }
    return segments;
}

// A baseline CMYK JPEG as a print workflow leaves it: an Adobe segment and
// four components, no JFIF. Each component is a scan of its own holding the
// coded data of one grey picture, which a single-component scan codes alike.
inline QByteArray cmykJpeg(QSize size)
{
    const QByteArray grey = qtJpeg(stripes(size, QImage::Format_Grayscale8));
    const int scan = jpegSegmentAt(grey, 0xda);
    const int dataAt = scan + jpegSegmentLength(grey, scan);
    const QByteArray coded = grey.mid(dataAt, grey.size() - 2 - dataAt);

    QByteArray jpeg = QByteArray::fromHex("ffd8" "ffee000e") + "Adobe" + QByteArray::fromHex("006400000000" "00");
    jpeg += jpegSegments(grey, 0xdb);
    jpeg += QByteArray::fromHex("ffc00014" "08");
    for (int side : {size.height(), size.width()}) {
        jpeg += char(side >> 8);
        jpeg += char(side & 0xff);
    }
    jpeg += char(4);
    for (char id = 1; id <= 4; ++id) {
        jpeg += id;
        jpeg += QByteArray::fromHex("1100");
    }
    jpeg += jpegSegments(grey, 0xc4);
    for (char id = 1; id <= 4; ++id) {
        jpeg += QByteArray::fromHex("ffda000801");
        jpeg += id;
        jpeg += QByteArray::fromHex("00003f00") + coded;
    }
    return jpeg + QByteArray::fromHex("ffd9");
}

// Whole JPEGs, SOI to EOI, that no decoder reads: "bogus Huffman table" (a
// progressive file whose first table claims more codes than there are),
// "no frame marker", "lossless" (the baseline frame marked SOF3).
inline QByteArray damagedJpeg(const QString &kind, QSize size)
{
    const bool progressive = kind == QLatin1String("bogus Huffman table");
    QByteArray jpeg = qtJpeg(stripes(size), progressive);
    const int frame = jpegSegmentAt(jpeg, progressive ? 0xc2 : 0xc0);
    if (progressive)
        jpeg.replace(jpegSegmentAt(jpeg, 0xc4) + 5, 16, QByteArray(16, '\xff'));
    else if (kind == QLatin1String("no frame marker"))
        jpeg.remove(frame, jpegSegmentLength(jpeg, frame));
    else if (kind == QLatin1String("lossless"))
        jpeg[frame + 1] = char(0xc3);
    return jpeg;
}

// Whole JPEGs whose markers say baseline JFIF while their frame or scan
// says otherwise: "12-bit", "0 x 0", "60000 x 60000", "bad Huffman table"
// (a baseline table claiming more codes than there are), "CMYK behind JFIF"
// (four components after a JFIF segment), "scan cut short" (its end marker
// put back after half the coded data).
inline QByteArray hostileJpeg(const QString &kind, QSize size)
{
    QByteArray jpeg = qtJpeg(stripes(size));
    const int frame = jpegSegmentAt(jpeg, 0xc0);
    if (kind == QLatin1String("12-bit")) {
        jpeg[frame + 4] = char(12);
    } else if (kind == QLatin1String("0 x 0")) {
        jpeg.replace(frame + 5, 4, QByteArray(4, '\0'));
    } else if (kind == QLatin1String("60000 x 60000")) {
        jpeg.replace(frame + 5, 4, QByteArray::fromHex("ea60ea60"));
    } else if (kind == QLatin1String("bad Huffman table")) {
        jpeg.replace(jpegSegmentAt(jpeg, 0xc4) + 5, 16, QByteArray(16, '\xff'));
    } else if (kind == QLatin1String("CMYK behind JFIF")) {
        const int app0 = jpegSegmentAt(jpeg, 0xe0);
        const QByteArray cmyk = cmykJpeg(size);
        jpeg = cmyk.left(2) + jpeg.mid(app0, jpegSegmentLength(jpeg, app0)) + cmyk.mid(2);
    } else if (kind == QLatin1String("scan cut short")) {
        const int scan = jpegSegmentAt(jpeg, 0xda);
        const int dataAt = scan + jpegSegmentLength(jpeg, scan);
        jpeg = jpeg.left(dataAt + (jpeg.size() - 2 - dataAt) / 2) + QByteArray::fromHex("ffd9");
    }
    return jpeg;
}
}
