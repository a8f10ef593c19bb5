// The size rules a theme image has to meet before it is downloaded: the
// display keeps at most 4 MiB of startup frames and 4 MiB less one 4096-byte
// table of everything else. Firmware files are not bound by them.
#pragma once

#include <QString>
#include <QtGlobal>

namespace download {

constexpr qint64 maxThemeData = 4190208;   // 0x3FF000
constexpr qint64 maxStartupData = 4194304; // 0x400000

struct SizeRefusal {
    bool refused = false;
    QString title;  // "Theme Size" or "Startup Size"
    QString text;   // "Size: <MiB>MB\n" + the rule
};

// fileSize: the image; startupSize and duplicateFlag: what the image builder
// left for it. Computed in 64-bit signed arithmetic, so a startup part larger
// than the file cannot wrap into a huge remainder.
SizeRefusal checkThemeSize(qint64 fileSize, qint64 startupSize, bool duplicateFlag);

}
