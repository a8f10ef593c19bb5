/*
 * Structural checks on JPEG streams and on runs of raw pixel frames inside an image file.
 * jpegSegments walks the marker segments after the start marker and skips the coded data behind
 * each scan through codedDataEnd; segmentsAheadOfScan cuts that list at the first scan.
 * jpegFrameFault reads the first frame header ahead of the scan for precision, size and component
 * count, then passes the whole stream to markerFault for the table and scan rules. pixelRunFault
 * works separately on offsets: it checks that pixel runs and other block starts in a file fit
 * together without any block beginning inside a frame.
 */
#include "tools/imgcheck/blockrules.h"

#include <algorithm>

namespace imgcheck {

namespace {
// Where the coded data of a scan from at ends: at the last fill byte of the
// marker after it; stuffed bytes (FF 00) and restarts are data. -1 when no
// marker follows, or fill bytes come before a stuffed 0 (no valid data).
int codedDataEnd(const QByteArray &jpeg, int at)
{
    const auto byteAt = [&jpeg](int i) { return quint8(jpeg.at(i)); };
    for (; at + 1 < jpeg.size(); ++at) {
        if (byteAt(at) != 0xff)
            continue;
        int code = at + 1;
        // A run of FF bytes is fill; code ends on the first byte after the run that is not FF.
        while (code < jpeg.size() && byteAt(code) == 0xff)
            ++code;
        // FF FF 00 is rejected, because fill cannot precede a stuffed zero. An FF run reaching the
        // end of the data also gives -1.
        if (code == jpeg.size() || (byteAt(code) == 0x00 && code > at + 1))
            return -1;
        // With FF D9 at offset 100 this returns 100, and with FF FF D9 at 100 it returns 101: in
        // both cases, the FF just before the code, where the caller resumes its walk.
        if (byteAt(code) != 0x00 && (byteAt(code) < 0xd0 || byteAt(code) > 0xd7))
            return code - 1;
        // Stuffed zeros and restart markers D0 to D7 are part of the data, so the search resumes
        // after their code byte.
        at = code;
    }
    return -1;
}
}

QList<jpegSegment> jpegSegments(const QByteArray &jpeg, bool *endReached)
{
    QList<jpegSegment> segments;
    if (endReached)
        *endReached = false;
    const auto byteAt = [&jpeg](int at) { return quint8(jpeg.at(at)); };
    // Starts at 2 to skip the start marker. The walk stops at the first segment position not
    // holding FF, so trailing garbage ends it without setting endReached.
    for (int at = 2; at + 2 <= jpeg.size() && byteAt(at) == 0xff;) {
        const quint8 marker = byteAt(at + 1);
        if (marker == 0xff) {   // a fill byte
            ++at;
            continue;
        }
        if (marker == 0xd9) {
            if (endReached)
                *endReached = true;
            break;
        }
        // TEM and the restart markers carry no length field.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {   // no length field
            at += 2;
            continue;
        }
        if (at + 4 > jpeg.size())
            break;
        const int length = (byteAt(at + 2) << 8) | byteAt(at + 3);
        // The length includes its own two bytes. FF DB 00 43 at offset 20 gives 67, and the next
        // segment starts at 20 + 2 + 67 = 89. The walk stops at 00, a second start marker, or an
        // overrun.
        if (length < 2 || marker == 0x00 || marker == 0xd8 || at + 2 + length > jpeg.size())
            break;
        segments << jpegSegment{marker, at, length};
        // After a scan, the walk resumes at the FF of the marker that ends the coded data, or
        // stops when there is none.
        at = marker == 0xda ? codedDataEnd(jpeg, at + 2 + length) : at + 2 + length;
        if (at < 0)
            break;
    }
    return segments;
}

QList<jpegSegment> segmentsAheadOfScan(const QByteArray &jpeg, bool *scanReached)
{
    QList<jpegSegment> segments = jpegSegments(jpeg);
    const auto scan = std::find_if(segments.begin(), segments.end(),
                                   [](const jpegSegment &segment) { return segment.marker == 0xda; });
    if (scanReached)
        *scanReached = scan != segments.end();
    // Everything from the first scan on is dropped. Without a scan, all segments are kept and
    // scanReached is false.
    segments.erase(scan, segments.end());
    return segments;
}

