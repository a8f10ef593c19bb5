// Live-value element of a theme (kind 5, "Number"): the static text label with
// a sensor binding. The editor shows a placeholder in the element's font and
// colour; the display fills in the bound value, which it learns from the
// fast-sensor index in the record or, for a reading bound by names, from the
// theme sensor list built out of the element's "sensor" child.
#pragma once

#include "theme/sensorbinding.h"
#include "theme/zutext.h"

class zuNumber : public zuText, public sensorBoundProperties
{
    Q_OBJECT
    Q_PROPERTY(int iSensorName READ getISensorName WRITE setISensorName)
    Q_PROPERTY(int iSensorTypeName READ getISensorTypeName WRITE setISensorTypeName)
    Q_PROPERTY(int iReadingName READ getIReadingName WRITE setIReadingName)
    Q_PROPERTY(QString readingUnits READ getReadingUnits)
    Q_PROPERTY(int iFastSensor READ getIFastSensor WRITE setIFastSensor)
    Q_PROPERTY(bool isDiv1204 READ getIsDiv1204 WRITE setIsDiv1204)

public:
    static constexpr const char *typeWord = "Number";

    explicit zuNumber(QWidget *parent = nullptr);

    void initNewWidget(int number, QPoint pos) override;
    void writeXml(QDomDocument &doc, QDomElement &parent) override;
    void readXml(QDomNode element, bool newIds) override;
    void fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget) override;

    // Handed to the display; the program itself divides nothing.
    void setIsDiv1204(bool divide) { isDiv1204 = divide; }
    void refreshSensorLists() { binding.refreshSensorLists(); }

    bool getIsDiv1204() const { return isDiv1204; }

    static deviceRecord buildDeviceRecord(QDomNode element);

private:
    bool isDiv1204 = false;
};
