// The character sets offered to the font generator (fontmaker.h), each a
// process-wide constant text built on first use.
#pragma once

#include <QString>

// " " to "~" in code order: 95 characters.
const QString &printableAsciiChars();
// The hanzi of GB 2312 (rows 16 to 87) in code order, decoded with Qt's codec
// so that no table of our own can drift from it; the five unassigned codes at
// the end of row 55 are skipped, leaving 6,763 characters. Empty when the
// codec is missing.
const QString &gb2312HanziChars();
// 3,508 frequently used hanzi: 2,501 common, then 1,007 less common, each run
// by stroke count (compiler/data/commonhanzi.txt).
const QString &commonHanziChars();
// 27 full-width punctuation marks.
const QString &fullWidthPunctuation();