bool isFrameMarker(quint8 marker)
{
    // Covers SOF0 to SOF15 but leaves out C4, C8 and CC, which are not frame headers.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

namespace {
// What the baseline process allows on the way through a JPEG: Huffman
// tables of ids 0 and 1, each defined before a scan uses it, DC tables for
// differences of up to 11 bits, 8-bit quantisation tables, distinct
// component ids, every component in exactly one scan, no DNL; and the walk
// reaches EOI.
QString markerFault(const QByteArray &jpeg)
{
    const auto byteAt = [&jpeg](int at) { return quint8(jpeg.at(at)); };
    bool ended = false;
    const QList<jpegSegment> segments = jpegSegments(jpeg, &ended);
    QByteArray ids;
    QList<int> scansOf;
    // Indexed [class][id], with DC as 0 and AC as 1. scansOf runs parallel to ids and counts the
    // scans that code each component.
    bool defined[2][2] = {};
    int scans = 0;
    static const char *const tableClass[] = {"DC", "AC"};
    for (const jpegSegment &segment : segments) {
        const int begin = segment.at + 4;
        const int end = segment.at + 2 + segment.length;
        if (segment.marker == 0xdc)
            return QStringLiteral("a DNL marker");
        if (segment.marker == 0xdb) {
            // Each 8-bit table takes 1 + 64 bytes, with precision in the top nibble. A DQT of
            // length 132 holds two tables, at begin and at begin + 65.
            for (int at = begin; at < end; at += 65) {
                if ((byteAt(at) >> 4) != 0)
                    return QStringLiteral("a 16-bit quantisation table");
            }
        } else if (segment.marker == 0xc4) {
            // Each table is a class/id byte, 16 code counts, then the sum of those counts as
            // symbol bytes.
            for (int at = begin; at + 17 <= end;) {
                const int kind = byteAt(at) >> 4;
                const int id = byteAt(at) & 0x0f;
                if (kind > 1)
                    return QStringLiteral("a Huffman table of class %1").arg(kind);
                if (id > 1)
                    return QStringLiteral("a %1 Huffman table of id %2").arg(tableClass[kind]).arg(id);
                defined[kind][id] = true;
                int codes = 0;
                for (int i = 1; i <= 16; ++i)
                    codes += byteAt(at + i);
                // The DC values of 8-bit samples differ by at most 11 bits.
                for (int i = 0; kind == 0 && i < codes && at + 17 + i < end; ++i) {
                    if (byteAt(at + 17 + i) > 11)
                        return QStringLiteral("a DC Huffman table for differences of %1 bits").arg(byteAt(at + 17 + i));
                }
                at += 17 + codes;
            }
        } else if (isFrameMarker(segment.marker) && segment.length >= 8) {
            // Byte 9 of the segment is the component count, with three bytes per component from
            // byte 10, bounded by the segment end.
            for (int i = 0; i < byteAt(segment.at + 9) && segment.at + 12 + 3 * i <= end; ++i) {
                const char id = jpeg.at(segment.at + 10 + 3 * i);
                if (ids.contains(id))
                    return QStringLiteral("component id %1 twice").arg(quint8(id));
                ids += id;
                scansOf << 0;
            }
        } else if (segment.marker == 0xda) {
            ++scans;
            // Byte 0 of a scan header is its component count, followed by two bytes per component:
            // the id, then the DC table in the high nibble and the AC table in the low nibble.
            const int count = segment.length > 2 ? byteAt(begin) : 0;
            for (int i = 0; i < count && begin + 3 + 2 * i <= end; ++i) {
                const quint8 id = byteAt(begin + 1 + 2 * i);
                const int tables[2] = {byteAt(begin + 2 + 2 * i) >> 4, byteAt(begin + 2 + 2 * i) & 0x0f};
                if (!ids.contains(char(id)))
                    return QStringLiteral("scan %1 coding component %2, which the frame lacks").arg(scans).arg(id);
                for (int k = 0; k < 2; ++k) {
                    if (tables[k] > 1)
                        return QStringLiteral("scan %1 using %2 Huffman table %3")
                            .arg(scans).arg(tableClass[k]).arg(tables[k]);
                    // The table must be defined by a DHT earlier in the stream than this scan.
                    if (!defined[k][tables[k]])
                        return QStringLiteral("scan %1 using %2 Huffman table %3, which nothing before it defines")
                            .arg(scans).arg(tableClass[k]).arg(tables[k]);
                }
                ++scansOf[ids.indexOf(char(id))];
            }
        }
    }
    for (int i = 0; i < ids.size(); ++i) {
        if (scansOf.at(i) == 0)
            return QStringLiteral("component %1 in no scan").arg(quint8(ids.at(i)));
        if (scansOf.at(i) > 1)
            return QStringLiteral("component %1 in %2 scans").arg(quint8(ids.at(i))).arg(scansOf.at(i));
    }
    // Checked after the component rules, so those faults are reported first.
    if (!ended)
        return QStringLiteral("segments that do not lead to its end marker");
    return QString();
}
}

QString jpegFrameFault(const QByteArray &jpeg)
{
    // Segments that are not frame headers are passed over. Only the first frame header ahead of
    // the scan is examined, and an empty string means no fault.
    for (const jpegSegment &segment : segmentsAheadOfScan(jpeg)) {
        if (!isFrameMarker(segment.marker))
            continue;
        const int at = segment.at;
        // A length of 8 or more and ten bytes from the marker are needed to read the component
        // count at offset 9.
        if (segment.length < 8 || at + 10 > jpeg.size())
            return QStringLiteral("a frame header cut short");
        // The header holds precision at +4, height at +5, width at +7 and the component count at
        // +9, with big-endian sizes.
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
        return markerFault(jpeg);
    }
    // Reached when no frame header lies ahead of the first scan, including streams with no
    // segments at all.
    return QStringLiteral("no frame header ahead of its scan");
}

// runs and starts are copies. Run offsets and fileEnd are added to starts, which is then sorted
// and de-duplicated, so fileEnd always counts as a block start.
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
        // Counts an offset after the other run's start, no further than its end, that falls on one
        // of its frame boundaries.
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
        // The first perPixel entry is the default. For 100 pixels and 2 frames at 0x1000, 2 bytes
        // per pixel ends at 0x1190 and 3 ends at 0x1258; whichever end is a block start wins, and
        // if neither is, 2 stays.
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
        // Zero pixels give zero frame bytes, which would also break the modulo below.
        if (run.frameBytes <= 0)
            return QStringLiteral("%1: a picture of no size at 0x%2").arg(run.what).arg(run.offset, 0, 16);
        const qint64 end = run.offset + run.frames * run.frameBytes;
        if (end > fileEnd)
            return QStringLiteral("%1: %2 frame(s) of %3 bytes at 0x%4 run past the end of the file")
                .arg(run.what).arg(run.frames).arg(run.frameBytes).arg(run.offset, 0, 16);
        // Block starts strictly inside the run must fall on frame boundaries, so one picture may
        // point into a stored sequence.
        const auto inside = std::upper_bound(starts.begin(), starts.end(), run.offset);
        for (auto at = inside; at != starts.end() && *at < end; ++at) {
            if ((*at - run.offset) % run.frameBytes != 0)
                return QStringLiteral("%1: the block at 0x%2 begins inside a frame of %3 bytes at 0x%4")
                    .arg(run.what).arg(*at, 0, 16).arg(run.frameBytes).arg(run.offset, 0, 16);
        }
        if (!unclaimedGaps && !isStart(end) && !frameEdgeOfAnother(i, end)) {
            // This dereference is always valid: end is at most fileEnd, fileEnd is in starts, and
            // end is not itself a start, so a greater start exists.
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
