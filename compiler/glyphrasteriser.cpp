/*
 * Measures a text at 96 DPI with greyscale antialiasing, draws it black on an opaque white ARGB
 * image of exactly that size, and packs each pixel's ink level into 1, 2, 4 or 8 bits. rasterize
 * does the measuring and drawing, then hands the image to packImageBits. packImageBits maps each
 * pixel through pixelValue and feeds its bits through a local bitPacker, flushing at every row
 * end. packBit instead uses one packer kept at file scope across calls, so its callers must end
 * each run with a flush. The grey helpers weigh colours with factors summing to 128.
 */
#include "compiler/glyphrasteriser.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {
// Lattices are measured and drawn at 96 DPI so that a theme compiles to the
// same bytes on every screen.
constexpr int dotsPerMeterAt96Dpi = 3780;

struct bitPacker
{
    quint8 pending = 0;
    int count = 0;

    // Bits fill from bit 0 upwards; the eighth bit completes the byte, which is appended before
    // the state is reset.
    void put(QByteArray &out, bool bit)
    {
        if (bit)
            pending = quint8(pending | (1u << count));
        if (++count == 8)
            flush(out);
    }
    void flush(QByteArray &out)
    {
        // Nothing is appended when no bits are pending, so a flush right at a byte boundary, or a
        // second flush, adds no empty byte.
        if (count > 0)
            out.append(char(pending));
        pending = 0;
        count = 0;
    }
};

bitPacker sharedPacker;

bool isDepthPackable(quint8 depth)
{
    return depth == 1 || depth == 2 || depth == 4 || depth == 8;
}

QImage imageAt96Dpi(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(dotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(dotsPerMeterAt96Dpi);
    return image;
}

// Grey levels, not sub-pixel colour fringes: the lattices hold ink levels.
QFont greyFont(const QFont &font)
{
    QFont grey(font);
    grey.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return grey;
}

void rasterize(const QString &text, const QFont &font, int &width, int &height, QByteArray &data,
               quint8 depth)
{
    data.clear();
    const QFont measured = greyFont(font);
    QImage probe = imageAt96Dpi(1, 1);
    const QFontMetrics metrics(measured, &probe);
    width = metrics.horizontalAdvance(text);
    height = metrics.height();
    // On this early return data stays empty while width and height keep their measured values, so
    // callers can tell by comparing the size with data.
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff
        || qint64(width) * height > glyphraster::maxPixels)
        return;

    QImage image = imageAt96Dpi(width, height);
    // Opaque white is the exact value that depth 1 treats as background; any other pixel counts as
    // ink.
    image.fill(0xffffffffu);
    // A font sized in pixels has point size -1 and is drawn at 1 point.
    QFont drawn(measured);
    drawn.setPointSize(std::max(1, font.pointSize()));
    {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.setPen(QColor(0, 0, 0));
        painter.setFont(drawn);
        painter.drawText(image.rect(), Qt::AlignLeft, text);
    }
    data = packImageBits(image, depth);
}
}

quint8 pixelValue(QRgb pixel, quint8 depth)
{
    const quint8 blue = quint8(qBlue(pixel));
    switch (depth) {
    case 1: return pixel == 0xffffffffu ? 0 : 1;
    case 2: return quantize2Bit(blue);
    case 4: return quantize4Bit(blue);
    case 8: return quint8(255 - blue);
    default: return 0;
    }
}

QByteArray packImageBits(const QImage &image, quint8 depth)
{
    QByteArray out;
    if (!isDepthPackable(depth) || image.isNull())
        return out;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Each row takes width times depth bits rounded up to whole bytes: width 3 at depth 2 is 6
    // bits, so one byte per row.
    out.reserve(int((qint64(argb.width()) * depth + 7) / 8 * argb.height()));
    bitPacker packer;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const quint8 value = pixelValue(row[x], depth);
            for (int bit = 0; bit < depth; ++bit)
                packer.put(out, (value >> bit) & 1u);
        }
        packer.flush(out);
    }
    return out;
}

void rasterizeGlyph(const QString &text, const QFont &font, latticeGlyph &out, quint8 depth)
{
    rasterize(text, font, out.width, out.height, out.data, depth);
}

void rasterizeChar(QChar ch, const QFont &font, fontGlyph &out, quint8 depth)
{
    out.unicode = ch.unicode();
    out.italic = font.style() != QFont::StyleNormal;
    rasterize(QString(ch), font, out.width, out.height, out.data, depth);
}

void packBit(QByteArray &out, bool bit, bool flush)
{
    if (flush)
        sharedPacker.flush(out);
    else
        sharedPacker.put(out, bit);
}

quint8 quantize2Bit(quint8 v)
{
    // Darker blue means more ink: 0 gives 3, 100 gives 3 - 1 = 2, and 255 gives 0.
    return quint8(3 - v / 64);
}

quint8 quantize4Bit(quint8 v)
{
    return quint8(15 - v / 16);
}

quint8 grayFromRgb(quint8 r, quint8 g, quint8 b)
{
    return quint8((38 * r + 75 * g + 15 * b) >> 7);
}

quint8 grayFromPixel(QRgb p)
{
    return grayFromRgb(quint8((p >> 16) & 0xff), quint8((p >> 8) & 0xff), quint8(p & 0xff));
}
