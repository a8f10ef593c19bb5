/*
 * Implements the date-time label element. The editor shows its format with placeholder date and
 * time values filled in. Colours and transparency go through the palette, and alignment is kept as
 * stored codes mapped onto Qt flags. readXml collects the stored values first and then applies
 * them through the setters, with transparency after the background colour. The device record is
 * built straight from the stored element, with the quick font colour override applied as on load.
 */
#include "theme/zudatetime.h"

#include "editor/canvasbase.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"

#include <QPalette>

using namespace themexml;

namespace {
// The label repaints at once when its colours change.
void setPaletteBrushNow(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    setPaletteBrush(widget, role, colour);
    widget->update();
}
}

zuDateTime::zuDateTime(QWidget *parent)
    : QLabel(parent)
{
    widgetType = widgetkind::dateTime;
    isEnable = true;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    // Starting colours come from the default palette, so an unchanged element keeps the platform's
    // text and background colours.
    fontColor = palette().color(QPalette::WindowText);
    backgroundColor = palette().color(backgroundRole());
    dateTimeFormat = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    // Auto-fill makes the label paint its background role; without it, the brushes the colour
    // setters put in the palette would not show.
    setAutoFillBackground(true);
    setVAlign(1);
    setHAlign(1);
    // Called last, so a new element starts transparent and shows transparentLabelColour in the
    // editor.
    setIsTransparent(true);
}

void zuDateTime::initNewWidget(int number, QPoint pos)
{
    resize(200, 30);
    // Applied again so the label shows the sample text of the default format.
    setDateTimeFormat(dateTimeFormat);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setIsTransparent(isTransparent);
    placeNewWidget(this, QString::fromLatin1(typeWord), number, pos);
}

void zuDateTime::setFontColor(QColor colour)
{
    fontColor = colour;
    setPaletteBrushNow(this, QPalette::WindowText, colour);
}

void zuDateTime::setBackgroundColor(QColor colour)
{
    backgroundColor = colour;
    // A style sheet would override the palette colours, so any style sheet is cleared first.
    setStyleSheet(QString());
    setPaletteBrushNow(this, backgroundRole(), colour);
}

void zuDateTime::setIsTransparent(bool transparent)
{
    isTransparent = transparent;
    if (!transparent) {
        // An opaque label gets its stored colour back through setBackgroundColor; the transparent
        // branch leaves backgroundColor unchanged, so the colour can return later.
        setBackgroundColor(backgroundColor);
        return;
    }
    setStyleSheet(QString());
    setPaletteBrushNow(this, backgroundRole(), transparentLabelColour());
}

void zuDateTime::setHAlign(int align)
{
    hAlign = align;
    // & 0x1f0 clears Left, Right, HCenter and Justify and keeps the vertical flags; the new
    // horizontal flag is then added.
    setAlignment(Qt::Alignment(int(alignment()) & 0x1f0) | horizontalAlignment(align));
}

void zuDateTime::setVAlign(int align)
{
    vAlign = align;
    // & 0x0f keeps only the four horizontal flags, so the old vertical flag is replaced.
    setAlignment(Qt::Alignment(int(alignment()) & 0x0f) | verticalAlignment(align));
}

QString zuDateTime::sampleText(const QString &format)
{
    // Line breaks first, as the record builder does: in hh\nnn the n of the
    // escaped line break must not start the minutes.
    QString sample = unescapeLineBreaks(format);
    // Replacements run in this order: "yyyy-mm-dd hh:nn:ss" becomes "2022-01-01 12:00:00", where
    // mm stands for the month and nn for the minutes.
    sample.replace(QLatin1String("yyyy"), QLatin1String("2022"))
        .replace(QLatin1String("mm"), QLatin1String("01"))
        .replace(QLatin1String("dd"), QLatin1String("01"))
        .replace(QLatin1String("hh"), QLatin1String("12"))
        .replace(QLatin1String("nn"), QLatin1String("00"))
        .replace(QLatin1String("ss"), QLatin1String("00"));
    return sample;
}

void zuDateTime::setDateTimeFormat(QString format)
{
    dateTimeFormat = format;
    // Only the sample is shown; dateTimeFormat keeps its placeholders.
    setText(sampleText(format));
}

QString zuDateTime::getDateTimeFormat() const
{
    // The property reads the format with line breaks escaped, while the setter stores its argument
    // as given.
    return escapeLineBreaks(dateTimeFormat);
}

