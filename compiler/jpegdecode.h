// The display's JPEG decoder takes 8-bit baseline pictures with one or three
// components, and nothing it would stumble on. A JPEG's markers do not tell
// whether its scans hold what they claim, so every JPEG frame that enters a
// device image whole is decoded here first; both compilers use it.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

struct jpegDecoding
{
    bool decoded = false;   // to the last row, with neither an error nor a warning
    QSize size;             // from the frame header; invalid when none was read
    int components = 0;
    QString problem;        // the decoder's first complaint, when not decoded
};

// Decodes jpeg to its end with libjpeg. A size the picture limits refuse is
// not decoded (problem says so); the header's size is still given.
jpegDecoding decodeJpeg(const QByteArray &jpeg);

// True when the display decodes it as it is: baseline JFIF by its markers,
// 8-bit samples, one or three components, and a clean decoding.
bool isDisplayableJpeg(const QByteArray &jpeg);

struct jpegForDisplay
{
    enum Outcome {
        Stored,      // bytes are the file as it was
        Converted,   // bytes are a baseline JPEG of what Qt reads from the file
        TooLarge,    // its size is beyond the picture limits
        Unreadable,  // neither the display nor Qt can read it
    };
    Outcome outcome = Unreadable;
    QByteArray bytes;
};

// What to store for the JPEG frame content (read from absolutePath): the
// content itself when the display decodes it, otherwise a baseline JPEG of
// the picture as Qt reads it from absolutePath, the file left untouched.
jpegForDisplay jpegFrameForDisplay(const QByteArray &content, const QString &absolutePath);
