/*
 * Shared helpers for every theme element: a property read by name through the meta-object, the
 * search for the canvas above a widget and its re-announcement, detached text elements, naming and
 * placing a new element, and turning stored alignment codes and colours into Qt values.
 */
#include "theme/widgetbase.h"

#include "editor/canvasbase.h"

#include <QMetaProperty>
#include <QWidget>

widgetBase::widgetBase() = default;

QVariant getWidgetProperty(QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    // indexOfProperty only finds properties declared in the meta-object, so a dynamic property set
    // with setProperty is not found and reads as an invalid QVariant.
    const int index = meta->indexOfProperty(name.toUtf8().constData());
    if (index < 0)
        return QVariant();
    return object->property(meta->property(index).name());
}

QWidget *findBackgroundAncestor(QWidget *widget)
{
    // An unnamed widget is returned as it is, with no search of its parents.
    if (widget->objectName().isEmpty())
        return widget;
    // The walk starts at the widget itself and takes the first object named "background"; if that
    // object is not a QWidget, the cast gives null.
    for (QObject *object = widget; object; object = object->parent()) {
        if (object->objectName() == QLatin1String("background"))
            return qobject_cast<QWidget *>(object);
    }
    return nullptr;
}

void notifyCanvas(QWidget *widget)
{
    if (!widget || widget->objectName().isEmpty())
        return;
    // Unnamed widgets were returned above, so this search always walks the parent chain, and only
    // a CanvasBase ancestor emits.
    if (auto *canvas = qobject_cast<CanvasBase *>(findBackgroundAncestor(widget)))
        emit canvas->emitSelectedWidget(widget);
}

QDomElement appendTextElement(QDomDocument &doc, const QString &tag, const QString &text)
{
    QDomElement element = doc.createElement(tag);
    // A null text leaves the element with no children, while an empty but non-null text still adds
    // an empty text node.
    if (!text.isNull())
        element.appendChild(doc.createTextNode(text));
    return element;
}

QString elementName(const QString &typeWord, int number)
{
    return typeWord + QLatin1Char(' ') + QString::number(number);
}

void placeNewWidget(QWidget *widget, const QString &typeWord, int number, QPoint pos)
{
    widget->setObjectName(elementName(typeWord, number));
    widget->move(pos);
    widget->show();
}

Qt::Alignment horizontalAlignment(int align)
{
    // For example, 0 gives AlignLeft, 2 gives AlignRight, and 1 or any other value such as 5 or -1
    // gives AlignHCenter.
    return align == 0 ? Qt::AlignLeft : align == 2 ? Qt::AlignRight : Qt::AlignHCenter;
}

Qt::Alignment verticalAlignment(int align)
{
    return align == 0 ? Qt::AlignTop : align == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
}

void setPaletteBrush(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    // QPalette::All sets the Active, Inactive and Disabled groups at once, so the colour stays
    // when the window loses focus or the widget is disabled.
    palette.setBrush(QPalette::All, role, QBrush(colour));
    widget->setPalette(palette);
}

QColor transparentLabelColour()
{
    // Alpha 0x4c is 76 of 255, about 30% opacity.
    return QColor(85, 170, 255, 0x4c);
}
