// The display decodes only baseline JPEGs carrying the JFIF identifier. The
// background and startup frames enter the device image whole, so each is
// checked here and, when it fails, transcoded losslessly with jpegtran.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// True when data needs no rewriting: empty, or a start-of-frame SOF0 ahead of
// the first stuffed byte FF 00 and "JFIF\0" somewhere.
bool checkJpeg(const QByteArray &data);

// True when data is one whole JPEG by its first and last markers: SOI at the
// start, EOI at the end. Only such a file can go into the image as it is.
bool isWholeJpeg(const QByteArray &data);

// True when the markers of data say what the display decodes: SOI, a JFIF
// APP0 segment and a baseline SOF0 frame (no other frame kind) ahead of the
// first scan, and EOI at the end; on the way, Huffman tables of ids 0 and 1
// only, each defined before a scan uses it, DC tables for categories up to
// 11, 8-bit quantisation tables, distinct component ids, every component in
// exactly one scan, no DNL. Unlike checkJpeg it needs no stuffed byte, so a
// small picture the optimiser made baseline is taken as such.
bool isBaselineJfif(const QByteArray &data);

// The picture at absolutePath, whatever its format, as a baseline JFIF JPEG;
// empty when it cannot be read.
QByteArray baselineJpegOfPicture(const QString &absolutePath);

struct jpegOptimisation
{
    enum Outcome {
        Passed,      // needed no rewriting
        Rewritten,   // the transcoded picture is in bytes (and in the file when inside the theme)
        Failed,      // the tool is missing, failed, hung or wrote nothing usable: bytes unchanged
    };
    Outcome outcome = Passed;
    QByteArray bytes;   // what to store
    QString message;    // why, when Failed
};

namespace jpegtool {
constexpr int timeoutMs = 30000;
// What the optimiser appends to a file's name for the former file it keeps.
constexpr char backupSuffix[] = ".backup";
}

// Checks content (the file at absolutePath) and transcodes it when it fails.
// The transcoded picture replaces the file only when the tool ended normally
// and wrote a picture that isBaselineJfif accepts, and only for a file
// inside the current theme folder; the former file stays beside it as
// <file>.backup (when that name is taken, the file is left unchanged).
jpegOptimisation optimizeJpeg(const QString &absolutePath, const QByteArray &content,
                              int timeoutMs = jpegtool::timeoutMs);

// Every path (theme-relative or absolute) in turn, as above; files that are
// missing or unreadable are skipped. Returns a line per file the tool could
// not improve.
QStringList optimizeJpegs(const QStringList &paths, int timeoutMs = jpegtool::timeoutMs);
