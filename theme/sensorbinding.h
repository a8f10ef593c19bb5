// The sensor a number, progress bar or arc shows: either a fast sensor (an
// index into fastSensorNames, resolved by the display's own rules) or one
// reading of sensorList picked by category, hardware and reading name. The
// three kinds own one each and forward their properties to it; the panel's
// cascading choosers, the "sensor" element and the reader's lookup live here
// so the kinds cannot drift apart. GUI thread only.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

class PropertyBrowser;
class QtProperty;
class QWidget;

class sensorBinding
{
public:
    // 0 ("none") while bound by names.
    int iFastSensor = 0;
    // Indices into the chooser lists below.
    int iSensorName = 0;
    int iSensorTypeName = 0;
    int iReadingName = 0;
    QString readingUnits;

    // Rebuilt from sensorList whenever the panel is built or a binding resolved.
    QStringList sensorNameList;
    QStringList sensorTypeNameList;
    QStringList readingNameList;
    QStringList unitList;   // parallel to readingNameList

    // Panel choices: picking a level drops the levels below it and the fast
    // sensor; picking a fast sensor selects the reading it stands for.
    void setSensorTypeName(int index);
    void setSensorName(int index);
    void setReadingName(int index);
    void setFastSensor(int index);

    // Index repair, then the lists of the current selection.
    void refreshSensorLists();

    // The names the writer stores; empty for an index outside its list.
    QString sensorTypeName() const;
    QString sensorName() const;
    QString readingName() const;

    // "sensor" with fastSensor, sensorTypeName, sensorName, readingName; the
    // caller appends its own children and the element.
    QDomElement sensorElement(QDomDocument &doc) const;

    // Takes fastSensor and remembers the names of a stored "sensor" element;
    // unknown children are skipped.
    void readSensorElement(const QDomElement &sensor);
    // Matches what readSensorElement took against this machine's readings:
    // the fast sensor first, the stored names when it resolves to no unit.
    // Names that match no reading are kept and written back unchanged until
    // the binding is edited, so a theme opened on a machine without that
    // hardware (or before the sensor library loaded) does not lose them.
    void resolve();

private:
    void dropStoredNames() { keepStoredNames = false; }

    QString storedTypeName;
    QString storedSensorName;
    QString storedReadingName;
    bool keepStoredNames = false;
};

// What number, progress bar and arc carry as a further base: their one
// binding and the accessors their sensor Q_PROPERTY declarations name. A panel
// choice goes to the binding, then the panel is rebuilt for the lists it
// changed.
class sensorBoundProperties
{
public:
    explicit sensorBoundProperties(QWidget *owner) : owner(owner) {}

    void setISensorTypeName(int index);
    void setISensorName(int index);
    void setIReadingName(int index);
    void setIFastSensor(int index);

    int getISensorName() const { return binding.iSensorName; }
    int getISensorTypeName() const { return binding.iSensorTypeName; }
    int getIReadingName() const { return binding.iReadingName; }
    QString getReadingUnits() const { return binding.readingUnits; }
    int getIFastSensor() const { return binding.iFastSensor; }

protected:
    sensorBinding binding;

private:
    QWidget *owner;
};

// The "Data" group of a sensor-bound kind's page: "Quick Sensor", then (after
// refreshing the lists) "Data Type", "Hardware", "Data Name" and the read-only
// "Units". Titles are translated in the context of the widget's class. Returns
// the group so the caller can add its own items to it.
QtProperty *addSensorDataGroup(PropertyBrowser *browser, QWidget *widget, sensorBinding &binding);
