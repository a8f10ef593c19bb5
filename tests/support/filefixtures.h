// Files the download tests send: bytes with a pattern that shows any shifted,
// dropped or repeated block, written into the test's folder.
#pragma once

#include "tests/support/testmain.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// Not periodic in 256 or 4096, so a misplaced block never matches by chance.
inline QByteArray patternBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 29 + i / 777) & 0xff);
    return bytes;
}

// Writes folder/name (the working folder by default) and returns its path.
inline QString writeFile(const QString &name, const QByteArray &bytes, const QString &folder = workFolder())
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

}
