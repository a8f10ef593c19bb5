#include "sensors/settingsfile.h"

#include "base/savefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

namespace settingsfile {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("settingsfile", text);
}

// What stops a write before anything is tried. Permission bits do not stop
// root, whose writes fail later with the system's own reason.
QString obstacle(const QFileInfo &file)
{
    if (file.isDir())
        return tr("it is a folder");
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return tr("its folder does not exist");
    if (file.exists() && !file.isWritable())
        return tr("the file is read-only");
    if (!folder.isWritable())
        return tr("the folder is read-only");
    return QString();
}

bool holdsExactly(QSettings &written, const QMap<QString, QVariant> &expected)
{
    const QStringList keys = written.allKeys();
    if (keys.size() != expected.size())
        return false;
    for (const QString &key : keys) {
        if (!expected.contains(key) || written.value(key) != expected.value(key))
            return false;
    }
    return true;
}

// The new file's bytes: QSettings writes them into a draft beside the file
// (on the same disk), and a fresh reading of the draft must hold every key
// with its value, or the draft was cut off.
bool draft(const QString &path, const QByteArray &original, const Values &values, QByteArray *bytes, QString *why)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(original) != original.size() || !file.flush()) {
        *why = file.errorString();
        return false;
    }
    file.close();
    QMap<QString, QVariant> expected;
    {
        QSettings settings(file.fileName(), QSettings::IniFormat);
        for (const auto &value : values)
            settings.setValue(value.first, value.second);
        settings.sync();
        // A format error is about the old content, which is written anew.
        if (settings.status() == QSettings::AccessError) {
            *why = tr("the disk is full");
            return false;
        }
        for (const QString &key : settings.allKeys())
            expected.insert(key, settings.value(key));
    }
    // QSettings keeps what it has read under each file name: only a name it
    // has never seen is read from the disk.
    if (!file.rename(file.fileName() + QStringLiteral("c"))) {
        *why = file.errorString();
        return false;
    }
    QSettings written(file.fileName(), QSettings::IniFormat);
    if (written.status() != QSettings::NoError || !holdsExactly(written, expected)) {
        *why = tr("the disk is full");
        return false;
    }
    QFile check(file.fileName());
    if (!check.open(QIODevice::ReadOnly)) {
        *why = check.errorString();
        return false;
    }
    *bytes = check.readAll();
    return true;
}

} // namespace

QString write(const QString &path, const Values &values)
{
    const QFileInfo info(path);
    QString why = obstacle(info);
    if (!why.isEmpty())
        return why;
    // Other copies of the program write the same file under QSettings' lock.
    // Where no lock can be made, the draft below fails with the reason.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.tryLock(1000);

    QByteArray original;
    if (info.exists()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        original = file.readAll();
    }
    QByteArray bytes;
    if (!draft(path, original, values, &bytes, &why))
        return why;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        why = file.errorString();
        file.cancelWriting();
        return why;
    }
    // QSettings trusts what it has read while the file keeps its size and
    // time, and file times move in coarse steps: a new file of the same size
    // must not look unchanged.
    QDateTime stamp = QDateTime::currentDateTimeUtc();
    const QDateTime before = info.lastModified().toUTC();
    if (info.exists() && stamp <= before)
        stamp = before.addMSecs(1);
    file.setFileTime(stamp, QFileDevice::FileModificationTime);
    if (!commitWhole(file))
        return file.errorString();
    return QString();
}

} // namespace settingsfile
