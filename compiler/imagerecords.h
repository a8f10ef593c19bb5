// The 64-byte header records of img.dat, one per element, built from the
// element's device record and what the image builder found for it in the
// data area. Numbers are big-endian, colours RGB565 high byte first, and every
// byte a record does not name is 0.
#pragma once

#include "theme/widgetbase.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace imgrecord {
constexpr int size = 64;
constexpr int headerSize = 4096;
constexpr quint32 dataStart = 0x1000;
// Slot 0 holds the head record.
constexpr int maxElementRecords = headerSize / size - 1;

// Device kind codes; byte 0 of a record is 0x80 + the code.
constexpr int background = 1;
constexpr int image = 4;
constexpr int progressBar = 11;
constexpr int dateTime = 14;
constexpr int number = 18;
constexpr int text = 19;
constexpr int startup = 20;
constexpr int arc = 21;
constexpr quint8 headMark = 0x96;

// Where the total length of the file goes, by record mark; -1 for none.
int totalLengthPosition(quint8 mark);
}

// Where a record's data lies in the file. offset 0: nothing was found, and
// then widths, heights and jpegSize are empty too.
struct assetPlacement
{
    quint32 offset = 0;
    QList<quint16> widths;
    QList<quint16> heights;
    bool isJpeg = false;
    quint32 jpegSize = 0;   // bytes of the JPEG file (without its length field)

    quint16 firstWidth() const { return widths.isEmpty() ? 0 : widths.first(); }
    quint16 firstHeight() const { return heights.isEmpty() ? 0 : heights.first(); }
};

// The assets one record refers to: its picture, lattice, glyph set or ring
// mask; a progress bar's background and foreground pictures.
struct recordAssets
{
    assetPlacement primary;
    assetPlacement secondary;
};

QByteArray imgHeadRecord(int displayDir);

// The record of a device record of kind 1, 4, 11, 14, 18, 19, 20 or 21;
// empty for any other kind. duplicateFlag goes into the startup record; the
// total length fields are left 0 (patchTotalLength fills them).
QByteArray encodeImgRecord(const deviceRecord &record, const recordAssets &assets,
                           quint8 duplicateFlag);

// Writes the file length into every background and startup record of header.
void patchTotalLength(QByteArray &header, quint32 totalLength);

// The date/time format as the display's code string: yyyy mm dd hh nn ss and
// the six signs become 1 to 9, a, b, c; at most 19 bytes, characters above
// 0xFF become 0, the rest of the 19 bytes 0.
QByteArray dateTimeFormatCodes(const QString &format);

// "png" (any case) after the last dot.
bool hasPngSuffix(const QString &path);
// "jpg" or "jpeg" (any case) after the last dot.
bool hasJpegSuffix(const QString &path);
