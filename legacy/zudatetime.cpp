/*
 * Writes and reads the older date-time element. Writing appends the shared widget element, then
 * the font, colours, transparency, format and alignments as its children. Reading copies the
 * widget's current values, and the shared element reader hands each child to readChild, which
 * overwrites the matching copy. The copies are applied only when a canvas was found.
 */
#include "legacy/zudatetime.h"

#include "legacy/zutext.h"
#include "theme/themexml.h"

using namespace themexml;

namespace legacy {

void zuDateTime::writeXml(QDomDocument &doc, QDomElement &parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this, true);
    // rgb() drops the alpha, so the colour written inside font and the direct fontColor child are
    // both opaque and always equal.
    const QRgb colour = getFontColor().rgb();
    element.appendChild(fontElement(doc, text(), font(), colour));
    element.appendChild(appendTextElement(doc, QStringLiteral("fontColor"), colorText(colour)));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundColor"), colorText(getBackgroundColor().rgb())));
    element.appendChild(appendTextElement(doc, QStringLiteral("isTransparent"), flagText(getIsTransparent())));
    // As held: a backslash-n typed in the panel stays two characters.
    element.appendChild(appendTextElement(doc, QStringLiteral("dateTimeFormat"), getDateTimeFormat()));
    element.appendChild(appendTextElement(doc, QStringLiteral("hAlign"), intText(getHAlign())));
    element.appendChild(appendTextElement(doc, QStringLiteral("vAlign"), intText(getVAlign())));
}

void zuDateTime::readXml(QDomNode node, bool newIds)
{
    QColor fontColour = getFontColor();
    QColor background = getBackgroundColor();
    bool transparent = getIsTransparent();
    QString format = getDateTimeFormat();
    int hAlign = getHAlign();
    int vAlign = getVAlign();
    // Children with other names are ignored, and a later child of the same name overwrites an
    // earlier one. So whichever of font and fontColor comes last sets the colour.
    auto readChild = [&](const QString &name, const QDomElement &child) {
        const QString value = child.text();
        if (name == QLatin1String("font")) {
            // readFontElement writes the element's text into shown, and it is set only after
            // boundFont has capped the point size.
            QString shown = text();
            readFontElement(this, child, fontColour, shown);
            boundFont(this);
            setText(shown);
        } else if (name == QLatin1String("fontColor")) {
            fontColour = colorValue(value);
        } else if (name == QLatin1String("isTransparent")) {
            transparent = flagValue(value);
        } else if (name == QLatin1String("isEnable")) {
            // isEnable is written to the widget at once, unlike the other values, which wait for
            // the setters below.
            isEnable = flagValue(value);
        } else if (name == QLatin1String("backgroundColor")) {
            background = colorValue(value);
        } else if (name == QLatin1String("hAlign")) {
            hAlign = intValue(value);
        } else if (name == QLatin1String("vAlign")) {
            vAlign = intValue(value);
        } else if (name == QLatin1String("dateTimeFormat")) {
            format = value;
        }
    };
    bool isHide = false;
    Canvas *canvas = readWidgetElement(this, *this, node.toElement(), newIds,
                                       QString::fromLatin1(typeWord), isHide, readChild);
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here
    // The setters run once, after the walk, so repeated children cost no repeated setter calls.
    setFontColor(fontColour);
    setBackgroundColor(background);
    setIsTransparent(transparent);
    setDateTimeFormat(format);
    setHAlign(hAlign);
    setVAlign(vAlign);
    readDone(this, canvas, isHide);
}
}
