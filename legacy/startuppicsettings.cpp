/*
 * Saves and loads the startup animation's four values as text in the StartupPic group of the theme
 * settings. Numbers are written in decimal and the colour in hexadecimal, and loading parses that
 * same text back, so a save followed by a load gives the same values.
 */
#include "legacy/startuppicsettings.h"

#include "theme/themesettings.h"

namespace legacy {
namespace {
const QString group = QStringLiteral("StartupPic");
}

void saveStartupPicSettings(const QString &themeFolder, const QString &path, quint16 totalMs,
                            quint16 delayMs, const QColor &bgColor)
{
    themesettings::setValues(themeFolder, group,
                             {{QStringLiteral("path"), path},
                              {QStringLiteral("totalMs"), QString::number(totalMs)},
                              {QStringLiteral("delayMs"), QString::number(delayMs)},
                              {QStringLiteral("bgColor"), QString::number(bgColor.rgb(), 16)}});
}

void loadStartupPicSettings(const QString &themeFolder, QString &path, quint16 &totalMs,
                            quint16 &delayMs, QColor &bgColor)
{
    auto stored = [&themeFolder](const char *key) {
        return themesettings::value(themeFolder, group, QLatin1String(key));
    };
    path = stored("path");
    // A stored path is theme-relative ("./...") or absolute; an "@" form would
    // be a serialised value, which is never a picture.
    if (path.startsWith(QLatin1Char('@')))
        path.clear();
    // toUInt gives 0 for missing or non-numeric text, and the cast keeps only the low 16 bits, so
    // a stored 70000 reads as 4464.
    totalMs = quint16(stored("totalMs").toUInt());
    delayMs = quint16(stored("delayMs").toUInt());
    QColor colour;
    // rgb() on saving always writes an ff alpha, but a short value such as "ff0000" parses with
    // alpha 0, so the alpha is forced to 255 afterwards.
    colour.setRgba(stored("bgColor").toUInt(nullptr, 16));
    colour.setAlpha(255);
    bgColor = colour;
}
}
