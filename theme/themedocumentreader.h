// The one reader of theme documents. Theme folders are shared between users,
// so their files are outside input: every consumer (theme sensor list, editor
// open, preview, compiler, the older build) parses through here, which bounds
// size and nesting before the DOM parse and loads nothing from a document
// that does not parse.
#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

namespace themereader {
// A real theme is a few hundred KB at most; the limit leaves room for large
// hand-made themes while bounding what the DOM holds.
constexpr qint64 maxDocumentBytes = 16 * 1024 * 1024;
// A real theme nests three levels (ui > widget > property); QDomDocument
// recurses per level and overflows the stack at a few ten thousand.
constexpr int maxDepth = 64;
}

// Parses deciphered theme XML into doc. On any failure doc is left empty
// (never half a document) and error, when given, says why.
bool parseThemeDocument(const QByteArray &xml, QDomDocument &doc, QString *error = nullptr);

// Reads and deciphers the theme file at path, then parses it as above.
bool loadThemeDocument(const QString &path, QDomDocument &doc, QString *error = nullptr);
