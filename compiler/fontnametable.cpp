/*
 * Reads the English family name of a font out of its raw 'name' table and turns a family into a C
 * identifier. fontEnglishFamily keeps a plain Latin name as written; for any other it asks a
 * FontNameSource for the table of the font picked for the family and hands the bytes to
 * parseFontNameTable. The parser walks the fixed-size records, picks one family record and decodes
 * its string. toCIdentifier finishes either path. The overloads without a source make a new
 * platform source on each call.
 */
#include "compiler/fontnametable.h"

#include "compiler/fontnamesource.h"

namespace {
// The header is format, record count and string offset, 16 bits each; each record is six 16-bit
// fields.
constexpr quint32 headerSize = 6;
constexpr quint32 recordSize = 12;
constexpr quint16 familyNameId = 1;

enum platform : quint16 { unicodePlatform = 0, macintoshPlatform = 1, windowsPlatform = 3 };

struct nameRecord
{
    quint16 platformId = 0;
    quint16 encodingId = 0;
    quint16 languageId = 0;
    quint16 nameId = 0;
    quint16 length = 0;
    quint16 offset = 0;
};

nameRecord readRecord(const uchar *p)
{
    nameRecord r;
    r.platformId = readBigEndian16(p);
    r.encodingId = readBigEndian16(p + 2);
    r.languageId = readBigEndian16(p + 4);
    r.nameId = readBigEndian16(p + 6);
    r.length = readBigEndian16(p + 8);
    r.offset = readBigEndian16(p + 10);
    return r;
}

// The caller has checked that the string lies inside the table.
QString recordText(const uchar *strings, const nameRecord &r)
{
    const uchar *p = strings + r.offset;
    QString text;
    // Macintosh strings are single bytes, each taken as the character of that code. Every other
    // platform stores UTF-16 big-endian, so an odd last byte is dropped: a length of 7 gives 3
    // characters.
    if (r.platformId == macintoshPlatform) {
        text.reserve(r.length);
        for (quint32 i = 0; i < r.length; ++i)
            text.append(QChar(ushort(p[i])));
        return text;
    }
    const quint32 units = r.length / 2u;
    text.reserve(int(units));
    for (quint32 i = 0; i < units; ++i)
        text.append(QChar(readBigEndian16(p + 2 * i)));
    return text;
}
}

quint16 readBigEndian16(const uchar *p)
{
    // Most significant byte first: bytes 0x01 0x02 give 258.
    return quint16(p[0] * 256u + p[1]);
}

QString parseFontNameTable(const uchar *table, quint32 size)
{
    if (!table || size < headerSize)
        return QString();
    const quint16 format = readBigEndian16(table);
    const quint32 count = readBigEndian16(table + 2);
    const quint32 stringOffset = readBigEndian16(table + 4);
    // Only format 0 is read. String storage that starts at or past the end leaves no room for any
    // string.
    if (format != 0 || stringOffset >= size)
        return QString();
    // The records must end at or before the string storage, which lies
    // inside the table, so every record read below is inside it too.
    if (count == 0 || recordSize * count + 5 >= stringOffset)
        return QString();

    // Each chosen record is copied into records, so its pointer stays valid after the loop's r
    // goes. A null pointer means no record of that kind was seen.
    const nameRecord *windows = nullptr;
    const nameRecord *unicode = nullptr;
    const nameRecord *macintosh = nullptr;
    nameRecord records[3];
    for (quint32 i = 0; i < count; ++i) {
        const nameRecord r = readRecord(table + headerSize + recordSize * i);
        // Only family-name records whose whole string ends inside the table are kept. The end is
        // summed in 64 bits.
        if (r.nameId != familyNameId || quint64(stringOffset) + r.offset + r.length >= size)
            continue;
        if (r.platformId == windowsPlatform && (r.encodingId == 0 || r.encodingId == 1)) {
            // The low 10 bits are the primary language: 0x0409 and 0x0809 both give 9, English.
            // The first such record wins.
            if ((r.languageId & 0x3ff) == 9 && !windows) {
                records[0] = r;
                windows = &records[0];
            }
        } else if (r.platformId == unicodePlatform && r.encodingId <= 3) {
            if (!unicode) {
                records[1] = r;
                unicode = &records[1];
            }
        } else if (r.languageId == 0 && r.encodingId == 0 && r.platformId == macintoshPlatform) {
            // Nothing guards this branch, so each later Macintosh Roman record replaces the
            // earlier one and the last wins.
            records[2] = r;
            macintosh = &records[2];
        }
    }
    // Windows comes first, then Macintosh, then Unicode, whatever order the records had in the
    // table.
    const nameRecord *chosen = windows ? windows : macintosh ? macintosh : unicode;
    return chosen ? recordText(table + stringOffset, *chosen) : QString();
}

bool isPlainAsciiName(const QString &text)
{
    // Characters outside Latin-1 become '?', which fails the test. Bytes above 0x7f are no ASCII
    // letter and fail too.
    const QByteArray latin1 = text.toLatin1();
    for (const char c : latin1) {
        // Nothing after the first NUL is checked: "Arial" followed by a NUL and any text counts as
        // plain.
        if (c == '\0')
            break;
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && c != '-' && c != ' ')
            return false;
    }
    return true;
}

QString toCIdentifier(QString name, bool upper)
{
    for (QChar &c : name) {
        const ushort u = c.unicode();
        // Each UTF-16 unit is tested alone, so a character outside the BMP becomes two
        // underscores. "Noto Sans-CJK" gives "Noto_Sans_CJK".
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
                             || u == '_';
        if (!allowed)
            c = QLatin1Char('_');
    }
    return upper ? name.toUpper() : name;
}

QString englishFamilyFromNameTable(const QString &faceName, const FontNameSource &source)
{
    const QByteArray table = source.nameTable(faceName);
    // An empty table has size 0, below the header size, so the result is empty.
    return parseFontNameTable(reinterpret_cast<const uchar *>(table.constData()), quint32(table.size()));
}

QString englishFamilyFromNameTable(const QString &faceName)
{
    // The source made here lives until the call returns.
    return englishFamilyFromNameTable(faceName, *createFontNameSource());
}

QString fontEnglishFamily(const QString &family, const FontNameSource &source)
{
    // A plain family costs no font lookup; only other names read a font's table.
    const QString name = isPlainAsciiName(family) ? family : englishFamilyFromNameTable(family, source);
    return toCIdentifier(name, false);
}

QString fontEnglishFamily(const QString &family)
{
    return fontEnglishFamily(family, *createFontNameSource());
}
