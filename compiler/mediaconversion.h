// Videos and animated GIFs become numbered JPEG picture sequences, the form in
// which the display plays moving pictures. The main window's quick background
// and startup picture, and the editor's background and startup dialogs, call
// this after copying the chosen file into the theme's images folder.
//
// clip.mp4 in F becomes F/clip_mp4/clip_0.jpg, clip_1.jpg, ...: every media
// file has a frame folder of its own (named after its whole file name, so
// clip.mp4 and clip.gif never share one), and the frames carry the file's base
// name, so the picture-sequence rule finds them from frame 0.
#pragma once

#include "compiler/frameconversion.h"
#include "compiler/framefolder.h"

#include <QString>

// suffix is the chosen file's suffix ("mp4" or "gif", any case; anything else
// is NotMedia and nothing is touched). ffmpeg decodes every frame as the
// source has it and hands it over a pipe; each passes the picture limits and
// is stored as a JPEG in a private folder, so the conversion never holds more
// on disk than its frames, at most diskBudget of disk blocks (see diskuse.h),
// its folders included. The earlier frames of the same file are replaced
// only when the new conversion succeeded.
FrameConversion convertMedia(const QString &suffix, const QString &mediaPath,
                             int timeoutMs = mediaConversionTimeoutMs,
                             qint64 diskBudget = mediaConversionDiskBudget);

// Frame 0's path, or an empty text when the file is no media or its
// conversion failed.
QString convertMediaToFrames(const QString &suffix, const QString &mediaPath);
