/*
 * Stores and reads the per-theme [FastBg] and [StartupPic] values as text through themesettings,
 * keyed by theme folder. Numbers are written in decimal and the colour in hexadecimal, and reading
 * parses them back and clamps them.
 */
#include "theme/startuppic.h"

#include "theme/themesettings.h"

namespace {
const QString group = QStringLiteral("StartupPic");
}

void writeFastBgPath(const QString &themeFolder, const QString &path)
{
    themesettings::setValues(themeFolder, QStringLiteral("FastBg"), {{QStringLiteral("path"), path}});
}

QString readFastBgPath(const QString &themeFolder)
{
    return themesettings::value(themeFolder, QStringLiteral("FastBg"), QStringLiteral("path"));
}

void saveStartupPicSettings(const QString &themeFolder, const QString &path, quint16 cycleNum,
                            quint16 delayMs, const QColor &bgColor)
{
    themesettings::setValues(themeFolder, group,
                             {{QStringLiteral("path"), path},
                              {QStringLiteral("cycleNum"), QString::number(cycleNum)},
                              {QStringLiteral("delayMs"), QString::number(delayMs)},
                              {QStringLiteral("bgColor"), QString::number(bgColor.rgb(), 16)}});
}

void loadStartupPicSettings(const QString &themeFolder, QString &path, quint16 &cycleNum,
                            quint16 &delayMs, QColor &bgColor)
{
    auto stored = [&themeFolder](const char *key) {
        return themesettings::value(themeFolder, group, QLatin1String(key));
    };
    path = stored("path");
    // Missing or non-numeric text reads as 0, and toUInt's result is cut to 16 bits before the
    // check, so 70000 becomes 4464 and then, being above 1000, 1.
    cycleNum = static_cast<quint16>(stored("cycleNum").toUInt());
    if (cycleNum > 1000)
        cycleNum = 1;
    delayMs = static_cast<quint16>(stored("delayMs").toUInt());
    QColor color;
    // The hex word also holds the alpha that rgb() wrote, e.g. ff112233; setAlpha below forces
    // opacity whatever was stored.
    color.setRgba(stored("bgColor").toUInt(nullptr, 16));
    color.setAlpha(255);
    bgColor = color;
}
