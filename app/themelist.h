// The themes installed beside the program, as the home page lists them: a
// folder "theme_<name>" holding "<name>.ui". The list, the download button
// and the quick settings of both programs build a theme's path from its name,
// and tell the list's first entry, here.
#pragma once

class QComboBox;

#include <QString>
#include <QStringList>

// Names of the installed themes in programFolder, in the order of the
// folder's listing (by name, ignoring case). The name is the folder name
// without its "theme_" prefix, dots and later "theme_" included, so every
// entry opens the folder it was found in.
QStringList installedThemeNames(const QString &programFolder);

// programFolder/theme_<name>/<name>.ui
QString installedThemePath(const QString &programFolder, const QString &name);

// Entry 0 of a theme list stands for a theme kept elsewhere. It is told by its
// position, never by its text: the text is translated, and an installed theme
// may carry the same name.
constexpr int otherThemeEntry = 0;

// True when the list shows its first entry (or nothing at all).
bool showsOtherTheme(const QComboBox &list);

// The theme file the list's current entry stands for: the installed theme's
// path, or otherPath for the first entry.
QString shownThemePath(const QComboBox &list, const QString &programFolder, const QString &otherPath);

// The entry of a theme list (entry 0 for a theme from elsewhere, then the
// installed themes' names) that stands for the theme file uiPath: the entry
// of the installed theme it is, else 0.
int themeListEntry(const QComboBox &list, const QString &programFolder, const QString &uiPath);

// The list entry a previous (step -1) or next (step +1) button selects. Entry
// 0 stands for a theme from elsewhere and is never selected; the buttons
// cycle through entries 1 to count - 1 and stay where they are with fewer
// than two themes to cycle through.
int steppedThemeIndex(int current, int count, int step);
