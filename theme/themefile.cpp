/*
 * Wraps theme file input and output around one cipher. cryptThemeData runs RC4 over the whole
 * buffer from a fresh key schedule on each call, so applying it twice restores the input.
 * readThemeFile applies it after reading, and writeThemeFile applies it before writing.
 */
#include "theme/themefile.h"
#include "base/savefile.h"

#include "buildkeys.h"
#include "theme/rc4.h"

#include <QFile>
#include <QSaveFile>

namespace {
// The key is part of the file format: themes only open in builds with the same key.
constexpr quint8 themeKeyLength = sizeof(buildkeys::themeKey) - 1;
static_assert(themeKeyLength == 73, "the theme key is 73 characters");
}

void cryptThemeData(QByteArray &data)
{
    if (data.isEmpty())
        return;
    char *bytes = data.data();   // detaches a shared copy before it is changed
    rc4Init(rc4State, reinterpret_cast<const quint8 *>(buildkeys::themeKey), themeKeyLength);
    rc4Crypt(rc4State, reinterpret_cast<quint8 *>(bytes), quint32(data.size()));
}

bool readThemeFile(const QString &path, QByteArray &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // A read error after opening yields false with out untouched, instead of deciphering partial
    // bytes.
    if (file.error() != QFileDevice::NoError)
        return false;
    cryptThemeData(bytes);
    out = bytes;
    return true;
}

bool writeThemeFile(const QString &path, QByteArray &data)
{
    QByteArray cipher = data;
    cryptThemeData(cipher);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write discards the temporary file, leaving the existing theme file as it was.
    if (file.write(cipher) != cipher.size()) {
        file.cancelWriting();
        return false;
    }
    if (!commitWhole(file))
        return false;
    data = cipher;
    return true;
}
