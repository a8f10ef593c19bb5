// Arc gauge element of a theme (kind 7, "Arc"): a ring whose foreground arc
// stands for a bound fast sensor's value. The editor draws the ring and a
// fixed 120-degree arc; the device record carries a mask of the ring's
// lower-right quarter, from which the display draws the gauge.
#pragma once

#include "theme/sensorbinding.h"
#include "theme/widgetbase.h"

#include <QByteArray>
#include <QColor>
#include <QDomNode>
#include <QLabel>
#include <QPoint>

class PropertyBrowser;
class QPainter;

class zuArc : public QLabel, public widgetBase, public sensorBoundProperties
{
    Q_OBJECT
    Q_INTERFACES(widgetBase)
    Q_PROPERTY(QString widgetTypeName READ getWidgetTypeName)
    Q_PROPERTY(int globalID READ getGlobalID)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(int sameTypeID READ getSameTypeID)
    Q_PROPERTY(QStringList signalList READ getSignalList)
    Q_PROPERTY(bool isEnable READ getIsEnable WRITE setIsEnable)
    Q_PROPERTY(QColor bgColor READ getBgColor WRITE setBgColor)
    Q_PROPERTY(QColor fgColor READ getFgColor WRITE setFgColor)
    Q_PROPERTY(int arcWidth READ getArcWidth WRITE setArcWidth)
    Q_PROPERTY(int iSensorName READ getISensorName WRITE setISensorName)
    Q_PROPERTY(int iSensorTypeName READ getISensorTypeName WRITE setISensorTypeName)
    Q_PROPERTY(int iReadingName READ getIReadingName WRITE setIReadingName)
    Q_PROPERTY(QString readingUnits READ getReadingUnits)
    Q_PROPERTY(int iFastSensor READ getIFastSensor WRITE setIFastSensor)

public:
    static constexpr const char *typeWord = "Arc";
    // Largest ring diameter the editor draws and the compiler renders a mask
    // for (odd, as every diameter); the display is far smaller.
    static constexpr int maxArcDiameter = 2047;

    explicit zuArc(QWidget *parent = nullptr);

    virtual void initNewWidget(int number, QPoint pos);
    virtual void fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget);
    virtual void writeXml(QDomDocument &doc, QDomElement &parent);
    virtual void readXml(QDomNode element, bool newIds);

    void setBgColor(QColor colour);
    void setFgColor(QColor colour);
    void setArcWidth(int width);

    QColor getBgColor() const { return bgColor; }
    QColor getFgColor() const { return fgColor; }
    int getArcWidth() const { return arcWidth; }

    // The ring's diameter for the widget's current size: the largest odd
    // number not above the smaller side (-1 for an empty widget), at most
    // maxArcDiameter. Computed whenever needed, so a widget saved before
    // its first paint still stores the right one.
    int arcD() const;
    static int arcDiameterFor(int width, int height);
    // The pen width actually drawn: the stored width within 0..diameter.
    static int ringWidthFor(int arcWidth, int diameter);

    // The lower-right quarter of the ring, column by column, one byte per
    // pixel: 0xff where the ring is drawn. c = (diameter - 1) / 2.
    static QByteArray ringMask(int diameter, int arcWidth, QColor colour);

    // The record of a stored element: its mask is ringMask of the stored
    // diameter, an even one read as the odd one below, and its side is c + 1.
    static deviceRecord buildDeviceRecord(QDomNode element);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor bgColor{85, 170, 255};
    QColor fgColor{85, 0, 255};
    int arcWidth = 10;
};
