// Compiles a theme file into the device image img.dat that the download
// sends to the display. Called on the GUI thread right before a download.
#pragma once

#include "compiler/imagecompiler.h"

#include <QString>
#include <QtGlobal>

// Bytes of the startup frames as stored in the last image built (0 before any).
extern quint32 startupJpegSize;
// The duplicate flag of the last image built (0 or 1).
extern quint8 jpegDuplicateFlag;

// Makes uiPath the current theme and builds its image into img.dat in the
// program folder (seam::programFolder()), where the download reads it;
// outputFolder is what the callers pass, the program folder followed by "/".
// Returns false, with a message in error when given, when no image was
// written; a failed build never leaves an older img.dat in place.
bool buildDeviceImage(const QString &uiPath, const QString &outputFolder, QString *error = nullptr);

// Makes uiPath the current theme and compiles it. Refused (error set) when
// the theme file is missing or does not parse, and in the compiler's refusals.
deviceImageBuild compileThemeFile(const QString &uiPath, const deviceImageOptions &options);

// Writes image to path in one piece, atomically: on failure an existing file
// at path is removed, so that no older image is taken for this one.
bool writeDeviceImage(const QString &path, const QByteArray &image, QString *error = nullptr);
