// Turning sensor library records into sensorList entries: the reading filter,
// appending new readings, updating existing ones by their identifying triple,
// and the Fahrenheit conversion applied to library temperatures.
// Used by the main window's sensor binding and by the program's own readings.
#pragma once

#include "sensors/sensorinfo.h"
#include "sensors/sensorlibapi.h"

// The record's texts, decoded as UTF-8. Reads never run past a field, even
// when the library left out the terminating zero.
QString readingItemName(const sensorLibReading &record);
QString readingLabel(const sensorLibReading &record);
QString readingUnit(const sensorLibReading &record);

// Stores text as a zero-terminated UTF-8 field, cut at a character boundary
// when it does not fit.
void setReadingText(char *field, int size, const QString &text);

// A record for one of the program's own readings: valid, class 0, code 0.
sensorLibReading makeSystemReading(const QString &itemName, const QString &label, int sensorType,
                                   double value, const QString &unit);

// The entry a record becomes in sensorList.
sensorInfo sensorInfoFromReading(const sensorLibReading &record);

// True when the reading may be offered: not blacklisted and of a type kept for
// its hardware class.
bool acceptSensorReading(const sensorLibReading &record);

// Appends the reading to list when the filter accepts it; returns whether it did.
bool addSensorReading(QList<sensorInfo> &list, const sensorLibReading &record);

// Sets value and unit of every entry with the record's triple; returns how many.
int setSensorValue(QList<sensorInfo> &list, const sensorLibReading &record);

// The unit a temperature unit becomes in Fahrenheit: "C" -> "F", "°C" -> "°F",
// "℃" -> "℉"; otherwise the first character is replaced by "F".
QString fahrenheitUnit(const QString &unit);

// Converts a temperature record's value and unit to Fahrenheit.
void convertToFahrenheit(sensorLibReading &record);
