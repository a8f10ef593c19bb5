/*
 * Writes a font as C source for the display firmware. fontIdentifier makes every file and symbol
 * name; writeSource, shared by the in-memory builders and the file writers, draws each character
 * with rasterizeChar and emits either one byte array per lattice or, in the data-block form, the
 * lattice bytes into a separate block with their offsets in the table. Table lines that must
 * follow the arrays wait in a pending device and are copied after them. The file-scoped
 * nextDataOffset carries the end of the last successful data block into the next call, whichever
 * FontMaker makes it.
 */
#include "compiler/fontmaker.h"

#include "compiler/fontnamesource.h"
#include "compiler/fontnametable.h"
#include "compiler/glyphrasteriser.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {
// Long enough for any real family, short enough that NAME.c stays far below
// the file-name limit whatever a name table holds.
constexpr int maxFamilyLength = 64;

// Advanced only when a data-form writeSource succeeds and put back by writeSources when a later
// step fails; shared by every FontMaker.
quint32 nextDataOffset = 0;

bool isDepthSupported(quint8 depth)
{
    return depth == 1 || depth == 2 || depth == 4 || depth == 8;
}

QString hexByte(uint value)
{
    // Only the low byte is shown: 0x4e2d gives "0x2d", which is why the table line passes the code
    // shifted right by 8 for its high byte.
    return QStringLiteral("0x%1").arg(value & 0xffu, 2, 16, QLatin1Char('0'));
}

// The character for the table line's comment; a code that would not read as
// itself in a source file is written as U+XXXX.
QString commentText(QChar c)
{
    if (c.isPrint() && !c.isSurrogate())
        return QString(c);
    // A control character such as 0x0a becomes "U+000A".
    return QStringLiteral("U+%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
}

// "0x00, 0x7f, ...": the bytes of one array line, made as bytes since a
// large lattice has hundreds of thousands of them.
QByteArray latticeBytes(const QByteArray &data)
{
    static const char digits[] = "0123456789abcdef";
    // Each byte takes four characters and each separator two, so n bytes make 6n - 2: three bytes
    // make 16.
    QByteArray text(data.isEmpty() ? 0 : data.size() * 6 - 2, Qt::Uninitialized);
    char *out = text.data();
    for (int i = 0; i < data.size(); ++i) {
        if (i > 0) {
            *out++ = ',';
            *out++ = ' ';
        }
        const uchar byte = uchar(data.at(i));
        *out++ = '0';
        *out++ = 'x';
        *out++ = digits[byte >> 4];
        *out++ = digits[byte & 0xf];
    }
    return text;
}

bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    return device.write(bytes) == bytes.size();
}

bool copyAll(QIODevice &from, QIODevice &to)
{
    // pending was written up to its end, so reading starts again at 0; 64 KiB blocks keep memory
    // small, and an empty read before the end counts as failure.
    if (!from.seek(0))
        return false;
    while (!from.atEnd()) {
        const QByteArray block = from.read(1 << 16);
        if (block.isEmpty() || !writeAll(to, block))
            return false;
    }
    return true;
}

QString headerText(const QString &name)
{
    const QString guard = toCIdentifier(QLatin1Char('_') + name + QStringLiteral("_h_"), true);
    QString text;
    text += QStringLiteral("#ifndef %1\n#define %1\n\n").arg(guard);
    text += QStringLiteral("#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n");
    text += QStringLiteral("#include \"ZU_General.h\"\n\n");
    // Declares the NAME_Lib record that writeSource defines at the end of the source file.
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
    // For weight 75, above Medium, the suffix is "Bold_Weight75"; a weight equal to Medium gets
    // only "Weight" and its number; the trailing "_" is chopped only at normal weight, so italic
    // alone gives "Italic".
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
    // A name starting with a digit would not be a C identifier, so it gets a leading "_".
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
        // A high surrogate followed by a low one is left out as one pair: "a", U+1F600, "b" keeps
        // "ab" and adds the pair to leftOut.
        const bool pair = c.isHighSurrogate() && i + 1 < chars.size() && chars.at(i + 1).isLowSurrogate();
        if (leftOut)
            leftOut->append(pair ? chars.mid(i, 2) : QString(c));
        if (pair)
            ++i;
    }
    return kept;
}

QString FontMaker::substituteFamily(const QFont &font) const
{
    // Empty, or the same family up to case, means the font's own glyphs are drawn.
    const QString used = names_->familyUsed(font.family());
    if (used.isEmpty() || used.compare(font.family(), Qt::CaseInsensitive) == 0)
        return QString();
    return used;
}

