/*
 * Turns colours and decoded pictures into the byte layouts the display reads. rgb565 packs one
 * colour, and rgb565RecordBytes stores it high byte first for a record field. The path overload
 * decodes a file through picturereader, reports its size and picks the alpha plane by the ".png"
 * suffix. It then hands the image to the QImage overload, which writes the optional alpha plane
 * first and then low-byte-first RGB565 pixels row by row.
 */
#include "theme/devicepixels.h"

#include "theme/picturereader.h"

#include <QFileInfo>
#include <QImage>

quint16 rgb565(int red, int green, int blue)
{
    // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 31<<11 | 32<<5 | 0 = 0xFC00.
    return quint16(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

QByteArray rgb565RecordBytes(quint32 rgb)
{
    const quint16 value = rgb565(qRed(rgb), qGreen(rgb), qBlue(rgb));
    QByteArray bytes;
    // High byte first: 0xFC00 is stored as FC 00.
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xff));
    return bytes;
}

QByteArray imageToDevicePixels(const QString &path, quint8 flag, quint16 &width, quint16 &height)
{
    Q_UNUSED(flag)
    width = 0;
    height = 0;
    const QImage loaded = picturereader::read(path);
    if (loaded.isNull())
        return QByteArray();
    // picturereader bounds each side at 8192, so the size fits in quint16.
    width = quint16(loaded.width());
    height = quint16(loaded.height());
    return imageToDevicePixels(loaded, QFileInfo(path).suffix().toLower() == QLatin1String("png"));
}

QByteArray imageToDevicePixels(const QImage &picture, bool withAlpha)
{
    // Straight alpha: the display blends with the alpha plane itself, so the
    // colour plane must not be darkened by premultiplication.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();

    QByteArray block;
    // 3 bytes per pixel with alpha, 2 without, e.g. 480 x 320 x 3 = 460800.
    block.reserve((withAlpha ? 3 : 2) * w * h);
    if (withAlpha) {
        for (int y = 0; y < h; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < w; ++x)
                block.append(char(qAlpha(row[x])));
        }
    }
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const quint16 value = rgb565(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
            // Low byte first, the reverse of record fields: 0xFC00 is stored as 00 FC.
            block.append(char(value & 0xff));
            block.append(char(value >> 8));
        }
    }
    return block;
}
