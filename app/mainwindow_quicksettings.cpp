// The home page's quick theme settings (background, startup picture, font
// colour) and the editor button.
#include "app/mainwindow.h"

#include "app/editorstandin.h"
#include "app/themelist.h"
#include "base/programfolder.h"
#include "base/prompt.h"
#include "compiler/mediaconversion.h"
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

void MainWindow::on_pushButton_fastSetBg_clicked()
{
    const QString uiPath = ui->comboBox_defaultThemes->currentIndex() == 0
                               ? currentThemeFile
                               : installedThemePath(seam::programFolder(), ui->comboBox_defaultThemes->currentText());
    if (!isUsableTheme(uiPath))
        return;
    setCurrentThemeFile(uiPath);

    const QString file = seam::prompt().openFileName(this, tr("Set Background File"), currentThemeFile,
                                                     tr("file (*.bmp *.jpeg *.jpg *.mp4 *.gif)"));
    if (file.isEmpty())
        return;
    const QString background = prepareBackgroundFile(file);
    if (background.isNull())
        return;
    // The theme file itself stays as it is: the editor, the preview and the
    // compiler take [FastBg] over the theme's own background.
    writeFastBgPath(currentThemeDir, background);
    loadPreview(uiPath);
}

QString MainWindow::prepareBackgroundFile(QString path)
{
    path = toThemeAbsolutePath(path);
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    static const QStringList accepted = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("mp4"), QStringLiteral("gif")};
    if (!suffix.isEmpty() && !accepted.contains(suffix)) {
        seam::warning(this, tr("warning"), tr("Only bmp, jpg, jpeg, mp4 and gif file can be used for background."));
        return QString();
    }

    return takeIntoTheme(path, true);
}

QString MainWindow::takeIntoTheme(const QString &file, bool announceConversion)
{
    QString absolutePath;
    QString relativePath;
    if (!importImageToTheme(file, absolutePath, relativePath)) {
        seam::warning(this, tr("warning"), tr("The file could not be copied into the theme."));
        return QString();
    }
    const QString suffix = QFileInfo(absolutePath).suffix();
    const bool media = suffix.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0
                       || suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    if (media && announceConversion)
        seam::warning(this, tr("warning"), tr("Click OK to start converting files. Please wait for a moment."));
    const FrameConversion conversion = convertMedia(suffix, absolutePath);
    if (conversion.status == FrameConversion::Failed) {
        seam::warning(this, tr("warning"), conversion.message);
        return QString();
    }
    return conversion.status == FrameConversion::Converted ? conversion.firstFrame : relativePath;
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
    if (cycleNum == 0)
        cycleNum = 1;
    if (delayMs == 0)
        delayMs = 20;

    ui->label_startup->setText(tr("Wait..."));
    const QString newPath = chooseStartupFile();
    ui->label_startup->setText(tr("Startup"));
    if (!newPath.isEmpty())
        saveStartupPicSettings(currentThemeDir, newPath, cycleNum, delayMs, bgColor);
}

QString MainWindow::chooseStartupFile()
{
    const QString file = seam::prompt().openFileName(this, tr("Set Startup File"), currentThemeFile,
                                                     tr("File (*.bmp *.jpeg *.jpg *.mp4 *.gif)"));
    if (file.isEmpty())
        return QString();
    return takeIntoTheme(file, false);
}

void MainWindow::on_pushButton_fastSetFontColor_clicked()
{
    if (!isUsableTheme(currentThemeFile))
        return;
    QRgb stored = 0;
    const QColor initial = readFastFontColor(currentThemeDir, stored) ? QColor(stored) : QColor(Qt::white);
    const QColor colour = seam::prompt().color(initial, nullptr, QString());
    if (!colour.isValid())
        return;   // cancelled: the override stays as it was
    writeFastFontColor(currentThemeDir, colour.rgb());
    loadPreview(currentThemeFile);
}

void MainWindow::on_pushButton_setStyle_clicked()
{
    ui->pushButton_home->setChecked(false);
    ui->pushButton_setConnect->setChecked(false);
    ui->pushButton_About->setChecked(false);

    auto *editor = new EditorStandIn(ui->label_preview->pixmap(Qt::ReturnByValue), nullptr);
    seam::prompt().exec(editor);
    delete editor;

    loadPreview(currentThemeFile);
    setPage(0);
}
