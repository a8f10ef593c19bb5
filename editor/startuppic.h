// The per-theme [StartupPic] group of <themeFolder>/config.ini: the startup
// animation's picture (theme-relative path), how often it runs, the delay
// between its frames and the colour around it. The editor writes it, the
// device image builder reads it.
#pragma once

#include <QColor>
#include <QString>

void saveStartupPicSettings(const QString &themeFolder, const QString &path, quint16 cycleNum,
                            quint16 delayMs, const QColor &bgColor);
// Missing values read as an empty path, 0, 0 and opaque black; a cycle count
// above 1000 reads as 1 and the colour is always opaque.
void loadStartupPicSettings(const QString &themeFolder, QString &path, quint16 &cycleNum,
                            quint16 &delayMs, QColor &bgColor);
