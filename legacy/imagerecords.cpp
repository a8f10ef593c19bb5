/*
 * Builds the 64-byte header records of the older device image and patches the image's total length
 * into them. headerRecord reads the kind from item 0 and hands the record to one builder per kind.
 * Each builder starts from a zero-filled recordWriter whose first byte is 0x80 plus the kind, then
 * copies items and asset fields to fixed byte positions. A picture comes either from the
 * compiler's recordPictures or from a name lookup in the asset table. After the whole image is
 * assembled, putTotalSize finds the background (0x81) and startup (0x94) records by their first
 * byte and writes the image length into them.
 */
#include "legacy/imagerecords.h"

#include "theme/devicepixels.h"
#include "theme/themepaths.h"
#include "theme/zuimage.h"

#include <QFileInfo>
#include <QFont>
#include <QStringList>
#include <QtEndian>

namespace legacy {
namespace {
// Zero-filled record of recordBytes bytes with byte 0 set to 0x80 plus the kind, so kind 14 starts
// with 0x8E; any field a builder skips stays zero.
class recordWriter
{
public:
    explicit recordWriter(int kind) : bytes(recordBytes, '\0') { put8(0, 0x80 + kind); }

    // Only the low 8 bits are kept, so 300 is written as 44.
    void put8(int at, int value) { bytes[at] = char(quint8(value)); }
    void put16(int at, int value) { qToBigEndian(quint16(value), bytes.data() + at); }
    void put32(int at, quint32 value) { qToBigEndian(value, bytes.data() + at); }
    // Replaces the two bytes at at with what rgb565RecordBytes gives for the value read as an
    // unsigned int.
    void putColour(int at, const QVariant &rgb) { bytes.replace(at, 2, rgb565RecordBytes(rgb.toUInt())); }

