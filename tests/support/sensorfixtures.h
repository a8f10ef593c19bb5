// sensorList entries for tests: one reading as the sensor library or our own
// sources would list it, built in one call so a test's table reads as a list
// of machines' readings.
#pragma once

#include "sensors/sensorinfo.h"

#include <QString>

namespace testsupport {
inline sensorInfo sensorReading(const QString &sensorName, int hwType, const QString &readingName,
                                int readingId, int sensorType, const QString &unit = QString(),
                                double value = 0.0)
{
    sensorInfo info;
    info.sensorName = sensorName;
    info.hwType = hwType;
    info.readingName = readingName;
    info.readingId = readingId;
    info.sensorType = sensorType;
    info.unit = unit;
    info.value = value;
    return info;
}
}
