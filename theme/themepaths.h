// The current theme and the paths inside it. A theme refers to its assets
// with paths relative to its folder ("./images/sun.png"); they resolve against
// the current theme. Theme folders are exchanged between users, so a stored
// path must never lead the program outside the theme's own folder.
#pragma once

#include <QColor>
#include <QString>

// Set only by setCurrentThemeFile; GUI thread only.
extern QString currentThemeFile;   // the .ui path as given
extern QString currentThemeDir;    // its folder followed by "/"
extern QString currentThemeName;   // its file name with extension

void setCurrentThemeFile(const QString &uiPath);

// While it lives, the theme at uiPath is current (an empty path changes
// nothing); afterwards whatever theme was current before is current again,
// including none at all. For reading another theme's relative paths, as the
// previews do, without moving the current theme.
class CurrentThemeScope
{
public:
    explicit CurrentThemeScope(const QString &uiPath);
    ~CurrentThemeScope();
    CurrentThemeScope(const CurrentThemeScope &) = delete;
    CurrentThemeScope &operator=(const CurrentThemeScope &) = delete;

private:
    QString file, dir, name;
};

// The per-theme settings file (INI) of a theme folder.
QString themeConfigPath(const QString &themeFolder);

// "./x" becomes the cleaned path of x in the current theme folder; a "./" path
// that would leave the folder ("./../x") gives an empty text, which names no
// file. Every other path (a file the user picked) comes back unchanged.
QString toThemeAbsolutePath(QString path);

// A path inside the current theme folder becomes "./" + its path below the
// folder; paths that already hold "./" or lie elsewhere come back unchanged.
QString toThemeRelativePath(QString path);

// For paths that come from a theme (its file or its config.ini): the absolute
// path when it lies inside the current theme folder, else an empty text.
QString themeAssetPath(const QString &storedPath);

// Copies a picture into the theme's "images/" folder under a name that is not
// taken yet (sun.png, sun_.png, sun__.png ...) and yields the copy's absolute
// and theme-relative paths. A picture already inside the images folder is used
// where it is. False (outputs empty) for an empty source; false with the
// outputs set when the copy could not be made.
bool importImageToTheme(const QString &sourcePath, QString &absolutePath, QString &relativePath);

// The quick font colour of a theme ([fastFontColor] color in its config.ini):
// bit 31 marks an override, so black stays distinct from "none".
void writeFastFontColor(const QString &themeFolder, QRgb rgb);
bool readFastFontColor(const QString &themeFolder, QRgb &colour);
void clearFastFontColor(const QString &themeFolder);
