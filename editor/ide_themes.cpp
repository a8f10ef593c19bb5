// The editor window's theme commands: New, Open, Save and Save as.
#include "editor/ide.h"

#include "base/programfolder.h"
#include "base/prompt.h"
#include "editor/designer.h"
#include "editor/ide_form.h"
#include "editor/themefolders.h"
#include "theme/themepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {
// A save-file dialog is used only to type a new name, starting in the program folder. Cancelling
// gives an empty string.
QString askThemeName(QWidget *parent, const QString &caption)
{
    return seam::prompt().saveFileName(parent, caption, seam::programFolder(), Ide::tr("theme folder(*)"));
}
}

void Ide::on_pushButton_load_clicked()
{
    const QString file = seam::prompt().openFileName(this, tr("Open File"), seam::programFolder(),
                                                     withUpperCaseSuffixes(tr("ui file (*.ui)")));
    if (file.isEmpty())
        return;
    // Sensors are refreshed only after a theme has actually opened.
    if (openTheme(file))
        emit emitRefreshSensor();
}

void Ide::on_pushButton_save_clicked()
{
    emit emitSave(currentThemeFile);
}

void Ide::on_pushButton_new_clicked()
{
    const QString chosen = askThemeName(this, tr("New File"));
    if (chosen.isEmpty())
        return;
    const QString themeFile = themeFileForChosenName(chosen);
    // The test is on the folder that would hold the theme, not the file. An empty result from
    // themeFileForChosenName is refused the same way.
    if (themeFile.isEmpty() || QFileInfo::exists(QFileInfo(themeFile).path())) {
        // A theme of that name is never written over.
        seam::warning(this, tr("warning"), tr("File name already exists."));
        return;
    }
    if (!createNewTheme(themeFile)) {
        seam::warning(this, tr("warning"), tr("The theme could not be created."));
        return;
    }
    openTheme(themeFile);
}

void Ide::on_pushButton_saveAs_clicked()
{
    ui->pushButton_saveAs->setChecked(false);
    if (!hasOpenTheme())
        return;   // nothing to copy: no theme folder, no settings
    const QString chosen = askThemeName(this, tr("Save as"));
    if (chosen.isEmpty())
        return;
    const QString themeFile = themeFileForChosenName(chosen);
    const QString folder = QFileInfo(themeFile).path();
    if (themeFile.isEmpty() || QFileInfo::exists(folder)) {
        seam::warning(this, tr("warning"), tr("File name already exists."));
        return;
    }
    const QString config = themeConfigPath(currentThemeDir);
    // Each step runs only if the ones before it succeeded. A source without an images folder or
    // config file skips that step instead of failing.
    const bool copied = QDir().mkpath(folder + QStringLiteral("/images"))
                        && (!QDir(currentThemeDir + QStringLiteral("images/")).exists()
                            || copyFolder(currentThemeDir + QStringLiteral("images/"), folder + QStringLiteral("/images/")))
                        && (!QFileInfo::exists(config) || QFile::copy(config, themeConfigPath(folder)))
                        && QFile::copy(currentThemeFile, themeFile);
    if (!copied) {
        seam::warning(this, tr("warning"), tr("The theme could not be copied to %1.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // The copy takes the unsaved changes; the original keeps its last save.
    setCurrentThemeFile(themeFile);
    if (designer->saveTheme(themeFile, false))
        openTheme(themeFile);
}
