// Writing values into an INI settings file so that either the whole new file
// replaces the old one or the file stays exactly as it was, with the reason
// when it could not be written. The settings module (settings.cpp) writes
// config.ini only through here: QSettings alone gives no reason, and on a
// full disk it commits a cut-off file and reports success.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace settingsfile {

// Keys in QSettings' "group/key" form with their values.
using Values = QList<QPair<QString, QVariant>>;

// Sets values in the INI file at path, keeping every other key. An empty
// result when the new file is on the disk whole; otherwise why not, and the
// file is unchanged.
QString write(const QString &path, const Values &values);

}
