// The home page's theme list and its previous and next buttons.
#include "app/mainwindow.h"

#include "app/themelist.h"
#include "base/programfolder.h"
#include "sensors/settings.h"
#include "theme/themepaths.h"
#include "ui_mainwindow.h"

#include <QDir>

namespace {
// Entry 0 stands for a theme from elsewhere. It is told by its position, so a
// translation of its text or a theme named "Other" cannot be mistaken for it.
constexpr int otherEntry = 0;
}

void MainWindow::loadThemeList()
{
    ui->comboBox_defaultThemes->clear();
    ui->comboBox_defaultThemes->addItem(tr("Other"));
    ui->comboBox_defaultThemes->addItems(installedThemeNames(seam::programFolder()));
    selectTargetThemeItem();
}

void MainWindow::retranslateThemeList()
{
    if (ui->comboBox_defaultThemes->count() > otherEntry)
        ui->comboBox_defaultThemes->setItemText(otherEntry, tr("Other"));
}

void MainWindow::selectTargetThemeItem()
{
    ui->comboBox_defaultThemes->setCurrentIndex(otherEntry);
    ui->comboBox_defaultThemes->setCurrentIndex(
        themeListEntry(*ui->comboBox_defaultThemes, seam::programFolder(), loadTargetUiPath()));
}

void MainWindow::slotCurrentIndexChanged(QString arg1)
{
    QString path;
    if (ui->comboBox_defaultThemes->currentIndex() != otherEntry) {
        path = installedThemePath(seam::programFolder(), arg1);
    } else {
        // "Other" keeps the current theme, unless the display's theme is an
        // installed one: then the list returns to it (the nested call of this
        // slot has already shown it).
        path = currentThemeFile;
        selectTargetThemeItem();
        if (ui->comboBox_defaultThemes->currentIndex() != otherEntry)
            path = installedThemePath(seam::programFolder(), ui->comboBox_defaultThemes->currentText());
    }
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
    setCurrentThemeFile(installedThemePath(seam::programFolder(), list->currentText()));
}

void MainWindow::on_pushButton_left_clicked()
{
    stepThemeList(-1);
}

void MainWindow::on_pushButton_right_clicked()
{
    stepThemeList(+1);
}
