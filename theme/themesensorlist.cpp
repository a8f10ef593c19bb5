/*
 * Builds the list of sensors a theme shows and turns their current values into the frame the
 * display takes. sensorListOf walks the root's widget children and gathers the sensor children of
 * each number or progress bar into one sensorInfo. It resolves a fast sensor to its names.
 * copyReadingValues then fills each record's value from the machine's readings, and
 * themeSensorListFrame pairs each value with its globalID in list order.
 */
#include "theme/themesensorlist.h"

#include "device/frames.h"
#include "sensors/fastsensors.h"
#include "theme/themedocumentreader.h"
#include "theme/widgetbase.h"

#include <QDomDocument>
#include <QFileInfo>

namespace {
void readSensorElement(const QDomElement &sensor, sensorInfo &record)
{
    // Children are read in order and each recognised tag overwrites its field, so the last one
    // wins. A category name missing from sensorTypeNames gives -1, and non-numeric fastSensor text
    // gives 0.
    for (QDomElement child = sensor.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("fastSensor"))
            record.fastSensor = child.text().toInt();
        else if (name == QLatin1String("sensorTypeName"))
            record.sensorType = sensorTypeNames.indexOf(child.text());
        else if (name == QLatin1String("sensorName"))
            record.sensorName = child.text();
        else if (name == QLatin1String("readingName"))
            record.readingName = child.text();
    }
}

// What the fast sensor resolves to now; false when it names no reading
// with a unit.
bool resolveFastSensor(sensorInfo &record)
{
    int sensorIndex = 0, categoryIndex = 0, readingIndex = 0;
    QString unit;
    QStringList sensorNames, categoryNames, readingNames, units;
    getFastSensorChoiceLists(record.fastSensor, sensorIndex, categoryIndex, readingIndex, unit,
                             sensorNames, categoryNames, readingNames, units);
    if (unit.isEmpty())
        return false;
    // value() yields an empty text for an index outside its list, so an out-of-range index leaves
    // an empty name instead of failing.
    record.sensorName = sensorNames.value(sensorIndex);
    record.readingName = readingNames.value(readingIndex);
    record.sensorType = sensorTypeNames.indexOf(categoryNames.value(categoryIndex));
    return true;
}
}

namespace {
QList<sensorInfo> sensorListOf(const QDomDocument &doc)
{
    QList<sensorInfo> list;
    const QDomElement root = doc.documentElement();
    if (root.isNull())
        return list;
    for (QDomElement widget = root.firstChildElement(); !widget.isNull();
         widget = widget.nextSiblingElement()) {
        if (widget.tagName() != QLatin1String("widget"))
            continue;
        sensorInfo record;
        // Stored one above the attribute in eight bits: a missing attribute gives 1, and 255 wraps
        // to 0.
        record.globalID = uint8_t(widget.attribute(QStringLiteral("globalID")).toUInt() + 1);
        const int type = widget.attribute(QStringLiteral("type")).toInt();
        // Arcs show fast sensors the display resolves itself; they are not listed.
        if (type != widgetkind::progressBar && type != widgetkind::number)
            continue;
        for (QDomElement child = widget.firstChildElement(QStringLiteral("sensor")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("sensor")))
            readSensorElement(child, record);
        // Name-bound records are listed as stored, while a fast sensor that resolves to no unit
        // drops its widget from the list.
        if (record.fastSensor == 0 || resolveFastSensor(record))
            list.append(record);
    }
    return list;
}
}

void copyReadingValues(QList<sensorInfo> &themeSensors, const QList<sensorInfo> &readings)
{
    for (sensorInfo &themeSensor : themeSensors) {
        for (const sensorInfo &reading : readings) {
            // Every match overwrites, so the last matching reading supplies the value, and a theme
            // sensor with no match keeps the value it had.
            if (reading.sameReading(themeSensor))
                themeSensor.value = reading.value;
        }
    }
}

QByteArray themeSensorListFrame(const QList<sensorInfo> &themeSensors)
{
    QVector<frames::ThemeValue> values;
    for (const sensorInfo &themeSensor : themeSensors)
        values.append({themeSensor.globalID, themeSensor.value});
    return frames::themeSensorFrame(values);
}

QList<sensorInfo> readThemeSensorList(const QByteArray &document, QString *error)
{
    QDomDocument doc;
    parseThemeDocument(document, doc, error);
    return sensorListOf(doc);   // a refused document is empty
}

// False only when path is no file, with list untouched; a document that fails to load still
// returns true, with an empty list and the reason in error.
bool rebuildThemeSensorList(const QString &path, QList<sensorInfo> &list, QString *error)
{
    if (!QFileInfo(path).isFile())
        return false;
    QDomDocument doc;
    loadThemeDocument(path, doc, error);
    list = sensorListOf(doc);
    return true;
}
