/*
 * Turns one device record and the data-area placement of its assets into a fixed 64-byte header
 * record, and later stamps the file's total length into the records that carry one. recordWriter
 * holds a zeroed record with the kind mark in byte 0 and writes big-endian fields into it.
 * encodeImgRecord picks a byte layout by the kind in item 0 and fills it from record items, read
 * through the item helpers, and from assetPlacement values. The length fields stay 0 until
 * patchTotalLength walks the finished header, so it must run after every record is in place;
 * imgHeadRecord builds the separate record for slot 0.
 */
#include "compiler/imagerecords.h"

#include "theme/devicepixels.h"

#include <QFont>
#include <QPair>

namespace {
class recordWriter
{
public:
    // The record starts as 64 zero bytes, so any byte a layout skips stays 0; byte 0 is the mark,
    // for example 0x80 + 14 = 0x8E for a date/time record.
    explicit recordWriter(int kind) : bytes(imgrecord::size, '\0') { u8(0, 0x80 + kind); }

    // Only the low byte is kept, so callers can pass wider values and rely on the mask.
    void u8(int at, quint32 value) { bytes[at] = char(value & 0xff); }
    void u16(int at, quint32 value)
    {
        u8(at, value >> 8);
        u8(at + 1, value);
    }
    // Big-endian by splitting into halves: 0x12345678 at 14 gives bytes 14 to 17 = 12 34 56 78.
    void u32(int at, quint32 value)
    {
        u16(at, value >> 16);
        u16(at + 2, value);
    }
    // The two bytes at `at` are replaced by rgb565RecordBytes of the colour with its top byte
    // cleared.
    void colour(int at, quint32 rgb) { bytes.replace(at, 2, rgb565RecordBytes(rgb & 0xffffffu)); }
    void flag(int at, bool value) { u8(at, value ? 1 : 0); }

    QByteArray bytes;
};

// An item past the end of the record reads as 0, so a short record still encodes with zeros in
// those fields.
quint32 item(const deviceRecord &record, int index)
{
    return index < record.size() ? record.at(index).toUInt() : 0;
}

// Items stored as ints that may be negative (x, y): their low bits.
quint32 signedItem(const deviceRecord &record, int index)
{
    // Through u16 only the low 16 bits reach the record: x = -5 becomes 0xFFFFFFFB here and FF FB
    // in the record.
    return index < record.size() ? quint32(record.at(index).toInt()) : 0;
}

// The alignment byte: 0 left, 1 centre, 2 right. The editor draws any other
// value of a hand-made theme centred, so the display is told centre as well.
quint32 alignmentItem(const deviceRecord &record, int index)
{
    const quint32 value = item(record, index) & 0xff;
    return value <= 2 ? value : 1;
}

QString textItem(const deviceRecord &record, int index)
{
    return index < record.size() ? record.at(index).toString() : QString();
}

QString suffixOf(const QString &path)
{
    // The last dot counts, so "a.b.JPG" yields "jpg" and a path with no dot yields an empty suffix
    // that matches nothing.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1).toLower();
}

// Device id at byte 1, then x and y from items from and from + 1 at bytes
// 3-6 and, with size, width and height from the next two at bytes 7-10.
void widgetHead(recordWriter &out, const deviceRecord &record, int from, bool size)
{
    out.u8(1, item(record, 1));
    out.u16(3, signedItem(record, from));
    out.u16(5, signedItem(record, from + 1));
    if (size) {
        out.u16(7, item(record, from + 2));
        out.u16(9, item(record, from + 3));
    }
}

// Writes count 16-bit widths from set.widths starting at index from, two bytes each; widths the
// asset lacks are written as 0.
void glyphWidths(recordWriter &out, int at, const assetPlacement &set, int from, int count)
{
    for (int i = 0; i < count; ++i)
        out.u16(at + 2 * i, from + i < set.widths.size() ? set.widths.at(from + i) : 0);
}
}

