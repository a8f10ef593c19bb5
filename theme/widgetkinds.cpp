/*
 * Routes requests from the editor, the preview and the compiler to the six element classes, by
 * kind code or by type word. A palette drop goes through dropNewWidget with numbers from the
 * canvas. Reading goes through readWidget or readLabel, and only after a canvas is confirmed above
 * the parent. Writing and the property panel go through withKind, which picks the class from the
 * widgetType property and confirms it with qobject_cast. Device records come from static builders
 * that read only the stored element and create no widget.
 */
#include "theme/widgetkinds.h"

#include "editor/canvasbase.h"
#include "theme/themexml.h"
#include "theme/widgetbase.h"
#include "theme/zuarc.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"

#include <QDebug>

// Kind 1 (the canvas) and any unknown code give a null QString, which createWidgetFromXml treats
// as an unknown kind.
QString typeWordOfKind(int widgetType)
{
    switch (widgetType) {
    case widgetkind::text: return QStringLiteral("StaticText");
    case widgetkind::progressBar: return QStringLiteral("ProgressBar");
    case widgetkind::image: return QStringLiteral("Image");
    case widgetkind::number: return QStringLiteral("Number");
    case widgetkind::dateTime: return QStringLiteral("DateTime");
    case widgetkind::arc: return QStringLiteral("Arc");
    default: return QString();
    }
}

namespace {
// Runs action on widget as the class of the kind its widgetType names; nothing
// for another kind or for a widget that is not of that class.
template <class Action>
void withKind(QObject *widget, Action action)
{
    // A generic lambda: each case passes a differently typed pointer, so action is instantiated
    // once per class, and a failed cast gives null and is skipped.
    auto as = [&](auto *kind) {
        if (kind)
            action(kind);
    };
    // The kind is read through the Qt property, so an object without a widgetType property reads
    // as 0 and falls to default.
    switch (getWidgetProperty(widget, QStringLiteral("widgetType")).toInt()) {
    case widgetkind::text: as(qobject_cast<zuText *>(widget)); break;
    case widgetkind::image: as(qobject_cast<zuImage *>(widget)); break;
    case widgetkind::dateTime: as(qobject_cast<zuDateTime *>(widget)); break;
    case widgetkind::number: as(qobject_cast<zuNumber *>(widget)); break;
    case widgetkind::progressBar: as(qobject_cast<zuProgressBar *>(widget)); break;
    case widgetkind::arc: as(qobject_cast<zuArc *>(widget)); break;
    default: break;
    }
}

template <class Kind>
Kind *readWidget(QWidget *parent, const QDomNode &element, bool newIds)
{
    // The widget is parented before readXml runs, so the stored values are applied to an element
    // that already sits under parent.
    auto *widget = new Kind(parent);
    widget->readXml(element, newIds);
    return widget;
}

// Text, date-time and number: in a translucent preview a transparent label
// lets the window show through.
template <class Kind>
Kind *readLabel(QWidget *parent, const QDomNode &element, bool newIds, bool translucent)
{
    auto *widget = readWidget<Kind>(parent, element, newIds);
    // This runs only in a translucent preview; the date-time kind sets the attribute only when its
    // own isTransparent is set.
    if (translucent)
        widget->applyTransparentAttribute();
    return widget;
}
}

QWidget *createWidgetByTypeName(const QString &typeWord, QObject *canvasObject, const QPoint &pos,
                                QWidget *parent, bool *tabPageFlag)
{
    // Anything that is not a CanvasBase gives null before any widget is allocated.
    auto *canvas = qobject_cast<CanvasBase *>(canvasObject);
    if (!canvas)
        return nullptr;
    // Type words are compared exactly, so a word with different letter case matches nothing and
    // the result is null.
    if (typeWord == QLatin1String(zuText::typeWord))
        return dropNewWidget<zuText>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuImage::typeWord))
        return dropNewWidget<zuImage>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuDateTime::typeWord))
        return dropNewWidget<zuDateTime>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuNumber::typeWord))
        return dropNewWidget<zuNumber>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuProgressBar::typeWord))
        return dropNewWidget<zuProgressBar>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuArc::typeWord))
        return dropNewWidget<zuArc>(canvas, pos, parent, tabPageFlag);
    return nullptr;
}

QWidget *createWidgetFromXml(int type, QWidget *parent, const QDomNode &element, bool newIds,
                             bool translucent)
{
    // Checked first, so an unknown kind such as 0 or 1 is refused without logging.
    if (typeWordOfKind(type).isEmpty())
        return nullptr;
    // Checked before any allocation, so nothing is created for an element with no canvas above it;
    // the element's objectName attribute is logged to identify it.
    if (!themexml::canvasAbove(parent)) {
        qDebug() << "widget element without a canvas refused:"
                 << element.toElement().attribute(QStringLiteral("objectName"));
        return nullptr;
    }
    switch (type) {
    case widgetkind::text:
        return readLabel<zuText>(parent, element, newIds, translucent);
    case widgetkind::image:
        return readWidget<zuImage>(parent, element, newIds);
    case widgetkind::dateTime:
        return readLabel<zuDateTime>(parent, element, newIds, translucent);
    case widgetkind::number:
        return readLabel<zuNumber>(parent, element, newIds, translucent);
    case widgetkind::progressBar:
        return readWidget<zuProgressBar>(parent, element, newIds);
    case widgetkind::arc:
        return readWidget<zuArc>(parent, element, newIds);
    default:
        return nullptr;
    }
}

void writeWidgetXmlByType(QObject *widget, QDomDocument &doc, QDomElement &parent)
{
    withKind(widget, [&](auto *kind) { kind->writeXml(doc, parent); });
}

void fillPropertyBrowserByType(PropertyBrowser *browser, QWidget *widget)
{
    if (!widget)
        return;
    // The canvas is handled here because withKind knows only kinds 2 to 7; a widget that claims
    // kind 1 but is not a CanvasBase adds nothing to the panel.
    if (getWidgetProperty(widget, QStringLiteral("widgetType")).toInt() == widgetkind::canvas) {
        if (auto *canvas = qobject_cast<CanvasBase *>(widget))
            canvas->fillPropertyBrowser(browser);
        return;
    }
    // The same object is passed both as kind and as widget, so the kind adds properties bound by
    // name to that widget.
    withKind(widget, [&](auto *kind) { kind->fillPropertyBrowser(browser, widget); });
}

deviceRecord buildDeviceRecordByType(int type, const QDomNode &element)
{
    // Kind codes outside 2 to 7 give an empty record, which lacks even the leading device type
    // code.
    switch (type) {
    case widgetkind::text: return zuText::buildDeviceRecord(element);
    case widgetkind::progressBar: return zuProgressBar::buildDeviceRecord(element);
    case widgetkind::image: return zuImage::buildDeviceRecord(element);
    case widgetkind::number: return zuNumber::buildDeviceRecord(element);
    case widgetkind::dateTime: return zuDateTime::buildDeviceRecord(element);
    case widgetkind::arc: return zuArc::buildDeviceRecord(element);
    default: return deviceRecord();
    }
}
