// The older build's canvas element "widgetParent": what the older canvas
// writes and reads, held apart from any canvas class so that the canvas (a
// widget of the older editor) and the tests share one writer and one reader.
// Nothing of the theme folder's config.ini is read or written: the older
// build knows no quick background.
#pragma once

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QRect>
#include <QString>

namespace legacy {

// The canvas never grows beyond this from a file: far above any panel.
constexpr int maxCanvasSide = 8192;

struct canvasElement
{
    QRect geometry;
    int backgroundType = 0;   // 0 colour, 1 picture
    QColor backgroundColor;
    QString backgroundImagePath;   // theme-relative
    int imageDelay = 0;            // ms per frame
};

// Appends "widgetParent" (objectName, type 1, then geometry, backgroundType,
// backgroundColor, backgroundImagePath, imageDelay) to root.
void writeCanvasElement(QDomDocument &doc, QDomElement &root, const QString &objectName,
                        const canvasElement &canvas);

// Reads a "widgetParent" element onto the fields of current (what it lacks
// stays): the canvas sits at (10, 10) whenever x or y is stored, its width
// and height are bounded to 0..maxCanvasSide. The stored objectName is not
// taken: the canvas keeps its own name, which the widget readers look for.
canvasElement readCanvasElement(const QDomNode &node, canvasElement current = canvasElement());
}
