#include "tools/imgcheck/blockrules.h"

#include <algorithm>

namespace imgcheck {

QList<jpegSegment> segmentsAheadOfScan(const QByteArray &jpeg, bool *scanReached)
{
    QList<jpegSegment> segments;
    if (scanReached)
        *scanReached = false;
    for (int at = 2; at + 4 <= jpeg.size() && quint8(jpeg.at(at)) == 0xff;) {
        const quint8 marker = quint8(jpeg.at(at + 1));
        if (marker == 0xff) {   // a fill byte
            ++at;
            continue;
        }
        const int length = (quint8(jpeg.at(at + 2)) << 8) | quint8(jpeg.at(at + 3));
        if (length < 2)
            break;
        if (marker == 0xda) {
            if (scanReached)
                *scanReached = true;
            break;
        }
        segments << jpegSegment{marker, at, length};
        at += 2 + length;
    }
    return segments;
}

bool isFrameMarker(quint8 marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

QString jpegFrameFault(const QByteArray &jpeg)
{
    for (const jpegSegment &segment : segmentsAheadOfScan(jpeg)) {
        if (!isFrameMarker(segment.marker))
            continue;
        const int at = segment.at;
        if (segment.length < 8 || at + 10 > jpeg.size())
            return QStringLiteral("a frame header cut short");
        const int precision = quint8(jpeg.at(at + 4));
        const int height = (quint8(jpeg.at(at + 5)) << 8) | quint8(jpeg.at(at + 6));
        const int width = (quint8(jpeg.at(at + 7)) << 8) | quint8(jpeg.at(at + 8));
        const int components = quint8(jpeg.at(at + 9));
        if (precision != 8)
            return QStringLiteral("%1-bit samples").arg(precision);
        if (components != 1 && components != 3)
            return QStringLiteral("%1 components").arg(components);
        if (width == 0 || height == 0)
            return QStringLiteral("a frame of %1 x %2").arg(width).arg(height);
        return QString();
    }
    return QStringLiteral("no frame header ahead of its scan");
}

QString pixelRunFault(QList<pixelRun> runs, QList<qint64> starts, qint64 fileEnd, bool unclaimedGaps)
{
    for (const pixelRun &run : runs)
        starts << run.offset;
    starts << fileEnd;
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    const auto isStart = [&](qint64 at) { return std::binary_search(starts.begin(), starts.end(), at); };

    // Where a frame of another run begins or ends: a picture alone may be
    // a frame of a stored sequence.
    const auto frameEdgeOfAnother = [&](int self, qint64 at) {
        for (int j = 0; j < runs.size(); ++j) {
            const pixelRun &other = runs.at(j);
            if (j == self || other.frameBytes <= 0 || at <= other.offset)
                continue;
            if (at <= other.offset + other.frames * other.frameBytes && (at - other.offset) % other.frameBytes == 0)
                return true;
        }
        return false;
    };
    // A record that does not tell whether its frames carry an alpha plane
    // takes the reading whose end meets a block.
    for (pixelRun &run : runs) {
        run.frameBytes = run.pixels * run.perPixel.value(0);
        if (run.perPixel.size() < 2)
            continue;
        for (int bytes : run.perPixel) {
            const qint64 end = run.offset + run.frames * run.pixels * bytes;
            if (isStart(end)) {
                run.frameBytes = run.pixels * bytes;
                break;
            }
        }
    }
    for (int i = 0; i < runs.size(); ++i) {
        const pixelRun &run = runs.at(i);
        if (run.frameBytes <= 0)
            return QStringLiteral("%1: a picture of no size at 0x%2").arg(run.what).arg(run.offset, 0, 16);
        const qint64 end = run.offset + run.frames * run.frameBytes;
        if (end > fileEnd)
            return QStringLiteral("%1: %2 frame(s) of %3 bytes at 0x%4 run past the end of the file")
                .arg(run.what).arg(run.frames).arg(run.frameBytes).arg(run.offset, 0, 16);
        const auto inside = std::upper_bound(starts.begin(), starts.end(), run.offset);
        for (auto at = inside; at != starts.end() && *at < end; ++at) {
            if ((*at - run.offset) % run.frameBytes != 0)
                return QStringLiteral("%1: the block at 0x%2 begins inside a frame of %3 bytes at 0x%4")
                    .arg(run.what).arg(*at, 0, 16).arg(run.frameBytes).arg(run.offset, 0, 16);
        }
        if (!unclaimedGaps && !isStart(end) && !frameEdgeOfAnother(i, end)) {
            const qint64 next = *std::upper_bound(starts.begin(), starts.end(), end);
            return QStringLiteral("%1: %2 frame(s) of %3 bytes at 0x%4 end at 0x%5, but the next block "
                                  "begins at 0x%6")
                .arg(run.what).arg(run.frames).arg(run.frameBytes).arg(run.offset, 0, 16)
                .arg(end, 0, 16).arg(next, 0, 16);
        }
    }
    return QString();
}
}
