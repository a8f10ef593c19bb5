/*
 * Writes and reads the older canvas element as a flat list of children under "widgetParent", one
 * child per canvasElement field. The reader walks every child, takes the tags it knows and ignores
 * the rest. A later child with the same name overrides an earlier one, and the caller's values
 * survive wherever the file says nothing.
 */
#include "legacy/canvaselement.h"

#include "theme/themexml.h"
#include "theme/widgetbase.h"

#include <climits>

using namespace themexml;

namespace legacy {

void writeCanvasElement(QDomDocument &doc, QDomElement &root, const QString &objectName,
                        const canvasElement &canvas)
{
    QDomElement element = doc.createElement(QStringLiteral("widgetParent"));
    element.setAttribute(QStringLiteral("objectName"), objectName);
    element.setAttribute(QStringLiteral("type"), intText(widgetkind::canvas));
    root.appendChild(element);
    element.appendChild(geometryElement(doc, canvas.geometry));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundType"), intText(canvas.backgroundType)));
    // rgb() returns the colour with alpha forced to 255, so a translucent colour is stored as
    // opaque.
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundColor"), colorText(canvas.backgroundColor.rgb())));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundImagePath"), canvas.backgroundImagePath));
    element.appendChild(appendTextElement(doc, QStringLiteral("imageDelay"), intText(canvas.imageDelay)));
}

canvasElement readCanvasElement(const QDomNode &node, canvasElement current)
{
    // Width and height are clamped, e.g. a stored 10000 becomes 8192 and -5 becomes 0.
    auto side = [](const QDomElement &value) { return qBound(0, intValue(value.text()), maxCanvasSide); };
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("geometry")) {
            // Only the presence of x or y is tested; the stored coordinate itself is never read.
            const int x = child.firstChildElement(QStringLiteral("x")).isNull() ? 0 : 10;
            const int y = child.firstChildElement(QStringLiteral("y")).isNull() ? 0 : 10;
            // A geometry child replaces the whole rectangle, not just the parts it carries.
            current.geometry = QRect(x, y, side(child.firstChildElement(QStringLiteral("width"))),
                                     side(child.firstChildElement(QStringLiteral("height"))));
        } else if (name == QLatin1String("backgroundColor")) {
            current.backgroundColor = colorValue(child.text());
        } else if (name == QLatin1String("backgroundType")) {
            // Clamping the unsigned value to INT_MAX before the cast keeps a huge stored number
            // from turning negative, e.g. 4294967295 becomes INT_MAX.
            current.backgroundType = int(qMin(uintValue(child.text()), unsigned(INT_MAX)));
        } else if (name == QLatin1String("backgroundImagePath")) {
            current.backgroundImagePath = child.text();
        } else if (name == QLatin1String("imageDelay")) {
            current.imageDelay = int(qMin(uintValue(child.text()), unsigned(INT_MAX)));
        }
    }
    return current;
}
}
