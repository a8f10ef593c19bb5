/*
 * Validates an older device image: a 4096-byte table of 64-byte record slots, followed by a data
 * area that the records point into. checkLegacyImage walks the slots in order through a
 * slotReader, which reads big-endian fields and throws a fault on the first error. checkRecord
 * applies each record kind's field rules and gathers, in a blockMap, the offsets where blocks
 * begin and the pixel records' frame layouts. Once every slot has passed, pixelRunFault checks
 * that those pixel runs fit between the recorded block starts. The text of the first fault thrown
 * becomes the reason returned to the caller.
 */
#include "tools/imgcheck-legacy/legacyimagecheck.h"
#include "tools/imgcheck/blockrules.h"

#include <QSet>
#include <QVector>

namespace imgcheck {
namespace {
// 4096 / 64 gives 64 slots, and the data area begins at offset 4096.
constexpr int tableBytes = 4096;
constexpr int slotBytes = 64;

// Thrown as an exception to abandon the whole check at the first fault; only checkLegacyImage
// catches it.
struct fault
{
    QString text;
};

// Where the blocks behind the records begin, and the pixel records' frames.
struct blockMap
{
    // starts holds offsets of JPEG files, glyph sets, masks and progress-bar pictures; runs holds
    // the pixel records, whose sizes pixelRunFault settles.
    QList<qint64> starts;
    QList<pixelRun> runs;
};

class slotReader
{
public:
    // Keeps a reference to image, so a reader must not outlive the array it was built on. base is
    // the slot's first byte.
    slotReader(const QByteArray &image, int slot) : image(image), base(slot * slotBytes), slot(slot) {}

    quint32 u8(int at) const { return quint8(image.at(base + at)); }
    // Fields are big-endian: bytes 12 34 read as 0x1234, and 00 00 10 00 as u32 gives 4096.
    quint32 u16(int at) const { return (u8(at) << 8) | u8(at + 1); }
    quint32 u32(int at) const { return (u16(at) << 16) | u16(at + 2); }

    // Bytes no field names are zero.
    void zeroExcept(const QVector<QPair<int, int>> &fields) const
    {
        // The loop starts at 1 because byte 0 is the kind byte. Field pairs are inclusive, so {7,
        // 27} leaves bytes 7 to 27 unchecked.
        for (int i = 1; i < slotBytes; ++i) {
            bool named = false;
            for (const auto &f : fields)
                named = named || (i >= f.first && i <= f.second);
            if (!named && u8(i) != 0)
                fail(QStringLiteral("byte %1 is not 0").arg(i));
        }
    }

    [[noreturn]] void fail(const QString &what) const
    {
        // Produces messages such as "record 3 (0x84): byte 2 is not 0", with the kind byte shown
        // as two hex digits.
        throw fault{QStringLiteral("record %1 (0x%2): %3").arg(slot).arg(u8(0), 2, 16, QLatin1Char('0')).arg(what)};
    }

    // [offset, offset + length) lies in the data area.
    void span(quint64 offset, quint64 length, const QString &what) const
    {
        // An offset below 4096 would point into the record table. For example, a block at 4096 of
        // length 10 in a 4100-byte file fails.
        if (offset < tableBytes || offset + length > quint64(image.size()))
            fail(QStringLiteral("%1 at %2 (+%3) lies outside the data area").arg(what).arg(offset).arg(length));
    }

    // A chain of count stored JPEG files: length low byte first, then a file
    // that starts with the JPEG start marker and whose frame the display
    // decodes (8-bit samples, one or three components, baseline tables and
    // scans).
    void jpegChain(quint64 offset, quint32 count, blockMap &map) const
    {
        for (quint32 k = 0; k < count; ++k) {
            // Unlike the table fields, the length word is little-endian: bytes 10 00 00 00 give
            // 16.
            span(offset, 4, QStringLiteral("JPEG length %1").arg(k));
            const auto *p = reinterpret_cast<const uchar *>(image.constData() + offset);
            const quint64 length = quint64(p[0]) | quint64(p[1]) << 8 | quint64(p[2]) << 16 | quint64(p[3]) << 24;
            span(offset + 4, length, QStringLiteral("JPEG frame %1").arg(k));
            // length < 2 is tested first, so p[4] and p[5] are read only when the span check above
            // has shown that those bytes lie in the file.
            if (length < 2 || p[4] != 0xff || p[5] != 0xd8)
                fail(QStringLiteral("JPEG frame %1 does not start with a JPEG marker").arg(k));
            const QString header = jpegFrameFault(image.mid(int(offset + 4), int(length)));
            if (!header.isEmpty())
                fail(QStringLiteral("JPEG frame %1 has %2").arg(k).arg(header));
            // Each file's start, the position of its length word, is recorded. The next file must
            // follow directly, 4 + length bytes on.
            map.starts << qint64(offset);
            offset += 4 + length;
        }
    }

