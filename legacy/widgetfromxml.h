// The older build's factory of theme widgets from their elements: the older
// text, number and date-time classes, the shared progress bar, image and
// arc. Every older caller (editor open, paste, preview) builds widgets here.
#pragma once

#include <QDomNode>

class QWidget;

namespace legacy {
// Kinds 2 to 7 built on parent and read from element; null for any other
// kind and for a parent with no canvas above it (nothing is created then).
// There is no translucent preview in the older build.
QWidget *createWidgetFromXml(int type, QWidget *parent, const QDomNode &element, bool newIds);
}
