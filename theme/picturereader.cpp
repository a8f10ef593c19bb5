#include "theme/picturereader.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageReader>

namespace picturereader {

bool isSizeAcceptable(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= maxSide && size.height() <= maxSide
           && qint64(size.width()) * size.height() <= maxPixels;
}

QImage read(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    // The header's size is all that has been read so far.
    const QSize size = reader.size();
    if (!isSizeAcceptable(size)) {
        qDebug() << "picture refused, size" << size << path;
        return QImage();
    }
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}
}
