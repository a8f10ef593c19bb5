/*
 * Keeps the preview's prepared frames and what a step needs to know about them: the region every
 * frame covers fully, the tiles each frame changes from the one before, and which earlier frame it
 * matches outside that region. append narrows the shared opaque region and marks the cached
 * answers stale. changedInto and sameOutsideOpaque work their answers out on first use and keep
 * them until the next append or reset.
 */
#include "app/previewframes.h"

#include <QImage>
#include <QVector>

#include <cstring>

qint64 PreviewFrames::bytesFor(int count, const QSize &size)
{
    // Negative counts or sides count as zero; 10 frames of 100 x 50 take 10 * 5000 * 4 = 200,000
    // bytes.
    return qint64(qMax(count, 0)) * qMax(size.width(), 0) * qMax(size.height(), 0) * 4;
}

void PreviewFrames::reset(const QSize &shownSize)
{
    frames.clear();
    opaque = QRegion();
    changes.clear();
    changeKnown.clear();
    outsideKind.clear();
    shown = shownSize;
}

void PreviewFrames::append(const QPixmap &frame)
{
    // The first frame sets the opaque region; each later one can only shrink it.
    opaque = frames.isEmpty() ? opaquePart(frame) : opaque.intersected(opaquePart(frame));
    frames.append(frame);
    changes.append(QRegion());
    changeKnown.append(false);
    changeKnown[0] = false;   // the first now follows this one
    outsideKind.clear();      // the opaque part shrank
}

bool PreviewFrames::sameOutsideOpaque(int a, int b)
{
    if (a < 0 || b < 0 || a >= frames.size() || b >= frames.size())
        return false;
    // Every frame is classed at once: its kind is the first earlier frame that is its own kind and
    // matches it byte for byte outside the opaque region, else its own index. Frames A, B, A' with
    // A' matching A get kinds 0, 1, 0, so a = 0 and b = 2 compare equal.
    if (outsideKind.isEmpty()) {
        const QRegion outside = QRegion(frames.first().rect()) - opaque;
        QVector<QImage> images;
        for (const QPixmap &frame : qAsConst(frames))
            images.append(frame.toImage());
        const auto alike = [&](const QImage &x, const QImage &y) {
            if (x.size() != y.size() || x.format() != y.format())
                return false;
            const int bytesPerPixel = x.depth() / 8;
            for (const QRect &rect : outside) {
                for (int row = rect.top(); row <= rect.bottom(); ++row) {
                    if (std::memcmp(x.constScanLine(row) + rect.left() * bytesPerPixel,
                                    y.constScanLine(row) + rect.left() * bytesPerPixel,
                                    size_t(rect.width()) * bytesPerPixel) != 0)
                        return false;
                }
            }
            return true;
        };
        for (int i = 0; i < images.size(); ++i) {
            int kind = i;
            for (int k = 0; k < i && kind == i; ++k) {
                if (outsideKind.at(k) == k && alike(images.at(k), images.at(i)))
                    kind = k;
            }
            outsideKind.append(kind);
        }
    }
    return outsideKind.at(a) == outsideKind.at(b);
}

QRegion PreviewFrames::changedInto(int index)
{
    if (index < 0 || index >= frames.size())
        return QRegion();
    if (!changeKnown.at(index)) {
        // The frame before the first is the last: with three frames, index 0 compares against 2; a
        // single frame compares against itself and finds nothing changed.
        const int before = (index + frames.size() - 1) % frames.size();
        changes[index] = changedTiles(frames.at(before).toImage(), frames.at(index).toImage());
        changeKnown[index] = true;
    }
    return changes.at(index);
}

QRegion PreviewFrames::changedTiles(const QImage &before, const QImage &after)
{
    if (before.size() != after.size() || before.format() != after.format())
        return QRegion(after.rect());
    const int bytesPerPixel = after.depth() / 8;
    if (bytesPerPixel == 0)
        return QRegion(after.rect());
    QVector<QRect> rects;
    // Tiles are cut short at the right and bottom edges, and changed tiles side by side in one
    // tile row merge into one rectangle. Width 100 gives tiles at x 0, 32, 64 and 96 (4 wide); if
    // only those at 32 and 64 differ, the row yields one rectangle from x 32, 64 wide.
    for (int top = 0; top < after.height(); top += changeTile) {
        const int bottom = qMin(top + changeTile, after.height());
        int runStart = -1;
        for (int left = 0; left < after.width(); left += changeTile) {
            const int width = qMin(changeTile, after.width() - left);
            bool changed = false;
            for (int y = top; y < bottom && !changed; ++y) {
                changed = std::memcmp(before.constScanLine(y) + left * bytesPerPixel,
                                      after.constScanLine(y) + left * bytesPerPixel,
                                      size_t(width) * bytesPerPixel) != 0;
            }
            if (changed && runStart < 0)
                runStart = left;
            if (!changed && runStart >= 0) {
                rects.append(QRect(runStart, top, left - runStart, bottom - top));
                runStart = -1;
            }
        }
        if (runStart >= 0)
            rects.append(QRect(runStart, top, after.width() - runStart, bottom - top));
    }
    QRegion region;
    region.setRects(rects.constData(), rects.size());
    return region;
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
        // Rows whose runs match the band's exactly extend it; any difference closes the band at
        // the row before. Rows 0 and 1 opaque over x 2 to 7 and row 2 over x 0 to 9 give a
        // rectangle 6 wide and 2 high, then a new band.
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
