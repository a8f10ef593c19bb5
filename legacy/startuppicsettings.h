// The older build's [StartupPic] group of <themeFolder>/config.ini: the
// startup animation's picture (theme-relative), its total time, the delay
// between frames and the colour around it. The older startup dialog writes
// it, the older compiler reads it.
#pragma once

#include <QColor>
#include <QString>

namespace legacy {
void saveStartupPicSettings(const QString &themeFolder, const QString &path, quint16 totalMs,
                            quint16 delayMs, const QColor &bgColor);

// Missing or malformed values read as an empty path, 0, 0 and opaque black;
// the colour is always opaque. The file is outside input (theme folders are
// shared), so values are read as plain text and never decoded as the
// serialised variants the settings format also knows.
void loadStartupPicSettings(const QString &themeFolder, QString &path, quint16 &totalMs,
                            quint16 &delayMs, QColor &bgColor);
}
