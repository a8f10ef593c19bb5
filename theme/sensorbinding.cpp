/*
 * Holds a widget's sensor choice: a fast-sensor index, or the category, hardware and reading names
 * chosen from lists built from sensorList. The UI setters change indices and reset the levels
 * below them. readSensorElement stores names from a theme file, and resolve then matches them to
 * indices, keeping the stored names as they were read when they match nothing. addSensorDataGroup
 * shows the lists as property-panel enums, and sensorBoundProperties forwards each edit to the
 * binding and then notifies the canvas.
 */
#include "theme/sensorbinding.h"

#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "sensors/fastsensors.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "theme/themexml.h"
#include "theme/widgetbase.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
// An index outside its list names nothing, so it matches no reading.
QString entryAt(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

bool hasEntry(const QStringList &list, int index)
{
    // A negative index or one past the end is treated as no entry.
    return index >= 0 && index < list.size();
}

QString categoryName(const sensorInfo &reading)
{
    return sensorTypeNames.value(reading.sensorType);
}
}

void sensorBinding::setSensorTypeName(int index)
{
    dropStoredNames();
    iSensorTypeName = index;
    // Picking a category clears the fast sensor; resolve treats 0 as no fast sensor.
    iFastSensor = 0;
    iSensorName = 0;
    iReadingName = 0;
}

void sensorBinding::setSensorName(int index)
{
    dropStoredNames();
    iFastSensor = 0;
    iSensorName = index;
    iReadingName = 0;
}

void sensorBinding::setReadingName(int index)
{
    dropStoredNames();
    iFastSensor = 0;
    iReadingName = index;
}

void sensorBinding::setFastSensor(int index)
{
    dropStoredNames();
    iFastSensor = index;
    // The fast-sensor lookup fills the indices, the units and all four lists from iFastSensor
    // alone.
    getFastSensorChoiceLists(iFastSensor, iSensorName, iSensorTypeName, iReadingName, readingUnits,
                             sensorNameList, sensorTypeNameList, readingNameList, unitList);
}

void sensorBinding::refreshSensorLists()
{
    // Any negative index resets it and every level below it to 0.
    if (iSensorTypeName < 0) {
        iSensorTypeName = 0;
        iSensorName = 0;
        iReadingName = 0;
        readingUnits.clear();
    }
    if (iSensorName < 0) {
        iSensorName = 0;
        iReadingName = 0;
        readingUnits.clear();
    }
    if (iReadingName < 0) {
        iReadingName = 0;
        readingUnits.clear();
    }

    sensorTypeNameList.clear();
    // Distinct categories, in the order sensorList first gives them.
    for (const sensorInfo &reading : qAsConst(sensorList)) {
        const QString name = categoryName(reading);
        if (!sensorTypeNameList.contains(name))
            sensorTypeNameList.append(name);
    }

    sensorNameList.clear();
    readingNameList.clear();
    unitList.clear();
    if (!hasEntry(sensorTypeNameList, iSensorTypeName))
        return;
    const QString category = sensorTypeNameList.at(iSensorTypeName);
    for (const sensorInfo &reading : qAsConst(sensorList)) {
        // Hardware names are kept distinct within the chosen category.
        if (categoryName(reading) == category && !sensorNameList.contains(reading.sensorName))
            sensorNameList.append(reading.sensorName);
    }

    if (!hasEntry(sensorNameList, iSensorName))
        return;
    const QString hardware = sensorNameList.at(iSensorName);
    for (const sensorInfo &reading : qAsConst(sensorList)) {
        // Readings are not deduplicated, so readingNameList and unitList stay parallel and
        // iReadingName indexes both.
        if (categoryName(reading) == category && reading.sensorName == hardware) {
            readingNameList.append(reading.readingName);
            unitList.append(reading.unit);
        }
    }
    // E.g. readings ("Temp", "Load") with units ("°C", "%") and iReadingName 1 give "%".
    if (hasEntry(unitList, iReadingName))
        readingUnits = unitList.at(iReadingName);
}

QString sensorBinding::sensorTypeName() const
{
    // While keepStoredNames is set, the names read from the file are returned even though no list
    // holds them.
    return keepStoredNames ? storedTypeName : entryAt(sensorTypeNameList, iSensorTypeName);
}

QString sensorBinding::sensorName() const
{
    return keepStoredNames ? storedSensorName : entryAt(sensorNameList, iSensorName);
}

QString sensorBinding::readingName() const
{
    return keepStoredNames ? storedReadingName : entryAt(readingNameList, iReadingName);
}

