/*
 * Checks a device image against its layout: a 4096-byte header of 64 slots of 64 bytes, each
 * holding a record whose first byte gives its kind or nothing but zeros, then a data area the
 * records point into. run checks the head record in slot 0, then each further slot through
 * checkSlot. checkSlot tests the record's fixed fields and collects the blocks its offsets name:
 * JPEG frames in jpegBlocks, other blocks in otherSpans, pixel records in pixelRuns. Only after
 * the last slot do checkJpegRegion and checkPixelRuns judge these collections against one another,
 * so that order matters. The first fault is thrown, and check returns its text, or an empty string
 * when none is found.
 */
#include "tools/imgcheck/imgcheck.h"
#include "tools/imgcheck/blockrules.h"

#include <QList>
#include <QSet>
#include <QVector>

#include <algorithm>

namespace imgcheck {
namespace {
constexpr int slotBytes = 64;
constexpr int slots = 64;
constexpr qint64 dataBegin = 4096;

// A half-open byte range: begin is its first byte and end the one after its last, so 0x10 bytes at
// 0x1000 are {0x1000, 0x1010} and the next block may begin at 0x1010.
struct span {
    qint64 begin;
    qint64 end;
};

// Raised as the first fault found; the image is not looked at any further.
struct fault {
    QString text;
};

// Holds only a reference to the image, so the array must outlive it; check builds one and runs it
// in a single expression. The three lists fill while slots are checked and are compared only after
// the last slot.
class checker
{
public:
    explicit checker(const QByteArray &image) : file(image) {}

    void run();

private:
    // The byte at within a slot; u16 and u32 build on it with the first byte most significant, so
    // bytes 0x01 0x02 read as u16 0x0102 = 258.
    quint32 u8(int slot, int at) const { return quint8(file.at(slot * slotBytes + at)); }
    quint32 u16(int slot, int at) const { return (u8(slot, at) << 8) | u8(slot, at + 1); }
    quint32 u32(int slot, int at) const { return (u16(slot, at) << 16) | u16(slot, at + 2); }
    quint32 fileU32(qint64 at) const
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | quint8(file.at(int(at + i)));
        return value;
    }

    // Throws, so nothing after a call runs; the message names the slot and its kind byte in two
    // hex digits, as in slot 3 (kind 0x84).
    [[noreturn]] void fail(int slot, const QString &what) const
    {
        throw fault{QStringLiteral("slot %1 (kind 0x%2): %3")
                        .arg(slot)
                        .arg(u8(slot, 0), 2, 16, QLatin1Char('0'))
                        .arg(what)};
    }
    void zeroExcept(int slot, const QList<int> &used) const;
    void flagAt(int slot, int at) const;
    void totalLengthAt(int slot, int at) const;
    void offsetSpan(int slot, int at, qint64 bytes, bool exclusive = false);
    void jpegChain(int slot, qint64 offset, int frames);
    // The block of an empty JPEG file, its length field alone, lies among
    // the JPEG blocks like any other.
    void emptyJpegBlock(qint64 offset) { jpegBlocks << span{offset, offset + 4}; }
    void checkSlot(int slot);
    void checkJpegRegion() const;
    void pixels(int slot, int offsetAt, qint64 frames, qint64 pixelCount, const QList<int> &perPixel);
    void checkPixelRuns() const;

