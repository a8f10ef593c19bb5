// Numbered picture sequences: a picture whose base name ends in digits of
// value zero (sun_0.jpg, frame00.png) is frame 0 of a sequence; frame k is the
// base name less its last character, k in decimal and the same suffix, in the
// same folder (sun_0.jpg, sun_1.jpg, ... sun_10.jpg). Anything else is one
// picture. The image element, the preview, the compiler and the media
// converter share this rule.
#pragma once

#include <QString>
#include <QStringList>

// Frames found from frame 0 up to the first gap (0 when frame 0 itself is
// missing); 1 for a single picture, whether it exists or not. Theme-relative
// paths resolve against the current theme.
int countImageFrames(QString path);

// The frames in order, theme-relative when inside the current theme; a single
// picture gives its path unchanged.
QStringList listImageFrames(QString path);
