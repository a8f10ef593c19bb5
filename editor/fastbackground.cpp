/*
 * Stores and reads the theme-relative path under FastBg/path in a theme folder's INI config; each
 * call opens its own QSettings, and reading a missing key yields an empty string.
 */
#include "editor/fastbackground.h"

#include "theme/themepaths.h"

#include <QSettings>

void writeFastBgPath(const QString &themeFolder, const QString &path)
{
    QSettings settings(themeConfigPath(themeFolder), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("FastBg"));
    settings.setValue(QStringLiteral("path"), path);
    settings.endGroup();
}

QString readFastBgPath(const QString &themeFolder)
{
    QSettings settings(themeConfigPath(themeFolder), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("FastBg"));
    return settings.value(QStringLiteral("path")).toString();
}
