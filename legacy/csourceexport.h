// The older build's export of theme elements as C source for the display's
// own widget library: one block per widget, one for the canvas background.
// Each block first brings the widget up to date from its element, then
// writes it; the text, number, date/time and progress-bar blocks add the
// characters they show to a collection and set the element's font on a font
// the caller keeps, and every picture symbol is listed in imageSymbolList.
// No window reaches it; vistrel-csource is its command. GUI thread only.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QDomNode;
class QWidget;
class zuDateTime;
class zuImage;
class zuProgressBar;
class zuText;

namespace legacy {

// Five entries of three strings; the older build ships them empty. Entry n of
// an element's "characterSet" (1 to 5) adds its second string.
extern const QList<QStringList> characterSetTable;
// Every picture symbol written, with its (empty) data; duplicates kept.
extern QList<QPair<QString, QByteArray>> imageSymbolList;

// One block per kind. The text kind also serves the number kind (number
// says which call to write). The text, number and date/time blocks are
// refused (empty, error says why) for an alignment the library has no name
// for: C with an empty argument does not compile.
QString textCSource(::zuText *widget, const QDomNode &element, QString &characters, QFont &font,
                    bool number, QString *error = nullptr);
QString dateTimeCSource(::zuDateTime *widget, const QDomNode &element, QString &characters, QFont &font,
                        QString *error = nullptr);
QString progressBarCSource(::zuProgressBar *widget, const QDomNode &element, QString &characters,
                           QFont &font);
QString imageCSource(::zuImage *widget, const QDomNode &element);
// The arc has no block.
inline QString arcCSource() { return QString(); }
// The canvas block from its "widgetParent" element. A canvas given takes the
// element's background properties it declares; null writes from the element alone.
QString canvasCSource(QWidget *canvas, const QDomNode &element);

// Dispatch on the widget's widgetType; other objects give no text.
QString writeCSource(QWidget *widget, const QDomNode &element, QString &characters, QFont &font,
                     QString *error = nullptr);

// A text as it goes between the quotes of a C string literal: what the
// widget shows (a line break the theme stores as backslash-n is one), with
// every character that would end or change the literal escaped: quote,
// backslash, line breaks and the second question mark of a trigraph. Any
// other text is written as it is.
QString cStringContent(const QString &stored);

// The symbols the blocks use.
QString fontSymbol(const QFont &font);
QString imageSymbol(const QString &path);
QString colourArgument(const QColor &colour);
}
