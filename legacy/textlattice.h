// Text rendered for the display's font engine: one byte of coverage per
// pixel (0 background, 255 full ink), rows top to bottom, as wide as the
// text's advance and as high as the font's line. The older compiler stores
// one per text record and one per glyph of its number and date-time sets.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

namespace legacy {

struct latticeGlyph
{
    int width = 0;
    int height = 0;
    QByteArray data;
};

// Lattices never exceed the 16-bit size fields of the records.
constexpr int maxLatticeSide = 0xffff;

// The text in black on white at 96 DPI with grey antialiasing; a lattice
// that would exceed maxLatticeSide either way or 16 M pixels, or a font that is not a
// sensible point size, gives ok false and an empty lattice.
latticeGlyph renderTextLattice(const QString &text, const QFont &font, bool *ok = nullptr);
}
