/*
 * Hosts a Designer inside the form's body layout and turns the command bar's clicks into calls on
 * it and on the theme-file helpers. Saving goes out through emitSave to the designer, and the
 * designer sends the file name back for the title and the Save button. Download saves first,
 * builds a device image in the program folder and emits its path. The button stays disabled until
 * slotDownloadEnd. Status text set by slotSetStatusBar clears itself through a single-shot timer.
 * The current theme file is opened on construction when it exists.
 */
#include "editor/ide.h"

#include "base/programfolder.h"
#include "base/prompt.h"
#include "compiler/deviceimagebuilder.h"
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/ide_form.h"
#include "editor/scalepicturedialog.h"
#include "editor/startupimagedialog.h"
#include "theme/startuppic.h"
#include "theme/themepaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

Ide::Ide(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_Ide)
{
    ui->setupUi(this);
    designer = new Designer;
    ui->gridLayoutDesigner->addWidget(designer);
    // hasOpenTheme needs the designer visible within this dialog, so theme commands do nothing
    // while it stays hidden.
    designer->hide();

    connect(this, SIGNAL(emitSave(QString)), designer, SLOT(slotSaveFile(QString)));
    connect(designer, SIGNAL(emitShowFileName(QString)), this, SLOT(slotShowFileName(QString)));
    statusTimer = new QTimer(this);
    statusTimer->setSingleShot(true);
    connect(statusTimer, SIGNAL(timeout()), this, SLOT(slotStatusTimeout()));

    if (QFileInfo(currentThemeFile).isFile() && openTheme(currentThemeFile))
        emit emitRefreshSensor();
    ui->checkBox_freeDrag->setChecked(!designer->canvas->isSnapToGrid());

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    connect(ui->widget_title, SIGNAL(emitMouseState(QEvent::Type,QPoint)), this,
            SLOT(slotTitleMove(QEvent::Type,QPoint)));
    // Wires every on_<objectName>_<signal> slot; it needs the object names set by setupUi above.
    QMetaObject::connectSlotsByName(this);
}

Ide::~Ide()
{
    delete ui;
}

bool Ide::hasOpenTheme() const
{
    // isVisibleTo takes a non-const pointer, hence the cast.
    return designer->isVisibleTo(const_cast<Ide *>(this)) && QFileInfo(currentThemeFile).isFile();
}

bool Ide::openTheme(const QString &path)
{
    if (!designer->slotOpenFile(path))
        return false;
    showCanvasSize();
    return true;
}

void Ide::showCanvasSize()
{
    // Builds "width height", the same form as the combo entries. A size that is not listed leaves
    // the combo unchanged.
    const QString sizeText = QString::number(designer->canvas->width()) + QLatin1Char(' ')
                             + QString::number(designer->canvas->height());
    const int index = ui->comboBox_lcdInfo->findText(sizeText);
    if (index >= 0)
        ui->comboBox_lcdInfo->setCurrentIndex(index);
}

void Ide::slotSetStatusBar(QString str, int timeout)
{
    ui->label_percent->setText(str);
    // A negative timeout is clamped to 0, so the text is cleared on the next pass of the event
    // loop.
    statusTimer->start(qMax(0, timeout));
}

void Ide::slotStatusTimeout()
{
    ui->label_percent->clear();
}

void Ide::slotDownloadEnd()
{
    ui->pushButton_download->setEnabled(true);
}

void Ide::reject()
{
    // A disabled Download button is the only sign that a download is running.
    if (!ui->pushButton_download->isEnabled()) {
        // The end of a download may never come (a display pulled out);
        // the window must still be closable.
        if (seam::question(this, tr("warning"), tr("A download is still running. Close the editor anyway?"))
            != QMessageBox::Yes)
            return;
    }
    if (!designer->askToSave(true))
        return;   // the save failed: the changes must not be lost with the window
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
    ui->pushButton_save->setText(fileName.endsWith(QLatin1Char('*')) ? tr("Save *") : tr("Save"));
}

void Ide::on_pushButton_download_clicked()
{
    if (!hasOpenTheme())
        return;
    // Downloads only a saved theme: a declined or failed save stops here before the button is
    // disabled.
    if (!designer->askToSave(false) || designer->isModified())
        return;
    // Disabled before the build so that a second click cannot start another one.
    ui->pushButton_download->setEnabled(false);
    QString error;
    const QString folder = seam::programFolder() + QLatin1Char('/');
    if (!buildDeviceImage(currentThemeFile, folder, &error)) {
        // Nothing goes to the display, so no end of a download will come.
        ui->pushButton_download->setEnabled(true);
        seam::warning(this, tr("warning"), error.isEmpty() ? tr("The theme could not be compiled.") : error);
        return;
    }
    emit emitDownload(folder + QStringLiteral("img.dat"));
}

void Ide::on_comboBox_lcdInfo_activated(QString arg1)
{
    if (!hasOpenTheme())
        return;
    // Example: "800 480" resizes the canvas to 800×480. Non-numeric text becomes 0.
    const QStringList parts = arg1.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return;
    designer->resizeCanvas(QSize(int(parts.at(0).toUInt()), int(parts.at(1).toUInt())));
}

void Ide::on_checkBox_freeDrag_clicked(bool checked)
{
    // The box is checked for free drag, which is snapping switched off.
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
    // The button is checkable, so it is unchecked at once to behave like a plain push button.
    ui->pushButton_startupImage->setChecked(false);
    if (!hasOpenTheme())
        return;   // the settings belong to a theme folder
    auto *dialog = new StartupImageDialog(this);
    QString path;
    quint16 cycleNum = 0;
    quint16 delayMs = 0;
    QColor bgColor;
    // The dialog starts from the theme folder's stored settings, and they are written back only
    // when it is accepted.
    loadStartupPicSettings(currentThemeDir, path, cycleNum, delayMs, bgColor);
    dialog->setParams(path, delayMs, cycleNum, bgColor);
    if (seam::prompt().exec(dialog) == QDialog::Accepted)
        saveStartupPicSettings(currentThemeDir, dialog->path, dialog->cycleNum, dialog->delayMs, dialog->bgColor);
    delete dialog;
}

void Ide::on_pushButton_cut_clicked()
{
    ui->pushButton_cut->setChecked(false);
    if (!hasOpenTheme())
        return;
    auto *dialog = new ScalePictureDialog(this);
    dialog->setWindowTitle(QStringLiteral(" "));
    dialog->setImage(designer->canvas->property("backgroundImagePath").toString(), designer->canvas->width(),
                     designer->canvas->height());
    seam::prompt().exec(dialog);
    delete dialog;
    // The canvas shows the picture as it is in the file now.
    designer->canvas->setBackgroundType(designer->canvas->getBackgroundType());
    update();
}

void Ide::slotTitleMove(QEvent::Type type, QPoint pos)
{
    // A double-click on the title toggles maximised and normal; every other mouse event drags the
    // window.
    if (type == QEvent::MouseButtonDblClick) {
        if (windowState() == Qt::WindowNoState)
            showMaximized();
        else
            showNormal();
        return;
    }
    titleDrag.follow(this, type, pos);
}
