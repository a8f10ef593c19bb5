/*
 * Implements the static text element as a QLabel that also carries the widgetBase state. The
 * setters keep the cached colour, transparency and alignment fields in step with the label's
 * palette and alignment flags. writeXml stores those fields as child elements of the common widget
 * element. readXml reads them back through readWidgetElement's per-child callback, then pushes the
 * colours, background, alignment and text into the label through the setters. buildDeviceRecord
 * works from a stored element alone, turning its font and geometry children into a device record.
 */
#include "theme/zutext.h"

#include "editor/canvasbase.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"
#include "theme/widgetkinds.h"

#include <QPalette>

using namespace themexml;

zuText::zuText(QWidget *parent)
    : QLabel(parent)
{
    widgetType = widgetkind::text;
    isEnable = true;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    signalList = QStringList{QStringLiteral("pressed"), QStringLiteral("released")};
    // Without auto-fill a QLabel does not paint its background role, so neither backgroundColor
    // nor the transparent colour would show.
    setAutoFillBackground(true);
    // The cached colours start from the inherited palette, so the getters report what the label
    // shows before any setter runs.
    fontColor = palette().color(QPalette::WindowText);
    backgroundColor = palette().color(backgroundRole());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void zuText::initNewWidget(int number, QPoint pos)
{
    // A new element shows the sample "text", is named after typeWord and the number, and keeps the
    // current hAlign.
    initNewLabel(number, pos, QStringLiteral("text"), QString::fromLatin1(typeWord), hAlign);
}

void zuText::initNewLabel(int number, QPoint pos, const QString &sample, const QString &word,
                          int horizontal)
{
    resize(80, 30);
    // A default-constructed palette replaces whatever the label inherited, with a white background
    // brush in every colour group.
    QPalette fresh;
    fresh.setBrush(QPalette::All, backgroundRole(), QBrush(QColor(255, 255, 255)));
    setPalette(fresh);
    setText(sample);
    // The cached fields are read back from that palette so they match the display; the font colour
    // is the default palette's WindowText.
    backgroundColor = fresh.color(backgroundRole());
    fontColor = fresh.color(QPalette::WindowText);
    placeNewWidget(this, word, number, pos);
    // isTransparent defaults to true, so a new label shows transparentLabelColour while
    // backgroundColor keeps white for when transparency is switched off.
    updateBackground(isTransparent);
    notifyCanvas(this);
    setHAlign(horizontal);
    setVAlign(vAlign);
}

void zuText::setFontColor(QColor colour)
{
    fontColor = colour;
    setPaletteBrush(this, QPalette::WindowText, colour);
}

void zuText::setBackgroundColor(QColor colour)
{
    backgroundColor = colour;
    setPaletteBrush(this, backgroundRole(), colour);
}

void zuText::updateBackground(bool transparent)
{
    // backgroundColor itself is left alone, so switching transparency off brings the stored colour
    // back.
    setPaletteBrush(this, backgroundRole(), transparent ? transparentLabelColour() : backgroundColor);
}

void zuText::setIsTransparent(bool transparent)
{
    // Unlike updateBackground, this stores the flag and tells the canvas.
    isTransparent = transparent;
    updateBackground(transparent);
    notifyCanvas(this);
}

void zuText::setHAlign(int align)
{
    hAlign = align;
    // Only the horizontal bits are replaced. For example, AlignRight|AlignVCenter followed by a
    // new horizontal value keeps AlignVCenter.
    setAlignment((alignment() & Qt::AlignVertical_Mask) | horizontalAlignment(align));
}

void zuText::setVAlign(int align)
{
    vAlign = align;
    setAlignment((alignment() & Qt::AlignHorizontal_Mask) | verticalAlignment(align));
}

QString zuText::showText() const
{
    return escapeLineBreaks(text());
}

void zuText::setShowText(QString text)
{
    setText(unescapeLineBreaks(text));
}

void zuText::applyTransparentAttribute()
{
    // This only ever sets the attribute; a false isTransparent leaves it as it was.
    if (isTransparent)
        setAttribute(Qt::WA_TranslucentBackground, true);
}

void zuText::writeXml(QDomDocument &doc, QDomElement &parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);

    // The font child carries the shown text with escaped line breaks, and the font colour with its
    // alpha through rgba().
    element.appendChild(fontElement(doc, showText(), font(), fontColor.rgba()));

    element.appendChild(appendTextElement(doc, QStringLiteral("characterSet"), intText(characterSet)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isTransparent"), flagText(isTransparent)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isAutoLineBreak"), intText(isAutoLineBreak)));
    // backgroundColor is stored through rgb(), so its alpha is not kept.
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundColor"), colorText(backgroundColor.rgb())));
    element.appendChild(appendTextElement(doc, QStringLiteral("hAlign"), intText(hAlign)));
    element.appendChild(appendTextElement(doc, QStringLiteral("vAlign"), intText(vAlign)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isEnable"), flagText(isEnable)));

    // Saving writes the quick font colour into the element, so the override goes.
    clearFastFontColor(currentThemeDir);
}

void zuText::readXml(QDomNode node, bool newIds)
{
    QString shownText;
    // readWidgetElement calls this for each child. Tags not listed leave their field at its
    // current value.
    auto readChild = [&](const QString &name, const QDomElement &child) {
        const QString value = child.text();
        if (name == QLatin1String("font")) {
            // The font child may also fill fontColor and shownText. A separate fontColor child
            // that comes later in the element overrides it.
            readFontElement(this, child, fontColor, shownText);
        } else if (name == QLatin1String("fontColor")) {
            fontColor = colorValue(value);
        } else if (name == QLatin1String("backgroundColor")) {
            backgroundColor = colorValue(value);
        } else if (name == QLatin1String("characterSet")) {
            characterSet = intValue(value);
        } else if (name == QLatin1String("hAlign")) {
            hAlign = intValue(value);
        } else if (name == QLatin1String("vAlign")) {
            vAlign = intValue(value);
        } else if (name == QLatin1String("isTransparent")) {
            isTransparent = flagValue(value);
        } else if (name == QLatin1String("isAutoLineBreak")) {
            isAutoLineBreak = flagValue(value);
        } else if (name == QLatin1String("isEnable")) {
            isEnable = flagValue(value);
        }
    };
    bool isHide = false;
    // The kind's own word: zuNumber reads its common part through here.
    CanvasBase *canvas = readWidgetElement(this, *this, node.toElement(), newIds,
                                       typeWordOfKind(widgetType), isHide, readChild);
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here

    // This runs on fontColor before setFontColor applies it, so whatever it changes reaches the
    // label.
    applyQuickFontColour(fontColor);

    // readChild only assigns fields, so these calls are what update the palette and alignment.
    setFontColor(fontColor);
    setBackgroundColor(backgroundColor);
    // This must follow setBackgroundColor, which paints the opaque colour; this call then swaps in
    // the transparent colour when the flag is set.
    updateBackground(isTransparent);
    setHAlign(hAlign);
    setVAlign(vAlign);
    // With no font child, shownText stays empty and the label's text is cleared.
    setShowText(shownText);
    readDone(this, canvas, isHide);
}

deviceRecord zuText::buildDeviceRecord(QDomNode node)
{
    const QDomElement element = node.toElement();
    fontRecordItems look;
    QRect rect;
    // A later font or geometry child overrides an earlier one.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("font"))
            readFontRecordItems(child, look);
        else if (child.tagName() == QLatin1String("geometry"))
            rect = geometryValue(child);
    }
    applyQuickFontColour(look.colourWord);

    // Geometry is cut to 16 bits: x = -1 becomes 65535, and 70000 becomes 4464. The colour word is
    // split into its low 24 bits and its top byte, so 0x80FF0000 gives 0xFF0000 and 0x80.
    return deviceRecord{
        19,
        deviceId(element),
        int(quint16(rect.x())),
        int(quint16(rect.y())),
        int(quint16(rect.width())),
        int(quint16(rect.height())),
        look.font,
        uint(look.colourWord & 0xffffffu),
        look.text,
        uint(look.colourWord >> 24),
    };
}
