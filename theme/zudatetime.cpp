#include "theme/zudatetime.h"

#include "editor/canvas.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"

#include <QPalette>

using namespace themexml;

namespace {
// Shown behind a transparent label in the editor, so it can still be found.
const QColor transparencyColour(85, 170, 255, 0x4c);

void setPaletteBrush(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, role, QBrush(colour));
    widget->setPalette(palette);
    widget->update();
}

QFont::Weight weightValue(const QString &text)
{
    return intValue(text) != 0 ? QFont::Bold : QFont::Normal;
}

QFont::Style styleValue(const QString &text)
{
    return flagValue(text) ? QFont::StyleItalic : QFont::StyleNormal;
}
}

zuDateTime::zuDateTime(QWidget *parent)
    : QLabel(parent)
{
    widgetType = widgetkind::dateTime;
    isEnable = true;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    fontColor = palette().color(QPalette::WindowText);
    backgroundColor = palette().color(backgroundRole());
    dateTimeFormat = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    setAutoFillBackground(true);
    setVAlign(1);
    setHAlign(1);
    setIsTransparent(true);
}

void zuDateTime::initNewWidget(int number, QPoint pos)
{
    resize(200, 30);
    setDateTimeFormat(dateTimeFormat);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setIsTransparent(isTransparent);
    setObjectName(QString::fromLatin1(typeWord) + QLatin1Char(' ') + QString::number(number));
    move(pos);
    show();
}

void zuDateTime::setFontColor(QColor colour)
{
    fontColor = colour;
    setPaletteBrush(this, QPalette::WindowText, colour);
}

void zuDateTime::setBackgroundColor(QColor colour)
{
    backgroundColor = colour;
    setStyleSheet(QString());
    setPaletteBrush(this, backgroundRole(), colour);
}

void zuDateTime::setIsTransparent(bool transparent)
{
    isTransparent = transparent;
    if (!transparent) {
        setBackgroundColor(backgroundColor);
        return;
    }
    setStyleSheet(QString());
    setPaletteBrush(this, backgroundRole(), transparencyColour);
}

void zuDateTime::setHAlign(int align)
{
    hAlign = align;
    const Qt::Alignment horizontal = align == 0 ? Qt::AlignLeft
                                     : align == 2 ? Qt::AlignRight
                                                  : Qt::AlignHCenter;
    setAlignment(Qt::Alignment(int(alignment()) & 0x1f0) | horizontal);
}

void zuDateTime::setVAlign(int align)
{
    vAlign = align;
    const Qt::Alignment vertical = align == 0 ? Qt::AlignTop
                                   : align == 2 ? Qt::AlignBottom
                                                : Qt::AlignVCenter;
    setAlignment(Qt::Alignment(int(alignment()) & 0x0f) | vertical);
}

QString zuDateTime::sampleText(const QString &format)
{
    // Line breaks first, as the record builder does: in hh\nnn the n of the
    // escaped line break must not start the minutes.
    QString sample = unescapeLineBreaks(format);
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
    setText(sampleText(format));
}

QString zuDateTime::getDateTimeFormat() const
{
    return escapeLineBreaks(dateTimeFormat);
}

void zuDateTime::applyTransparentAttribute()
{
    if (isTransparent)
        setAttribute(Qt::WA_TranslucentBackground, true);
}

