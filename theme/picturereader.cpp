#include "theme/picturereader.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageReader>
#include <QVector>

#include <algorithm>
#include <climits>

namespace picturereader {

bool isSizeAcceptable(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= maxSide && size.height() <= maxSide
           && qint64(size.width()) * size.height() <= maxPixels;
}

namespace {
// A BMP stored top row first gives its height negative, and Qt's reader
// reports it as stored; the picture decodes all the same, so only the
// magnitude bounds what decoding allocates. An unknown size stays unknown.
QSize headerSize(QImageReader &reader)
{
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() >= 0)
        return size;
    return QSize(size.width(), int(std::min<qint64>(-qint64(size.height()), INT_MAX)));
}

bool isTopDown(QImageReader &reader)
{
    return reader.size().height() < 0;
}

// The header's size, when it is one we may decode; nothing is decoded here.
QSize acceptedSize(QImageReader &reader, const QString &path)
{
    const QSize size = headerSize(reader);
    if (!isSizeAcceptable(size)) {
        qDebug() << "picture refused, size" << reader.size() << path;
        return QSize();
    }
    return size;
}

// A palette may hold fewer colours than its pixels' indices reach (a 4-bit
// BMP with a table of 2). Qt keeps the table as the file gives it, and
// painting such a picture reads past it; so every index gets a colour, the
// missing ones opaque black, and every reader of the picture sees the same.
void completePalette(QImage &image)
{
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono
        && image.format() != QImage::Format_MonoLSB)
        return;
    const int indices = 1 << image.depth();
    if (image.colorCount() >= indices)
        return;
    QVector<QRgb> table = image.colorTable();
    table.resize(indices);
    std::fill(table.begin() + image.colorCount(), table.end(), qRgb(0, 0, 0));
    image.setColorTable(table);
}
}

QSize claimedSize(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QSize();
    QImageReader reader(path);
    const QSize size = headerSize(reader);
    return size.isValid() ? size : QSize();
}

QSize checkedSize(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QSize();
    QImageReader reader(path);
    const QSize size = acceptedSize(reader, path);
    // A top-down header does not say what the decoder makes of it: ask it.
    if (size.isValid() && isTopDown(reader))
        return read(path).size();
    return size;
}

QImage read(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    // The same reader decodes, so the size checked is the size decoded.
    QImageReader reader(path);
    if (!acceptedSize(reader, path).isValid())
        return QImage();
    // Qt's BMP decoder (for .bmp and .dib files alike) leaves the pixels of
    // a file cut short unwritten, and those an RLE stream skips (an early
    // end, a jump past the picture, a run past its row). Given a picture of
    // the right size and format it writes into it, as the PNG, JPEG,
    // PBM/PGM/PPM, XBM and XPM decoders do; so every decoder that tells the
    // size and format ahead gets one filled with 0, and every pixel it
    // leaves is black, transparent where the picture has alpha, the first
    // colour of a palette. The same file then gives the same picture every
    // time. (The GIF decoder tells no format and clears its own picture.)
    QImage image;
    const QSize size = headerSize(reader);
    const QImage::Format format = reader.imageFormat();
    if (format != QImage::Format_Invalid) {
        image = QImage(size, format);
        if (!image.isNull())
            image.fill(0);
    }
    if (!reader.read(&image))
        return QImage();
    completePalette(image);
    return image;
}
}
