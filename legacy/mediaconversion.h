// The older build's conversion of videos and animated GIFs into numbered JPEG
// frames, done by mplayer. clip.gif in F becomes F/clip/clip_0.jpg,
// clip_1.jpg, ...: the frame folder is named after the file's base name (up
// to its first "."), and the frames carry it too, so the picture-sequence
// rule finds them from frame 0. The older startup dialog and the older
// canvas's background call it after importing the chosen file.
#pragma once

#include "compiler/mediaconversion.h"

namespace legacy {
// suffix is the imported copy's suffix ("mp4" or "gif", any case; anything
// else is NotMedia and nothing is touched). mplayer decodes the file without
// sound and without real-time pacing into a private temporary folder and is
// stopped when it is not done within timeoutMs or the disk its folder takes
// (see diskuse.h) passes diskBudget; only the numbered pictures it wrote
// there, each within the picture limits, become frames. Another media file
// of the same base name beside it (a.gif and a.mp4) shares the frame folder:
// while it holds frames, the conversion is refused. The earlier frames of
// the same name are replaced only when the new conversion gave at least one
// frame.
FrameConversion convertMedia(const QString &suffix, const QString &mediaPath,
                             int timeoutMs = mediaConversionTimeoutMs,
                             qint64 diskBudget = mediaConversionDiskBudget);
}
