/*
 * Builds the number element on top of zuText. The text part handles font, colour, geometry and
 * alignment, and this class adds a sensor binding and the isDiv1204 flag, both kept in a "sensor"
 * child of the widget element. writeXml and readXml therefore run the text part first and then
 * write or read that child. buildDeviceRecord reuses the text part's record, rearranging its
 * fields and adding the sensor index, the alignment and the flag.
 */
#include "theme/zunumber.h"

#include "editor/canvasbase.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "theme/themexml.h"
#include "theme/widgetkinds.h"


using namespace themexml;

zuNumber::zuNumber(QWidget *parent)
    : zuText(parent)
    , sensorBoundProperties(this)
{
    widgetType = widgetkind::number;
    widgetTypeName = QString::fromLatin1(metaObject()->className());
    // Centred once initNewWidget or the reader applies it; the label itself
    // stays left and top until then.
    hAlign = zuAlignHCenter;
}

void zuNumber::initNewWidget(int number, QPoint pos)
{
    // Starts with "42.0" as the placeholder value, centred to match the hAlign set in the
    // constructor.
    initNewLabel(number, pos, QStringLiteral("42.0"), QString::fromLatin1(typeWord), zuAlignHCenter);
}

void zuNumber::writeXml(QDomDocument &doc, QDomElement &parent)
{
    // The text part appends the element as parent's last child.
    zuText::writeXml(doc, parent);
    // The text part's element is the last "widget" child of parent, so this lookup finds the
    // element just written.
    QDomElement element = parent.lastChildElement(QStringLiteral("widget"));
    QDomElement sensor = binding.sensorElement(doc);
    // The flag sits inside the sensor element, which is where both readXml and buildDeviceRecord
    // look for it.
    sensor.appendChild(appendTextElement(doc, QStringLiteral("isDiv1204"), flagText(isDiv1204)));
    element.appendChild(sensor);
}

void zuNumber::readXml(QDomNode node, bool newIds)
{
    // Checked before zuText::readXml, so nothing of the text part is read onto an element that has
    // no canvas.
    if (!canvasAbove(parentWidget()))
        return;   // createWidgetFromXml refuses such elements before we get here
    zuText::readXml(node, newIds);

    // The flag starts false, so an element without one clears a value set earlier; with several
    // sensor children, the last flag found wins.
    bool divide = false;
    const QDomElement element = node.toElement();
    for (QDomElement sensor = element.firstChildElement(QStringLiteral("sensor")); !sensor.isNull();
         sensor = sensor.nextSiblingElement(QStringLiteral("sensor"))) {
        binding.readSensorElement(sensor);
        const QDomElement flag = sensor.firstChildElement(QStringLiteral("isDiv1204"));
        if (!flag.isNull())
            divide = flagValue(flag.text());
    }
    // Resolved once, after every sensor child has been read into the binding.
    binding.resolve();
    isDiv1204 = divide;
}

void zuNumber::fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget)
{
    browser->addVariantProperty(nullptr, widget, QStringLiteral("geometry"), tr("Geometry"));
    QtVariantProperty *text = browser->addGroupProperty(tr("Text"));
    QtBrowserItem *textItem =
        browser->addVariantProperty(text, widget, QStringLiteral("font"), tr("Font"));
    browser->addVariantProperty(text, widget, QStringLiteral("fontColor"), tr("Text Color"));
    browser->collapseAll(textItem);
    browser->addEnumProperty(nullptr, widget, QStringLiteral("hAlign"), tr("Horizontal Align"),
                             QStringList{tr("Left"), tr("Center"), tr("Right")});
    // addSensorDataGroup returns its group, so the division flag row lands beside the sensor rows.
    QtProperty *data = addSensorDataGroup(browser, widget, binding);
    browser->addVariantProperty(data, widget, QStringLiteral("isDiv1204"), tr("1024x Reduction"));
}

deviceRecord zuNumber::buildDeviceRecord(QDomNode node)
{
    // Font, colour (with the quick font colour) and geometry are read as for text.
    const deviceRecord text = zuText::buildDeviceRecord(node);
    const QDomElement element = node.toElement();
    const int hAlign = intValue(element.firstChildElement(QStringLiteral("hAlign")).text());
    const QDomElement sensor = element.firstChildElement(QStringLiteral("sensor"));
    const int fastSensor = intValue(sensor.firstChildElement(QStringLiteral("fastSensor")).text());
    const int divide = intValue(sensor.firstChildElement(QStringLiteral("isDiv1204")).text());

    // The alignment and the sensor index keep only their low byte, so 258 becomes 2 and -1 becomes
    // 255. Id, geometry, font, colour and alpha are copied from the text record as that record
    // built them.
    return deviceRecord{
        18,
        text.at(1),              // device id
        fastSensor & 0xff,
        text.at(2), text.at(3), text.at(4), text.at(5),   // x, y, width, height
        text.at(6),              // font
        hAlign & 0xff,
        text.at(7),              // colour
        uint(divide),
        text.at(9),              // alpha
    };
}