// The source text goes to source as the lattices are made: the arrays (or,
// with data, the lattices themselves) at once, and the table lines, which
// come after the arrays in the file, into pending until the arrays are done.
// pending is open for reading and writing; the data-block form leaves it
// alone, since its table directly follows the include line.
bool FontMaker::writeSource(QIODevice &source, QIODevice *data, QIODevice &pending, const QString &name,
                            const QString &chars, const QFont &font, quint8 depth) const
{
    const QString entries = tableCharacters(chars);
    const QByteArray tableStart = QStringLiteral("const static zuLatticeInfo %1[]={\n").arg(name).toUtf8();
    // In the data form no arrays come between the table lines, so they go straight into source
    // after tableStart.
    QIODevice &table = data ? source : pending;
    if (!writeAll(source, QStringLiteral("#include \"%1.h\"\n\n").arg(name).toUtf8()))
        return false;
    if (data && !entries.isEmpty() && !writeAll(source, tableStart))
        return false;

    // 64-bit so that the running end can pass 0xffffffff and be refused instead of wrapping round.
    quint64 end = nextDataOffset;
    for (int i = 0; i < entries.size(); ++i) {
        const QChar c = entries.at(i);
        fontGlyph glyph;
        rasterizeChar(c, font, glyph, depth);
        // A character without pixels (zero width, or too large to draw) gets
        // width 0 and no array: an empty initialiser is not C.
        const bool empty = glyph.data.isEmpty();
        const int width = empty ? 0 : glyph.width;
        QString pointer = QStringLiteral("0");
        quint64 offset = 0;
        if (data) {
            // Offsets run on from where the previous data block ended, so a second call's first
            // lattice starts at the first call's end.
            offset = end;
            end += quint64(glyph.data.size());
            if (end > 0xffffffffu || !writeAll(*data, glyph.data))
                return false;
        } else if (!empty) {
            // Named by entry index, so a duplicated character gets an array of its own.
            const QString array = QStringLiteral("%1_Data_%2").arg(name).arg(i);
            if (!writeAll(source, QStringLiteral("const static uint8_t %1[]={\n    ").arg(array).toUtf8())
                || !writeAll(source, latticeBytes(glyph.data)) || !writeAll(source, "\n};\n\n"))
                return false;
            pointer = QStringLiteral("(uint8_t*)") + array;
        }
        // For "A" (0x0041), 8 pixels wide and 12 high, as entry 0 in the array form:
        // {0x00,0x41,8,12,(uint8_t*)NAME_Data_0,0}.
        const QString line = QStringLiteral("    {%1,%2,%3,%4,%5,%6}, /* %7 */\n")
                                 .arg(hexByte(c.unicode() >> 8), hexByte(c.unicode()))
                                 .arg(width)
                                 .arg(glyph.height)
                                 .arg(pointer)
                                 .arg(offset)
                                 .arg(commentText(c));
        if (!writeAll(table, line.toUtf8()))
            return false;
    }

    // Without characters there is no table: a zero-length array is not C,
    // and the library record points at nothing.
    QString tableName = QStringLiteral("0");
    if (!entries.isEmpty()) {
        // The array form writes the table's start only now, after every array, then copies the
        // lines gathered in pending.
        if (!data && (!writeAll(source, tableStart) || !copyAll(pending, source)))
            return false;
        if (!writeAll(source, "};\n\n"))
            return false;
        tableName = name;
    }
    // The record holds the table name (or 0), the depth, the entry count and the point size.
    const QString library = QStringLiteral("zuLatticeLibraryInfo %1_Lib={\n    %2,%3,%4,%5\n};\n")
                                .arg(name, tableName)
                                .arg(depth)
                                .arg(entries.size())
                                .arg(font.pointSize());
    if (!writeAll(source, library.toUtf8()))
        return false;
    // Stored only on success, so a failing call leaves the next block's offset unchanged.
    if (data)
        nextDataOffset = quint32(end);
    return true;
}

QStringList FontMaker::buildSources(const QString &chars, const QFont &font, quint8 depth,
                                    QByteArray *data) const
{
    // The depth is checked before any name is built or any lattice drawn.
    if (!isDepthSupported(depth))
        return QStringList();
    const QString name = fontIdentifier(font);
    QBuffer source;
    QBuffer pending;
    QBuffer block;
    source.open(QIODevice::WriteOnly);
    // pending is read back by copyAll, so it is opened for reading as well.
    pending.open(QIODevice::ReadWrite);
    if (data) {
        block.setBuffer(data);
        // Truncate replaces whatever data held; the lattice bytes become its whole content.
        block.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    if (!writeSource(source, data ? &block : nullptr, pending, name, chars, font, depth))
        return QStringList();
    return {QString::fromUtf8(source.data()), headerText(name)};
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

bool FontMaker::writeSources(const QFont &font, const QString &chars, const QString &outDir, quint8 depth,
                             QIODevice *data)
{
    if (!isDepthSupported(depth))
        return false;
    const QString name = fontIdentifier(font);
    const QString base = QDir(outDir).absoluteFilePath(name);
    const QString sourcePath = base + QStringLiteral(".c");
    const QString headerPath = base + QStringLiteral(".h");
    QSaveFile source(sourcePath);
    QSaveFile header(headerPath);
    QTemporaryFile pending;
    // writeSource may already have advanced nextDataOffset when the header commit fails, so the
    // start is kept to put back.
    const quint32 start = nextDataOffset;
    // pending is opened only in the array form, the only one that reads it; the chain stops at the
    // first step that fails.
    const bool written = source.open(QIODevice::WriteOnly | QIODevice::Text)
                         && header.open(QIODevice::WriteOnly | QIODevice::Text) && (data || pending.open())
                         && writeSource(source, data, pending, name, chars, font, depth)
                         && writeAll(header, headerText(name).toUtf8()) && source.commit();
    if (written)
        emit emitNewFilePath(sourcePath);
    if (!written || !header.commit()) {
        nextDataOffset = start;
        return false;
    }
    emit emitNewFilePath(headerPath);
    return true;
}

bool FontMaker::writeFontSources(const QFont &font, const QString &chars, const QString &outDir, quint8 depth)
{
    return writeSources(font, chars, outDir, depth, nullptr);
}

QByteArray FontMaker::writeFontSourcesWithData(const QFont &font, const QString &chars, const QString &outDir,
                                               quint8 depth, bool *ok)
{
    QByteArray data;
    QBuffer block(&data);
    block.open(QIODevice::WriteOnly);
    const bool written = writeSources(font, chars, outDir, depth, &block);
    block.close();
    if (ok)
        *ok = written;
    // On failure the partly filled block is dropped and an empty one returned.
    return written ? data : QByteArray();
}

bool FontMaker::writeFontSourcesWithData(const QFont &font, const QString &chars, const QString &outDir,
                                         quint8 depth, QIODevice &data)
{
    return writeSources(font, chars, outDir, depth, &data);
}