    const QByteArray &image;
    int base;
    int slot;
};

// Byte 1 is the device id, and any non-zero value is accepted.
void widgetId(const slotReader &r)
{
    if (r.u8(1) == 0)
        r.fail(QStringLiteral("device id 0"));
}

// An offset of 0 means the block is absent. Otherwise the block must fit in the data area, and its
// start is recorded.
void optionalBlock(const slotReader &r, int offsetAt, quint64 length, const QString &what, blockMap &map)
{
    if (r.u32(offsetAt) == 0)
        return;
    r.span(r.u32(offsetAt), length, what);
    map.starts << qint64(r.u32(offsetAt));
}

// A pixel record's frames; perPixel has both 2 and 3 where the record does
// not tell whether an alpha plane comes first.
void pixelFrames(const slotReader &r, int offsetAt, qint64 frames, qint64 pixels, const QList<int> &perPixel,
                 blockMap &map)
{
    // Only the first byte is checked here. The full extent, which depends on perPixel, is settled
    // later by pixelRunFault, which also computes each run's frame size.
    if (r.u32(offsetAt) == 0)
        return;
    r.span(r.u32(offsetAt), 1, QStringLiteral("picture"));
    map.runs << pixelRun{QStringLiteral("record %1 (0x%2)").arg(r.slot).arg(r.u8(0), 2, 16, QLatin1Char('0')),
                         qint64(r.u32(offsetAt)), frames, pixels, perPixel, 0};
}

void totalSize(const slotReader &r, int at)
{
    // The size field must equal the file length exactly, not just cover it.
    if (r.u32(at) != quint32(r.image.size()))
        r.fail(QStringLiteral("total size %1, file has %2").arg(r.u32(at)).arg(r.image.size()));
}

void checkRecord(const slotReader &r, blockMap &map)
{
    switch (r.u8(0)) {
    case 0x81:   // background
        r.zeroExcept({{7, 27}});
        if (r.u8(11) > 1 || r.u8(20) > 1 || r.u8(23) > 1)
            r.fail(QStringLiteral("flag byte out of range"));
        // Width is at 7, height at 9, data offset at 14, frame count at 18, alpha flag at 20 and
        // JPEG flag at 23. A JPEG count of 0 still checks one file, because of qMax.
        if (r.u8(23) == 1)
            r.jpegChain(r.u32(14), qMax<quint32>(1, r.u16(18)), map);
        else
            pixelFrames(r, 14, r.u16(18), qint64(r.u16(7)) * r.u16(9), {r.u8(20) ? 3 : 2}, map);
        totalSize(r, 24);
        break;
    case 0x84:   // image
        widgetId(r);
        // Byte 2 is the one byte the two ranges leave out, so it must be 0.
        r.zeroExcept({{1, 1}, {3, 18}});
        if (r.u8(16) > 1)
            r.fail(QStringLiteral("alpha flag out of range"));
        pixelFrames(r, 11, r.u8(15), qint64(r.u16(7)) * r.u16(9), {r.u8(16) ? 3 : 2}, map);
        break;
    case 0x8b:   // progress bar
        widgetId(r);
        r.zeroExcept({{1, 33}});
        if (r.u8(11) > 1)
            r.fail(QStringLiteral("show type out of range"));
        // Each picture is first bounded at 2 bytes per pixel, then registered as a run that may
        // use 2 or 3.
        optionalBlock(r, 22, quint64(r.u16(18)) * r.u16(20) * 2, QStringLiteral("background picture"), map);
        optionalBlock(r, 30, quint64(r.u16(26)) * r.u16(28) * 2, QStringLiteral("foreground picture"), map);
        pixelFrames(r, 22, 1, qint64(r.u16(18)) * r.u16(20), {2, 3}, map);
        pixelFrames(r, 30, 1, qint64(r.u16(26)) * r.u16(28), {2, 3}, map);
        break;
    case 0x8e: {   // date and time
        widgetId(r);
        if (r.u8(2) != 21)
            r.fail(QStringLiteral("byte 2 is not 21"));
        // The whole set the display reads: ten digits of the width of "0",
        // then the eleven other glyphs, all of the one height.
        quint64 widths = 10 * quint64(r.u16(21));
        for (int i = 0; i < 11; ++i)
            widths += r.u16(23 + 2 * i);
        optionalBlock(r, 15, widths * r.u16(19), QStringLiteral("glyph set"), map);
        // When the glyph set is absent, both the height and every width must be 0.
        if (r.u32(15) == 0 && (r.u16(19) != 0 || widths != 0))
            r.fail(QStringLiteral("glyph sizes without glyphs"));
        break;
    }
    case 0x92: {   // number
        widgetId(r);
        r.zeroExcept({{1, 45}});
        quint64 widths = 0;
        // Twelve widths sit at bytes 22 to 45, the height at 20 and the offset at 16.
        for (int i = 0; i < 12; ++i)
            widths += r.u16(22 + 2 * i);
        optionalBlock(r, 16, widths * r.u16(20), QStringLiteral("glyphs"), map);
        if (r.u32(16) == 0 && widths != 0)
            r.fail(QStringLiteral("glyph widths without glyphs"));
        break;
    }
    case 0x93:   // text
        widgetId(r);
        r.zeroExcept({{1, 1}, {3, 17}});
        // Width is at 7 and height at 9, at one byte per pixel, with the offset at 11.
        optionalBlock(r, 11, quint64(r.u16(7)) * r.u16(9), QStringLiteral("text lattice"), map);
        if (r.u32(11) == 0 && (r.u16(7) != 0 || r.u16(9) != 0))
            r.fail(QStringLiteral("lattice size without lattice"));
        break;
    case 0x94:   // startup
        // Only slot 0 may hold this kind. With byte 15 required to be 0, the frame count u16(15)
        // is at most 255.
        if (r.slot != 0)
            r.fail(QStringLiteral("the startup animation is not the first record"));
        r.zeroExcept({{7, 28}});
        if (r.u8(15) != 0 || r.u8(23) > 1 || r.u8(24) > 1)
            r.fail(QStringLiteral("frame count or flag out of range"));
        if (r.u8(23) == 1)
            r.jpegChain(r.u32(11), qMax<quint32>(1, r.u16(15)), map);
        else
            pixelFrames(r, 11, r.u16(15), qint64(r.u16(7)) * r.u16(9), {2, 3}, map);
        totalSize(r, 25);
        break;
    case 0x95: {   // arc
        widgetId(r);
        r.zeroExcept({{1, 18}});
        // The side is at 7 and must equal the value at 9. For example, a side of 100 needs a
        // 10000-byte mask, each byte 0 or 255.
        const quint32 q = r.u16(7);
        if (r.u16(9) != q)
            r.fail(QStringLiteral("ring mask is not square"));
        if (r.u32(11) == 0) {
            // Only a ring of no size (side 1, no diameter) has no mask to draw.
            if (q >= 2)
                r.fail(QStringLiteral("ring of side %1 without its mask").arg(q));
            break;
        }
        r.span(r.u32(11), quint64(q) * q, QStringLiteral("ring mask"));
        map.starts << qint64(r.u32(11));
        for (quint64 i = 0; i < quint64(q) * q; ++i) {
            const quint8 b = quint8(r.image.at(int(r.u32(11) + i)));
            if (b != 0 && b != 0xff)
                r.fail(QStringLiteral("ring mask byte %1 is neither 0 nor 255").arg(i));
        }
        break;
    }
    default:
        // Any kind byte other than those above fails.
        r.fail(QStringLiteral("unknown kind"));
    }
}
}

// why is written only on failure and summary only on success; either may be null.
bool checkLegacyImage(const QByteArray &image, QString *why, legacySummary *summary)
{
    legacySummary found;
    try {
        if (image.size() < tableBytes)
            throw fault{QStringLiteral("%1 bytes, shorter than the record table").arg(image.size())};
        bool ended = false;
        blockMap map;
        // The first all-zero slot ends the table. If slots 0 to 2 are used, 3 is empty and 4 is
        // used, slot 4 fails. An image whose slots are all empty passes with no records.
        for (int slot = 0; slot < tableBytes / slotBytes; ++slot) {
            const slotReader r(image, slot);
            const bool empty = image.mid(slot * slotBytes, slotBytes).count('\0') == slotBytes;
            if (empty) {
                ended = true;
                continue;
            }
            if (ended)
                r.fail(QStringLiteral("follows an empty record slot"));
            checkRecord(r, map);
            ++found.records;
            found.hasBackground = found.hasBackground || r.u8(0) == 0x81;
            found.hasStartup = found.hasStartup || r.u8(0) == 0x94;
        }
        // With unclaimedGaps false, every pixel run must end at a block start, at the file end, or
        // on a frame edge of another run.
        const QString blocks = pixelRunFault(map.runs, map.starts, image.size(), false);
        if (!blocks.isEmpty())
            throw fault{blocks};
    } catch (const fault &f) {
        if (why)
            *why = f.text;
        return false;
    }
    if (summary)
        *summary = found;
    return true;
}
}
