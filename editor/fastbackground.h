// The per-theme [FastBg] group of <themeFolder>/config.ini: a background
// picture (theme-relative path) that overrides the theme file's own. The
// canvas, the main window's preview and the compiler read it.
#pragma once

#include <QString>

void writeFastBgPath(const QString &themeFolder, const QString &path);
QString readFastBgPath(const QString &themeFolder);