QDomElement sensorBinding::sensorElement(QDomDocument &doc) const
{
    QDomElement sensor = doc.createElement(QStringLiteral("sensor"));
    sensor.appendChild(appendTextElement(doc, QStringLiteral("fastSensor"), themexml::intText(iFastSensor)));
    sensor.appendChild(appendTextElement(doc, QStringLiteral("sensorTypeName"), sensorTypeName()));
    sensor.appendChild(appendTextElement(doc, QStringLiteral("sensorName"), sensorName()));
    sensor.appendChild(appendTextElement(doc, QStringLiteral("readingName"), readingName()));
    return sensor;
}

void sensorBinding::readSensorElement(const QDomElement &sensor)
{
    // Unknown children are ignored; a missing child leaves its field as it was.
    for (QDomElement child = sensor.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("fastSensor"))
            iFastSensor = themexml::intValue(child.text());
        else if (name == QLatin1String("sensorTypeName"))
            storedTypeName = child.text();
        else if (name == QLatin1String("sensorName"))
            storedSensorName = child.text();
        else if (name == QLatin1String("readingName"))
            storedReadingName = child.text();
    }
}

void sensorBinding::resolve()
{
    keepStoredNames = false;
    // The fast sensor is tried first; empty units count as no match and fall through to the name
    // lookup.
    if (iFastSensor != 0) {
        getFastSensorChoiceLists(iFastSensor, iSensorName, iSensorTypeName, iReadingName, readingUnits,
                                 sensorNameList, sensorTypeNameList, readingNameList, unitList);
        if (!readingUnits.isEmpty())
            return;
    }
    getSensorChoiceLists(storedTypeName, storedSensorName, storedReadingName, iSensorName,
                         iSensorTypeName, iReadingName, readingUnits, sensorNameList,
                         sensorTypeNameList, readingNameList, unitList);
    // The lookup leaves the lists of a level it could not match as they were,
    // so only an exact match of all three names counts as found.
    const bool found = entryAt(sensorTypeNameList, iSensorTypeName) == storedTypeName
                       && entryAt(sensorNameList, iSensorName) == storedSensorName
                       && entryAt(readingNameList, iReadingName) == storedReadingName;
    // Unmatched names are kept, so saving writes back exactly what was read.
    keepStoredNames = !found;
}

QtProperty *addSensorDataGroup(PropertyBrowser *browser, QWidget *widget, sensorBinding &binding)
{
    // One context for the group's titles, whatever widget shows them.
    const QString dataTitle = QCoreApplication::translate("SensorData", "Data");
    const QString quickTitle = QCoreApplication::translate("SensorData", "Quick Sensor");
    const QString typeTitle = QCoreApplication::translate("SensorData", "Data Type");
    const QString hardwareTitle = QCoreApplication::translate("SensorData", "Hardware");
    const QString nameTitle = QCoreApplication::translate("SensorData", "Data Name");
    const QString unitsTitle = QCoreApplication::translate("SensorData", "Units");
    // The language decides which name lists the enums show.
    const bool english = loadLanguage() == QLatin1String("English");

    QtVariantProperty *group = browser->addGroupProperty(dataTitle);
    browser->addEnumProperty(group, widget, QStringLiteral("iFastSensor"), quickTitle,
                             english ? fastSensorNames : fastSensorNamesZh);

    // Refreshed first, so the enums are built from lists that match the current indices.
    binding.refreshSensorLists();
    QStringList typeNames = binding.sensorTypeNameList;
    if (!english) {
        // Only the displayed copy is translated; the binding keeps the original names it compares
        // with. A name missing from the map is shown empty.
        for (QString &name : typeNames)
            name = sensorTypeNamesZh.value(name);
    }
    browser->addEnumProperty(group, widget, QStringLiteral("iSensorTypeName"), typeTitle, typeNames);
    browser->addEnumProperty(group, widget, QStringLiteral("iSensorName"), hardwareTitle, binding.sensorNameList);
    browser->addEnumProperty(group, widget, QStringLiteral("iReadingName"), nameTitle, binding.readingNameList);
    browser->addVariantProperty(group, widget, QStringLiteral("readingUnits"), unitsTitle, true);
    return group;
}

void sensorBoundProperties::setISensorTypeName(int index)
{
    binding.setSensorTypeName(index);
    // Every setter here updates the binding before notifying the canvas that owns it.
    notifyCanvas(owner);
}

void sensorBoundProperties::setISensorName(int index)
{
    binding.setSensorName(index);
    notifyCanvas(owner);
}

void sensorBoundProperties::setIReadingName(int index)
{
    binding.setReadingName(index);
    notifyCanvas(owner);
}

void sensorBoundProperties::setIFastSensor(int index)
{
    binding.setFastSensor(index);
    notifyCanvas(owner);
}
