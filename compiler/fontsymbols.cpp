/*
 * Builds the symbol names fonts get: an English family turned into an identifier, plus a style
 * suffix. The family is used as written when plain; otherwise it comes from the 'name' table of
 * the matched font, read through QRawFont. The table reader checks each record and string against
 * the table size and stops at the first record that runs past the end. It prefers a Windows
 * English name, then Macintosh, then Unicode. The suffix comes from the QFont's weight, slant and
 * decorations.
 */
#include "compiler/fontsymbols.h"

#include <QRawFont>

namespace {
bool isPlainFamily(const QString &family)
{
    // An empty family counts as plain and gives an empty identifier.
    for (const QChar c : family) {
        const ushort u = c.unicode();
        const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!letter && u != '-' && u != ' ')
            return false;
    }
    return true;
}

quint16 be16(const QByteArray &data, int at)
{
    // Big-endian: bytes 0x00 0x41 give 65.
    return quint16(quint8(data.at(at)) << 8 | quint8(data.at(at + 1)));
}

QString utf16BigEndian(const QByteArray &bytes)
{
    QString text;
    // An odd last byte is left out.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(be16(bytes, i)));
    return text;
}

bool isEnglishWindowsLanguage(quint16 language)
{
    // Primary language id 9 is English, whatever the region.
    return (language & 0x3ff) == 0x09;
}
}

QString toCIdentifier(const QString &name, bool upper)
{
    QString id = name;
    id.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
    return upper ? id.toUpper() : id;
}

QString englishFamilyFromNameTable(const QByteArray &table)
{
    if (table.size() < 6)
        return QString();
    const int count = be16(table, 2);
    const int storage = be16(table, 4);
    QString windows, macintosh, unicode;
    bool haveWindows = false, haveUnicode = false;
    for (int i = 0; i < count; ++i) {
        const int at = 6 + i * 12;
        // A record past the table's end stops the walk; the records before it still count.
        if (at + 12 > table.size())
            break;
        const quint16 platform = be16(table, at);
        const quint16 encoding = be16(table, at + 2);
        const quint16 language = be16(table, at + 4);
        const quint16 nameId = be16(table, at + 6);
        const int length = be16(table, at + 8);
        // String offsets count from the storage start given in the header. Each 16-bit value is at
        // most 65535, so the sum stays within int.
        const int offset = storage + be16(table, at + 10);
        if (nameId != 1 || offset + length > table.size())
            continue;
        const QByteArray bytes = table.mid(offset, length);
        if (platform == 3 && (encoding == 0 || encoding == 1) && isEnglishWindowsLanguage(language)
            && !haveWindows) {
            windows = utf16BigEndian(bytes);
            haveWindows = true;
        } else if (platform == 1 && encoding == 0 && language == 0) {
            macintosh = QString::fromLatin1(bytes);
        } else if (platform == 0 && !haveUnicode) {
            unicode = utf16BigEndian(bytes);
            haveUnicode = true;
        }
    }
    if (haveWindows)
        return windows;
    if (!macintosh.isEmpty())
        return macintosh;
    return unicode;
}

QString fontEnglishFamily(const QString &family)
{
    if (isPlainFamily(family))
        return toCIdentifier(family, false);
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    // No valid raw font, or no record that fits, gives an empty family and so an empty identifier.
    const QString english = raw.isValid() ? englishFamilyFromNameTable(raw.fontTable("name")) : QString();
    return toCIdentifier(english, false);
}

QString fontStyleSuffix(const QFont &font)
{
    QString suffix;
    if (font.weight() > 57)
        suffix += QLatin1String("Bold_");
    if (font.style() != QFont::StyleNormal)
        suffix += QLatin1String("Italic_");
    if (font.underline())
        suffix += QLatin1String("Underline_");
    if (font.strikeOut())
        suffix += QLatin1String("StrikeOut_");
    // "Weight<n>" follows the last underscore; only at weight 50 is the trailing underscore
    // chopped. Weight 75 italic gives "Bold_Italic_Weight75"; weight 50 underlined gives
    // "Underline".
    if (font.weight() != 50)
        return suffix + QLatin1String("Weight") + QString::number(font.weight());
    if (suffix.endsWith(QLatin1Char('_')))
        suffix.chop(1);
    return suffix;
}
