// The older build's theme compiler: a theme file becomes the older device
// image img.dat (no head record, converted pictures before JPEG files, JPEG
// lengths low byte first, one-byte frame counts, total size in the
// background and startup records). The older editor window and main window
// compile right before a download.
#pragma once

#include "theme/widgetbase.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QDomDocument;

namespace legacy {

// Bytes of the startup frames stored as JPEG files in the last image built,
// and whether the last build dropped a repeated JPEG frame; both 0 before
// the first build and after a refused one.
extern quint32 startupJpegSize;
extern quint8 jpegDuplicateFlag;

// A sequence longer than this cannot be counted in its record's byte.
constexpr int maxFrames = 255;
// Far beyond the display's flash; bounds what one build may hold in memory.
constexpr qint64 maxImageBytes = qint64(64) * 1024 * 1024;

// The device records of a theme document, in image order: the startup
// record (when the theme folder has one), then one per element.
QList<deviceRecord> collectDeviceRecords(const QDomDocument &doc, const QString &themeFolder);

// The image of records (theme paths resolve against the current theme).
// Every frame sequence lies whole, frame after frame, behind its record's
// offset. A JPEG frame that is not baseline JFIF is stored re-encoded. False
// with a message, and nothing built, when the records do not fit the header,
// a sequence is too long for its count, an asset does not fit, or a JPEG
// frame is no JPEG file or cannot be read to re-encode it.
bool assembleDeviceImage(const QList<deviceRecord> &records, QByteArray &image, QString *error = nullptr);

// Makes uiPath the current theme and compiles it into <outputFolder>/img.dat,
// written once and atomically. False with a message when the theme file is
// missing or damaged, a widget's globalID gives no device id that fits its
// byte, the image is refused, or the file cannot be written;
// no img.dat is left in outputFolder then, so no stale image is ever sent.
bool buildDeviceImage(const QString &uiPath, const QString &outputFolder, QString *error = nullptr);
}
