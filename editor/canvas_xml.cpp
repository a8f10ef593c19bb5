// The canvas element "widgetParent" of theme documents, and the quick
// background override kept beside the theme in [FastBg].
#include "editor/canvas.h"

#include "theme/themepaths.h"
#include "theme/themexml.h"

#include <QFileInfo>

#include <climits>

using namespace themexml;

void Canvas::writeXml(QDomDocument &doc, QDomElement &root)
{
    writeElement(doc, root);
    // Keep the quick background in step with what was just saved.
    if (!currentThemeDir.isEmpty())
        writeFastBgPath(currentThemeDir, backgroundType == 1 ? backgroundImagePath : QString());
}

void Canvas::writeElement(QDomDocument &doc, QDomElement &root) const
{
    QDomElement element = doc.createElement(QStringLiteral("widgetParent"));
    element.setAttribute(QStringLiteral("objectName"), objectName());
    element.setAttribute(QStringLiteral("type"), intText(widgetType));
    root.appendChild(element);
    element.appendChild(geometryElement(doc, geometry()));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundType"), intText(backgroundType)));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundColor"), colorText(backgroundColor.rgb())));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundImagePath"), backgroundImagePath));
    element.appendChild(appendTextElement(doc, QStringLiteral("imageDelay"), intText(imageDelay)));
}

void Canvas::readXml(QDomNode node)
{
    const QDomElement element = node.toElement();
    setObjectName(element.attribute(QStringLiteral("objectName")));
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("geometry")) {
            // The canvas sits at (10, 10) in the editor whatever was stored.
            const int x = child.firstChildElement(QStringLiteral("x")).isNull() ? 0 : 10;
            const int y = child.firstChildElement(QStringLiteral("y")).isNull() ? 0 : 10;
            // Bounded to what a display can be: a shared theme may say anything.
            const QRect stored = geometryValue(child);
            setGeometry(x, y, qBound(0, stored.width(), maxSide), qBound(0, stored.height(), maxSide));
        } else if (name == QLatin1String("backgroundColor")) {
            backgroundColor = colorValue(child.text());
        } else if (name == QLatin1String("backgroundType")) {
            backgroundType = int(uintValue(child.text()));
        } else if (name == QLatin1String("backgroundImagePath")) {
            backgroundImagePath = child.text();
        } else if (name == QLatin1String("imageDelay")) {
            imageDelay = int(qMin(uintValue(child.text()), unsigned(INT_MAX)));
        }
    }

    // A quick background set from the main window wins over the theme's own.
    if (!currentThemeDir.isEmpty()) {
        const QString quick = readFastBgPath(currentThemeDir);
        if (QFileInfo(themeAssetPath(quick)).isFile()) {
            backgroundImagePath = quick;
            backgroundType = 1;
        }
    }
    applyBackground();
    update();
}