    const QByteArray &file;
    // Each JPEG frame with its 4-byte length field, plus empty JPEG blocks; checkJpegRegion needs
    // them to tile the bytes from dataBegin without gaps.
    QList<span> jpegBlocks;
    // Blocks from exclusive offsetSpan calls; they must lie behind the JPEG region, and their
    // begins are also places where a pixel run may end.
    QList<span> otherSpans;
    QList<pixelRun> pixelRuns;
    // A background picture that is no JPEG is stored, yet its record
    // points at nothing.
    bool unclaimedPixels = false;
};

// The display decodes only baseline JPEGs with the JFIF identifier: by the
// markers ahead of the first scan, a JFIF APP0 segment and one SOF0 frame,
// no frame of another kind (C4, C8 and CC share the range but are none).
bool isBaselineJfif(const QByteArray &jpeg)
{
    bool scan = false;
    bool jfif = false;
    bool baseline = false;
    for (const jpegSegment &segment : segmentsAheadOfScan(jpeg, &scan)) {
        // The identifier starts 4 bytes after the 0xff: two bytes of marker, then the two-byte
        // length field.
        jfif = jfif || (segment.marker == 0xe0 && jpeg.mid(segment.at + 4, 5) == QByteArray("JFIF\0", 5));
        if (isFrameMarker(segment.marker)) {
            // A second frame marker, even another SOF0, or a frame of any other kind ends the test
            // at once.
            if (segment.marker != 0xc0 || baseline)
                return false;
            baseline = true;
        }
    }
    return scan && jfif && baseline;
}

// Inclusive at both ends: range(7, 23) gives the 17 numbers 7 to 23, and from above to gives an
// empty list.
QList<int> range(int from, int to)
{
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list << i;
    return list;
}

// used lists the bytes a kind's fields occupy; any other non-zero byte fails, so a value written
// to the wrong place in a slot is caught.
void checker::zeroExcept(int slot, const QList<int> &used) const
{
    for (int at = 0; at < slotBytes; ++at) {
        if (!used.contains(at) && u8(slot, at) != 0)
            fail(slot, QStringLiteral("byte %1 should be 0 but is %2").arg(at).arg(u8(slot, at)));
    }
}

void checker::flagAt(int slot, int at) const
{
    if (u8(slot, at) > 1)
        fail(slot, QStringLiteral("flag byte %1 is %2").arg(at).arg(u8(slot, at)));
}

void checker::totalLengthAt(int slot, int at) const
{
    if (u32(slot, at) != quint32(file.size()))
        fail(slot, QStringLiteral("total length %1 differs from the file size %2")
                       .arg(u32(slot, at)).arg(file.size()));
}

// An offset of 0 means no block and is passed over unchecked. Otherwise the block must start in
// the data area and end at or before the file end; a block of 0 bytes exactly at the file end
// passes. Only exclusive blocks go into otherSpans; the others are bounds-checked only.
void checker::offsetSpan(int slot, int at, qint64 bytes, bool exclusive)
{
    const qint64 offset = u32(slot, at);
    if (offset == 0)
        return;
    if (offset < dataBegin || offset > file.size())
        fail(slot, QStringLiteral("offset 0x%1 lies outside the data area").arg(offset, 0, 16));
    if (offset + bytes > file.size())
        fail(slot, QStringLiteral("offset 0x%1 + %2 bytes runs past the end of the file (%3)")
                       .arg(offset, 0, 16).arg(bytes).arg(file.size()));
    if (exclusive)
        otherSpans << span{offset, offset + bytes};
}

// A frame count of 0 is read as 1. Each frame is a 4-byte length, then that many bytes of JPEG,
// and the next frame follows at once: a frame at 0x1000 with length 0x200 takes 0x1000 to 0x1204,
// so the next starts at 0x1204.
void checker::jpegChain(int slot, qint64 offset, int frames)
{
    qint64 at = offset;
    for (int frame = 0; frame < std::max(frames, 1); ++frame) {
        if (at + 4 > file.size())
            fail(slot, QStringLiteral("JPEG frame %1 has no length field").arg(frame));
        const qint64 length = fileU32(at);
        if (at + 4 + length > file.size())
            fail(slot, QStringLiteral("JPEG frame %1 (%2 bytes) runs past the end").arg(frame).arg(length));
        // length < 4 is tested first, so the two EOI reads stay inside the frame's own bytes; a
        // length of exactly 4 leaves room for FF D8 FF D9 alone.
        if (length < 4 || quint8(file.at(int(at + 4))) != 0xff || quint8(file.at(int(at + 5))) != 0xd8
            || quint8(file.at(int(at + 4 + length - 2))) != 0xff
            || quint8(file.at(int(at + 4 + length - 1))) != 0xd9)
            fail(slot, QStringLiteral("JPEG frame %1 at 0x%2 is not a whole JPEG").arg(frame).arg(at, 0, 16));
        const QByteArray jpeg = file.mid(int(at + 4), int(length));
        if (!isBaselineJfif(jpeg))
            fail(slot, QStringLiteral("JPEG frame %1 at 0x%2 is not baseline JFIF").arg(frame).arg(at, 0, 16));
        const QString header = jpegFrameFault(jpeg);
        if (!header.isEmpty())
            fail(slot, QStringLiteral("JPEG frame %1 at 0x%2 has %3").arg(frame).arg(at, 0, 16).arg(header));
        jpegBlocks << span{at, at + 4 + length};
        at += 4 + length;
    }
}

// A pixel record's frames, for the check that they cover exactly the bytes
// up to the next block; perPixel has both 2 and 3 where the record does not
// tell whether an alpha plane comes first.
void checker::pixels(int slot, int offsetAt, qint64 frames, qint64 pixelCount, const QList<int> &perPixel)
{
    // No offset, no run, matching the skip in offsetSpan; frameBytes stays 0 for pixelRunFault to
    // work out from the candidates in perPixel.
    if (u32(slot, offsetAt) == 0)
        return;
    pixelRuns << pixelRun{QStringLiteral("slot %1 (kind 0x%2)").arg(slot).arg(u8(slot, 0), 2, 16, QLatin1Char('0')),
                          u32(slot, offsetAt), frames, pixelCount, perPixel, 0};
}

void checker::checkPixelRuns() const
{
    QList<qint64> starts;
    for (const span &block : jpegBlocks + otherSpans)
        starts << block.begin;
    // unclaimedPixels, set by a background record, makes pixelRunFault apply only its rule against
    // blocks that begin inside a frame.
    const QString fault = pixelRunFault(pixelRuns, starts, file.size(), unclaimedPixels);
    if (!fault.isEmpty())
        throw imgcheck::fault{fault};
}

void checker::checkSlot(int slot)
{
    const quint32 kind = u8(slot, 0);
    const auto widgetId = [&] {
        if (u8(slot, 1) == 0)
            fail(slot, QStringLiteral("device id 0"));
    };
    switch (kind) {
    case 0x81: {   // background
        // The background uses bytes 0, 1 and 7 to 27, and its byte 1 must be 0, unlike a widget's.
        zeroExcept(slot, QList<int>{0, 1} + range(7, 23) + range(24, 27));
        if (u8(slot, 1) != 0)
            fail(slot, QStringLiteral("background with device id %1").arg(u8(slot, 1)));
        flagAt(slot, 11);
        flagAt(slot, 20);
        flagAt(slot, 23);
        totalLengthAt(slot, 24);
        // Set once any background has both flags at 11 and 23 clear and no offset at 14; later
        // slots never clear it.
        unclaimedPixels = unclaimedPixels || (u8(slot, 11) == 0 && u8(slot, 23) == 0 && u32(slot, 14) == 0);
        if (u8(slot, 23) == 1) {
            if (u32(slot, 14) == 0)
                fail(slot, QStringLiteral("JPEG flag without an offset"));
            jpegChain(slot, u32(slot, 14), int(u16(slot, 18)));
        } else if (u32(slot, 14) != 0) {
            // offsetSpan makes sure four bytes exist before fileU32 reads the length field, which
            // must be 0.
            offsetSpan(slot, 14, 4);
            if (fileU32(u32(slot, 14)) != 0)
                fail(slot, QStringLiteral("offset without the JPEG flag names a non-empty block"));
            emptyJpegBlock(u32(slot, 14));
        }
        break;
    }
    case 0x84: {   // image
        zeroExcept(slot, QList<int>{0, 1} + range(3, 19));
        widgetId();
        flagAt(slot, 17);
        // Flag 17 set means 3 bytes per pixel, else 2. The block is frames (15) × bytes per pixel
        // × width (7) × height (9): two 10 × 20 frames with the flag set take 2 × 3 × 10 × 20 =
        // 1200 bytes.
        const qint64 perPixel = u8(slot, 17) ? 3 : 2;
        offsetSpan(slot, 11, qint64(u16(slot, 15)) * perPixel * u16(slot, 7) * u16(slot, 9), true);
        pixels(slot, 11, u16(slot, 15), qint64(u16(slot, 7)) * u16(slot, 9), {int(perPixel)});
        break;
    }
    case 0x8b: {   // progress bar
        zeroExcept(slot, range(0, 33));
        widgetId();
        flagAt(slot, 11);
        // Two pictures, each with its width at at, height at at + 2 and offset at at + 4, in bytes
        // 18 to 25 and 26 to 33. The span counts 2 bytes per pixel, while the run allows 2 or 3.
        for (int at : {18, 26}) {
            if (u32(slot, at + 4) == 0 && (u16(slot, at) | u16(slot, at + 2)) != 0)
                fail(slot, QStringLiteral("picture size without an offset at byte %1").arg(at));
            offsetSpan(slot, at + 4, 2 * qint64(u16(slot, at)) * u16(slot, at + 2), true);
            pixels(slot, at + 4, 1, qint64(u16(slot, at)) * u16(slot, at + 2), {2, 3});
        }
        break;
    }
    case 0x8e: {   // date/time
        widgetId();
        if (u8(slot, 2) != 21)
            fail(slot, QStringLiteral("byte 2 is %1, not 21").arg(u8(slot, 2)));
        if (u8(slot, 11) > 2)
            fail(slot, QStringLiteral("alignment %1").arg(u8(slot, 11)));
        // The width sums 10 × the 16-bit value at 21 and eleven more at 23 to 43, and the block is
        // width × height (19): with 8 at 21, the others 0 and height 16, that is 80 × 16 = 1280
        // bytes.
        qint64 width = 10 * qint64(u16(slot, 21));
        for (int i = 0; i < 11; ++i)
            width += u16(slot, 23 + 2 * i);
        if (u32(slot, 15) == 0 && (width != 0 || u16(slot, 19) != 0))
            fail(slot, QStringLiteral("glyph sizes without an offset"));
        offsetSpan(slot, 15, width * u16(slot, 19), true);
        // Bytes 45 to 63, the format's codes, may be anything: a character
        // above U+00FF is stored as 0 in the middle of the format, and a
        // shorter format leaves the rest 0.
        break;
    }
    case 0x92: {   // number
        zeroExcept(slot, range(0, 45));
        widgetId();
        if (u8(slot, 11) > 2)
            fail(slot, QStringLiteral("alignment %1").arg(u8(slot, 11)));
        flagAt(slot, 14);
        qint64 width = 0;
        for (int i = 0; i < 12; ++i)
            width += u16(slot, 22 + 2 * i);
        if (u32(slot, 16) == 0 && (width != 0 || u16(slot, 20) != 0))
            fail(slot, QStringLiteral("glyph sizes without an offset"));
        offsetSpan(slot, 16, width * u16(slot, 20), true);
        break;
    }
    case 0x93:   // text
        zeroExcept(slot, QList<int>{0, 1} + range(3, 17));
        widgetId();
        // One byte per cell, width (7) × height (9) bytes at the offset in 11; a size with no
        // offset fails, while no size and no offset pass.
        if (u32(slot, 11) == 0 && (u16(slot, 7) | u16(slot, 9)) != 0)
            fail(slot, QStringLiteral("lattice size without an offset"));
        offsetSpan(slot, 11, qint64(u16(slot, 7)) * u16(slot, 9), true);
        break;
    case 0x94: {   // startup picture
        if (slot != 1)
            fail(slot, QStringLiteral("a startup record must be the first element"));
        zeroExcept(slot, QList<int>{0} + range(7, 28));
        flagAt(slot, 23);
        flagAt(slot, 24);
        totalLengthAt(slot, 25);
        if (u8(slot, 23) == 1) {
            if (u32(slot, 11) == 0)
                fail(slot, QStringLiteral("JPEG flag without an offset"));
            jpegChain(slot, u32(slot, 11), int(u16(slot, 15)));
        } else {
            offsetSpan(slot, 11, 2 * qint64(u16(slot, 15)) * u16(slot, 7) * u16(slot, 9));
            // An empty JPEG file: no picture to take a size from, a length of 0.
            const qint64 offset = u32(slot, 11);
            // Only width and height both 0 with a zero length field count as an empty JPEG; any
            // other offset becomes a pixel run. With size 0, offsetSpan above checked the offset
            // alone.
            if (offset != 0 && (u16(slot, 7) | u16(slot, 9)) == 0 && offset + 4 <= file.size()
                && fileU32(offset) == 0)
                emptyJpegBlock(offset);
            else
                pixels(slot, 11, u16(slot, 15), qint64(u16(slot, 7)) * u16(slot, 9), {2, 3});
        }
        break;
    }
    case 0x95: {   // ring
        zeroExcept(slot, range(0, 18));
        widgetId();
        // The mask is square, q × q bytes, each 0 or 0xff, so side 4 gives 16 bytes.
        const qint64 q = u16(slot, 7);
        if (u16(slot, 9) != q)
            fail(slot, QStringLiteral("mask sides %1 and %2 differ").arg(q).arg(u16(slot, 9)));
        offsetSpan(slot, 11, q * q, true);
        const qint64 offset = u32(slot, 11);
        // Only a ring of no size (side 1, no diameter) has no mask to draw.
        if (offset == 0 && q >= 2)
            fail(slot, QStringLiteral("ring of side %1 without its mask").arg(q));
        for (qint64 i = 0; offset != 0 && i < q * q; ++i) {
            const quint8 byte = quint8(file.at(int(offset + i)));
            if (byte != 0 && byte != 0xff)
                fail(slot, QStringLiteral("ring mask byte %1 is %2").arg(i).arg(byte));
        }
        break;
    }
    default:
        fail(slot, QStringLiteral("unknown record kind"));
    }
}

// JPEG blocks come first, one after another from 0x1000, then padding of
// (length mod 4) zero bytes; every other block lies behind them.
void checker::checkJpegRegion() const
{
    QList<span> blocks = jpegBlocks;
    std::sort(blocks.begin(), blocks.end(), [](const span &a, const span &b) { return a.begin < b.begin; });
    qint64 end = dataBegin;
    for (const span &block : blocks) {
        if (block.begin == end)
            end = block.end;
        else if (block.begin > end)
            throw fault{QStringLiteral("gap before the JPEG block at 0x%1").arg(block.begin, 0, 16)};
        else if (block.end > end)
            throw fault{QStringLiteral("JPEG blocks overlap at 0x%1").arg(block.begin, 0, 16)};
    }
    // Padding is the region's length mod 4: blocks from 0x1000 to 0x1206 make 518 bytes and need 2
    // zero bytes. With no JPEG blocks, end stays at dataBegin and padding is 0.
    const qint64 padding = (end - dataBegin) % 4;
    if (end + padding > file.size())
        throw fault{QStringLiteral("the padding after the JPEG blocks is missing")};
    for (qint64 at = end; at < end + padding; ++at) {
        if (file.at(int(at)) != 0)
            throw fault{QStringLiteral("padding byte at 0x%1 is not 0").arg(at, 0, 16)};
    }
    // Zero-length spans are skipped; any other block must begin at or after the padding.
    for (const span &other : otherSpans) {
        if (other.end > other.begin && other.begin < end + padding)
            throw fault{QStringLiteral("a block at 0x%1 lies among the JPEG blocks").arg(other.begin, 0, 16)};
    }
}

void checker::run()
{
    if (file.size() < dataBegin)
        throw fault{QStringLiteral("the file has %1 bytes, less than its 4096-byte header").arg(file.size())};
    if (u8(0, 0) != 0x96)
        fail(0, QStringLiteral("the head record does not start with 0x96"));
    if (u8(0, 1) > 3)
        fail(0, QStringLiteral("display direction %1").arg(u8(0, 1)));
    zeroExcept(0, {0, 1});
    bool ended = false;
    // Records fill slots from 1 on; after the first empty slot, every slot must be all zero.
    for (int slot = 1; slot < slots; ++slot) {
        if (u8(slot, 0) == 0) {
            ended = true;
            zeroExcept(slot, {});
            continue;
        }
        if (ended)
            fail(slot, QStringLiteral("a record after an empty slot"));
        checkSlot(slot);
    }
    // Both whole-file checks need the blocks of every slot, so they come last.
    checkJpegRegion();
    checkPixelRuns();
}
}

QString check(const QByteArray &image)
{
    // Only fault is caught; the first one thrown ends the check and becomes the returned text.
    try {
        checker(image).run();
    } catch (const fault &found) {
        return found.text;
    }
    return QString();
}
}
