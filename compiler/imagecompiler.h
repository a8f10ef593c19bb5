// From device records to the bytes of img.dat: the header of 64-byte records
// and the data area behind it (JPEG frames, padding, pixel blocks, ring masks,
// text lattices, number and date/time glyph sets). Files named by the records
// are read here; nothing is written.
#pragma once

#include "compiler/jpegcheck.h"
#include "theme/widgetbase.h"

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>

struct deviceImageOptions
{
    int displayDir = 0;
    // Off: whole JPEGs are stored as they are, no tool runs and none is
    // re-encoded (tests and benchmarks only: the display may not decode them).
    bool optimiseJpegs = true;
    int toolTimeoutMs = jpegtool::timeoutMs;
};

struct deviceImageBuild
{
    QString error;            // not empty: refused, image is empty
    QByteArray image;
    quint32 startupJpegSize = 0;   // stored bytes of the startup's JPEG blocks, length fields included
    quint8 duplicateFlag = 0;
    int elementRecords = 0;
    QStringList warnings;     // JPEGs the tool could not help: stored re-encoded instead

    bool ok() const { return error.isEmpty(); }
};

// The element a record was built from, for messages: a record keeps only the
// device id made from the low byte of the element's globalID.
struct recordOrigin
{
    QString name;       // objectName; empty for the startup record
    int globalID = 0;   // as the theme stores it
};

// The startup record (from [StartupPic] of themeFolder), then the background
// and widget records in document order; origins, when given, gets one entry
// per record. The current theme must be that of the document.
QList<deviceRecord> themeDeviceRecords(const QDomDocument &theme, const QString &themeFolder,
                                       QList<recordOrigin> *origins = nullptr);

// origins: those of themeDeviceRecords, so that a refusal names the element.
deviceImageBuild compileDeviceImage(const QList<deviceRecord> &records,
                                    const deviceImageOptions &options,
                                    const QList<recordOrigin> &origins = {});
