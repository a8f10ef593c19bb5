#include "app/previewframes.h"

qint64 PreviewFrames::bytesFor(int count, const QSize &size)
{
    return qint64(qMax(count, 0)) * qMax(size.width(), 0) * qMax(size.height(), 0) * 4;
}

void PreviewFrames::reset(const QSize &shownSize)
{
    frames.clear();
    shown = shownSize;
}
