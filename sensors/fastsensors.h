// Fast sensors and sensor choosers. A fast sensor ("cpu temperature") is
// resolved on every frame by fixed rules over sensorList, so a theme made on
// one machine shows the same figure on another; some rules depend on the
// default network adapter, graphics adapter and disk chosen at start-up.
// The chooser lists feed the sensor pickers of the widget property panels.
// GUI thread only.
#pragma once

#include "sensors/sensorinfo.h"

// Network adapters, graphics adapters, disks and audio devices found in
// sensorList, each once, in order of first appearance; appended to the lists.
// The audio list is never filled.
void getDeviceNameLists(QStringList &networkNames, QStringList &gpuNames, QStringList &diskNames,
                        QStringList &audioNames);
void getDeviceNameLists(const QList<sensorInfo> &list, QStringList &networkNames,
                        QStringList &gpuNames, QStringList &diskNames, QStringList &audioNames);

// Reads the saved default devices, replaces those no longer present by the
// first device of their kind and saves the four names when any changed.
// Sets defaultNetworkName, defaultGpuName, defaultDiskName and defaultAudioName.
void initDefaultDevices();

// The sensorList entry a fast sensor name resolves to, or a record with
// sensorType 0 when none does.
sensorInfo getFastSensorRecord(const QString &fastSensorName);
sensorInfo getFastSensorRecord(const QString &fastSensorName, const QList<sensorInfo> &list,
                               const QString &networkName, const QString &gpuName,
                               const QString &diskName);

// Fills the cascaded category / sensor / reading lists of a sensor chooser
// for the given selection and sets the selected indices and unit.
void getSensorChoiceLists(const QString &category, const QString &sensorName,
                          const QString &readingName, int &sensorIndex, int &categoryIndex,
                          int &readingIndex, QString &unit, QStringList &sensorNames,
                          QStringList &categoryNames, QStringList &readingNames,
                          QStringList &units);

// The same lists, selected by what a fast sensor currently resolves to.
void getFastSensorChoiceLists(int fastSensorIndex, int &sensorIndex, int &categoryIndex,
                              int &readingIndex, QString &unit, QStringList &sensorNames,
                              QStringList &categoryNames, QStringList &readingNames,
                              QStringList &units);
