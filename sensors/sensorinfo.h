// The sensor reading record and the process-wide tables every part of the
// program names sensors with: the reading list itself, the category and
// fast-sensor names (their index is the number sent to the display and stored
// in theme files), the reading blacklist and the default devices.
// GUI thread only.
#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>

// One reading. Records are identified by (sensorName, readingName, sensorType),
// compared exactly and case-sensitively.
struct sensorInfo {
    QString sensorName;     // hardware item ("System", "Weather" for our own readings)
    int32_t hwType = 0;     // the library's hardware class; 0 for our own readings
    QString readingName;    // the reading's label
    int32_t readingId = 0;  // the library's reading code
    int32_t sensorType = 0; // index into sensorTypeNames; 0 from a lookup means "not found"
    int32_t spare = 0;      // carried over from the library record, unused
    double value = 0.0;
    QString unit;
    uint8_t globalID = 0;   // theme sensor list only: widget globalID + 1, truncated
    int32_t fastSensor = 0; // theme sensor list only: index into fastSensorNames

    // True when both name the same reading (the triple above).
    bool sameReading(const sensorInfo &other) const
    {
        return sensorType == other.sensorType && sensorName == other.sensorName
               && readingName == other.readingName;
    }
};

// Sensor categories; the index is sensorInfo::sensorType.
enum SensorCategory {
    SensorNone = 0,
    SensorTemperature = 1,
    SensorVoltage = 2,
    SensorFan = 3,
    SensorCurrent = 4,
    SensorPower = 5,
    SensorFrequency = 6,
    SensorUsage = 7,
    SensorOther = 8,
};

// Every reading of the sensor library and of our own sources, in the order
// found at start-up. Only values and units change afterwards.
extern QList<sensorInfo> sensorList;

// Category names by sensorType. Empty until the main window fills it with
// fillSensorTypeNames(), before the sensor library is loaded.
extern QStringList sensorTypeNames;
// The nine category names in index order.
QStringList sensorCategoryNames();
// Appends the nine category names to sensorTypeNames.
void fillSensorTypeNames();

// English category name -> Chinese display name.
extern const QMap<QString, QString> sensorTypeNamesZh;

// Fast sensors; the index is the fast-sensor id (0 = none, 1..21 sent to the display).
extern const QStringList fastSensorNames;
extern const QStringList fastSensorNamesZh;
constexpr int fastSensorCount = 22;

// (item-name part, label-part) pairs of readings never offered.
extern const QList<QPair<QString, QString>> sensorBlacklist;

// The devices whose readings feed the device-dependent fast sensors; chosen
// once at start-up.
extern QString defaultNetworkName;
extern QString defaultGpuName;
extern QString defaultDiskName;
extern QString defaultAudioName;
