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

namespace {
// The header's size, when it is one we may decode; nothing is decoded here.
QSize acceptedSize(QImageReader &reader, const QString &path)
{
    const QSize size = reader.size();
    if (!isSizeAcceptable(size)) {
        qDebug() << "picture refused, size" << size << path;
        return QSize();
    }
    return size;
}
}

QSize checkedSize(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QSize();
    QImageReader reader(path);
    return acceptedSize(reader, path);
}

QImage read(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    // The same reader decodes, so the size checked is the size decoded.
    QImageReader reader(path);
    if (!acceptedSize(reader, path).isValid())
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}
}
