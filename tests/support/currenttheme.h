// Tests that make a theme current for a while put back the one before.
#pragma once

#include "theme/themepaths.h"

#include <QString>

// Makes before the current theme again, or none when it was empty.
inline void restoreCurrentTheme(const QString &before)
{
    if (before.isEmpty()) {
        currentThemeFile.clear();
        currentThemeDir.clear();
        currentThemeName.clear();
    } else {
        setCurrentThemeFile(before);
    }
}
