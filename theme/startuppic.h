// Per-theme settings of the display's own screens, kept in the theme
// folder's config.ini beside the theme file. The editor and the main window
// write them, the device image builder reads them.
#pragma once

#include <QColor>
#include <QString>

// The [FastBg] group: a background picture (theme-relative path) that
// overrides the theme file's own.
void writeFastBgPath(const QString &themeFolder, const QString &path);
QString readFastBgPath(const QString &themeFolder);

// The [StartupPic] group of <themeFolder>/config.ini: the startup
// animation's picture (theme-relative path), how often it runs, the delay
// between its frames and the colour around it.
void saveStartupPicSettings(const QString &themeFolder, const QString &path, quint16 cycleNum,
                            quint16 delayMs, const QColor &bgColor);
// Missing values read as an empty path, 0, 0 and opaque black; a cycle count
// above 1000 reads as 1 and the colour is always opaque.
void loadStartupPicSettings(const QString &themeFolder, QString &path, quint16 &cycleNum,
                            quint16 &delayMs, QColor &bgColor);
