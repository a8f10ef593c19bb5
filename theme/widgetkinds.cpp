#include "theme/widgetkinds.h"

#include "editor/canvas.h"
#include "theme/themexml.h"
#include "theme/widgetbase.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zutext.h"

#include <QDebug>

namespace {
// Drop order of the palette's type words.
const int dropOrder[] = {widgetkind::text, widgetkind::number, widgetkind::image,
                         widgetkind::progressBar, widgetkind::dateTime, widgetkind::arc};

int kindOfTypeWord(const QString &typeWord)
{
    for (int kind : dropOrder) {
        if (typeWord == typeWordOfKind(kind))
            return kind;
    }
    return 0;
}

template <class Kind>
Kind *dropped(Canvas *canvas, const QString &typeWord, const QPoint &pos, QWidget *parent)
{
    auto *widget = new Kind(parent);
    widget->globalID = canvas->allocSameTypeId(QStringLiteral("GLOBAL_ID"));
    widget->sameTypeID = canvas->allocSameTypeId(typeWord);
    widget->initNewWidget(widget->sameTypeID, pos);
    return widget;
}

template <class Kind>
Kind *readFromXml(QWidget *parent, const QDomNode &element, bool newIds)
{
    auto *widget = new Kind(parent);
    widget->readXml(element, newIds);
    return widget;
}

// The preview shows what lies behind a transparent text-like element.
template <class Kind>
Kind *translucentIf(Kind *widget, bool translucent)
{
    if (translucent)
        widget->applyTransparentAttribute();
    return widget;
}

template <class Kind>
void writeKind(QObject *object, QDomDocument &doc, QDomElement &parent)
{
    if (auto *widget = qobject_cast<Kind *>(object))
        widget->writeXml(doc, parent);
}

template <class Kind>
void fillKind(PropertyBrowser *browser, QWidget *object)
{
    if (auto *widget = qobject_cast<Kind *>(object))
        widget->fillPropertyBrowser(browser, object);
}
}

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

QWidget *createWidgetByTypeName(const QString &typeWord, QObject *canvasObject, const QPoint &pos,
                                QWidget *parent, bool *tabPageFlag)
{
    auto *canvas = qobject_cast<Canvas *>(canvasObject);
    if (!canvas)
        return nullptr;

    QWidget *widget = nullptr;
    switch (kindOfTypeWord(typeWord)) {
    case widgetkind::text: widget = dropped<zuText>(canvas, typeWord, pos, parent); break;
    case widgetkind::image: widget = dropped<zuImage>(canvas, typeWord, pos, parent); break;
    case widgetkind::dateTime: widget = dropped<zuDateTime>(canvas, typeWord, pos, parent); break;
    default: return nullptr;
    }

    if (parent)
        widget->installEventFilter(parent);
    if (tabPageFlag)
        *tabPageFlag = false;
    return widget;
}

QWidget *createWidgetFromXml(int type, QWidget *parent, const QDomNode &element, bool newIds,
                             bool translucent)
{
    if (typeWordOfKind(type).isEmpty())
        return nullptr;
    if (!themexml::canvasAbove(parent)) {
        qDebug() << "widget element without a canvas refused:"
                 << element.toElement().attribute(QStringLiteral("objectName"));
        return nullptr;
    }
    switch (type) {
    case widgetkind::text: return translucentIf(readFromXml<zuText>(parent, element, newIds), translucent);
    case widgetkind::image: return readFromXml<zuImage>(parent, element, newIds);
    case widgetkind::dateTime: return translucentIf(readFromXml<zuDateTime>(parent, element, newIds), translucent);
    default: return nullptr;
    }
}

void writeWidgetXmlByType(QObject *widget, QDomDocument &doc, QDomElement &parent)
{
    switch (getWidgetProperty(widget, QStringLiteral("widgetType")).toInt()) {
    case widgetkind::text: writeKind<zuText>(widget, doc, parent); break;
    case widgetkind::image: writeKind<zuImage>(widget, doc, parent); break;
    case widgetkind::dateTime: writeKind<zuDateTime>(widget, doc, parent); break;
    default: break;
    }
}

void fillPropertyBrowserByType(PropertyBrowser *browser, QWidget *widget)
{
    if (!widget)
        return;
    switch (getWidgetProperty(widget, QStringLiteral("widgetType")).toInt()) {
    // The canvas's own page (kind 1) joins here with the editor's panel.
    case widgetkind::text: fillKind<zuText>(browser, widget); break;
    case widgetkind::image: fillKind<zuImage>(browser, widget); break;
    case widgetkind::dateTime: fillKind<zuDateTime>(browser, widget); break;
    default: break;
    }
}
