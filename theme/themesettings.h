// The per-theme settings file, <theme folder>/config.ini. It travels with
// shared themes, so it is outside input: every value is read as plain text
// (colours, paths, numbers) and never decoded as a serialized binary value,
// which a general settings reader would do for "@Variant(...)" and the like.
// Writing changes only the lines of the keys written and keeps every other
// line, so the INI layout stays as it was. The quick font colour, the quick
// background and the startup animation settings are read and written here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace themesettings {
// A config.ini larger than this is not a theme's: it reads as empty and is
// never rewritten.
constexpr qint64 maxFileBytes = 1024 * 1024;

using KeyValues = QList<QPair<QString, QString>>;

// The value of key in [group] of INI text, unescaped; a null text when the
// key is absent. The last of several equal keys wins.
QString iniValue(const QByteArray &ini, const QString &group, const QString &key);
// The INI text with the given keys of [group] set (the last equal key
// replaced, a missing key added at the end of the group's last section, a
// missing group appended); every other line stays as it was.
QByteArray withIniValues(const QByteArray &ini, const QString &group, const KeyValues &values);

// The same on <themeFolder>/config.ini. value is null when the file or the
// key is missing; setValues writes the file atomically, once, and is false
// when it could not (an empty folder names no theme and is never written).
QString value(const QString &themeFolder, const QString &group, const QString &key);
bool setValues(const QString &themeFolder, const QString &group, const KeyValues &values);
}
