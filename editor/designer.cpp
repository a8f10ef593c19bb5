#include "editor/designer.h"

#include <QWidget>

QWidget *Designer::findCanvasChild(QWidget *canvas, const QString &objectName)
{
    if (!canvas)
        return nullptr;
    if (canvas->objectName() == objectName)
        return canvas;
    for (QObject *child : canvas->children()) {
        if (child->objectName() == objectName)
            return child->isWidgetType() ? static_cast<QWidget *>(child) : nullptr;
    }
    return nullptr;
}
