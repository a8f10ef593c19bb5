// Pictures a theme names come from whoever made the theme, and themes are
// exchanged between users: a file may claim any size in its header. Every
// picture we decode for a theme goes through here, so its size is checked
// before a single pixel is allocated.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace picturereader {
// Far beyond any panel (960 x 320) yet small enough to decode safely.
constexpr int maxSide = 8192;
constexpr qint64 maxPixels = qint64(4096) * 4096;

// True when a picture of this size may be decoded.
bool isSizeAcceptable(const QSize &size);

// The size the picture's header claims, nothing decoded and nothing bounded:
// a top-down BMP's negative height counts by its magnitude. Invalid when the
// file is missing or tells no size up front.
QSize claimedSize(const QString &path);

// The picture's size, when it may be decoded: that of its header, or for a
// top-down picture that of the decoded picture. Invalid when the file is
// missing, tells no size up front, is too large to decode safely, or (top
// down) does not decode.
QSize checkedSize(const QString &path);

// The decoded picture at path; a null image when the file is missing, cannot
// be decoded, does not tell its size up front, or is too large. Pixels the
// file leaves unwritten are 0 (black, or transparent, or palette entry 0),
// whatever the file is named; a palette picture has a colour for every
// index its depth allows, those its file leaves out opaque black.
QImage read(const QString &path);
}