void zuDateTime::writeXml(QDomDocument &doc, QDomElement &parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this, true);

    const QFont f = font();
    QDomElement fontElement = doc.createElement(QStringLiteral("font"));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("text"), text()));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("fontName"), f.family()));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("fontColor"), colorText(fontColor.rgba())));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("fontSize"), intText(f.pointSize())));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("bold"), flagText(f.weight() > 57)));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("italic"),
                                              flagText(f.style() != QFont::StyleNormal)));
    element.appendChild(fontElement);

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
    Canvas *canvas = canvasAbove(parentWidget());
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here
    const QDomElement element = node.toElement();
    readIdentity(this, *this, canvas, element, newIds, QString::fromLatin1(typeWord));

    bool isHide = false;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        const QString value = child.text();
        if (name == QLatin1String("geometry")) {
            setGeometry(geometryValue(child));
        } else if (name == QLatin1String("font")) {
            for (QDomElement item = child.firstChildElement(); !item.isNull();
                 item = item.nextSiblingElement()) {
                const QString itemName = item.tagName();
                QFont f = font();
                if (itemName == QLatin1String("fontName")) {
                    f.setFamily(item.text());
                    setFont(f);
                } else if (itemName == QLatin1String("fontColor")) {
                    fontColor = colorValue(item.text());
                } else if (itemName == QLatin1String("text")) {
                    setText(item.text());
                } else if (itemName == QLatin1String("fontSize")) {
                    const int size = intValue(item.text());
                    if (size > 0)   // the font keeps its size otherwise
                        f.setPointSize(size);
                    setFont(f);
                } else if (itemName == QLatin1String("bold")) {
                    f.setWeight(weightValue(item.text()));
                    setFont(f);
                } else if (itemName == QLatin1String("italic")) {
                    f.setStyle(styleValue(item.text()));
                    setFont(f);
                }
            }
        } else if (name == QLatin1String("isTransparent")) {
            isTransparent = flagValue(value);
        } else if (name == QLatin1String("isEnable")) {
            isEnable = flagValue(value);
        } else if (name == QLatin1String("isHide")) {
            isHide = flagValue(value);
        } else if (name == QLatin1String("backgroundColor")) {
            backgroundColor = colorValue(value);
        } else if (name == QLatin1String("hAlign")) {
            hAlign = intValue(value);
        } else if (name == QLatin1String("vAlign")) {
            vAlign = intValue(value);
        } else if (name == QLatin1String("dateTimeFormat")) {
            dateTimeFormat = value;
        }
    }

    QRgb quick = 0;
    if (readFastFontColor(currentThemeDir, quick))
        fontColor = QColor(qRed(quick), qGreen(quick), qBlue(quick));

    setFontColor(fontColor);
    setBackgroundColor(backgroundColor);
    setIsTransparent(isTransparent);
    setDateTimeFormat(dateTimeFormat);
    setHAlign(hAlign);
    setVAlign(vAlign);
    installEventFilter(canvas);
    update();
    show();
    if (isHide)
        hide();
}

deviceRecord zuDateTime::buildDeviceRecord(QDomNode node)
{
    const QDomElement element = node.toElement();
    QFont f;
    QString format;
    const int globalID = intValue(element.attribute(QStringLiteral("globalID")));
    // A hand-made element without these gets the look of a new element's
    // defaults where one exists: centred, opaque black.
    int x = 0, y = 0, width = 0, height = 0;
    int align = 1;
    quint32 colourWord = 0xff000000u;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("geometry")) {
            const QRect rect = geometryValue(child);
            x = rect.x();
            y = rect.y();
            width = rect.width();
            height = rect.height();
        } else if (name == QLatin1String("font")) {
            for (QDomElement item = child.firstChildElement(); !item.isNull();
                 item = item.nextSiblingElement()) {
                const QString itemName = item.tagName();
                if (itemName == QLatin1String("fontColor")) {
                    colourWord = item.text().toUInt(nullptr, 16);
                } else if (itemName == QLatin1String("fontName")) {
                    f.setFamily(item.text());
                } else if (itemName == QLatin1String("fontSize")) {
                    const int size = intValue(item.text());
                    if (size > 0)
                        f.setPointSize(size);
                } else if (itemName == QLatin1String("bold")) {
                    f.setWeight(weightValue(item.text()));
                } else if (itemName == QLatin1String("italic")) {
                    f.setStyle(styleValue(item.text()));
                }
            }
        } else if (name == QLatin1String("hAlign")) {
            align = intValue(child.text());
        } else if (name == QLatin1String("dateTimeFormat")) {
            format = child.text();
        }
    }

    QRgb quick = 0;
    if (readFastFontColor(currentThemeDir, quick))
        colourWord = quint32(quick) - 0x01000000u;

    return deviceRecord{
        14,
        (globalID & 0xff) + 1,
        21,
        int(quint16(x)),
        int(quint16(y)),
        int(quint16(width)),
        int(quint16(height)),
        f,
        int(quint8(align)),
        uint(colourWord & 0xffffffu),
        uint(colourWord >> 24),
        unescapeLineBreaks(format),
    };
}
