/*
 * Grows the data area behind the header, gives each block its file offset, and refuses any block
 * that would push the header plus the area past the size bound. storedKey and findStoredRun let
 * callers reuse a frame sequence when its files already lie one after another among the stored
 * blocks.
 */
#include "compiler/imagedataarea.h"

#include "compiler/imagerecords.h"
#include "theme/themepaths.h"

#include <QDir>
#include <QFileInfo>

quint32 imageDataArea::nextOffset() const
{
    return imgrecord::dataStart + quint32(area.size());
}

bool imageDataArea::fits(qint64 blockBytes) const
{
    return blockBytes >= 0
        && imgrecord::headerSize + qint64(area.size()) + blockBytes <= dataarea::maxImageBytes;
}

bool imageDataArea::append(const QByteArray &block)
{
    if (!fits(block.size()))
        return false;
    area.append(block);
    return true;
}

void imageDataArea::padAfterJpegs()
{
    area.append(QByteArray(area.size() % 4, '\0'));
}

QString storedKey(const QString &path)
{
    const QString file = toThemeAbsolutePath(path);
    if (file.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
}

int findStoredRun(const QList<storedBlock> &blocks, const QStringList &keys)
{
    if (keys.isEmpty())
        return -1;
    // The keys must match consecutive blocks in order, and the first such start wins: keys b, c in
    // blocks a, b, c give 1.
    for (int start = 0; start + keys.size() <= blocks.size(); ++start) {
        int matched = 0;
        while (matched < keys.size() && blocks.at(start + matched).key == keys.at(matched))
            ++matched;
        if (matched == keys.size())
            return start;
    }
    return -1;
}
