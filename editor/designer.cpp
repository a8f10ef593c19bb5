#include "editor/designer.h"

#include "theme/themexml.h"

QWidget *Designer::findCanvasChild(QWidget *canvas, const QString &objectName)
{
    return themexml::findCanvasChild(canvas, objectName);
}
