// An independent checker of img.dat, the device image, written from the file
// format alone and sharing no code with the theme compiler, so that it can
// catch the compiler's mistakes. Tests run every image they build through it;
// vistrel-imgcheck runs it on a file.
#pragma once

#include <QByteArray>
#include <QString>

namespace imgcheck {
// Empty when the image is sound; otherwise the first fault found.
QString check(const QByteArray &image);
}
