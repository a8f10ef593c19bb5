// The main window's ways into the theme editor: the editor button runs the
// editor window, and the quick background passes the current theme through
// a hidden editor body.
#include "app/mainwindow.h"

#include "base/prompt.h"
#include "device/usbcdcconn.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "theme/themepaths.h"
#include "ui_mainwindow.h"

void MainWindow::on_pushButton_setStyle_clicked()
{
    ui->pushButton_home->setChecked(false);
    ui->pushButton_setConnect->setChecked(false);
    ui->pushButton_About->setChecked(false);

    auto *editor = new Ide(nullptr);
    connect(editor, SIGNAL(emitDownload(QString)), this, SLOT(slotDownload(QString)));
    connect(editor, SIGNAL(emitRefreshSensor()), this, SLOT(slotRefreshSensorList()));
    connect(link, SIGNAL(emitSetStatusBar(QString,int)), editor, SLOT(slotSetStatusBar(QString,int)));
    connect(link, SIGNAL(emitUpdateEnd()), editor, SLOT(slotDownloadEnd()));
    // The editor opened the current theme at construction; the theme list
    // may have named another since, so the sensor list follows the editor.
    slotRefreshSensorList();
    seam::prompt().exec(editor);
    delete editor;

    // The editor may have opened another theme: the preview shows it and the
    // list its entry, so that Download sends the theme the preview shows.
    loadPreview(currentThemeFile);
    selectTargetThemeItem();
    setPage(0);
}

void MainWindow::saveThroughEditorBody()
{
    auto *designer = new Designer;
    if (designer->slotOpenFile(currentThemeFile)) {
        designer->emptyHook();
        designer->saveTheme(currentThemeFile, false);
    }
    designer->close();
    designer->deleteLater();
}
