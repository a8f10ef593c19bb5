// The sensor report: every sensorList entry as a block of text with the
// numbers the fast-sensor rules match on (category, hardware class, reading
// code), to find out why a reading is or is not picked up on a machine.
#pragma once

#include "sensors/sensorinfo.h"

#include <QDateTime>

class QWidget;

// The whole report for list.
QString sensorReportText(const QList<sensorInfo> &list);
// The file name the save dialog proposes at time now.
QString sensorReportDefaultName(const QDateTime &now);
// Writes text to path, replacing the file; false when it cannot be written.
bool writeSensorReport(const QString &path, const QString &text);
// Builds the report from sensorList, asks where to save it (title and filter
// as given) and writes it. False when cancelled or not written.
bool exportSensorReport(QWidget *parent, const QString &title, const QString &filter);
