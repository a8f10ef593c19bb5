// The display draws pictures that are not JPEG from raw RGB565 pixels, with an
// alpha plane in front for PNG pictures. The compiler turns each such asset
// into a pixel block here and stores it in the device image as it stands.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

// RGB565 of an 8-bit-per-channel colour: 5 bits red, 6 green, 5 blue.
quint16 rgb565(int red, int green, int blue);

// The colour field of a device-image record: the RGB565 of 0xRRGGBB (any
// alpha ignored) high byte first, the other way round from pixel blocks.
QByteArray rgb565RecordBytes(quint32 rgb);

// The pixel block of the picture file at path (absolute): for a ".png" file
// (any case) W x H alpha bytes and then W x H RGB565 values low byte first,
// for any other file the RGB565 values alone; rows top to bottom. width and
// height receive the picture's size. A missing, undecodable or oversized
// picture gives an empty block and 0 x 0. flag is accepted for the callers'
// sake and unused.
QByteArray imageToDevicePixels(const QString &path, quint8 flag, quint16 &width, quint16 &height);

// The pixel block of a decoded picture: with the alpha plane first when
// withAlpha (a ".png" picture), else the RGB565 values alone.
QByteArray imageToDevicePixels(const QImage &picture, bool withAlpha);
