/*
 * Finds numbered picture sequences. sequenceOf resolves the path against the current theme and
 * decides whether its base name ends in an all-zero digit run. It then records the folder, the
 * prefix, the suffix and the folder's file count, which caps any scan. countImageFrames and
 * listImageFrames both walk frames from 0 until the first missing file.
 */
#include "theme/picturesequence.h"

#include "theme/themepaths.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {
struct Sequence {
    bool isSequence = false;
    QString folder;
    QString prefix;
    QString suffix;
    int fileCount = 0;   // no sequence can be longer than its folder

    QString frame(int k) const
    {
        return folder + QLatin1Char('/') + prefix + QString::number(k) + QLatin1Char('.') + suffix;
    }
};

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

Sequence sequenceOf(const QString &path)
{
    Sequence sequence;
    const QFileInfo info(toThemeAbsolutePath(path));
    const QString base = info.baseName();
    int digits = 0;
    // Counts the trailing digits: "frame00" has 2, "sun_0" has 1.
    while (digits < base.size() && isAsciiDigit(base.at(base.size() - 1 - digits)))
        ++digits;
    if (digits == 0)
        return sequence;
    // Value zero: the whole run is zeros (compared as text, so no run is too long).
    for (int i = base.size() - digits; i < base.size(); ++i) {
        if (base.at(i) != QLatin1Char('0'))
            return sequence;
    }
    sequence.isSequence = true;
    sequence.folder = info.path();
    // Only the last character is dropped: "frame00" gives the prefix "frame0", so frame 1 is
    // "frame01" and frame 12 is "frame012".
    sequence.prefix = base.left(base.size() - 1);
    sequence.suffix = info.suffix();
    // Counted without symlinks, so only regular files raise the cap.
    sequence.fileCount = QDir(sequence.folder).entryList(QDir::Files | QDir::NoSymLinks).size();
    return sequence;
}
}

int countImageFrames(QString path)
{
    const Sequence sequence = sequenceOf(path);
    if (!sequence.isSequence)
        return 1;
    int k = 0;
    // Stops at the first gap: with frames 0, 1 and 3 present the count is 2.
    while (k < sequence.fileCount && QFileInfo(sequence.frame(k)).isFile())
        ++k;
    return k;
}

QStringList listImageFrames(QString path)
{
    const Sequence sequence = sequenceOf(path);
    if (!sequence.isSequence)
        return QStringList{path};
    QStringList frames;
    for (int k = 0; k < sequence.fileCount; ++k) {
        const QString candidate = sequence.frame(k);
        // Logs every candidate frame before it is checked.
        qDebug() << "frame" << candidate;
        if (!QFileInfo(candidate).isFile())
            break;
        // Frames are returned theme-relative, while a single picture is returned as it was given.
        frames << toThemeRelativePath(candidate);
    }
    return frames;
}
