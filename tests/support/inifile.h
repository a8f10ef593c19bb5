// Reading and writing an INI file as another program would, with what is on
// the disk. QSettings keeps what it has read of a file per process and reads
// it again only when the file's size or modification time changed; a writer
// of our own that puts a new file of the same size within one coarse file-time
// step is not seen. So each reading here goes through a copy under a name this
// process has never used.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace testsupport {

// The value of key ("group/key") in the INI file at path, as a fresh QSettings
// reads the file's bytes now; an invalid value when the file or key is missing.
inline QVariant iniOnDisk(const QString &path, const QString &key)
{
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    if (!scratch.isValid() || !QFile::copy(path, copy))
        return QVariant();
    return QSettings(copy, QSettings::IniFormat).value(key);
}

// True when the INI file at path holds key now.
inline bool iniOnDiskContains(const QString &path, const QString &key)
{
    return iniOnDisk(path, key).isValid();
}

// Writes bytes into the INI file at path as another program would. Its time is
// set an hour back, a time no file of this run carries, so that a reading of
// the file this process keeps is not trusted.
inline bool writeIniBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
           && file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
}

// Sets key in the INI file at path as a general INI writer would, starting
// from the file's bytes now rather than from an earlier reading.
inline bool setIniOnDisk(const QString &path, const QString &key, const QVariant &value)
{
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    if (!scratch.isValid() || (QFile::exists(path) && !QFile::copy(path, copy)))
        return false;
    {
        QSettings settings(copy, QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    QFile written(copy);
    QSaveFile file(path);
    return written.open(QIODevice::ReadOnly) && file.open(QIODevice::WriteOnly) && file.write(written.readAll()) >= 0
           && file.commit();
}

}
