/*
 * Implements the arc gauge element. The editor paints a bgColor ring with a fixed fgColor arc, and
 * the values round-trip through the theme XML. The compiler turns a stored element into a device
 * record that carries a one-byte-per-pixel mask of the ring's lower-right quarter. Painting and
 * mask building both clamp the pen with ringWidthFor and draw along ringRect, so the editor view
 * and the mask match. readXml restores the colours, the width and the sensor binding, and resolves
 * the binding only after readDone.
 */
#include "theme/zuarc.h"

#include "editor/canvasbase.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "theme/themexml.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>

using namespace themexml;

namespace {
// The ring as both the editor and the mask draw it: the pen runs along the
// circle inset by half its width, so the outer edge meets the diameter.
QRect ringRect(int diameter, int width)
{
    // For diameter 99 and width 10 the rect is (5, 5, 89, 89); the 10-pixel pen straddles that
    // path, so the ring reaches from 0 to 99.
    return QRect(width / 2, width / 2, diameter - width, diameter - width);
}

int storedWidth(const QString &text)
{
    // Values above INT_MAX are clamped, so converting a large stored number to int cannot make it
    // negative.
    return int(std::min<unsigned>(uintValue(text), INT_MAX));
}
}

zuArc::zuArc(QWidget *parent)
    : QLabel(parent)
    , sensorBoundProperties(this)
{
    isEnable = true;
    widgetType = widgetkind::arc;
    // className comes from the meta-object, so this reads "zuArc".
    widgetTypeName = QString::fromLatin1(metaObject()->className());
}

void zuArc::initNewWidget(int number, QPoint pos)
{
    // The width goes back to its default, and the 100x100 size then gives arcD 99.
    arcWidth = 10;
    resize(100, 100);
    placeNewWidget(this, QString::fromLatin1(typeWord), number, pos);
    update();
}

int zuArc::arcDiameterFor(int width, int height)
{
    // A 100x80 widget gives 80, which is lowered to 79; a 0x0 widget gives -1, which is treated as
    // no ring.
    int diameter = std::min(width, height);
    if (diameter % 2 == 0)
        --diameter;
    // maxArcDiameter is odd, so the cap keeps the result odd.
    return std::min(diameter, maxArcDiameter);
}

int zuArc::arcD() const
{
    return arcDiameterFor(width(), height());
}

int zuArc::ringWidthFor(int width, int diameter)
{
    // std::max keeps clamp's upper bound from falling below its lower bound: with diameter -1 the
    // range becomes 0..0.
    return std::clamp(width, 0, std::max(diameter, 0));
}

void zuArc::setBgColor(QColor colour)
{
    bgColor = colour;
    update();
}

void zuArc::setFgColor(QColor colour)
{
    fgColor = colour;
    update();
}

void zuArc::setArcWidth(int width)
{
    arcWidth = width;
    update();
}

void zuArc::paintEvent(QPaintEvent *)
{
    const int diameter = arcD();
    // An empty widget, whose arcD is -1, draws nothing.
    if (diameter <= 0)
        return;
    const int width = ringWidthFor(arcWidth, diameter);
    const QRect rect = ringRect(diameter, width);
    QPainter painter(this);
    QPen pen;
    pen.setWidth(width);
    pen.setColor(bgColor);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(rect);
    pen.setColor(fgColor);
    painter.setPen(pen);
    // Qt angles are in sixteenths of a degree: the arc starts 145 degrees counter-clockwise from
    // three o'clock and spans 120 degrees, whatever the sensor reads.
    painter.drawArc(QRectF(rect), 145 * 16, 120 * 16);
}

QByteArray zuArc::ringMask(int diameter, int width, QColor colour)
{
    // The cap keeps the image at most 2047 pixels square, whatever diameter the caller passes.
    diameter = std::min(diameter, maxArcDiameter);
    if (diameter <= 0)
        return QByteArray();
    width = ringWidthFor(width, diameter);
    QImage image(diameter, diameter, QImage::Format_ARGB32);
    // The image starts white, and each pixel the pen covers takes colour instead; antialiasing is
    // off, so every pixel is either drawn or untouched for the scan below.
    image.fill(QColor(255, 255, 255));
    {
        // The painter is scoped so that it ends, finishing its drawing, before image.pixel reads
        // the result.
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen;
        pen.setWidth(width);
        pen.setColor(colour);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ringRect(diameter, width));
    }

    // For diameter 99, c is 49 and side is 50: the mask covers columns and rows 49 to 98, the
    // centre pixel and the lower-right quarter, in 2500 bytes.
    const int c = (diameter - 1) / 2;
    const int side = diameter - c;
    QByteArray mask(side * side, '\0');
    const QRgb white = qRgba(255, 255, 255, 255);
    for (int x = c; x < diameter; ++x) {
        for (int y = c; y < diameter; ++y) {
            if (image.pixel(x, y) != white)
                mask[(x - c) * side + (y - c)] = char(0xff);
        }
    }
    return mask;
}

