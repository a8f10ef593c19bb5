// JPEGs the display cannot decode, built from what Qt writes: a CMYK picture
// (Adobe segment, no JFIF), a progressive one, whole files damaged inside
// (a bogus Huffman table, no frame marker, a lossless frame kind), files
// baseline JFIF by their markers whose frame or scan says otherwise, and
// files libjpeg decodes although they break the baseline rules.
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

// A baseline JPEG whose frame has a full-size component of each id in
// frameIds and a scan of its own for each id in scanIds, after head (the
// segments behind SOI). Each scan holds the coded data of grey, a JPEG of
// one component, which a single-component scan codes alike.
inline QByteArray separateScansJpeg(const QByteArray &grey, const QByteArray &head, const QByteArray &frameIds,
                                    const QByteArray &scanIds)
{
    const int frame = jpegSegmentAt(grey, 0xc0);
    const int scan = jpegSegmentAt(grey, 0xda);
    const int dataAt = scan + jpegSegmentLength(grey, scan);
    const QByteArray coded = grey.mid(dataAt, grey.size() - 2 - dataAt);

    QByteArray jpeg = QByteArray::fromHex("ffd8") + head + jpegSegments(grey, 0xdb) + QByteArray::fromHex("ffc000");
    jpeg += char(8 + 3 * frameIds.size());
    jpeg += grey.mid(frame + 4, 5);   // precision, height, width
    jpeg += char(frameIds.size());
    for (char id : frameIds) {
        jpeg += id;
        jpeg += QByteArray::fromHex("1100");
    }
    jpeg += jpegSegments(grey, 0xc4);
    for (char id : scanIds) {
        jpeg += QByteArray::fromHex("ffda000801");
        jpeg += id;
        jpeg += QByteArray::fromHex("00003f00") + coded;
    }
    return jpeg + QByteArray::fromHex("ffd9");
}

// A baseline CMYK JPEG as a print workflow leaves it: an Adobe segment and
// four components, no JFIF, each component a scan of its own.
inline QByteArray cmykJpeg(QSize size)
{
    return separateScansJpeg(qtJpeg(stripes(size, QImage::Format_Grayscale8)),
                             QByteArray::fromHex("ffee000e") + "Adobe" + QByteArray::fromHex("006400000000" "00"),
                             QByteArray::fromHex("01020304"), QByteArray::fromHex("01020304"));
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

// A JPEG of a noisy picture (in format) whose coded data holds a stuffed
// byte FF 00, as a photograph's does; the lossless optimiser then takes it
// for baseline JFIF as it is.
inline QByteArray stuffedJpeg(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    for (quint32 seed = 1;; ++seed) {
        QImage image(size, format);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                image.setPixel(x, y, format == QImage::Format_Grayscale8 ? qRgb(seed >> 24, seed >> 24, seed >> 24)
                                                                          : 0xff000000u | (seed >> 8));
            }
        }
        const QByteArray jpeg = qtJpeg(image);
        if (jpeg.indexOf(QByteArray("\xff\x00", 2)) > jpegSegmentAt(jpeg, 0xda))
            return jpeg;
    }
}

// Whole JPEGs that libjpeg decodes cleanly although they break the baseline
// rules, each from a stuffedJpeg: "no Huffman tables" (libjpeg takes its
// standard ones), "no chroma Huffman tables", "Huffman tables 2 and 3" (for
// chroma), "16-bit quantisation table", "repeated component id", "component
// in no scan", "component in two scans", "DNL" (a height after the scan),
// "DC category 12" (a DC table naming a difference 8-bit samples cannot
// have), "fill byte before a stuffed byte" (FF FF 00 in the coded data,
// which libjpeg reads as FF 00).
inline QByteArray lenientJpeg(const QString &kind, QSize size)
{
    QByteArray jpeg = stuffedJpeg(size);
    const int frame = jpegSegmentAt(jpeg, 0xc0);
    const int scan = jpegSegmentAt(jpeg, 0xda);
    // Qt writes each table in a segment of its own: class and id at +4.
    const auto huffmanTable = [&jpeg](quint8 classAndId) {
        int at = 2;
        while (at >= 0 && (quint8(jpeg.at(at + 1)) != 0xc4 || quint8(jpeg.at(at + 4)) != classAndId))
            at = quint8(jpeg.at(at + 1)) == 0xda ? -1 : at + jpegSegmentLength(jpeg, at);
        return at;
    };
    if (kind == QLatin1String("no Huffman tables") || kind == QLatin1String("no chroma Huffman tables")) {
        for (quint8 table : {0x00, 0x10, 0x01, 0x11}) {
            const int at = huffmanTable(table);
            if (kind == QLatin1String("no Huffman tables") || (table & 0x0f) == 1)
                jpeg.remove(at, jpegSegmentLength(jpeg, at));
        }
    } else if (kind == QLatin1String("Huffman tables 2 and 3")) {
        jpeg[huffmanTable(0x01) + 4] = char(0x02);
        jpeg[huffmanTable(0x11) + 4] = char(0x13);
        jpeg[scan + 8] = jpeg[scan + 10] = char(0x23);
    } else if (kind == QLatin1String("16-bit quantisation table")) {
        const int table = jpegSegmentAt(jpeg, 0xdb);
        QByteArray wide = QByteArray::fromHex("ffdb0083") + char(0x10 | jpeg.at(table + 4));
        for (int i = 0; i < 64; ++i)
            wide += QByteArray(1, '\0') + jpeg.at(table + 5 + i);
        jpeg.replace(table, jpegSegmentLength(jpeg, table), wide);
    } else if (kind == QLatin1String("repeated component id")) {
        jpeg[frame + 16] = jpeg[frame + 13];
        jpeg[scan + 9] = jpeg[scan + 7];
    } else if (kind == QLatin1String("component in no scan") || kind == QLatin1String("component in two scans")) {
        const int app0 = jpegSegmentAt(jpeg, 0xe0);
        jpeg = separateScansJpeg(stuffedJpeg(size, QImage::Format_Grayscale8),
                                 jpeg.mid(app0, jpegSegmentLength(jpeg, app0)), QByteArray::fromHex("010203"),
                                 QByteArray::fromHex(kind.endsWith(QLatin1String("no scan")) ? "0102" : "01020303"));
    } else if (kind == QLatin1String("DNL")) {
        jpeg.insert(jpeg.size() - 2, QByteArray::fromHex("ffdc0004") + jpeg.mid(frame + 5, 2));
    } else if (kind == QLatin1String("fill byte before a stuffed byte")) {
        jpeg.insert(jpeg.indexOf(QByteArray("\xff\x00", 2), scan), char(0xff));
    } else if (kind == QLatin1String("DC category 12")) {
        // One more code, 10 bits long, for the difference category 12.
        const int table = huffmanTable(0x00);
        const int length = jpegSegmentLength(jpeg, table);
        jpeg.insert(table + length, char(12));
        jpeg[table + 5 + 9] = char(jpeg.at(table + 5 + 9) + 1);
        jpeg[table + 3] = char(length - 2 + 1);
    }
    return jpeg;
}

// Whole JPEGs whose markers say baseline JFIF while their frame or scan
// says otherwise: "12-bit", "0 x 0", "60000 x 60000", "bad Huffman table"
// (a baseline table claiming more codes than there are), "CMYK behind JFIF"
// (four components after a JFIF segment), "scan cut short" (its end marker
// put back after half the coded data); any other kind is a lenientJpeg.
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
    } else {
        jpeg = lenientJpeg(kind, size);
    }
    return jpeg;
}
}
