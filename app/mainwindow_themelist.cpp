// The home page's theme list and its previous and next buttons.
#include "app/mainwindow.h"

#include "app/themelist.h"
#include "base/programfolder.h"
#include "sensors/settings.h"
#include "theme/themepaths.h"
#include "ui_mainwindow.h"

#include <QSignalBlocker>

void MainWindow::loadThemeList()
{
    ui->comboBox_defaultThemes->clear();
    ui->comboBox_defaultThemes->addItem(tr("Other"));
    ui->comboBox_defaultThemes->addItems(installedThemeNames(seam::programFolder()));
    selectTargetThemeItem();
}

void MainWindow::retranslateThemeList()
{
    if (ui->comboBox_defaultThemes->count() > otherThemeEntry)
        ui->comboBox_defaultThemes->setItemText(otherThemeEntry, tr("Other"));
}

void MainWindow::selectTargetThemeItem()
{
    // Only the entry moves: the callers show the theme themselves.
    const QSignalBlocker quiet(ui->comboBox_defaultThemes);
    ui->comboBox_defaultThemes->setCurrentIndex(
        themeListEntry(*ui->comboBox_defaultThemes, seam::programFolder(), loadTargetUiPath()));
}

void MainWindow::slotCurrentIndexChanged(QString)
{
    // The first entry keeps the current theme, unless the display's theme is
    // an installed one: then the list returns to it.
    if (showsOtherTheme(*ui->comboBox_defaultThemes))
        selectTargetThemeItem();
    const QString path = shownThemePath(*ui->comboBox_defaultThemes, seam::programFolder(), currentThemeFile);
    loadPreview(path);
    if (!path.isEmpty())
        setCurrentThemeFile(path);
}

void MainWindow::stepThemeList(int step)
{
    QComboBox *list = ui->comboBox_defaultThemes;
    const int index = steppedThemeIndex(list->currentIndex(), list->count(), step);
    if (index == list->currentIndex())
        return;
    list->setCurrentIndex(index);
    setCurrentThemeFile(shownThemePath(*list, seam::programFolder(), currentThemeFile));
}

void MainWindow::on_pushButton_left_clicked()
{
    stepThemeList(-1);
}

void MainWindow::on_pushButton_right_clicked()
{
    stepThemeList(+1);
}
