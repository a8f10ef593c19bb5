// Rules on the blocks behind the records that both device image layouts
// share, for the two checkers: what a stored JPEG frame must be for the
// display to decode it, and that a pixel record covers exactly the bytes up
// to the next block. Written from the formats alone, like the checkers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace imgcheck {

// One marker segment: its marker, where its 0xff stands and its length
// field.
struct jpegSegment
{
    quint8 marker = 0;
    int at = 0;
    int length = 0;
};

// Every segment from SOI on, scans included, fill bytes and the coded data
// after each scan skipped. endReached tells whether the walk ended at EOI
// rather than at bytes that are no segment.
QList<jpegSegment> jpegSegments(const QByteArray &jpeg, bool *endReached = nullptr);

// The segments ahead of the first scan. scanReached tells whether there is
// one.
QList<jpegSegment> segmentsAheadOfScan(const QByteArray &jpeg, bool *scanReached = nullptr);

// Frame markers: C0 to CF but C4, C8 and CC, which share the range.
bool isFrameMarker(quint8 marker);

// Empty when the frame header ahead of the first scan gives 8-bit samples,
// one or three components and a size that is not 0, and the segments keep
// the baseline rules: Huffman tables of ids 0 and 1 only, each defined
// before a scan uses it, DC tables for differences of up to 11 bits, 8-bit
// quantisation tables, distinct component ids, every component in exactly
// one scan, no DNL, EOI reached; else what the JPEG has instead.
QString jpegFrameFault(const QByteArray &jpeg);

// A pixel record's frames: frames x pixels x bytes per pixel from offset on.
struct pixelRun
{
    QString what;            // the record, for the message
    qint64 offset = 0;
    qint64 frames = 1;
    qint64 pixels = 0;       // width x height of one frame
    QList<int> perPixel;     // {2}, {3}, or {2, 3} when the record does not tell
    qint64 frameBytes = 0;   // worked out by the check
};

// Empty when every run ends where a block begins (one in starts, a run, the
// end of the file, or a frame of another run: a picture alone may be a frame
// of a stored sequence) and no block begins inside one of its frames; else
// the first fault. unclaimedGaps: the image holds blocks no record points
// at, so only the second rule is applied.
QString pixelRunFault(QList<pixelRun> runs, QList<qint64> starts, qint64 fileEnd, bool unclaimedGaps);
}
