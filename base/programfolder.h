// The folder the program runs from: img.dat, config.dat, translations and the
// theme folders live there. Tests point it at a temporary folder.
#pragma once

#include <QString>

namespace seam {
// Absolute path without a trailing slash; the executable's folder unless overridden.
QString programFolder();
// An empty path restores the executable's folder.
void setProgramFolder(const QString &path);
}
