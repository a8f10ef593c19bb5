#include "app/previewframes.h"

#include <QImage>
#include <QVector>

qint64 PreviewFrames::bytesFor(int count, const QSize &size)
{
    return qint64(qMax(count, 0)) * qMax(size.width(), 0) * qMax(size.height(), 0) * 4;
}

void PreviewFrames::reset(const QSize &shownSize)
{
    frames.clear();
    opaque = QRegion();
    shown = shownSize;
}

void PreviewFrames::append(const QPixmap &frame)
{
    opaque = frames.isEmpty() ? opaquePart(frame) : opaque.intersected(opaquePart(frame));
    frames.append(frame);
}

QRegion PreviewFrames::opaquePart(const QPixmap &picture)
{
    if (picture.isNull())
        return QRegion();
    if (!picture.hasAlphaChannel())
        return QRegion(picture.rect());
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QVector<QRect> rects;
    QVector<QRect> band;   // the runs of the rows since the band's first, one row high
    const auto closeBand = [&](int bottom) {
        for (QRect run : qAsConst(band)) {
            run.setBottom(bottom);
            rects.append(run);
        }
    };
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QVector<QRect> runs;
        for (int x = 0; x < image.width();) {
            if (qAlpha(line[x]) != 255) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qAlpha(line[x]) == 255)
                ++x;
            runs.append(QRect(start, y, x - start, 1));
        }
        bool same = runs.size() == band.size();
        for (int i = 0; same && i < runs.size(); ++i)
            same = runs.at(i).left() == band.at(i).left() && runs.at(i).right() == band.at(i).right();
        if (!same) {
            closeBand(y - 1);
            band = runs;
        }
    }
    closeBand(image.height() - 1);
    QRegion region;
    region.setRects(rects.constData(), rects.size());
    return region;
}
