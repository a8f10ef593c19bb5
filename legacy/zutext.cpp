/*
 * Holds the shared reading and writing of the older text and number elements. labelFieldsOf copies
 * a label's state into labelFields, and appendLabelChildren writes those fields as children. While
 * the shared widget reader walks an element, readLabelChild fills the fields one child at a time,
 * and applyLabelFields sets them back on the label. The number also stores its binding and the
 * isDiv1204 flag in a sensor child, and resolves its fast sensor against the older table.
 */
#include "legacy/zutext.h"

#include "theme/themexml.h"
#include "theme/widgetkinds.h"

using namespace themexml;

namespace legacy {
void boundFont(QWidget *widget)
{
    QFont font = widget->font();
    // Only point sizes are capped, so 600 pt becomes 512. A pixel-sized font reports pointSize -1
    // and is left as it is.
    if (font.pointSize() > maxFontPoints) {
        font.setPointSize(maxFontPoints);
        widget->setFont(font);
    }
}

labelFields labelFieldsOf(const ::zuText &label)
{
    labelFields fields;
    // This is the same form that readLabelChild fills and applyLabelFields passes to setShowText,
    // so a write followed by a read keeps the text unchanged.
    fields.text = label.showText();
    fields.font = label.font();
    fields.fontColor = label.getFontColor();
    fields.backgroundColor = label.getBackgroundColor();
    fields.isTransparent = label.getIsTransparent();
    fields.isAutoLineBreak = label.getIsAutoLineBreak();
    fields.characterSet = label.getCharacterSet();
    fields.hAlign = label.getHAlign();
    fields.vAlign = label.getVAlign();
    fields.isEnable = label.isEnable;
    return fields;
}

void appendLabelChildren(QDomDocument &doc, QDomElement &element, const labelFields &fields)
{
    // rgba() keeps the font colour's alpha in the font child, while backgroundColor below is
    // written through the opaque rgb().
    element.appendChild(fontElement(doc, fields.text, fields.font, fields.fontColor.rgba()));
    element.appendChild(appendTextElement(doc, QStringLiteral("characterSet"), intText(fields.characterSet)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isTransparent"), flagText(fields.isTransparent)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isAutoLineBreak"), flagText(fields.isAutoLineBreak)));
    element.appendChild(appendTextElement(doc, QStringLiteral("backgroundColor"), colorText(fields.backgroundColor.rgb())));
    element.appendChild(appendTextElement(doc, QStringLiteral("hAlign"), intText(fields.hAlign)));
    element.appendChild(appendTextElement(doc, QStringLiteral("vAlign"), intText(fields.vAlign)));
    element.appendChild(appendTextElement(doc, QStringLiteral("isEnable"), flagText(fields.isEnable)));
}

// Each recognised child overwrites its field, so a repeated child keeps its last value. An unknown
// name changes nothing and returns false, which is how zuNumber reaches its sensor child.
bool readLabelChild(QWidget *label, const QString &name, const QDomElement &child, labelFields &fields)
{
    const QString value = child.text();
    if (name == QLatin1String("font")) {
        // font can also set fields.fontColor, so a fontColor child after it wins, and one before
        // it is overwritten.
        readFontElement(label, child, fields.fontColor, fields.text);
        boundFont(label);
    } else if (name == QLatin1String("fontColor")) {
        fields.fontColor = colorValue(value);
    } else if (name == QLatin1String("backgroundColor")) {
        fields.backgroundColor = colorValue(value);
    } else if (name == QLatin1String("characterSet")) {
        fields.characterSet = intValue(value);
    } else if (name == QLatin1String("hAlign")) {
        fields.hAlign = intValue(value);
    } else if (name == QLatin1String("vAlign")) {
        fields.vAlign = intValue(value);
    } else if (name == QLatin1String("isTransparent")) {
        fields.isTransparent = flagValue(value);
    } else if (name == QLatin1String("isAutoLineBreak")) {
        fields.isAutoLineBreak = flagValue(value);
    } else if (name == QLatin1String("isEnable")) {
        fields.isEnable = flagValue(value);
    } else {
        return false;
    }
    return true;
}

void applyLabelFields(::zuText &label, const labelFields &fields)
{
    // Transparency goes through updateBackground rather than a plain setter, and the text is set
    // last, after colours and alignments.
    label.isEnable = fields.isEnable;
    label.setCharacterSet(fields.characterSet);
    label.setIsAutoLineBreak(fields.isAutoLineBreak);
    label.setFontColor(fields.fontColor);
    label.setBackgroundColor(fields.backgroundColor);
    label.updateBackground(fields.isTransparent);
    label.setHAlign(fields.hAlign);
    label.setVAlign(fields.vAlign);
    label.setShowText(fields.text);
}

void zuText::writeXml(QDomDocument &doc, QDomElement &parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);
    appendLabelChildren(doc, element, labelFieldsOf(*this));
}

void zuText::readXml(QDomNode node, bool newIds)
{
    // Starting from the widget's own values keeps them for children the element lacks. Only the
    // text is cleared, so an element without font shows no text.
    labelFields fields = labelFieldsOf(*this);
    fields.text.clear();
    bool isHide = false;
    Canvas *canvas = readWidgetElement(this, *this, node.toElement(), newIds,
                                       QString::fromLatin1(typeWord), isHide,
                                       [&](const QString &name, const QDomElement &child) {
                                           readLabelChild(this, name, child, fields);
                                       });
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here
    // The member is set directly, and updateBackground in applyLabelFields then receives the same
    // value.
    isTransparent = fields.isTransparent;
    applyLabelFields(*this, fields);
    readDone(this, canvas, isHide);
}

void zuNumber::writeXml(QDomDocument &doc, QDomElement &parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);
    appendLabelChildren(doc, element, labelFieldsOf(*this));
    // sensorElement builds the sensor child from the binding, and the flag is added inside that
    // child, not on the number's element.
    QDomElement sensor = binding.sensorElement(doc);
    sensor.appendChild(appendTextElement(doc, QStringLiteral("isDiv1204"), flagText(getIsDiv1204())));
    element.appendChild(sensor);
}

void zuNumber::readXml(QDomNode node, bool newIds)
{
    labelFields fields = labelFieldsOf(*this);
    fields.text.clear();
    bool divide = false;
    auto readChild = [&](const QString &name, const QDomElement &child) {
        // Label children and every name other than sensor end here, so only the sensor child
        // reaches the binding.
        if (readLabelChild(this, name, child, fields) || name != QLatin1String("sensor"))
            return;
        binding.readSensorElement(child);
        // With several isDiv1204 children the last one counts. Without any, the flag reads as
        // false.
        const QDomElement flag = child.lastChildElement(QStringLiteral("isDiv1204"));
        if (!flag.isNull())
            divide = flagValue(flag.text());
    };
    bool isHide = false;
    Canvas *canvas = readWidgetElement(this, *this, node.toElement(), newIds,
                                       QString::fromLatin1(typeWord), isHide, readChild);
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here
    isTransparent = fields.isTransparent;
    applyLabelFields(*this, fields);
    readDone(this, canvas, isHide);

    // Ids the older table does not know resolve to none: only the stored
    // names are looked up, and the id itself is kept as stored.
    const int stored = binding.iFastSensor;
    // For example, a stored 25 becomes 0 only while resolve() runs and is then put back, so it
    // resolves to none yet is saved again as 25.
    if (stored >= fastSensorCount || stored < 0)
        binding.iFastSensor = 0;
    binding.resolve();
    binding.iFastSensor = stored;
    // The flag is set after the binding is resolved, last of all.
    setIsDiv1204(divide);
}
}
