/*
 * Offers the first fastSensorCount entries of the shared fast sensor tables as the older program's
 * tables. It wraps the shared chooser lookup and the value reading so that no id at or beyond that
 * count is passed on. Each name list is copied once, on first use, and returned by reference.
 */
#include "legacy/fastsensortables.h"

#include "sensors/fastsensors.h"
#include "sensors/sensorinfo.h"

namespace legacy {

// The shared tables run in the same order and only add entries at the end.
const QStringList &fastSensorNames()
{
    // Keeps ids 0 to 20 of the shared list; a shorter shared list gives a shorter copy.
    static const QStringList names = ::fastSensorNames.mid(0, fastSensorCount);
    return names;
}

const QStringList &fastSensorNamesZh()
{
    static const QStringList names = ::fastSensorNamesZh.mid(0, fastSensorCount);
    return names;
}

void getFastSensorChoiceLists(int fastSensorIndex, int &sensorIndex, int &categoryIndex,
                              int &readingIndex, QString &unit, QStringList &sensorNames,
                              QStringList &categoryNames, QStringList &readingNames,
                              QStringList &units)
{
    // Id 0, negative ids and ids from fastSensorCount up reset the four outputs and leave the four
    // lists as they were.
    if (fastSensorIndex < 1 || fastSensorIndex >= fastSensorCount) {
        sensorIndex = 0;
        categoryIndex = 0;
        readingIndex = 0;
        unit.clear();
        return;
    }
    ::getFastSensorChoiceLists(fastSensorIndex, sensorIndex, categoryIndex, readingIndex, unit,
                               sensorNames, categoryNames, readingNames, units);
}

QVector<double> fastSensorValues()
{
    // A QVector of doubles starts at zero, so entry 0 stays 0.0.
    QVector<double> values(fastSensorCount);
    for (int id = 1; id < fastSensorCount; ++id) {
        const sensorInfo record = getFastSensorRecord(fastSensorNames().at(id));
        // A record whose sensorType is 0 counts as no reading and gives 0.0.
        values[id] = record.sensorType != 0 ? record.value : 0.0;
    }
    return values;
}

}
