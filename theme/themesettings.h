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

// While one lives on a thread, value() there reads each config.ini from disk
// once and answers later calls from that reading: opening a theme asks for
// the quick font colour once per text, number and date-time element. A
// setValues() meanwhile drops the file's reading, so the next value() reads
// what was written. Scopes nest; the outermost one holds the readings, and
// they are gone when it ends, so nothing is kept from one open to the next.
class ReadScope
{
public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;

private:
    bool outermost = false;
};

// How many times a config.ini has been read from disk, by any thread, since
// the program started; the tests count reads with it.
quint64 fileReads();
}
