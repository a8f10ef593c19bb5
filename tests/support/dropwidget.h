// Places a theme element on a canvas the way the editor's drop does, so tests
// build their themes through the real widgets and the real writer.
#pragma once

#include "editor/canvas.h"
#include "theme/widgetkinds.h"

#include <QPoint>

template <class Kind>
Kind *drop(Canvas &canvas, const char *typeWord, QPoint pos)
{
    bool tab = true;
    return qobject_cast<Kind *>(createWidgetByTypeName(typeWord, &canvas, pos, &canvas, &tab));
}
