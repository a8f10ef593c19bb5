// Text and glyph lattices of the device image. Static texts are rendered
// whole; numbers and dates/times change on the display, so for them a glyph
// set per font is stored instead (12 number glyphs, 21 date/time glyphs), and
// widgets of one font share it. Rendering goes through a replaceable
// renderer, so tests can pin every lattice byte.
#pragma once

#include "compiler/glyphrasteriser.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The text drawn at depth 8 (one byte per pixel, 0 background, 255 ink).
latticeGlyph renderTextLattice(const QFont &font, const QString &text);

using latticeRenderer = std::function<latticeGlyph(const QFont &font, const QString &text)>;
// Tests replace the renderer; an empty one restores the rasteriser.
void setLatticeRenderer(const latticeRenderer &renderer);

// Family followed by point size: "Arial12". Weight and style are not part of it.
QString fontKey(const QFont &font);

// "0" to "9", ".", "-".
const QStringList &numberGlyphs();
// "0" to "9", ".", "-", "/", " ", ":", then the six date and time signs.
const QStringList &dateTimeGlyphs();

// The lattice placed in the middle of a lattice width columns wide (cut
// evenly on both sides when wider), same height.
latticeGlyph fitLatticeWidth(const latticeGlyph &lattice, int width);

// One glyph set of a font: the lattices in glyph order.
struct glyphSet
{
    QString fontKey;
    QList<latticeGlyph> glyphs;
};

// The number set of font: every glyph at its own width.
glyphSet renderNumberSet(const QFont &font);
// The date/time set of font: the ten digits all at the width of "0" (the
// display advances every digit by that one width), centred; the others at
// their own widths.
glyphSet renderDateTimeSet(const QFont &font);
