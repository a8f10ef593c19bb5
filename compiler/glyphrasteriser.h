// Glyph rasteriser: draws a text (or one character) black on white and packs
// the ink of every pixel into 1, 2, 4 or 8 bits. The display renders no fonts,
// so every character it shows is one of these lattices. The compiler uses the
// whole-text form at depth 8; the font generator uses the per-character form
// at any depth.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QRgb>
#include <QString>
#include <QtGlobal>

class QFont;
class QImage;

struct latticeGlyph
{
    int width = 0;
    int height = 0;
    QByteArray data;   // packed rows, top to bottom
};

struct fontGlyph
{
    quint16 unicode = 0;   // UTF-16 code unit
    int width = 0;
    int height = 0;
    QByteArray data;
    bool italic = false;   // the font's style is not normal
};

// width = the text's horizontal advance, height = the font's line height,
// both measured at 96 DPI whatever the screen; data as packImageBits gives it.
// A text too large to draw (a side over 65535 or an area over glyphraster::
// maxPixels) gets its width and height but no data.
void rasterizeGlyph(const QString &text, const QFont &font, latticeGlyph &out, quint8 depth);
void rasterizeChar(QChar ch, const QFont &font, fontGlyph &out, quint8 depth);

namespace glyphraster {
constexpr qint64 maxPixels = qint64(4096) * 4096;
}

// The pixels of a drawn lattice (ARGB32, ink black on opaque white) packed at
// depth 1, 2, 4 or 8: rows top to bottom, each starting on a byte; within a
// byte pixels fill from bit 0 upwards, each pixel's bits least significant
// first. Any other depth gives no bytes.
QByteArray packImageBits(const QImage &image, quint8 depth);

// The value of one drawn pixel at depth 1, 2, 4 or 8 (0 is background).
quint8 pixelValue(QRgb pixel, quint8 depth);

// The process-wide bit packer: bit goes into the pending byte at the next
// position; a full byte, or any pending bits on flush, is appended to out.
void packBit(QByteArray &out, bool bit, bool flush);

quint8 quantize2Bit(quint8 v);   // 3 - v / 64
quint8 quantize4Bit(quint8 v);   // 15 - v / 16

// (38 r + 75 g + 15 b) / 128: white stays 255.
quint8 grayFromRgb(quint8 r, quint8 g, quint8 b);
quint8 grayFromPixel(QRgb p);
