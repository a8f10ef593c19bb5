// A BMP stored top row first, written byte by byte: Qt writes bottom-up BMPs
// only, yet other programs write top-down ones (a negative height in the
// info header), and the editor shows them.
#pragma once

#include <QByteArray>
#include <QImage>

namespace testsupport {
// The 24-bit top-down BMP of picture, alpha dropped. A claimedHeight other
// than 0 goes into the header instead of minus the picture's height; the
// rows stay the picture's.
inline QByteArray topDownBmp(const QImage &picture, qint32 claimedHeight = 0)
{
    const int width = picture.width();
    const int height = picture.height();
    const int stride = (3 * width + 3) / 4 * 4;
    const int headers = 14 + 40;
    QByteArray bytes(headers + stride * height, '\0');
    // Byte by byte, low byte first: the optimiser cannot prove the array is
    // not the shared empty one and warns about wider stores into it.
    const auto put = [&bytes](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = char(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, quint32(bytes.size()), 4);
    put(10, quint32(headers), 4);
    put(14, 40, 4);
    put(18, quint32(width), 4);
    put(22, quint32(claimedHeight != 0 ? claimedHeight : -height), 4);
    put(26, 1, 2);    // planes
    put(28, 24, 2);   // bits per pixel; no compression
    put(34, quint32(stride * height), 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb colour = picture.pixel(x, y);
            const int at = headers + y * stride + 3 * x;
            bytes[at] = char(qBlue(colour));
            bytes[at + 1] = char(qGreen(colour));
            bytes[at + 2] = char(qRed(colour));
        }
    }
    return bytes;
}

// A small picture whose rows all differ, so that rows read upside down show.
inline QImage stripedPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(255 - 40 * y, 16 * x, 40 * y));
    return picture;
}
}
