// Value encodings of theme documents, shared by the canvas element and every
// widget kind: decimal integers, "1"/"0" flags, colours as lower-case
// hexadecimal ARGB, line breaks as backslash-n, and the common part of a
// "widget" element.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;
class CanvasBase;
class widgetBase;

namespace themexml {
QString intText(int value);
QString flagText(bool value);
// The 32-bit value in lower-case hexadecimal without prefix or leading zeros.
QString colorText(QRgb value);

// Text that is not a number reads as 0.
int intValue(const QString &text);
unsigned uintValue(const QString &text);
// Any number other than 0 is true.
bool flagValue(const QString &text);
// Taken with the alpha found in the text; not a number gives transparent black.
QColor colorValue(const QString &text);

QString escapeLineBreaks(QString text);
QString unescapeLineBreaks(QString text);

// A document or one element as stored and copied: UTF-8, indented by 4.
QByteArray nodeText(const QDomNode &node);

// "geometry" with x, y, width, height.
QDomElement geometryElement(QDomDocument &doc, const QRect &rect);
// A device record carries each of x, y, width and height in 16 bits; stored
// geometry is held within that, so every sum and product made from it later
// (right edge, area, scaling) stays far from int overflow.
constexpr int minStoredPosition = -32768;
constexpr int maxStoredExtent = 65535;
// Children that are absent read as 0; x and y are held within
// minStoredPosition..maxStoredExtent, width and height within 0..maxStoredExtent.
QRect geometryValue(const QDomElement &geometry);

// Appends the "widget" element with the five attributes, "geometry" and
// "isHide" (with "isEnable" before "isHide" when withIsEnable) and returns it
// for the kind's own children.
QDomElement appendWidgetElement(QDomDocument &doc, QDomElement &parent, QWidget *widget,
                                const widgetBase &base, bool withIsEnable = false);

// The canvas a widget element is read onto: from parent upwards to the first
// object named "background" (or unnamed, a widget still being built), which
// must be a CanvasBase. Null when there is none: such an element is refused.
CanvasBase *canvasAbove(QWidget *parent);

// The parent a "widget" element names (parentName): canvas itself when it
// carries objectName, else its first direct child of that name when that
// child is a widget, else null. "background" is the canvas.
QWidget *findCanvasChild(QWidget *canvas, const QString &objectName);

// The first step of reading a document: marks the globalID and sameTypeID of
// every "widget" element of a known kind below root as taken, so that a number
// replaced while reading can never take one a later element stores. A number
// that is not a number, lies outside 0..65535 or repeats an earlier element's
// is set to -1 in the document, so that the element's reader draws a fresh one.
void reserveStoredIds(CanvasBase *canvas, QDomElement &root);

// The common identity part of every kind's reader. With newIds the stored
// numbers are ignored and fresh ones drawn; otherwise the stored ones are
// taken and marked used. A stored number outside 0..65535 is replaced by a
// fresh one, so a hostile file can never make the counters grow without bound;
// a replaced sameTypeID renames the element after its new number.
void readIdentity(QWidget *widget, widgetBase &base, CanvasBase *canvas, const QDomElement &element,
                  bool newIds, const QString &typeWord);

// Every kind's reader: finds the canvas (null, and nothing read, when there
// is none) and reads the identity, then the children in document order:
// "geometry" is applied to the widget, "isHide" is kept for readDone, and any
// other child goes to readChild with its tag name.
CanvasBase *readWidgetElement(QWidget *widget, widgetBase &base, const QDomElement &element, bool newIds,
                          const QString &typeWord, bool &isHide,
                          const std::function<void(const QString &name, const QDomElement &child)> &readChild);
// The end of every kind's reader: the canvas sees the widget's events and
// the widget shows unless the file hid it.
void readDone(QWidget *widget, CanvasBase *canvas, bool isHide);

// The device id a "widget" element's globalID gives.
int deviceId(const QDomElement &element);
// The fastSensor of the element's "sensor" child; 0 when there is none.
int storedFastSensor(const QDomElement &element);

// "font" with text, fontName, fontColor, fontSize, bold and italic, as text
// and date-time elements store their look.
QDomElement fontElement(QDomDocument &doc, const QString &text, const QFont &font, QRgb colour);
// Applies a fontName, fontSize, bold or italic child of "font" to font; false
// for any other child. A size below 1 leaves the size as it was.
bool applyFontItem(const QDomElement &item, QFont &font);

// Applies a "font" element's font items to widget's font and takes its
// colour and text; what it lacks stays as it was.
void readFontElement(QWidget *widget, const QDomElement &fontElement, QColor &colour, QString &text);

// What a device record takes from "font": the font, the colour word as
// stored (ARGB) and the text.
struct fontRecordItems
{
    QFont font;
    quint32 colourWord = 0;
    QString text;
};
// Reads one "font" element into items; what it lacks stays as it was.
void readFontRecordItems(const QDomElement &fontElement, fontRecordItems &items);
// The quick font colour of the current theme, when one is set, replaces the
// stored colour word.
void applyQuickFontColour(quint32 &colourWord);
// The same for the editor's label, which shows the quick colour opaque.
void applyQuickFontColour(QColor &colour);
}
