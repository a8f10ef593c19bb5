// Small media made by the real ffmpeg from its own test pattern, for the
// conversions of either program to take apart.
#pragma once

#include "base/externaltool.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace testsupport {
// 32 x 24 pictures at 10 a second, encoded into path as encoding says
// (its frame count included); false when the tool could not make it.
inline bool makeMedia(const QString &path, const QStringList &encoding)
{
    QDir().mkpath(QFileInfo(path).path());
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(seam::toolPath(QStringLiteral("ffmpeg")),
                  QStringList{"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                              "testsrc=size=32x24:rate=10"}
                      + encoding + QStringList{path});
    return process.waitForFinished(30000) && process.exitCode() == 0 && QFileInfo(path).isFile();
}
}
