#include "theme/zutext.h"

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
}

bool boldValue(const QString &text)
{
    return intValue(text) != 0;
}
}

zuText::zuText(QWidget *parent)
    : QLabel(parent)
{
    widgetType = widgetkind::text;
    isEnable = true;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    signalList = QStringList{QStringLiteral("pressed"), QStringLiteral("released")};
    setAutoFillBackground(true);
    fontColor = palette().color(QPalette::WindowText);
    backgroundColor = palette().color(backgroundRole());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void zuText::initNewWidget(int number, QPoint pos)
{
    resize(80, 30);
    QPalette fresh;
    fresh.setBrush(QPalette::All, backgroundRole(), QBrush(QColor(255, 255, 255)));
    setPalette(fresh);
    setText(QStringLiteral("text"));
    setObjectName(QString::fromLatin1(typeWord) + QLatin1Char(' ') + QString::number(number));
    backgroundColor = fresh.color(backgroundRole());
    fontColor = fresh.color(QPalette::WindowText);
    move(pos);
    show();
    updateBackground(isTransparent);
    notifyCanvas(this);
    setHAlign(hAlign);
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
    setPaletteBrush(this, backgroundRole(), transparent ? transparencyColour : backgroundColor);
}

void zuText::setIsTransparent(bool transparent)
{
    isTransparent = transparent;
    updateBackground(transparent);
    notifyCanvas(this);
}

void zuText::setHAlign(int align)
{
    hAlign = align;
    const Qt::Alignment horizontal = align == 0 ? Qt::AlignLeft
                                     : align == 2 ? Qt::AlignRight
                                                  : Qt::AlignHCenter;
    setAlignment((alignment() & Qt::AlignVertical_Mask) | horizontal);
}

void zuText::setVAlign(int align)
{
    vAlign = align;
    const Qt::Alignment vertical = align == 0 ? Qt::AlignTop
                                   : align == 2 ? Qt::AlignBottom
                                                : Qt::AlignVCenter;
    setAlignment((alignment() & Qt::AlignHorizontal_Mask) | vertical);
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
    if (isTransparent)
        setAttribute(Qt::WA_TranslucentBackground, true);
}

void zuText::writeXml(QDomDocument &doc, QDomElement &parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);

    const QFont f = font();
    QDomElement fontElement = doc.createElement(QStringLiteral("font"));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("text"), showText()));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("fontName"), f.family()));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("fontColor"), colorText(fontColor.rgba())));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("fontSize"), intText(f.pointSize())));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("bold"), flagText(f.weight() > 57)));
    fontElement.appendChild(appendTextElement(doc, QStringLiteral("italic"),
                                              flagText(f.style() != QFont::StyleNormal)));
    element.appendChild(fontElement);

    element.appendChild(appendTextElement(doc, QStringLiteral("characterSet"), intText(characterSet)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isTransparent"), flagText(isTransparent)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isAutoLineBreak"), intText(isAutoLineBreak)));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundColor"), colorText(backgroundColor.rgb())));
    element.appendChild(appendTextElement(doc, QStringLiteral("hAlign"), intText(hAlign)));
    element.appendChild(appendTextElement(doc, QStringLiteral("vAlign"), intText(vAlign)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isEnable"), flagText(isEnable)));

    // Saving writes the quick font colour into the element, so the override goes.
    clearFastFontColor(currentThemeDir);
}

void zuText::readXml(QDomNode node, bool newIds)
{
    Canvas *canvas = canvasAbove(parentWidget());
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here
    const QDomElement element = node.toElement();
    readIdentity(this, *this, canvas, element, newIds, QString::fromLatin1(typeWord));

    QString shownText;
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
                } else if (itemName == QLatin1String("fontSize")) {
                    const int size = intValue(item.text());
                    if (size > 0)   // the font keeps its size otherwise
                        f.setPointSize(size);
                    setFont(f);
                } else if (itemName == QLatin1String("bold")) {
                    f.setWeight(boldValue(item.text()) ? QFont::Bold : QFont::Normal);
                    setFont(f);
                } else if (itemName == QLatin1String("italic")) {
                    f.setStyle(flagValue(item.text()) ? QFont::StyleItalic : QFont::StyleNormal);
                    setFont(f);
                } else if (itemName == QLatin1String("fontColor")) {
                    fontColor = colorValue(item.text());
                } else if (itemName == QLatin1String("text")) {
                    shownText = item.text();
                }
            }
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
        } else if (name == QLatin1String("isHide")) {
            isHide = flagValue(value);
        }
    }

    QRgb quick = 0;
    if (readFastFontColor(currentThemeDir, quick))
        fontColor = QColor(qRed(quick), qGreen(quick), qBlue(quick));

    setFontColor(fontColor);
    setBackgroundColor(backgroundColor);
    updateBackground(isTransparent);
    setHAlign(hAlign);
    setVAlign(vAlign);
    setShowText(shownText);
    installEventFilter(canvas);
    update();
    show();
    if (isHide)
        hide();
}

deviceRecord zuText::buildDeviceRecord(QDomNode node)
{
    const QDomElement element = node.toElement();
    QFont f;
    const int globalID = intValue(element.attribute(QStringLiteral("globalID")));
    quint32 colourWord = 0;
    QString shownText;
    int x = 0, y = 0, width = 0, height = 0;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("font")) {
            for (QDomElement item = child.firstChildElement(); !item.isNull();
                 item = item.nextSiblingElement()) {
                const QString name = item.tagName();
                if (name == QLatin1String("fontColor")) {
                    colourWord = item.text().toUInt(nullptr, 16);
                } else if (name == QLatin1String("fontName")) {
                    f.setFamily(item.text());
                } else if (name == QLatin1String("text")) {
                    shownText = item.text();
                } else if (name == QLatin1String("fontSize")) {
                    const int size = intValue(item.text());
                    if (size > 0)
                        f.setPointSize(size);
                } else if (name == QLatin1String("bold")) {
                    f.setWeight(boldValue(item.text()) ? QFont::Bold : QFont::Normal);
                } else if (name == QLatin1String("italic")) {
                    f.setStyle(flagValue(item.text()) ? QFont::StyleItalic : QFont::StyleNormal);
                }
            }
        } else if (child.tagName() == QLatin1String("geometry")) {
            const QRect rect = geometryValue(child);
            x = rect.x();
            y = rect.y();
            width = rect.width();
            height = rect.height();
        }
    }

    QRgb quick = 0;
    if (readFastFontColor(currentThemeDir, quick))
        colourWord = quint32(quick) - 0x01000000u;

    return deviceRecord{
        19,
        (globalID & 0xff) + 1,
        int(quint16(x)),
        int(quint16(y)),
        int(quint16(width)),
        int(quint16(height)),
        f,
        uint(colourWord & 0xffffffu),
        shownText,
        uint(colourWord >> 24),
    };
}
