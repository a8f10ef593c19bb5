// The readings the current theme's sensor-bound widgets show: one record per
// number or progress-bar widget, carrying the widget's device id, which the
// 'n' frame streams values for. Read from the theme file without building
// widgets; fast sensors are resolved against sensorList at rebuild time.
#pragma once

#include "sensors/sensorinfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The list of a plain (deciphered) theme document, in document order. A
// document the theme reader refuses gives an empty list and says why in error.
QList<sensorInfo> readThemeSensorList(const QByteArray &document, QString *error = nullptr);

// Copies each reading's value into the theme sensors that name it (same
// sensor name, reading name and type); the last match wins, and a theme
// sensor without one keeps its value.
void copyReadingValues(QList<sensorInfo> &themeSensors, const QList<sensorInfo> &readings);

// The 'n' frame of a theme sensor list.
QByteArray themeSensorListFrame(const QList<sensorInfo> &themeSensors);

// Rebuilds list from the theme file at path. When path is not an existing
// regular file the list is left as it was and the result is false; a file the
// theme reader refuses empties the list and says why in error.
bool rebuildThemeSensorList(const QString &path, QList<sensorInfo> &list, QString *error = nullptr);
