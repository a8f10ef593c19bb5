// The older program's fast sensors: the current table without the weather
// temperature, which the older program does not read. The index is the id
// in theme files and in the 'f' frame. Rules resolving a name to a reading
// are the shared ones (sensors/fastsensors.h). GUI thread only.
#pragma once

#include <QStringList>
#include <QVector>

namespace legacy {

constexpr int fastSensorCount = 21;

const QStringList &fastSensorNames();
const QStringList &fastSensorNamesZh();

// The chooser state of a fast sensor as getSensorChoiceLists gives it; an id
// outside 1 .. fastSensorCount - 1, or one that resolves to no reading, sets
// the three indices to 0 and the unit to "".
void getFastSensorChoiceLists(int fastSensorIndex, int &sensorIndex, int &categoryIndex,
                              int &readingIndex, QString &unit, QStringList &sensorNames,
                              QStringList &categoryNames, QStringList &readingNames,
                              QStringList &units);

// The value of every fast sensor by id (entry 0 unused), 0 for one that
// resolves to no reading.
QVector<double> fastSensorValues();

}