void zuDateTime::applyTransparentAttribute()
{
    // Only a transparent label gets the translucent attribute; an opaque label keeps painting its
    // background colour.
    if (isTransparent)
        setAttribute(Qt::WA_TranslucentBackground, true);
}

void zuDateTime::writeXml(QDomDocument &doc, QDomElement &parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this, true);

    // The font element is given the label's shown text, which is the sample rather than the
    // format; the format is written on its own below.
    element.appendChild(fontElement(doc, text(), font(), fontColor.rgba()));

    // rgb() writes the colour with opaque alpha, whatever backgroundColor's own alpha is, while
    // the font colour keeps its alpha through rgba().
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundColor"), colorText(backgroundColor.rgb())));
    element.appendChild(appendTextElement(doc, QStringLiteral("isTransparent"), flagText(isTransparent)));
    element.appendChild(appendTextElement(doc, QStringLiteral("dateTimeFormat"), dateTimeFormat));
    element.appendChild(appendTextElement(doc, QStringLiteral("hAlign"), intText(hAlign)));
    element.appendChild(appendTextElement(doc, QStringLiteral("vAlign"), intText(vAlign)));

    // Saving writes the quick font colour into the element, so the override goes.
    clearFastFontColor(currentThemeDir);
}

void zuDateTime::readXml(QDomNode node, bool newIds)
{
    auto readChild = [&](const QString &name, const QDomElement &child) {
        const QString value = child.text();
        if (name == QLatin1String("font")) {
            // The current text is passed in for readFontElement to replace; setDateTimeFormat
            // below later overwrites it with the sample.
            QString storedText = text();
            readFontElement(this, child, fontColor, storedText);
            setText(storedText);
        } else if (name == QLatin1String("isTransparent")) {
            isTransparent = flagValue(value);
        } else if (name == QLatin1String("isEnable")) {
            isEnable = flagValue(value);
        } else if (name == QLatin1String("backgroundColor")) {
            backgroundColor = colorValue(value);
        } else if (name == QLatin1String("hAlign")) {
            hAlign = intValue(value);
        } else if (name == QLatin1String("vAlign")) {
            vAlign = intValue(value);
        } else if (name == QLatin1String("dateTimeFormat")) {
            dateTimeFormat = value;
        }
    };
    bool isHide = false;
    CanvasBase *canvas = readWidgetElement(this, *this, node.toElement(), newIds,
                                       QString::fromLatin1(typeWord), isHide, readChild);
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here

    // The override changes fontColor before setFontColor applies it, just as buildDeviceRecord
    // applies it to the record's colour.
    applyQuickFontColour(fontColor);

    setFontColor(fontColor);
    setBackgroundColor(backgroundColor);
    // After setBackgroundColor: for a transparent label, this replaces the brush just set with
    // transparentLabelColour, while backgroundColor stays stored.
    setIsTransparent(isTransparent);
    setDateTimeFormat(dateTimeFormat);
    // Each alignment setter keeps the other axis's flags, so the two calls give the same result in
    // either order.
    setHAlign(hAlign);
    setVAlign(vAlign);
    readDone(this, canvas, isHide);
}

deviceRecord zuDateTime::buildDeviceRecord(QDomNode node)
{
    const QDomElement element = node.toElement();
    // A hand-made element without these gets the look of a new element's
    // defaults where one exists: centred, opaque black.
    QRect rect;
    // 1 maps to centred, as on a new element; the record carries only hAlign.
    int align = 1;
    fontRecordItems look;
    look.colourWord = 0xff000000u;
    QString format;
    // Every child is scanned, so a repeated tag takes the value of the last one.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("geometry"))
            rect = geometryValue(child);
        else if (name == QLatin1String("font"))
            readFontRecordItems(child, look);
        else if (name == QLatin1String("hAlign"))
            align = intValue(child.text());
        else if (name == QLatin1String("dateTimeFormat"))
            format = child.text();
    }
    applyQuickFontColour(look.colourWord);

    // The colour word is split into its low 24 RGB bits and its top byte as alpha: the default
    // 0xff000000 gives RGB 0 and alpha 255. The format goes out with its line breaks unescaped.
    return deviceRecord{
        14,
        deviceId(element),
        21,
        int(quint16(rect.x())),
        int(quint16(rect.y())),
        int(quint16(rect.width())),
        int(quint16(rect.height())),
        look.font,
        int(quint8(align)),
        uint(look.colourWord & 0xffffffu),
        uint(look.colourWord >> 24),
        unescapeLineBreaks(format),
    };
}
