/*
 * Lists the theme folders in the program folder and maps between a theme list's entries and theme
 * file paths. Every path is built by installedThemePath, so listing, looking up and showing a
 * theme all agree on where its file is. The first entry is handled only by its position, through
 * otherThemeEntry.
 */
#include "app/themelist.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

namespace {
const QString themePrefix = QStringLiteral("theme_");
}

QStringList installedThemeNames(const QString &programFolder)
{
    QStringList names;
    // The listing is sorted by name ignoring case, and that order is the list's order; folders are
    // picked out below.
    const QFileInfoList entries = QDir(programFolder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (!entry.isDir() || !entry.fileName().startsWith(themePrefix))
            continue;
        // "theme_dark" gives "dark"; a folder named just "theme_" gives an empty name, which the
        // next line drops.
        const QString name = entry.fileName().mid(themePrefix.size());
        // A folder without its own file, such as theme_dark lacking dark.ui, is not listed.
        if (!name.isEmpty() && QFileInfo(installedThemePath(programFolder, name)).isFile())
            names << name;
    }
    return names;
}

QString installedThemePath(const QString &programFolder, const QString &name)
{
    return programFolder + QLatin1Char('/') + themePrefix + name + QLatin1Char('/') + name + QStringLiteral(".ui");
}

bool showsOtherTheme(const QComboBox &list)
{
    // An empty list has currentIndex -1, so it also counts as showing the other theme.
    return list.currentIndex() <= otherThemeEntry;
}

QString shownThemePath(const QComboBox &list, const QString &programFolder, const QString &otherPath)
{
    return showsOtherTheme(list) ? otherPath : installedThemePath(programFolder, list.currentText());
}

int themeListEntry(const QComboBox &list, const QString &programFolder, const QString &uiPath)
{
    // An empty path, or one that cleans to ".", names no file and maps to entry 0; the rest is an
    // exact string match against built paths.
    const QString target = QDir::cleanPath(uiPath);
    if (target.isEmpty() || target == QLatin1String("."))
        return otherThemeEntry;
    // Entry 0 is skipped because its text is a label, not a theme name.
    for (int i = otherThemeEntry + 1; i < list.count(); ++i) {
        if (installedThemePath(programFolder, list.itemText(i)) == target)
            return i;
    }
    return otherThemeEntry;
}

int steppedThemeIndex(int current, int count, int step)
{
    // Below 3 means at most one installed theme. With count 4, stepping -1 from 1 gives 3 and +1
    // from 3 gives 1; from entry 0, +1 gives 1.
    if (count < 3)
        return current;
    if (step < 0)
        return current - 1 < 1 ? count - 1 : current - 1;
    return current + 1 < count ? current + 1 : 1;
}