    QByteArray bytes;
};

// The suffix is lowered first, so "a.PNG" also counts as PNG.
bool isPng(const QString &path)
{
    return QFileInfo(path).suffix().toLower() == QLatin1String("png");
}

// An item that does not convert to an int is written as 0.
int item(const deviceRecord &record, int index)
{
    return record.value(index).toInt();
}

// Bytes 1 to 10 of the kinds that carry their own byte at 2: id, that byte
// (fast sensor, or 21 for the date-time), x, y, width, height from items 1 to 6.
void putPlace(recordWriter &out, const deviceRecord &r)
{
    out.put8(1, item(r, 1));
    out.put8(2, item(r, 2));
    // Items 3 to 6 become the four 16-bit fields at bytes 3, 5, 7 and 9.
    for (int i = 0; i < 4; ++i)
        out.put16(3 + 2 * i, item(r, 3 + i));
}

// A record's picture: what the compiler stored for the record itself, or
// else the first asset named by its path; null when there is none.
const imgAssetEntry *pictureAsset(const assetTable &assets, const QString &path, const recordPictures *own,
                                  bool secondary = false)
{
    // When the compiler's pictures are given, only they count and the path is ignored; an entry
    // with no offsets means nothing was stored, so the result is null.
    if (own) {
        const imgAssetEntry &stored = secondary ? own->secondary : own->primary;
        return stored.offsets.isEmpty() ? nullptr : &stored;
    }
    // Without own pictures, an empty path gives null instead of a lookup by an empty name.
    return path.isEmpty() ? nullptr : findAsset(assets, path);
}

// Width, height and offset of a picture's first asset, or zeros.
void putPicture(recordWriter &out, int at, const imgAssetEntry *asset)
{
    // With no asset, the eight bytes stay zero as the writer filled them.
    if (!asset)
        return;
    // value(0) gives 0 on an empty list, so a JPEG file, which has no widths, writes width and
    // height 0.
    out.put16(at, asset->widths.value(0));
    out.put16(at + 2, asset->heights.value(0));
    out.put32(at + 4, quint32(asset->offsets.value(0)));
}

// Offset of an asset, and whether it is a stored JPEG file.
bool putFirstAsset(recordWriter &out, int at, const imgAssetEntry *asset)
{
    if (!asset)
        return false;
    out.put32(at, quint32(asset->offsets.value(0)));
    // Only the offset is written; a nonzero size marks a stored JPEG file, and callers turn that
    // into a flag byte.
    return asset->size != 0;
}

bool putFirstAsset(recordWriter &out, int at, const assetTable &assets, const QString &path)
{
    return putFirstAsset(out, at, path.isEmpty() ? nullptr : findAsset(assets, path));
}

QByteArray background(const deviceRecord &r, const assetTable &assets, const recordPictures *own)
{
    // Byte 24 is left for putTotalSize, which writes the image length there for a 0x81 record.
    recordWriter out(1);
    out.put8(1, item(r, 1));
    out.put16(7, item(r, 4));
    out.put16(9, item(r, 5));
    out.put8(11, item(r, 6));
    out.putColour(12, r.value(7));
    const QString path = r.value(8).toString();
    const bool jpeg = putFirstAsset(out, 14, pictureAsset(assets, path, own));
    out.put16(18, item(r, 9));
    out.put8(20, isPng(path) ? 1 : 0);
    out.put16(21, item(r, 10));
    out.put8(23, jpeg ? 1 : 0);
    return out.bytes;
}

QByteArray image(const deviceRecord &element, const assetTable &assets, const recordPictures *own)
{
    const QString path = element.value(6).toString();
    const imgAssetEntry *picture = pictureAsset(assets, path, own);
    // A copy, so atStoredSize can change the record without touching the caller's.
    deviceRecord r = element;
    if (picture && !picture->widths.isEmpty())
        r = ::zuImage::atStoredSize(r, QSize(picture->widths.first(), picture->heights.value(0)));
    recordWriter out(4);
    out.put8(1, item(r, 1));
    out.put16(3, item(r, 2));
    out.put16(5, item(r, 3));
    out.put16(7, item(r, 4));
    out.put16(9, item(r, 5));
    // The JPEG result is not used; this record has no byte for it.
    putFirstAsset(out, 11, picture);
    out.put8(15, item(r, 7));
    out.put8(16, isPng(path) ? 1 : 0);
    out.put16(17, item(r, 8));
    return out.bytes;
}

QByteArray progressBar(const deviceRecord &r, const assetTable &assets, const recordPictures *own)
{
    recordWriter out(11);
    putPlace(out, r);
    out.put8(11, item(r, 7));
    out.putColour(12, r.value(8));
    out.putColour(14, r.value(9));
    out.putColour(16, r.value(10));
    putPicture(out, 18, pictureAsset(assets, r.value(11).toString(), own));
    // The second picture is the secondary entry, at bytes 26 to 33 after the first at 18 to 25.
    putPicture(out, 26, pictureAsset(assets, r.value(12).toString(), own, true));
    return out.bytes;
}

// Offset, height and the widths of a glyph set; returns the next byte.
int putGlyphSet(recordWriter &out, int at, const imgAssetEntry *set, const QList<int> &widthIndexes)
{
    // With no set, the fields stay zero but the position still advances, so the layout after them
    // does not move.
    if (set) {
        out.put32(at, quint32(set->offsets.value(0)));
        out.put16(at + 4, set->heights.value(0));
    }
    // For the date-time record: 15 + 6 gives 21, and twelve widths of 2 bytes end at 45.
    at += 6;
    for (int index : widthIndexes) {
        if (set)
            out.put16(at, set->widths.value(index));
        at += 2;
    }
    return at;
}

QByteArray dateTime(const deviceRecord &r, const assetTable &assets)
{
    recordWriter out(14);
    putPlace(out, r);
    out.put8(11, item(r, 8));
    out.putColour(12, r.value(9));
    out.put8(14, item(r, 10));
    const QFont font = r.value(7).value<QFont>();
    // The glyph set is named by family, point size and "DateTime", so Arial at 16 points gives
    // "Arial16DateTime".
    const imgAssetEntry *set = findAsset(assets, fontKey(font) + QLatin1String("DateTime"));
    // "0" stands for all ten digits; then the eleven other glyphs.
    QList<int> widths{0};
    for (int i = 10; i < dateTimeGlyphs().size(); ++i)
        widths << i;
    putGlyphSet(out, 15, set, widths);
    // dateTimeCodes returns 19 bytes, which fill bytes 45 to 63 to the record's end.
    out.bytes.replace(45, 19, dateTimeCodes(r.value(11).toString()));
    return out.bytes;
}

QByteArray number(const deviceRecord &r, const assetTable &assets)
{
    recordWriter out(18);
    putPlace(out, r);
    out.put8(11, item(r, 8));
    out.putColour(12, r.value(9));
    out.put8(14, item(r, 10));
    out.put8(15, item(r, 11));
    const QFont font = r.value(7).value<QFont>();
    // Twelve number glyphs: widths run from byte 22 to 45.
    const imgAssetEntry *set = findAsset(assets, fontKey(font) + QLatin1String("Number"));
    QList<int> widths;
    for (int i = 0; i < numberGlyphs().size(); ++i)
        widths << i;
    putGlyphSet(out, 16, set, widths);
    return out.bytes;
}

QByteArray text(const deviceRecord &r, const assetTable &assets)
{
    recordWriter out(19);
    out.put8(1, item(r, 1));
    out.put16(3, item(r, 2));
    out.put16(5, item(r, 3));
    const QString shown = r.value(8).toString();
    // An empty text has no lattice and must not borrow another's.
    if (!shown.isEmpty())
        putPicture(out, 7, findAsset(assets, shown + fontKey(r.value(6).value<QFont>())));
    out.putColour(15, r.value(7));
    out.put8(17, item(r, 9));
    return out.bytes;
}

QByteArray startup(const deviceRecord &r, const assetTable &assets, quint8 duplicateFlag,
                   const recordPictures *own)
{
    recordWriter out(20);
    out.put8(1, item(r, 1));
    out.put16(7, item(r, 4));
    out.put16(9, item(r, 5));
    const bool jpeg
        = putFirstAsset(out, 11, pictureAsset(assets, toThemeRelativePath(r.value(6).toString()), own));
    out.put16(15, item(r, 7));
    out.put16(17, item(r, 8));
    out.put16(19, item(r, 9));
    out.putColour(21, r.value(10));
    out.put8(23, jpeg ? 1 : 0);
    // Byte 25 is left for putTotalSize, which writes the image length there for a 0x94 record.
    out.put8(24, duplicateFlag);
    return out.bytes;
}

QByteArray arc(const deviceRecord &r, const assetTable &assets)
{
    recordWriter out(21);
    for (int i = 1; i <= 2; ++i)
        out.put8(i, item(r, i));
    out.put16(3, item(r, 3));
    out.put16(5, item(r, 4));
    // Item 8 is written as both width and height; with items 8 and 9 of 120 and 5 the asset looked
    // up is "arc_120_5".
    out.put16(7, item(r, 8));
    out.put16(9, item(r, 8));
    const QString name = QStringLiteral("arc_%1_%2").arg(item(r, 8)).arg(item(r, 9));
    putFirstAsset(out, 11, assets, name);
    out.putColour(15, r.value(10));
    out.putColour(17, r.value(11));
    return out.bytes;
}
}

const imgAssetEntry *findAsset(const assetTable &assets, const QString &name)
{
    // Linear scan; with duplicate names the first wins, and the pointer stays valid only while the
    // list is unchanged.
    for (const imgAssetEntry &asset : assets) {
        if (asset.name == name)
            return &asset;
    }
    return nullptr;
}

QString fontKey(const QFont &font)
{
    // pointSize() is -1 for a font sized in pixels, giving for example "Arial-1".
    return font.family() + QString::number(font.pointSize());
}

QStringList numberGlyphs()
{
    // The order is the width index order putGlyphSet uses.
    return QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "-"};
}

