// Names the display's embedded widget library gives fonts: a C identifier
// made of the font's English family name, its style and its size. The
// family's English name comes from the font file itself, so that a font
// installed under a localised name still maps to one symbol.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

// Spaces and "-" become "_"; upper turns the result into upper case. Every
// other character stays.
QString toCIdentifier(const QString &name, bool upper);

// The family itself when it is made only of ASCII letters, "-" and spaces;
// otherwise the English family name (name id 1) of the font the system picks
// for it, or an empty text when none is found. Passed through toCIdentifier.
QString fontEnglishFamily(const QString &family);

// The English family name in a TrueType "name" table: the first Windows
// record (encoding 0 or 1) in an English language, else the last Macintosh
// record with encoding and language 0, else the first Unicode record. Empty
// when the table holds none or is damaged.
QString englishFamilyFromNameTable(const QByteArray &table);

// "Bold_", "Italic_", "Underline_", "StrikeOut_" as they apply, then
// "Weight<n>" when the weight is not 50; at weight 50 a final "_" is dropped.
QString fontStyleSuffix(const QFont &font);
