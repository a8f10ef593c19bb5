/*
 * Holds a theme's declared canvas to 0..maxSide on each side, and shrinks only previews larger
 * than their frame, never enlarging smaller ones.
 */
#include "app/themepreview.h"

#include <algorithm>

namespace themepreview {
QSize boundedThemeSize(int width, int height)
{
    return QSize(std::clamp(width, 0, maxSide), std::clamp(height, 0, maxSide));
}

QSize fittedPreviewSize(const QSize &size, const QSize &frame)
{
    if (size.width() <= frame.width() && size.height() <= frame.height())
        return size;
    return size.scaled(frame, Qt::KeepAspectRatio);
}
}
