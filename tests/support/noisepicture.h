// A picture of pseudo-random pixels, the same on every run: no JPEG encoder
// makes it small (about 150 KB for 256 x 256 at quality 90), so a few frames
// of it fill a lowered disk budget.
#pragma once

#include <QImage>

namespace testsupport {
inline QImage noisePicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1103515245u + 12345u;
            picture.setPixel(x, y, state >> 8);
        }
    }
    return picture;
}
}
