/*
 * Turns a text into a coverage lattice of one byte per pixel. It measures the text at 96 DPI,
 * refuses sizes beyond the limits, and paints the text black on a white RGB image. Each pixel's
 * blue channel then becomes its ink coverage.
 */
#include "legacy/textlattice.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace legacy {
namespace {
// 3780 dots per metre is 96 dots per inch (96 / 0.0254 is about 3779.5).
constexpr int dotsPerMeterAt96Dpi = 3780;
constexpr int maxPoints = 1024;
constexpr qint64 maxPixels = qint64(16) * 1024 * 1024;
}

latticeGlyph renderTextLattice(const QString &text, const QFont &requested, bool *ok)
{
    if (ok)
        *ok = false;
    QFont font = requested;
    // pointSize() is -1 for a font set in pixels, and pixelSize() is -1 for one set in points, so
    // only the unit the font actually uses is checked.
    if (font.pointSize() > maxPoints || font.pixelSize() > maxPoints)
        return latticeGlyph();
    // Grey levels, never colour fringes.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));

    // Metrics on an image of the render's DPI, not the screen's.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(dotsPerMeterAt96Dpi);
    probe.setDotsPerMeterY(dotsPerMeterAt96Dpi);
    const QFontMetrics metrics(font, &probe);
    const qint64 width = metrics.horizontalAdvance(text);
    const qint64 height = metrics.height();
    if (width < 0 || height < 0 || width > maxLatticeSide || height > maxLatticeSide
        || width * height > maxPixels)
        return latticeGlyph();

    latticeGlyph glyph;
    glyph.width = int(width);
    glyph.height = int(height);
    // Empty text measures zero wide, so it returns ok true with a zero-sized lattice and no data,
    // and nothing is painted.
    if (ok)
        *ok = true;
    if (width == 0 || height == 0)
        return glyph;

    QImage image(glyph.width, glyph.height, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(dotsPerMeterAt96Dpi);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), text);
    }
    glyph.data.reserve(glyph.width * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < glyph.width; ++x)
            glyph.data.append(char(255 - qBlue(row[x])));
    }
    return glyph;
}
}
