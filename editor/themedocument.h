// A whole theme document: the canvas and its widgets to the enciphered theme
// file and back. The editor's save, backups, new-theme command and open build
// on these; the compiler and the theme sensor list read theme files without
// building widgets.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class Canvas;
class QDomDocument;

// Root "ui", the canvas element, then one element per theme widget in the
// canvas's child order (bottom-most first); UTF-8 with an XML declaration,
// indented by 4 spaces. recordQuickBackground also brings the theme folder's
// [FastBg] setting in step with the canvas (a save does, a backup does not).
QByteArray serializeThemeDocument(Canvas *canvas, bool recordQuickBackground = true);

// Serialises and writes the theme file atomically; false when it could not
// be written (the previous file is then untouched).
bool saveThemeDocument(Canvas *canvas, const QString &path);

// <theme folder>/backup/<base name>_yyyy.MM.dd_hh.mm.ss.ui
QString themeBackupPath(const QString &themePath, const QDateTime &when);

// Empties the canvas, makes path the current theme and builds its canvas
// element and widgets. Elements of unknown kinds or without a canvas parent
// are skipped; nothing is ever shown to the user. False when the theme reader
// refuses the file (missing, damaged, too large or too deeply nested): the
// canvas is then empty and error says why.
bool openThemeDocument(Canvas *canvas, const QString &path, QString *error = nullptr);
// The same with the document already read from path and accepted by the
// theme reader, so that the file is not read and parsed a second time.
void openThemeDocument(Canvas *canvas, const QString &path, const QDomDocument &doc);