namespace imgrecord {
int totalLengthPosition(quint8 mark)
{
    // Each position is the byte after the record's last flag: bytes 25 to 28 in a startup record,
    // 24 to 27 in a background one.
    if (mark == 0x80 + startup)
        return 25;
    if (mark == 0x80 + background)
        return 24;
    return -1;
}
}

bool hasPngSuffix(const QString &path)
{
    return suffixOf(path) == QLatin1String("png");
}

bool hasJpegSuffix(const QString &path)
{
    const QString suffix = suffixOf(path);
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

QByteArray imgHeadRecord(int displayDir)
{
    QByteArray bytes(imgrecord::size, '\0');
    bytes[0] = char(imgrecord::headMark);
    bytes[1] = char(displayDir & 0xff);
    return bytes;
}

QByteArray dateTimeFormatCodes(const QString &format)
{
    // Replacements run in list order on the whole string, and no code they insert contains a
    // letter a later pattern looks for.
    static const QList<QPair<QString, QString>> codes{
        {QStringLiteral("dd"), QStringLiteral("3")},   {QStringLiteral("hh"), QStringLiteral("4")},
        {QStringLiteral("mm"), QStringLiteral("2")},   {QStringLiteral("nn"), QStringLiteral("5")},
        {QStringLiteral("ss"), QStringLiteral("6")},   {QStringLiteral("yyyy"), QStringLiteral("1")},
        {QString::fromUtf8("分"), QStringLiteral("b")}, {QString::fromUtf8("年"), QStringLiteral("7")},
        {QString::fromUtf8("日"), QStringLiteral("9")}, {QString::fromUtf8("时"), QStringLiteral("a")},
        {QString::fromUtf8("月"), QStringLiteral("8")}, {QString::fromUtf8("秒"), QStringLiteral("c")},
    };
    QString coded = format;
    for (const auto &code : codes)
        coded.replace(code.first, code.second);
    QByteArray bytes(19, '\0');
    // Example: "yyyy-mm-dd" becomes "1-2-3", giving five bytes followed by fourteen zeros; a
    // character above 0xFF, such as an unlisted sign, becomes a 0 byte in place, and anything past
    // 19 characters is dropped.
    for (int i = 0; i < 19 && i < coded.size(); ++i) {
        const ushort unit = coded.at(i).unicode();
        bytes[i] = char(unit <= 0xff ? unit : 0);
    }
    return bytes;
}

QByteArray encodeImgRecord(const deviceRecord &record, const recordAssets &assets,
                           quint8 duplicateFlag)
{
    // An unknown kind returns an empty array from the default case, so callers can test isEmpty to
    // skip the element.
    const int kind = int(item(record, 0));
    const assetPlacement &asset = assets.primary;
    recordWriter out(kind);
    switch (kind) {
    case imgrecord::background: {
        const QString path = textItem(record, 8);
        // The offset is written only for a JPEG-suffixed path whose asset really is JPEG and was
        // placed; otherwise bytes 14 to 17 stay 0.
        const bool fromJpeg = hasJpegSuffix(path) && asset.isJpeg && asset.offset != 0;
        out.u8(1, item(record, 1));
        out.u16(7, item(record, 4));
        out.u16(9, item(record, 5));
        out.flag(11, item(record, 6) != 0);
        out.colour(12, item(record, 7));
        out.u32(14, fromJpeg ? asset.offset : 0);
        out.u16(18, item(record, 9));
        out.flag(20, hasPngSuffix(path));
        out.u16(21, item(record, 10));
        out.flag(23, fromJpeg && asset.jpegSize > 0);
        break;
    }
    case imgrecord::image:
        widgetHead(out, record, 2, true);
        out.u32(11, asset.offset);
        out.u16(15, item(record, 7));
        out.flag(17, hasPngSuffix(textItem(record, 6)));
        out.u16(18, item(record, 8));
        break;
    case imgrecord::progressBar:
        widgetHead(out, record, 3, true);
        out.u8(2, item(record, 2));
        out.flag(11, item(record, 7) != 0);
        out.colour(12, item(record, 8));
        out.colour(14, item(record, 9));
        out.colour(16, item(record, 10));
        out.u16(18, asset.firstWidth());
        out.u16(20, asset.firstHeight());
        out.u32(22, asset.offset);
        out.u16(26, assets.secondary.firstWidth());
        out.u16(28, assets.secondary.firstHeight());
        out.u32(30, assets.secondary.offset);
        break;
    case imgrecord::dateTime:
        widgetHead(out, record, 3, true);
        out.u8(2, item(record, 2));
        out.u8(11, alignmentItem(record, 8));
        out.colour(12, item(record, 9));
        out.u8(14, item(record, 10));
        out.u32(15, asset.offset);
        out.u16(19, asset.firstHeight());
        out.u16(21, asset.firstWidth());
        // Eleven widths from index 10 take bytes 23 to 44, which leaves exactly bytes 45 to 63 for
        // the 19-byte format codes.
        glyphWidths(out, 23, asset, 10, 11);
        out.bytes.replace(45, 19, dateTimeFormatCodes(textItem(record, 11)));
        break;
    case imgrecord::number:
        widgetHead(out, record, 3, true);
        out.u8(2, item(record, 2));
        out.u8(11, alignmentItem(record, 8));
        out.colour(12, item(record, 9));
        out.flag(14, item(record, 10) != 0);
        out.u8(15, item(record, 11));
        out.u32(16, asset.offset);
        out.u16(20, asset.firstHeight());
        // Twelve widths from index 0 take bytes 22 to 45.
        glyphWidths(out, 22, asset, 0, 12);
        break;
    case imgrecord::text:
        // Text takes no size from the record: width and height at bytes 7 to 10 come from the
        // placed asset.
        widgetHead(out, record, 2, false);
        out.u16(7, asset.firstWidth());
        out.u16(9, asset.firstHeight());
        out.u32(11, asset.offset);
        out.colour(15, item(record, 7));
        out.u8(17, item(record, 9));
        break;
    case imgrecord::startup:
        widgetHead(out, record, 2, true);
        out.u32(11, asset.offset);
        out.u16(15, item(record, 7));
        out.u16(17, item(record, 8));
        out.u16(19, item(record, 9));
        out.colour(21, item(record, 10));
        out.flag(23, asset.isJpeg && asset.offset != 0 && asset.jpegSize > 0);
        out.flag(24, duplicateFlag != 0);
        break;
    case imgrecord::arc:
        widgetHead(out, record, 3, false);
        out.u8(2, item(record, 2));
        out.u16(7, item(record, 8));
        // Item 8 fills both the width and the height field.
        out.u16(9, item(record, 8));
        out.u32(11, asset.offset);
        out.colour(15, item(record, 10));
        out.colour(17, item(record, 11));
        break;
    default:
        return QByteArray();
    }
    return out.bytes;
}

void patchTotalLength(QByteArray &header, quint32 totalLength)
{
    // Visits whole 64-byte slots only, within the first 4096 bytes; slot 0 carries the head mark,
    // for which totalLengthPosition gives -1, so it is skipped.
    for (int slot = 0; slot + imgrecord::size <= header.size() && slot < imgrecord::headerSize;
         slot += imgrecord::size) {
        const int at = imgrecord::totalLengthPosition(quint8(header.at(slot)));
        if (at < 0)
            continue;
        // Big-endian: 0x0001A2B0 written into a background record at slot 128 fills bytes 152 to
        // 155 with 00 01 A2 B0.
        for (int i = 0; i < 4; ++i)
            header[slot + at + i] = char((totalLength >> (24 - 8 * i)) & 0xff);
    }
}
