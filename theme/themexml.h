// Value encodings of theme documents, shared by the canvas element and every
// widget kind: decimal integers, "1"/"0" flags, colours as lower-case
// hexadecimal ARGB, line breaks as backslash-n, and the common part of a
// "widget" element.
#pragma once

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;
class Canvas;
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

// "geometry" with x, y, width, height.
QDomElement geometryElement(QDomDocument &doc, const QRect &rect);
// Children that are absent read as 0.
QRect geometryValue(const QDomElement &geometry);

// Appends the "widget" element with the five attributes, "geometry" and
// "isHide" (with "isEnable" before "isHide" when withIsEnable) and returns it
// for the kind's own children.
QDomElement appendWidgetElement(QDomDocument &doc, QDomElement &parent, QWidget *widget,
                                const widgetBase &base, bool withIsEnable = false);

// The canvas a widget element is read onto: from parent upwards to the first
// object named "background" (or unnamed, a widget still being built), which
// must be a Canvas. Null when there is none: such an element is refused.
Canvas *canvasAbove(QWidget *parent);

// The common identity part of every kind's reader. With newIds the stored
// numbers are ignored and fresh ones drawn; otherwise the stored ones are
// taken and marked used. A stored number outside 0..65535 is replaced by a
// fresh one, so a hostile file can never make the counters grow without bound.
void readIdentity(QWidget *widget, widgetBase &base, Canvas *canvas, const QDomElement &element,
                  bool newIds, const QString &typeWord);
}
