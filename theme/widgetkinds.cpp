#include "theme/widgetkinds.h"

#include "editor/canvas.h"
#include "theme/themexml.h"
#include "theme/widgetbase.h"
#include "theme/zutext.h"

#include <QDebug>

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
    // The other kinds join here as their classes arrive.
    if (typeWord != QLatin1String(zuText::typeWord))
        return nullptr;

    auto *widget = new zuText(parent);
    widget->globalID = canvas->allocSameTypeId(QStringLiteral("GLOBAL_ID"));
    widget->sameTypeID = canvas->allocSameTypeId(typeWord);
    widget->initNewWidget(widget->sameTypeID, pos);
    if (parent)
        widget->installEventFilter(parent);
    if (tabPageFlag)
        *tabPageFlag = false;
    return widget;
}

QWidget *createWidgetFromXml(int type, QWidget *parent, const QDomNode &element, bool newIds,
                             bool translucent)
{
    if (type != widgetkind::text)
        return nullptr;
    if (!themexml::canvasAbove(parent)) {
        qDebug() << "widget element without a canvas refused:"
                 << element.toElement().attribute(QStringLiteral("objectName"));
        return nullptr;
    }
    auto *widget = new zuText(parent);
    widget->readXml(element, newIds);
    if (translucent)
        widget->applyTransparentAttribute();
    return widget;
}

void writeWidgetXmlByType(QObject *widget, QDomDocument &doc, QDomElement &parent)
{
    switch (getWidgetProperty(widget, QStringLiteral("widgetType")).toInt()) {
    case widgetkind::text:
        if (auto *text = qobject_cast<zuText *>(widget))
            text->writeXml(doc, parent);
        break;
    default:
        break;
    }
}

void fillPropertyBrowserByType(PropertyBrowser *browser, QWidget *widget)
{
    if (!widget)
        return;
    switch (getWidgetProperty(widget, QStringLiteral("widgetType")).toInt()) {
    // The canvas's own page (kind 1) joins here with the editor's panel.
    case widgetkind::text:
        if (auto *text = qobject_cast<zuText *>(widget))
            text->fillPropertyBrowser(browser, widget);
        break;
    default:
        break;
    }
}
