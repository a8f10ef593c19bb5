#include "theme/widgetkinds.h"

#include "editor/canvas.h"
#include "theme/themexml.h"
#include "theme/widgetbase.h"
#include "theme/zuarc.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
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

namespace {
template <class Kind>
QWidget *dropWidget(Canvas *canvas, const QPoint &pos, QWidget *parent, bool *tabPageFlag)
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

template <class Kind>
Kind *readWidget(QWidget *parent, const QDomNode &element, bool newIds)
{
    auto *widget = new Kind(parent);
    widget->readXml(element, newIds);
    return widget;
}
}

QWidget *createWidgetByTypeName(const QString &typeWord, QObject *canvasObject, const QPoint &pos,
                                QWidget *parent, bool *tabPageFlag)
{
    auto *canvas = qobject_cast<Canvas *>(canvasObject);
    if (!canvas)
        return nullptr;
    if (typeWord == QLatin1String(zuText::typeWord))
        return dropWidget<zuText>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuImage::typeWord))
        return dropWidget<zuImage>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuDateTime::typeWord))
        return dropWidget<zuDateTime>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuNumber::typeWord))
        return dropWidget<zuNumber>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuProgressBar::typeWord))
        return dropWidget<zuProgressBar>(canvas, pos, parent, tabPageFlag);
    if (typeWord == QLatin1String(zuArc::typeWord))
        return dropWidget<zuArc>(canvas, pos, parent, tabPageFlag);
    return nullptr;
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
    case widgetkind::text: {
        auto *widget = readWidget<zuText>(parent, element, newIds);
        if (translucent)
            widget->applyTransparentAttribute();
        return widget;
    }
    case widgetkind::image:
        return readWidget<zuImage>(parent, element, newIds);
    case widgetkind::dateTime: {
        auto *widget = readWidget<zuDateTime>(parent, element, newIds);
        if (translucent)
            widget->applyTransparentAttribute();
        return widget;
    }
    case widgetkind::number: {
        auto *widget = readWidget<zuNumber>(parent, element, newIds);
        if (translucent)
            widget->applyTransparentAttribute();
        return widget;
    }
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
    switch (getWidgetProperty(widget, QStringLiteral("widgetType")).toInt()) {
    case widgetkind::text:
        if (auto *text = qobject_cast<zuText *>(widget))
            text->writeXml(doc, parent);
        break;
    case widgetkind::image:
        if (auto *image = qobject_cast<zuImage *>(widget))
            image->writeXml(doc, parent);
        break;
    case widgetkind::dateTime:
        if (auto *dateTime = qobject_cast<zuDateTime *>(widget))
            dateTime->writeXml(doc, parent);
        break;
    case widgetkind::number:
        if (auto *number = qobject_cast<zuNumber *>(widget))
            number->writeXml(doc, parent);
        break;
    case widgetkind::progressBar:
        if (auto *bar = qobject_cast<zuProgressBar *>(widget))
            bar->writeXml(doc, parent);
        break;
    case widgetkind::arc:
        if (auto *arc = qobject_cast<zuArc *>(widget))
            arc->writeXml(doc, parent);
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
    case widgetkind::image:
        if (auto *image = qobject_cast<zuImage *>(widget))
            image->fillPropertyBrowser(browser, widget);
        break;
    case widgetkind::dateTime:
        if (auto *dateTime = qobject_cast<zuDateTime *>(widget))
            dateTime->fillPropertyBrowser(browser, widget);
        break;
    case widgetkind::number:
        if (auto *number = qobject_cast<zuNumber *>(widget))
            number->fillPropertyBrowser(browser, widget);
        break;
    case widgetkind::progressBar:
        if (auto *bar = qobject_cast<zuProgressBar *>(widget))
            bar->fillPropertyBrowser(browser, widget);
        break;
    case widgetkind::arc:
        if (auto *arc = qobject_cast<zuArc *>(widget))
            arc->fillPropertyBrowser(browser, widget);
        break;
    default:
        break;
    }
}
