// A GIF that claims a screen of any size in a few dozen bytes: what a
// decoder allocates for it is set by the claim, not by the file.
#pragma once

#include <QByteArray>
#include <QSize>

namespace testsupport {
// A GIF89a of the given screen size with a black and white global palette
// and frames one-pixel images at its top left, 1/10 s apart.
inline QByteArray gifDeclaring(const QSize &screen, int frames = 1)
{
    const auto le16 = [](int value) { return QByteArray(1, char(value & 0xff)) + char((value >> 8) & 0xff); };
    QByteArray gif = QByteArray("GIF89a") + le16(screen.width()) + le16(screen.height())
                     + QByteArray::fromHex("800000" "000000" "ffffff");
    for (int i = 0; i < frames; ++i)
        gif += QByteArray::fromHex("21f904000a000000") + ',' + le16(0) + le16(0) + le16(1) + le16(1)
               + QByteArray::fromHex("00" "020244" "0100");
    return gif + ';';
}

// An empty ID3v2 tag of 26 bytes, as audio tools put before a file: the
// decoders skip it and read the GIF behind it.
inline QByteArray id3Tag()
{
    return QByteArray("ID3\x04\0\0\0\0\0\x10", 10) + QByteArray(16, '\0');
}
}
