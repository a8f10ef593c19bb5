/*
 * Hosts the older editor body in a dialog and turns tool-bar commands into calls on it: new, open,
 * save, canvas size, alignment, snapping and the startup animation settings kept in the theme
 * folder. A download compiles the open, saved theme into img.dat in the program folder, disables
 * the download button and emits emitDownload. slotDownloadEnd re-enables the button and, only on
 * completion, records the theme as the display's theme. A disabled download button therefore marks
 * a running download, which reject uses to keep the window open.
 */
#include "legacy/ide.h"

#include "base/programfolder.h"
#include "base/prompt.h"
#include "legacy/canvas.h"
#include "legacy/canvaselement.h"
#include "legacy/designer.h"
#include "legacy/deviceimage.h"
#include "legacy/startupimagedialog.h"
#include "legacy/startuppicsettings.h"
#include "legacy/widgetboxtables.h"
#include "sensors/settings.h"
#include "theme/themedocumentwriter.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace legacy {

Ide::Ide(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_Ide)
{
    // The alignment buttons' pictures.
    initLegacyResources();
    ui->setupUi(this);
    designer = new Designer;
    ui->gridLayoutDesigner->addWidget(designer);
    designer->hide();

    // Placeholders until a theme opens; openTheme compares themeFilePath with the requested path
    // to tell whether the body took the new theme.
    designer->themeFilePath = QStringLiteral("./newTheme.ui");
    currentThemeDir = QStringLiteral("./");

    connect(this, &Ide::emitSave, designer, &Designer::slotSaveFile);
    connect(designer, &Designer::emitShowFileName, this, &Ide::slotShowFileName);
    statusTimer = new QTimer(this);
    connect(statusTimer, &QTimer::timeout, this, &Ide::slotStatusTimeout);

    // Until a theme is open its folder is the working folder, whose
    // config.ini is the program's own: no startup settings go there.
    ui->pushButton_startupImage->setEnabled(false);
    // Opens the display's current theme if it exists; the sensor list refresh is signalled only
    // when it opened.
    if (openTheme(loadTargetUiPath()))
        emit emitRefreshSensor();
    // The box shows free drag, the inverse of snapping.
    ui->checkBox_freeDrag->setChecked(!designer->canvas->isSnapToGrid());
}

Ide::~Ide()
{
    delete ui;
}

void Ide::appendDefaultBackground(QDomDocument &doc, QDomElement &root)
{
    canvasElement element;
    element.geometry = QRect(10, 50, 480, 320);
    element.backgroundColor = QColor::fromRgba(0xfff1f1f1);
    writeCanvasElement(doc, root, QStringLiteral("background"), element);
}

bool Ide::openTheme(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // The body sets the theme folder once the theme is open.
    designer->slotOpenFile(path);
    // A themeFilePath other than path is taken as a refusal, and the earlier theme stays shown.
    if (designer->themeFilePath != path)
        return false;
    showCanvasSize();
    ui->pushButton_startupImage->setEnabled(true);
    return true;
}

void Ide::showCanvasSize()
{
    // Sizes are listed as "width height", for example "480 320"; a canvas size that is not listed
    // leaves the selection as it was.
    const QString text = QStringLiteral("%1 %2").arg(designer->canvas->width()).arg(designer->canvas->height());
    const int index = ui->comboBox_lcdInfo->findText(text);
    if (index >= 0)
        ui->comboBox_lcdInfo->setCurrentIndex(index);
}

void Ide::slotSetStatusBar(QString str, int timeout)
{
    ui->label_percent->setText(str);
    statusTimer->start(timeout);
}

void Ide::slotStatusTimeout()
{
    ui->label_percent->clear();
}

void Ide::slotDownloadEnd(bool completed)
{
    // The theme becomes the display's theme only once the display has taken
    // it whole, as with the main window's download.
    if (completed && !downloadingUiPath.isEmpty())
        saveTargetUiPath(downloadingUiPath);
    // Cleared either way, so the end of a later download cannot record a stale theme.
    downloadingUiPath.clear();
    ui->pushButton_download->setEnabled(true);
}

void Ide::reject()
{
    // A download in progress keeps the window open.
    if (!ui->pushButton_download->isEnabled())
        return;
    designer->askToSave();
    // Still changed only when Yes could not save: the work stays open.
    if (designer->isModified())
        return;
    QDialog::reject();
}

void Ide::slotProcessEnd()
{
}

void Ide::slotMsgBoxClosed(QAbstractButton *)
{
}

void Ide::slotShowFileName(QString fileName)
{
    ui->label_projectName->setText(fileName);
    // A trailing '*' on the name marks unsaved changes, and the save button repeats it.
    ui->pushButton_save->setText(fileName.endsWith(QLatin1Char('*')) ? tr("Save *") : tr("Save"));
}

void Ide::on_pushButton_load_clicked()
{
    const QString path = seam::prompt().openFileName(this, tr("Open File"), seam::programFolder(),
                                                     tr("ui file (*.ui)"));
    if (!openTheme(path))
        return;
    // Select stays enabled only when the opened theme is not already the display's theme.
    ui->pushButton_selectTheme->setEnabled(path != loadTargetUiPath());
    emit emitRefreshSensor();
}

