/*
 * Renders lattices through an optional test renderer or the depth-8 rasteriser, and builds glyph
 * sets per font from fixed glyph lists; the date/time set then recentres its digits on the width
 * of the "0" lattice.
 */
#include "compiler/textlattice.h"

namespace {
latticeRenderer &customRenderer()
{
    static latticeRenderer renderer;
    return renderer;
}

// Each glyph goes through renderTextLattice, so a test renderer also decides every lattice of a
// set.
glyphSet renderSet(const QFont &font, const QStringList &glyphs)
{
    glyphSet set;
    set.fontKey = fontKey(font);
    for (const QString &glyph : glyphs)
        set.glyphs << renderTextLattice(font, glyph);
    return set;
}
}

latticeGlyph renderTextLattice(const QFont &font, const QString &text)
{
    // An empty std::function tests false, so clearing the renderer falls back to the rasteriser
    // below.
    if (customRenderer())
        return customRenderer()(font, text);
    latticeGlyph lattice;
    rasterizeGlyph(text, font, lattice, 8);
    return lattice;
}

void setLatticeRenderer(const latticeRenderer &renderer)
{
    customRenderer() = renderer;
}

QString fontKey(const QFont &font)
{
    return font.family() + QString::number(font.pointSize());
}

const QStringList &numberGlyphs()
{
    static const QStringList glyphs{
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("."), QStringLiteral("-")};
    return glyphs;
}

const QStringList &dateTimeGlyphs()
{
    static const QStringList glyphs = numberGlyphs()
        + QStringList{QStringLiteral("/"), QStringLiteral(" "), QStringLiteral(":"),
                      QString::fromUtf8("年"), QString::fromUtf8("月"), QString::fromUtf8("日"),
                      QString::fromUtf8("时"), QString::fromUtf8("分"), QString::fromUtf8("秒")};
    return glyphs;
}

latticeGlyph fitLatticeWidth(const latticeGlyph &lattice, int width)
{
    // Returned unchanged when already that wide, when width is negative, or when data does not
    // hold exactly width times height bytes.
    if (lattice.width == width || width < 0 || lattice.data.size() != lattice.width * lattice.height)
        return lattice;
    latticeGlyph fitted;
    fitted.width = width;
    fitted.height = lattice.height;
    fitted.data = QByteArray(width * lattice.height, '\0');
    // Positive shift: margin on the left; negative: columns cut on the left.
    const int shift = (width - lattice.width) / 2;
    // Example: a 5-wide lattice fitted to 8 gives shift 1, so source column 0 lands at x 1 and
    // columns 0, 6 and 7 stay zero; from 6 to 3, shift is -1 (division truncates toward zero),
    // keeping source columns 1 to 3.
    for (int y = 0; y < lattice.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int source = x - shift;
            if (source >= 0 && source < lattice.width)
                fitted.data[y * width + x] = lattice.data.at(y * lattice.width + source);
        }
    }
    return fitted;
}

glyphSet renderNumberSet(const QFont &font)
{
    return renderSet(font, numberGlyphs());
}

glyphSet renderDateTimeSet(const QFont &font)
{
    glyphSet set = renderSet(font, dateTimeGlyphs());
    // Glyph 0 is "0" and indexes 1 to 9 are the other digits in numberGlyphs order, so only those
    // are refitted.
    const int digitWidth = set.glyphs.first().width;
    for (int digit = 1; digit < 10; ++digit)
        set.glyphs[digit] = fitLatticeWidth(set.glyphs.at(digit), digitWidth);
    return set;
}
