// Compiles a theme file into the device image img.dat that the download
// sends to the display. Called on the GUI thread right before a download.
#pragma once

#include <QString>
#include <QtGlobal>

// Bytes of the startup frames as stored in the last image built (0 before any).
extern quint32 startupJpegSize;
// The duplicate flag of the last image built (0 or 1).
extern quint8 jpegDuplicateFlag;

// Builds <outputFolder>img.dat from the theme file uiPath (which must be the
// current theme). Returns false, with a message in error when given, when no
// image was written; a failed build never leaves an older img.dat in place.
bool buildDeviceImage(const QString &uiPath, const QString &outputFolder, QString *error = nullptr);
