// The English family name of a font, for the font generator's file and symbol
// names. A family written in plain Latin letters is used as it is; any other
// (a Chinese family, one with digits) is looked up in the font file's own
// 'name' table. The table is outside input: the parser checks every offset
// and length against the table's size before it reads.
#pragma once

#include <QString>
#include <QtGlobal>

class FontNameSource;

// The family name ready for an identifier: plain names unchanged, others from
// the name table of the font the platform picks for family; then
// toCIdentifier. Empty when no name can be read.
QString fontEnglishFamily(const QString &family);
QString fontEnglishFamily(const QString &family, const FontNameSource &source);

// Every character that cannot stand in a C identifier (space and "-"
// included) becomes "_"; upper turns the result to upper case.
QString toCIdentifier(QString name, bool upper);

// Only A-Z, a-z, "-" and " " up to the end or a NUL (an empty text is plain).
bool isPlainAsciiName(const QString &text);

// The English family recorded in the 'name' table of the font the platform
// picks for faceName; empty when there is none or the table is unreadable.
QString englishFamilyFromNameTable(const QString &faceName);
QString englishFamilyFromNameTable(const QString &faceName, const FontNameSource &source);

// The family name (name id 1) of a raw 'name' table: a Windows English
// record first, then the last Macintosh Roman English one, then the first
// Unicode one. Empty when the table is malformed or no record fits.
QString parseFontNameTable(const uchar *table, quint32 size);

quint16 readBigEndian16(const uchar *p);
