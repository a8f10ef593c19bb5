// The header records of the older device image: one 64-byte record per
// device record, laid out from the record's items and the assets the data
// area holds. Numbers are big-endian, colours RGB565 high byte first,
// offsets positions in the whole file. Bytes in, bytes out: no files.
#pragma once

#include "theme/widgetbase.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace legacy {

constexpr int headerBytes = 4096;
constexpr int recordBytes = 64;
constexpr int maxRecords = headerBytes / recordBytes;

// One stored asset, or a glyph set pointing at glyphs stored elsewhere.
struct imgAssetEntry
{
    QString name;
    QList<int> offsets;       // one per glyph for a glyph set
    QList<quint16> widths;    // none for a JPEG file
    QList<quint16> heights;
    int size = 0;             // a JPEG file's byte length; 0 otherwise
};
using assetTable = QList<imgAssetEntry>;

// The first asset of that name; null when there is none.
const imgAssetEntry *findAsset(const assetTable &assets, const QString &name);

// The name a glyph set or a text lattice goes by: family and point size.
QString fontKey(const QFont &font);
// The glyphs of the two sets, in the order the records list their widths.
QStringList numberGlyphs();
QStringList dateTimeGlyphs();

// The 19 format bytes of a date-time record: yyyy mm dd hh nn ss and the
// six signs as the characters 1 to 9, a, b, c; other characters as
// themselves, above 0xff as 0.
QByteArray dateTimeCodes(const QString &format);

// Where the compiler stored a record's own pictures: the first frame of the
// background's, image's or startup's sequence, or the progress bar's two
// pictures. An entry without an offset: nothing was stored for it.
struct recordPictures
{
    imgAssetEntry primary;
    imgAssetEntry secondary;
};

// The 64-byte record of record; empty for a kind that has none. Without
// pictures, a picture is the first asset named by its path.
QByteArray headerRecord(const deviceRecord &record, const assetTable &assets, quint8 duplicateFlag,
                        const recordPictures *pictures = nullptr);

// Writes the image's length into the background and startup records of the
// header (the display checks it against what it received).
void putTotalSize(QByteArray &image);
}