QStringList dateTimeGlyphs()
{
    return numberGlyphs()
           + QStringList{"/", " ", ":", QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                         QStringLiteral("时"), QStringLiteral("分"), QStringLiteral("秒")};
}

QByteArray dateTimeCodes(const QString &format)
{
    // Applied in list order: "yyyy/mm/dd hh:nn:ss" becomes "1/2/3 4:5:6", and the rest of the 19
    // bytes stay zero.
    static const QList<QPair<QString, QString>> codes{
        {"dd", "3"}, {"hh", "4"}, {"mm", "2"}, {"nn", "5"}, {"ss", "6"}, {"yyyy", "1"},
        {QStringLiteral("分"), "b"}, {QStringLiteral("年"), "7"}, {QStringLiteral("日"), "9"},
        {QStringLiteral("时"), "a"}, {QStringLiteral("月"), "8"}, {QStringLiteral("秒"), "c"}};
    QString coded = format;
    for (const auto &code : codes)
        coded.replace(code.first, code.second);
    QByteArray bytes(19, '\0');
    // Longer results are cut at 19 characters.
    for (int i = 0; i < qMin(19, coded.size()); ++i)
        bytes[i] = coded.at(i).unicode() <= 0xff ? char(coded.at(i).unicode()) : '\0';
    return bytes;
}

QByteArray headerRecord(const deviceRecord &record, const assetTable &assets, quint8 duplicateFlag,
                        const recordPictures *pictures)
{
    switch (record.value(0).toInt()) {
    case 1: return background(record, assets, pictures);
    case 4: return image(record, assets, pictures);
    case 11: return progressBar(record, assets, pictures);
    case 14: return dateTime(record, assets);
    case 18: return number(record, assets);
    case 19: return text(record, assets);
    case 20: return startup(record, assets, duplicateFlag, pictures);
    case 21: return arc(record, assets);
    // Any other kind gives an empty array.
    default: return QByteArray();
    }
}

void putTotalSize(QByteArray &image)
{
    // The length of the whole image, so this must run after the image is complete.
    const quint32 total = quint32(image.size());
    // Byte by byte: the optimiser cannot prove the array is not the shared
    // empty one and warns about a raw 4-byte store into it.
    auto putBigEndian = [&image, total](int at) {
        for (int i = 0; i < 4; ++i)
            image[at + i] = char(total >> (24 - 8 * i));
    };
    // Stops after maxRecords slots or at the first slot that would not fit whole.
    for (int slot = 0; slot < maxRecords && (slot + 1) * recordBytes <= image.size(); ++slot) {
        const int record = slot * recordBytes;
        // 0x94 is 0x80 + 20 (startup), written after its duplicate flag at 24; 0x81 is 0x80 + 1
        // (background), written after its JPEG flag at 23.
        if (quint8(image.at(record)) == 0x94)
            putBigEndian(record + 25);
        else if (quint8(image.at(record)) == 0x81)
            putBigEndian(record + 24);
    }
}
}
