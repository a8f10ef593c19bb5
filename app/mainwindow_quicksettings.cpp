// The home page's quick theme settings (background, startup picture, font
// colour) and the editor button.
#include "app/mainwindow.h"

#include "app/themelist.h"
#include "base/programfolder.h"
#include "base/prompt.h"
#include "editor/pictureimport.h"
#include "editor/canvas.h"
#include "theme/startuppic.h"
#include "theme/themepaths.h"
#include "ui_mainwindow.h"

#include <QFileInfo>

bool MainWindow::isUsableTheme(const QString &uiPath)
{
    const QFileInfo info(uiPath);
    return !uiPath.isEmpty() && info.isAbsolute() && info.isFile();
}

// Works on the theme the list shows, not only the current one, making it current first; a
// cancelled dialog, a refused file or an unusable theme returns before [FastBg], the theme file or
// the preview are touched.
void MainWindow::on_pushButton_fastSetBg_clicked()
{
    const QString uiPath = shownThemePath(*ui->comboBox_defaultThemes, seam::programFolder(), currentThemeFile);
    if (!isUsableTheme(uiPath))
        return;
    setCurrentThemeFile(uiPath);

    const QString file = seam::prompt().openFileName(this, tr("Set Background File"), currentThemeFile,
                                                     tr("file (*.bmp *.jpeg *.jpg *.mp4 *.gif)"));
    if (file.isEmpty())
        return;
    const QString background = prepareBackgroundFile(file);
    // A null result means the file was refused, so nothing is recorded.
    if (background.isNull())
        return;
    // The theme file itself stays as it is: the editor, the preview and the
    // compiler take [FastBg] over the theme's own background.
    writeFastBgPath(currentThemeDir, background);
    // The theme is then resaved through the hidden editor body and the preview rebuilt from the
    // same path.
    saveThroughEditorBody();
    loadPreview(uiPath);
}

QString MainWindow::prepareBackgroundFile(QString path)
{
    path = toThemeAbsolutePath(path);
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    static const QStringList accepted = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("mp4"), QStringLiteral("gif")};
    // The suffix is compared lower-cased, so "JPG" passes; a file with no suffix at all skips this
    // check and goes straight to takeIntoTheme.
    if (!suffix.isEmpty() && !accepted.contains(suffix)) {
        seam::warning(this, tr("warning"), tr("Only bmp, jpg, jpeg, mp4 and gif file can be used for background."));
        return QString();
    }

    return takeIntoTheme(this, path, true);
}

void MainWindow::on_pushButton_fastSetStartupImage_clicked()
{
    if (!isUsableTheme(currentThemeFile))
        return;
    QString path;
    quint16 cycleNum = 0;
    quint16 delayMs = 0;
    QColor bgColor;
    loadStartupPicSettings(currentThemeDir, path, cycleNum, delayMs, bgColor);
    // A zero count or delay becomes 1 cycle and 20 ms, so a save from here never stores zero for
    // either; the stored path's neighbours (count, delay, colour) are carried over unchanged.
    if (cycleNum == 0)
        cycleNum = 1;
    if (delayMs == 0)
        delayMs = 20;

    // "Wait..." stays while the dialog and the copy run, and "Startup" returns whether or not a
    // file was chosen.
    ui->label_startup->setText(tr("Wait..."));
    const QString newPath = chooseStartupFile();
    ui->label_startup->setText(tr("Startup"));
    // An empty path (cancelled or not taken in) leaves the stored startup settings as they were.
    if (!newPath.isEmpty())
        saveStartupPicSettings(currentThemeDir, newPath, cycleNum, delayMs, bgColor);
}

QString MainWindow::chooseStartupFile()
{
    const QString file = seam::prompt().openFileName(this, tr("Set Startup File"), currentThemeFile,
                                                     tr("File (*.bmp *.jpeg *.jpg *.mp4 *.gif)"));
    if (file.isEmpty())
        return QString();
    return takeIntoTheme(this, file, false);
}

void MainWindow::on_pushButton_fastSetFontColor_clicked()
{
    if (!isUsableTheme(currentThemeFile))
        return;
    QRgb stored = 0;
    // The stored colour seeds the dialog only when readFastFontColor reports one; otherwise the
    // dialog opens on white.
    const QColor initial = readFastFontColor(currentThemeDir, stored) ? QColor(stored) : QColor(Qt::white);
    const QColor colour = seam::prompt().color(initial, nullptr, QString());
    if (!colour.isValid())
        return;   // cancelled: the override stays as it was
    writeFastFontColor(currentThemeDir, colour.rgb());
    loadPreview(currentThemeFile);
}
