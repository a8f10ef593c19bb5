#include "compiler/fontmaker.h"

#include "compiler/fontnamesource.h"
#include "compiler/fontnametable.h"
#include "compiler/glyphrasteriser.h"

#include <QDir>
#include <QFont>
#include <QSaveFile>

namespace {
// Long enough for any real family, short enough that NAME.c stays far below
// the file-name limit whatever a name table holds.
constexpr int maxFamilyLength = 64;

quint32 nextDataOffset = 0;

bool isDepthSupported(quint8 depth)
{
    return depth == 1 || depth == 2 || depth == 4 || depth == 8;
}

QString hexByte(uint value)
{
    return QStringLiteral("0x%1").arg(value & 0xffu, 2, 16, QLatin1Char('0'));
}

// The character for the table line's comment; a code that would not read as
// itself in a source file is written as U+XXXX.
QString commentText(QChar c)
{
    if (c.isPrint() && !c.isSurrogate())
        return QString(c);
    return QStringLiteral("U+%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
}

QString latticeBytes(const QByteArray &data)
{
    QStringList bytes;
    bytes.reserve(data.size());
    for (const char byte : data)
        bytes.append(hexByte(uchar(byte)));
    return bytes.join(QStringLiteral(", "));
}

QString headerText(const QString &name)
{
    const QString guard = toCIdentifier(QLatin1Char('_') + name + QStringLiteral("_h_"), true);
    QString text;
    text += QStringLiteral("#ifndef %1\n#define %1\n\n").arg(guard);
    text += QStringLiteral("#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n");
    text += QStringLiteral("#include \"ZU_General.h\"\n\n");
    text += QStringLiteral("extern zuLatticeLibraryInfo %1_Lib;\n\n").arg(name);
    text += QStringLiteral("#ifdef __cplusplus\n}\n#endif\n\n");
    text += QStringLiteral("#endif // %1\n").arg(guard);
    return text;
}
}

FontMaker::FontMaker(QObject *parent)
    : QObject(parent), names_(createFontNameSource())
{
}

FontMaker::~FontMaker() = default;

void FontMaker::setFontNameSource(std::unique_ptr<FontNameSource> source)
{
    names_ = std::move(source);
}

QString FontMaker::fontStyleSuffix(const QFont &font)
{
    QString suffix;
    const int weight = font.weight();
    if (weight > QFont::Medium)
        suffix += QStringLiteral("Bold_");
    if (font.style() != QFont::StyleNormal)
        suffix += QStringLiteral("Italic_");
    if (font.underline())
        suffix += QStringLiteral("Underline_");
    if (font.strikeOut())
        suffix += QStringLiteral("StrikeOut_");
    if (weight != QFont::Normal)
        return suffix + QStringLiteral("Weight") + QString::number(weight);
    if (suffix.endsWith(QLatin1Char('_')))
        suffix.chop(1);
    return suffix;
}

QString FontMaker::fontIdentifier(const QFont &font) const
{
    const QString family = fontEnglishFamily(font.family(), *names_).left(maxFamilyLength);
    const QString style = fontStyleSuffix(font);
    QString name = family;
    if (!style.isEmpty())
        name += QLatin1Char('_') + style;
    // A pixel-sized font has point size -1; the "-" is cleaned away with the
    // rest, since the name becomes symbols and file names.
    name = toCIdentifier(name + QLatin1Char('_') + QString::number(font.pointSize()), false);
    if (name.at(0).isDigit())
        name.prepend(QLatin1Char('_'));
    return name;
}

quint32 FontMaker::fontDataOffset()
{
    return nextDataOffset;
}

QString FontMaker::tableCharacters(const QString &chars, QStringList *leftOut)
{
    QString kept;
    kept.reserve(chars.size());
    for (int i = 0; i < chars.size(); ++i) {
        const QChar c = chars.at(i);
        if (!c.isSurrogate()) {
            kept.append(c);
            continue;
        }
        const bool pair = c.isHighSurrogate() && i + 1 < chars.size() && chars.at(i + 1).isLowSurrogate();
        if (leftOut)
            leftOut->append(pair ? chars.mid(i, 2) : QString(c));
        if (pair)
            ++i;
    }
    return kept;
}

QStringList FontMaker::buildSources(const QString &chars, const QFont &font, quint8 depth,
                                    QByteArray *data) const
{
    if (!isDepthSupported(depth))
        return QStringList();
    const QString name = fontIdentifier(font);
    const QString entries = tableCharacters(chars);
    const quint32 start = nextDataOffset;
    if (data)
        data->clear();

    QString arrays;
    QString table;
    for (int i = 0; i < entries.size(); ++i) {
        const QChar c = entries.at(i);
        fontGlyph glyph;
        rasterizeChar(c, font, glyph, depth);
        // A character without pixels (zero width, or too large to draw) gets
        // width 0 and no array: an empty initialiser is not C.
        const bool empty = glyph.data.isEmpty();
        const int width = empty ? 0 : glyph.width;
        QString pointer = QStringLiteral("0");
        quint32 offset = 0;
        if (data) {
            offset = start + quint32(data->size());
            data->append(glyph.data);
        } else if (!empty) {
            const QString array = QStringLiteral("%1_Data_%2").arg(name).arg(i);
            arrays += QStringLiteral("const static uint8_t %1[]={\n    %2\n};\n\n")
                          .arg(array, latticeBytes(glyph.data));
            pointer = QStringLiteral("(uint8_t*)") + array;
        }
        table += QStringLiteral("    {%1,%2,%3,%4,%5,%6}, /* %7 */\n")
                     .arg(hexByte(c.unicode() >> 8), hexByte(c.unicode()))
                     .arg(width)
                     .arg(glyph.height)
                     .arg(pointer)
                     .arg(offset)
                     .arg(commentText(c));
    }
    if (data)
        nextDataOffset = start + quint32(data->size());

    QString source = QStringLiteral("#include \"%1.h\"\n\n").arg(name);
    source += arrays;
    // Without characters there is no table: a zero-length array is not C,
    // and the library record points at nothing.
    QString tableName = QStringLiteral("0");
    if (!entries.isEmpty()) {
        source += QStringLiteral("const static zuLatticeInfo %1[]={\n").arg(name) + table + QStringLiteral("};\n\n");
        tableName = name;
    }
    source += QStringLiteral("zuLatticeLibraryInfo %1_Lib={\n    %2,%3,%4,%5\n};\n")
                  .arg(name, tableName)
                  .arg(depth)
                  .arg(entries.size())
                  .arg(font.pointSize());
    return {source, headerText(name)};
}

QStringList FontMaker::buildFontSources(const QString &chars, const QFont &font, quint8 depth) const
{
    return buildSources(chars, font, depth, nullptr);
}

QStringList FontMaker::buildFontSourcesWithOffsets(const QString &chars, const QFont &font, quint8 depth,
                                                   QByteArray &data) const
{
    return buildSources(chars, font, depth, &data);
}

bool FontMaker::writeSources(const QFont &font, const QStringList &texts, const QString &outDir)
{
    if (texts.size() != 2)
        return false;
    const QString base = QDir(outDir).absoluteFilePath(fontIdentifier(font));
    const QString paths[2] = {base + QStringLiteral(".c"), base + QStringLiteral(".h")};
    for (int i = 0; i < 2; ++i) {
        QSaveFile file(paths[i]);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        const QByteArray bytes = texts.at(i).toUtf8();
        if (file.write(bytes) != bytes.size() || !file.commit())
            return false;
        emit emitNewFilePath(paths[i]);
    }
    return true;
}

bool FontMaker::writeFontSources(const QFont &font, const QString &chars, const QString &outDir, quint8 depth)
{
    return writeSources(font, buildFontSources(chars, font, depth), outDir);
}

QByteArray FontMaker::writeFontSourcesWithData(const QFont &font, const QString &chars, const QString &outDir,
                                               quint8 depth, bool *ok)
{
    const quint32 start = nextDataOffset;
    QByteArray data;
    const bool written = writeSources(font, buildFontSourcesWithOffsets(chars, font, depth, data), outDir);
    if (ok)
        *ok = written;
    if (!written) {
        nextDataOffset = start;
        return QByteArray();
    }
    return data;
}
