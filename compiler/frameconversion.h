// What a conversion of a video or animated GIF into frames ends with, and the
// bounds every conversion keeps, whichever tool decodes the media: shared by
// the current conversion (ffmpeg) and the older build's (mplayer).
#pragma once

#include "base/externaltool.h"

#include <QString>

struct FrameConversion {
    enum Status { NotMedia, Converted, Failed };
    Status status = NotMedia;
    // Frame 0, theme-relative when inside the current theme; only when Converted.
    QString firstFrame;
    // Why, when Failed; for a box the caller shows.
    QString message;
};

// True for the suffixes converted into frames: "mp4" and "gif", any case.
bool isMediaSuffix(const QString &suffix);

// A failure with its message.
FrameConversion failedConversion(const QString &message);

// The tool may run this long; a video it could not finish is a failure. It
// bounds neither disk nor memory: a faster machine does more in that time.
constexpr int mediaConversionTimeoutMs = 30000;

// What one conversion may hold on disk at any time: the tool's scratch and
// the finished frames together.
constexpr qint64 mediaConversionDiskBudget = qint64(1) << 30;

// The decoding tool's data. With its code and libraries it stays under 1 GB
// whatever the media declares.
constexpr qint64 mediaToolMemoryBytes = qint64(768) << 20;

// The limits a decoding tool runs within: its memory, and no file it writes
// larger than the whole budget.
ToolLimits mediaToolLimits(qint64 diskBudget);

// "Picture <number> of <media> could not be converted.": a picture past the
// limits every theme picture keeps, or one that does not decode.
FrameConversion pictureRefusal(int number, const QString &mediaName);

// The frames would take more than diskBudget; the tool was stopped.
FrameConversion diskBudgetRefusal(const QString &mediaName, qint64 diskBudget);

// What stands at the frame folder's name is not the program's own frames of
// the media; it was left as it is.
FrameConversion frameFolderRefusal(const QString &frameFolder, const QString &mediaName);
