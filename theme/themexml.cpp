#include "theme/themexml.h"

#include "editor/canvas.h"
#include "theme/widgetbase.h"

#include <QWidget>

namespace themexml {

QString intText(int value)
{
    return QString::number(value);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString colorText(QRgb value)
{
    return QString::number(quint32(value), 16);
}

int intValue(const QString &text)
{
    return text.toInt();
}

unsigned uintValue(const QString &text)
{
    return text.toUInt();
}

bool flagValue(const QString &text)
{
    return text.toInt() != 0;
}

QColor colorValue(const QString &text)
{
    QColor colour;
    colour.setRgba(text.toUInt(nullptr, 16));
    return colour;
}

QString escapeLineBreaks(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString unescapeLineBreaks(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

QDomElement geometryElement(QDomDocument &doc, const QRect &rect)
{
    QDomElement geometry = doc.createElement(QStringLiteral("geometry"));
    geometry.appendChild(appendTextElement(doc, QStringLiteral("x"), intText(rect.x())));
    geometry.appendChild(appendTextElement(doc, QStringLiteral("y"), intText(rect.y())));
    geometry.appendChild(appendTextElement(doc, QStringLiteral("width"), intText(rect.width())));
    geometry.appendChild(appendTextElement(doc, QStringLiteral("height"), intText(rect.height())));
    return geometry;
}

QRect geometryValue(const QDomElement &geometry)
{
    return QRect(intValue(geometry.firstChildElement(QStringLiteral("x")).text()),
                 intValue(geometry.firstChildElement(QStringLiteral("y")).text()),
                 intValue(geometry.firstChildElement(QStringLiteral("width")).text()),
                 intValue(geometry.firstChildElement(QStringLiteral("height")).text()));
}

QDomElement appendWidgetElement(QDomDocument &doc, QDomElement &parent, QWidget *widget,
                                const widgetBase &base, bool withIsEnable)
{
    QDomElement element = doc.createElement(QStringLiteral("widget"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("objectName"), widget->objectName());
    element.setAttribute(QStringLiteral("parentName"),
                         widget->parent() ? widget->parent()->objectName() : QString());
    element.setAttribute(QStringLiteral("type"), intText(base.widgetType));
    element.setAttribute(QStringLiteral("globalID"), intText(base.globalID));
    element.setAttribute(QStringLiteral("sameTypeID"), intText(base.sameTypeID));
    element.appendChild(geometryElement(doc, widget->geometry()));
    if (withIsEnable)
        element.appendChild(appendTextElement(doc, QStringLiteral("isEnable"), flagText(base.isEnable)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isHide"), flagText(widget->isHidden())));
    return element;
}

Canvas *canvasAbove(QWidget *parent)
{
    QObject *object = parent;
    while (object && object->objectName() != QLatin1String("background")
           && !object->objectName().isEmpty())
        object = object->parent();
    return qobject_cast<Canvas *>(object);
}

void readIdentity(QWidget *widget, widgetBase &base, Canvas *canvas, const QDomElement &element,
                  bool newIds, const QString &typeWord)
{
    const QString globalKey = QStringLiteral("GLOBAL_ID");
    if (newIds) {
        base.globalID = canvas->allocSameTypeId(globalKey);
        base.sameTypeID = canvas->allocSameTypeId(typeWord);
        widget->setObjectName(typeWord + QLatin1Char(' ') + QString::number(base.sameTypeID));
        return;
    }
    widget->setObjectName(element.attribute(QStringLiteral("objectName")));
    const int globalID = intValue(element.attribute(QStringLiteral("globalID")));
    const int sameTypeID = intValue(element.attribute(QStringLiteral("sameTypeID")));
    if (isStoredIdValid(globalID)) {
        base.globalID = globalID;
        canvas->markSameTypeIdUsed(globalKey, globalID);
    } else {
        base.globalID = canvas->allocSameTypeId(globalKey);
    }
    if (isStoredIdValid(sameTypeID)) {
        base.sameTypeID = sameTypeID;
        canvas->markSameTypeIdUsed(typeWord, sameTypeID);
    } else {
        base.sameTypeID = canvas->allocSameTypeId(typeWord);
    }
}
}