void zuArc::fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget)
{
    // The panel shows the geometry, the two colours and the width, then the sensor fields of the
    // binding.
    browser->addVariantProperty(nullptr, widget, QStringLiteral("geometry"), tr("Geometry"));
    QtVariantProperty *colours = browser->addGroupProperty(tr("Color"));
    QtBrowserItem *coloursItem =
        browser->addVariantProperty(colours, widget, QStringLiteral("bgColor"), tr("Background Color"));
    browser->addVariantProperty(colours, widget, QStringLiteral("fgColor"), tr("Foreground Color"));
    browser->collapseAll(coloursItem);
    QtVariantProperty *size = browser->addGroupProperty(tr("Size"));
    QtBrowserItem *sizeItem = browser->addVariantProperty(size, widget, QStringLiteral("arcWidth"), tr("Width"));
    browser->collapseAll(sizeItem);
    addSensorDataGroup(browser, widget, binding);
}

void zuArc::writeXml(QDomDocument &doc, QDomElement &parent)
{
    QDomElement element = appendWidgetElement(doc, parent, this, *this);
    element.appendChild(appendTextElement(doc, QStringLiteral("bgColor"), colorText(bgColor.rgba())));
    element.appendChild(appendTextElement(doc, QStringLiteral("fgColor"), colorText(fgColor.rgba())));
    element.appendChild(appendTextElement(doc, QStringLiteral("arcWidth"), intText(arcWidth)));
    // arcD is computed from the current geometry and stored for the compiler; readXml ignores it.
    element.appendChild(appendTextElement(doc, QStringLiteral("arcD"), intText(arcD())));
    element.appendChild(binding.sensorElement(doc));
}

void zuArc::readXml(QDomNode node, bool newIds)
{
    // "arcD" is not taken: the diameter follows the geometry.
    auto readChild = [&](const QString &name, const QDomElement &child) {
        if (name == QLatin1String("bgColor"))
            bgColor = colorValue(child.text());
        else if (name == QLatin1String("fgColor"))
            fgColor = colorValue(child.text());
        else if (name == QLatin1String("arcWidth"))
            arcWidth = storedWidth(child.text());
        else if (name == QLatin1String("sensor"))
            binding.readSensorElement(child);
    };
    bool isHide = false;
    CanvasBase *canvas = readWidgetElement(this, *this, node.toElement(), newIds,
                                       QString::fromLatin1(typeWord), isHide, readChild);
    if (!canvas)
        return;   // createWidgetFromXml refuses such elements before we get here

    readDone(this, canvas, isHide);
    // The binding is resolved only after readDone has placed the element under its canvas.
    binding.resolve();
}

deviceRecord zuArc::buildDeviceRecord(QDomNode node)
{
    const QDomElement element = node.toElement();
    const QRect rect = geometryValue(element.firstChildElement(QStringLiteral("geometry")));
    auto childText = [&element](const char *name) {
        return element.firstChildElement(QLatin1String(name)).text();
    };
    // Colours are stored as hex text; a malformed value reads as 0.
    const quint32 background = childText("bgColor").toUInt(nullptr, 16);
    const quint32 foreground = childText("fgColor").toUInt(nullptr, 16);
    // "-1" (an empty widget) is not an unsigned number and reads as 0. An even
    // diameter (a hand-edited theme) is drawn as the editor would draw it, the
    // odd one below: only then is the mask's side the c + 1 the record gives.
    const int stored = int(std::min<unsigned>(uintValue(childText("arcD")), maxArcDiameter));
    // A stored 100 becomes 99, a stored 99 stays 99, and 0 or unreadable text gives diameter 0,
    // for which ringMask returns an empty array.
    const int diameter = stored > 0 ? arcDiameterFor(stored, stored) : 0;
    const int width = ringWidthFor(storedWidth(childText("arcWidth")), diameter);
    const int fastSensor = storedFastSensor(element);
    QColor maskColour;
    maskColour.setRgba(background);
    // For diameter 99, c is 49 and the record's side is 50, matching ringMask; for diameter 0, the
    // integer division (0 - 1) / 2 truncates to 0.
    const int c = (diameter - 1) / 2;

    // The record opens with device type code 21 and the device id. Position and size are cut to 16
    // bits, so -1 becomes 65535, and each colour sends only its low 24 RGB bits.
    return deviceRecord{
        21,
        deviceId(element),
        fastSensor & 0xff,
        int(quint16(rect.x())),
        int(quint16(rect.y())),
        int(quint16(rect.width())),
        int(quint16(rect.height())),
        ringMask(diameter, width, maskColour),
        c + 1,
        width,
        uint(background & 0xffffffu),
        uint(foreground & 0xffffffu),
    };
}
