/*
 * Turns theme values into their stored text and back, and writes and reads the "widget" and "font"
 * elements every kind shares. A document read runs in a fixed order: reserveStoredIds claims the
 * stored numbers over the whole root first, then each kind's reader calls readWidgetElement
 * (canvas lookup, identity, children) and ends with readDone. The only shared state is the id
 * counters on the CanvasBase, kept per key: "GLOBAL_ID" for globalID and the kind's type word for
 * sameTypeID. applyFontItem is shared by the editor path (readFontElement) and the device-record
 * path (readFontRecordItems).
 */
#include "theme/themexml.h"

#include "editor/canvasbase.h"
#include "theme/themepaths.h"
#include "theme/widgetbase.h"
#include "theme/widgetkinds.h"

#include <QTextStream>
#include <QSet>
#include <QWidget>

namespace themexml {

QString intText(int value)
{
    return QString::number(value);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString colorText(QRgb value)
{
    // The quint32 cast picks the unsigned overload of QString::number, so a colour with the top
    // bit set prints as, say, "ff00ff00" and not as a negative number.
    return QString::number(quint32(value), 16);
}

int intValue(const QString &text)
{
    return text.toInt();
}

unsigned uintValue(const QString &text)
{
    return text.toUInt();
}

bool flagValue(const QString &text)
{
    return text.toInt() != 0;
}

QColor colorValue(const QString &text)
{
    QColor colour;
    colour.setRgba(text.toUInt(nullptr, 16));
    return colour;
}

QString escapeLineBreaks(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString unescapeLineBreaks(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

QByteArray nodeText(const QDomNode &node)
{
    QByteArray bytes;
    QTextStream stream(&bytes);
    // The stream writes UTF-8, and EncodingFromTextStream makes the XML declaration name that same
    // codec.
    stream.setCodec("UTF-8");
    node.save(stream, 4, QDomNode::EncodingFromTextStream);
    stream.flush();
    return bytes;
}

QDomElement geometryElement(QDomDocument &doc, const QRect &rect)
{
    QDomElement geometry = doc.createElement(QStringLiteral("geometry"));
    geometry.appendChild(appendTextElement(doc, QStringLiteral("x"), intText(rect.x())));
    geometry.appendChild(appendTextElement(doc, QStringLiteral("y"), intText(rect.y())));
    geometry.appendChild(appendTextElement(doc, QStringLiteral("width"), intText(rect.width())));
    geometry.appendChild(appendTextElement(doc, QStringLiteral("height"), intText(rect.height())));
    return geometry;
}

QRect geometryValue(const QDomElement &geometry)
{
    // An absent child has empty text, which reads as 0 before bounding; "-40000" for x gives
    // -32768, "-5" for width gives 0 and "70000" gives 65535.
    auto stored = [&geometry](const char *name, int lowest) {
        const int value = intValue(geometry.firstChildElement(QLatin1String(name)).text());
        return qBound(lowest, value, maxStoredExtent);
    };
    return QRect(stored("x", minStoredPosition), stored("y", minStoredPosition), stored("width", 0),
                 stored("height", 0));
}

QDomElement appendWidgetElement(QDomDocument &doc, QDomElement &parent, QWidget *widget,
                                const widgetBase &base, bool withIsEnable)
{
    QDomElement element = doc.createElement(QStringLiteral("widget"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("objectName"), widget->objectName());
    // A widget without a parent stores an empty parentName.
    element.setAttribute(QStringLiteral("parentName"),
                         widget->parent() ? widget->parent()->objectName() : QString());
    element.setAttribute(QStringLiteral("type"), intText(base.widgetType));
    element.setAttribute(QStringLiteral("globalID"), intText(base.globalID));
    element.setAttribute(QStringLiteral("sameTypeID"), intText(base.sameTypeID));
    element.appendChild(geometryElement(doc, widget->geometry()));
    if (withIsEnable)
        element.appendChild(appendTextElement(doc, QStringLiteral("isEnable"), flagText(base.isEnable)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isHide"), flagText(widget->isHidden())));
    return element;
}

CanvasBase *canvasAbove(QWidget *parent)
{
    QObject *object = parent;
    // The walk stops at "background", at an unnamed object or past the top; qobject_cast then
    // gives null when the object it stopped at is not a CanvasBase.
    while (object && object->objectName() != QLatin1String("background")
           && !object->objectName().isEmpty())
        object = object->parent();
    return qobject_cast<CanvasBase *>(object);
}

QWidget *findCanvasChild(QWidget *canvas, const QString &objectName)
{
    if (!canvas)
        return nullptr;
    if (canvas->objectName() == objectName)
        return canvas;
    // Only direct children are searched, and the first child with that name decides: a non-widget
    // there gives null even when a widget of the same name follows.
    for (QObject *child : canvas->children()) {
        if (child->objectName() == objectName)
            return child->isWidgetType() ? static_cast<QWidget *>(child) : nullptr;
    }
    return nullptr;
}

void reserveStoredIds(CanvasBase *canvas, QDomElement &root)
{
    const QString globalKey = QStringLiteral("GLOBAL_ID");
    QSet<QString> seen;   // "key number" of every number claimed so far
    // A stored number the element may keep: a number in range that no earlier
    // element claimed. Any other is replaced by -1, which its reader renumbers.
    auto claim = [&](QDomElement &element, const QString &attribute, const QString &key) {
        bool isNumber = false;
        const int number = element.attribute(attribute).toInt(&isNumber);
        // The key is part of the tag, so a globalID 3 and a sameTypeID 3 do not clash. Text that
        // is not a number leaves isNumber false, and the attribute becomes -1.
        const QString tag = key + QLatin1Char(' ') + QString::number(number);
        if (isNumber && isStoredIdValid(number) && !seen.contains(tag)) {
            seen.insert(tag);
            canvas->markSameTypeIdUsed(key, number);
        } else {
            element.setAttribute(attribute, QStringLiteral("-1"));
        }
    };
    for (QDomElement element = root.firstChildElement(QStringLiteral("widget")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("widget"))) {
        // An unknown type number gives an empty type word.
        const QString typeWord = typeWordOfKind(intValue(element.attribute(QStringLiteral("type"))));
        if (typeWord.isEmpty())
            continue;   // never built, so its numbers stay free
        claim(element, QStringLiteral("globalID"), globalKey);
        claim(element, QStringLiteral("sameTypeID"), typeWord);
    }
}

void readIdentity(QWidget *widget, widgetBase &base, CanvasBase *canvas, const QDomElement &element,
                  bool newIds, const QString &typeWord)
{
    const QString globalKey = QStringLiteral("GLOBAL_ID");
    // Fresh numbers are drawn under both keys, and the object name is built from the type word and
    // the new sameTypeID.
    if (newIds) {
        base.globalID = canvas->allocSameTypeId(globalKey);
        base.sameTypeID = canvas->allocSameTypeId(typeWord);
        widget->setObjectName(elementName(typeWord, base.sameTypeID));
        return;
    }
    widget->setObjectName(element.attribute(QStringLiteral("objectName")));
    const int globalID = intValue(element.attribute(QStringLiteral("globalID")));
    const int sameTypeID = intValue(element.attribute(QStringLiteral("sameTypeID")));
    // A -1 set by reserveStoredIds fails this test and so draws a fresh number here.
    if (isStoredIdValid(globalID)) {
        base.globalID = globalID;
        canvas->markSameTypeIdUsed(globalKey, globalID);
    } else {
        base.globalID = canvas->allocSameTypeId(globalKey);
    }
    if (isStoredIdValid(sameTypeID)) {
        base.sameTypeID = sameTypeID;
        canvas->markSameTypeIdUsed(typeWord, sameTypeID);
    } else {
        // The name carries the number, so a new number renames the element.
        base.sameTypeID = canvas->allocSameTypeId(typeWord);
        widget->setObjectName(elementName(typeWord, base.sameTypeID));
    }
}

CanvasBase *readWidgetElement(QWidget *widget, widgetBase &base, const QDomElement &element, bool newIds,
                          const QString &typeWord, bool &isHide,
                          const std::function<void(const QString &name, const QDomElement &child)> &readChild)
{
    // The canvas is found from the widget's parent, so the widget must already be parented when
    // its element is read.
    CanvasBase *canvas = canvasAbove(widget->parentWidget());
    if (!canvas)
        return nullptr;
    readIdentity(widget, base, canvas, element, newIds, typeWord);
    // An element without "isHide" shows its widget.
    isHide = false;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        // Children are handled in document order, so with two "geometry" children the later one is
        // the one that stays.
        if (name == QLatin1String("geometry"))
            widget->setGeometry(geometryValue(child));
        else if (name == QLatin1String("isHide"))
            isHide = flagValue(child.text());
        else
            readChild(name, child);
    }
    return canvas;
}

void readDone(QWidget *widget, CanvasBase *canvas, bool isHide)
{
    // The canvas filters this widget's events from here on. A hidden widget is shown and then
    // hidden, so it ends hidden.
    widget->installEventFilter(canvas);
    widget->update();
    widget->show();
    if (isHide)
        widget->hide();
}

int deviceId(const QDomElement &element)
{
    // Only the low 8 bits of globalID count: 0 gives 1, 255 gives 256, 256 gives 1 again and 300
    // gives 45; text that is not a number gives 1.
    return (intValue(element.attribute(QStringLiteral("globalID"))) & 0xff) + 1;
}

int storedFastSensor(const QDomElement &element)
{
    // A missing "sensor" or "fastSensor" yields a null element with empty text, which reads as 0.
    return intValue(element.firstChildElement(QStringLiteral("sensor"))
                        .firstChildElement(QStringLiteral("fastSensor")).text());
}

QDomElement fontElement(QDomDocument &doc, const QString &text, const QFont &font, QRgb colour)
{
    QDomElement element = doc.createElement(QStringLiteral("font"));
    element.appendChild(appendTextElement(doc, QStringLiteral("text"), text));
    element.appendChild(appendTextElement(doc, QStringLiteral("fontName"), font.family()));
    element.appendChild(appendTextElement(doc, QStringLiteral("fontColor"), colorText(colour)));
    element.appendChild(appendTextElement(doc, QStringLiteral("fontSize"), intText(font.pointSize())));
    // With Qt 5 weights (Normal 50, Medium 57, DemiBold 63, Bold 75), Medium and lighter store 0
    // and DemiBold and heavier store 1.
    element.appendChild(appendTextElement(doc, QStringLiteral("bold"), flagText(font.weight() > 57)));
    element.appendChild(appendTextElement(doc, QStringLiteral("italic"),
                                          flagText(font.style() != QFont::StyleNormal)));
    return element;
}

bool applyFontItem(const QDomElement &item, QFont &font)
{
    const QString name = item.tagName();
    if (name == QLatin1String("fontName")) {
        font.setFamily(item.text());
    } else if (name == QLatin1String("fontSize")) {
        const int size = intValue(item.text());
        if (size > 0)
            font.setPointSize(size);
    } else if (name == QLatin1String("bold")) {
        // Only Bold or Normal come back, so a DemiBold font that stored "1" reads back as Bold.
        font.setWeight(intValue(item.text()) != 0 ? QFont::Bold : QFont::Normal);
    } else if (name == QLatin1String("italic")) {
        font.setStyle(flagValue(item.text()) ? QFont::StyleItalic : QFont::StyleNormal);
    } else {
        return false;
    }
    return true;
}

void readFontElement(QWidget *widget, const QDomElement &fontElement, QColor &colour, QString &text)
{
    for (QDomElement item = fontElement.firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        // The widget's font is fetched again for each item, so every item applied builds on the
        // ones set before it.
        QFont font = widget->font();
        if (applyFontItem(item, font))
            widget->setFont(font);
        else if (item.tagName() == QLatin1String("fontColor"))
            colour = colorValue(item.text());
        else if (item.tagName() == QLatin1String("text"))
            text = item.text();
    }
}

void readFontRecordItems(const QDomElement &fontElement, fontRecordItems &items)
{
    for (QDomElement item = fontElement.firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        if (applyFontItem(item, items.font))
            continue;
        if (item.tagName() == QLatin1String("fontColor"))
            items.colourWord = item.text().toUInt(nullptr, 16);
        else if (item.tagName() == QLatin1String("text"))
            items.text = item.text();
    }
}

void applyQuickFontColour(quint32 &colourWord)
{
    QRgb quick = 0;
    if (readFastFontColor(currentThemeDir, quick))
        colourWord = quint32(quick) - 0x01000000u;
}

void applyQuickFontColour(QColor &colour)
{
    QRgb quick = 0;
    if (readFastFontColor(currentThemeDir, quick))
        colour = QColor(qRed(quick), qGreen(quick), qBlue(quick));
}
}
