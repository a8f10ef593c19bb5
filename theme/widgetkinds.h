// Dispatch by widget kind: the editor, the preview and the compiler reach the
// kind classes only through these, by type word or kind code.
#pragma once

#include "editor/canvasbase.h"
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

// A new element of Kind at pos on parent, with the canvas's next numbers;
// each program's palette drops place their own classes through this.
template <class Kind>
QWidget *dropNewWidget(CanvasBase *canvas, const QPoint &pos, QWidget *parent, bool *tabPageFlag)
{
    auto *widget = new Kind(parent);
    widget->globalID = canvas->allocSameTypeId(QStringLiteral("GLOBAL_ID"));
    widget->sameTypeID = canvas->allocSameTypeId(QString::fromLatin1(Kind::typeWord));
    widget->initNewWidget(widget->sameTypeID, pos);
    if (parent)
        widget->installEventFilter(parent);
    if (tabPageFlag)
        *tabPageFlag = false;
    return widget;
}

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
