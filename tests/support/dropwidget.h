// Places a theme element on a canvas the way the editor's drop does, so tests
// build their themes through the real widgets and the real writer.
#pragma once

#include "editor/canvas.h"
#include "theme/widgetkinds.h"

#include <QPoint>

// A palette drop of typeWord at pos. tabPage, when given, receives the
// creator's tab-page flag, which it clears once it has placed an element.
template <class Kind>
Kind *drop(Canvas &canvas, const char *typeWord, QPoint pos, bool *tabPage = nullptr)
{
    bool tab = true;
    auto *widget = qobject_cast<Kind *>(createWidgetByTypeName(typeWord, &canvas, pos, &canvas, &tab));
    if (tabPage)
        *tabPage = tab;
    return widget;
}
