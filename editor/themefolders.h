// Theme folders as the editor window creates and copies them: a folder
// "theme_<name>" beside the chosen location, holding "<name>.ui", the
// "images" folder and the theme's config.ini.
#pragma once

#include <QString>

class QDomDocument;
class QDomElement;

// The theme file that a name typed into the New or Save As chooser stands
// for: <its folder>/theme_<base>/<base>.ui, base being the typed file name
// up to its first '.', so the theme list shows it under that name. Empty
// when the typed name has no base.
QString themeFileForChosenName(const QString &chosen);

// Copies srcDir's files and folders below dstDir (both ending in '/'),
// creating dstDir when needed. Files already at the target stay; symbolic
// links are skipped. False when srcDir does not exist or anything, in any
// sub-folder, could not be created or copied.
bool copyFolder(const QString &srcDir, const QString &dstDir);

// The canvas element of a new theme: 480 x 320, light grey, no picture.
void appendDefaultBackground(QDomDocument &doc, QDomElement &root);

// Creates the folder of themeFile with its "images" folder and writes a
// new theme (the default canvas element) to it. Never touches an existing
// folder: false, with nothing written, when it exists or a write fails.
bool createNewTheme(const QString &themeFile);