void Ide::on_pushButton_save_clicked()
{
    emit emitSave();
}

void Ide::on_pushButton_new_clicked()
{
    QString chosen = seam::prompt().saveFileName(this, tr("New File"),
                                                 seam::programFolder() + QStringLiteral("/newTheme"),
                                                 tr("theme (*.ui)"));
    if (chosen.isEmpty())
        return;
    // The suffix the chooser's filter stands for, as the user expects it.
    if (!chosen.endsWith(QLatin1String(".ui"), Qt::CaseInsensitive))
        chosen += QStringLiteral(".ui");
    const QFileInfo info(chosen);
    // For a chosen /x/dark.ui the theme goes to /x/theme_dark/dark.ui. baseName stops at the first
    // dot, so my.theme.ui gets the folder theme_my.
    const QString folder = info.path() + QStringLiteral("/theme_") + info.baseName();
    const QString themeFile = folder + QLatin1Char('/') + info.fileName();
    if (QFileInfo::exists(themeFile)
        && seam::question(this, tr("warning"),
                          tr("%1 already exists. Do you want to replace it?").arg(info.fileName()))
               != QMessageBox::Yes)
        return;
    // An existing folder is reused as it is; the images subfolder is created only together with a
    // new folder.
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        QDir().mkpath(folder + QStringLiteral("/images"));
    }

    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    appendDefaultBackground(doc, root);
    // The new theme holds only the default background.
    QByteArray bytes = themeDocumentText(doc);
    if (!writeThemeFile(themeFile, bytes)) {
        seam::warning(this, tr("warning"), tr("The theme could not be created in %1.").arg(folder));
        return;
    }
    openTheme(themeFile);
    ui->pushButton_selectTheme->setEnabled(true);
}

void Ide::on_pushButton_download_clicked()
{
    // The project label equals the bare file name only when no '*' marks unsaved changes; that is
    // how a saved theme is recognised below.
    const QString path = designer->themeFilePath;
    // Only a saved theme is sent; nothing is asked.
    if (!QFileInfo(path).isFile() || ui->label_projectName->text() != QFileInfo(path).fileName())
        return;
    // Disabled before compiling, so a second click cannot start another build. Each path below
    // either re-enables it or leaves that to slotDownloadEnd.
    ui->pushButton_download->setEnabled(false);
    QString error;
    if (!buildDeviceImage(path, seam::programFolder() + QLatin1Char('/'), &error)) {
        // Nothing is sent, so no end of a download will come.
        slotSetStatusBar(error, 5000);
        ui->pushButton_download->setEnabled(true);
        return;
    }
    // A refused download ends inside emitDownload already.
    downloadingUiPath = path;
    emit emitDownload(seam::programFolder() + QStringLiteral("/img.dat"));
}

void Ide::on_comboBox_lcdInfo_activated(QString arg1)
{
    if (designer->isHidden())
        return;
    // Only "width height" entries resize the canvas, and only while the body is shown; a part that
    // is not a number becomes 0.
    const QStringList parts = arg1.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return;
    designer->resizeCanvas(QSize(int(parts.at(0).toUInt()), int(parts.at(1).toUInt())));
}

void Ide::on_pushButton_selectTheme_clicked()
{
    saveTargetUiPath(designer->themeFilePath);
    // Disabled because the edited theme is now the display's theme.
    ui->pushButton_selectTheme->setEnabled(false);
}

void Ide::on_checkBox_freeDrag_clicked(bool checked)
{
    designer->canvas->setSnapToGrid(!checked);
}

void Ide::on_pushButton_top_clicked()
{
    designer->canvas->slotSetSelectedWidgetPosTop();
}

void Ide::on_pushButton_bottom_clicked()
{
    designer->canvas->slotSetSelectedWidgetPosBottom();
}

void Ide::on_pushButton_left_clicked()
{
    designer->canvas->slotSetSelectedWidgetPosLeft();
}

void Ide::on_pushButton_right_clicked()
{
    designer->canvas->slotSetSelectedWidgetPosRight();
}

void Ide::on_pushButton_startupImage_clicked()
{
    auto *dialog = new StartupImageDialog(this);
    // The startup settings live in the theme file's folder, which is why the button stays disabled
    // until a theme opens.
    const QString folder = QFileInfo(designer->themeFilePath).path();
    QString path;
    quint16 totalMs = 0;
    quint16 delayMs = 0;
    QColor bgColor;
    loadStartupPicSettings(folder, path, totalMs, delayMs, bgColor);
    dialog->setParams(path, delayMs, totalMs, bgColor);
    // Only an accepted dialog writes; its path, times and colour replace the stored ones.
    if (seam::prompt().exec(dialog) == QDialog::Accepted)
        saveStartupPicSettings(folder, dialog->path, dialog->totalMs, dialog->delayMs, dialog->bgColor);
}
}
