// Dispatch by widget kind: the editor, the preview and the compiler reach the
// kind classes only through these, by type word or kind code.
#pragma once

#include "theme/widgetbase.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QPoint>
#include <QString>

class PropertyBrowser;
class QObject;
class QWidget;

// "StaticText", "ProgressBar", ... for kinds 2 to 7; empty otherwise.
QString typeWordOfKind(int widgetType);

// A drop of a palette entry: the new element with numbers from the canvas, or
// null for an unknown type word or when canvas is not a canvas.
QWidget *createWidgetByTypeName(const QString &typeWord, QObject *canvas, const QPoint &pos,
                                QWidget *parent, bool *tabPageFlag);

// An element read from a theme file or pasted. Null for an unknown kind, and
// for an element with no canvas above parent (nothing is created then).
QWidget *createWidgetFromXml(int type, QWidget *parent, const QDomNode &element, bool newIds,
                             bool translucent);

// Appends the element of a kind 2 to 7 widget; anything else adds nothing.
void writeWidgetXmlByType(QObject *widget, QDomDocument &doc, QDomElement &parent);

// Fills the property panel for the canvas or a widget of a known kind.
void fillPropertyBrowserByType(PropertyBrowser *browser, QWidget *widget);

// The device record of a "widget" element of kind 2 to 7 (the compiler's
// input); empty for any other kind.
deviceRecord buildDeviceRecordByType(int type, const QDomNode &element);
