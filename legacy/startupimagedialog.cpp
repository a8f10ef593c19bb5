/*
 * Builds the older startup-image dialog in code. It lets the user pick a startup picture or video,
 * a total time, a delay time and a background colour. setParams fills the fields from the caller's
 * values, clearing them all when the path does not resolve to a file in the theme. The choices
 * then live in the widgets until Ok copies them into path, totalMs and delayMs and accepts, while
 * the colour goes into bgColor as soon as it is picked. Choosing a video or GIF imports and
 * converts it, and the field then shows its first frame's path.
 */
#include "legacy/startupimagedialog.h"

#include "base/prompt.h"
#include "legacy/mediaconversion.h"
#include "theme/picturechoice.h"
#include "theme/themepaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace legacy {

void Ui_StartupImageDialog::setupUi(QDialog *dialog)
{
    // A dialog that already has an object name keeps it.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("StartupImageDialog"));
    dialog->resize(401, 211);
    // Every widget gets both a fixed pixel geometry and an object name; connectSlotsByName below
    // relies on those names.
    auto place = [](QWidget *widget, const char *name, int x, int y, int w, int h) {
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(x, y, w, h);
    };
    groupBox_3 = new QGroupBox(dialog);
    place(groupBox_3, "groupBox_3", 10, 10, 381, 151);
    label_6 = new QLabel(groupBox_3);
    place(label_6, "label_6", 20, 20, 91, 21);
    lineEdit_startupPicPath = new QLineEdit(groupBox_3);
    place(lineEdit_startupPicPath, "lineEdit_startupPicPath", 114, 20, 157, 20);
    // Read-only, so only the tool button and Clean change the path.
    lineEdit_startupPicPath->setReadOnly(true);
    toolButton_startupPic = new QToolButton(groupBox_3);
    place(toolButton_startupPic, "toolButton_startupPic", 280, 20, 37, 21);
    spinBox_startupTotalTime = new QSpinBox(groupBox_3);
    place(spinBox_startupTotalTime, "spinBox_startupTotalTime", 114, 50, 61, 22);
    // Total time runs from 0 to 30000 in steps of 1000, and delay from 0 to 1000 in steps of 10;
    // both fit the quint16 fields that Ok fills.
    spinBox_startupTotalTime->setRange(0, 30000);
    spinBox_startupTotalTime->setSingleStep(1000);
    spinBox_startupDelayTime = new QSpinBox(groupBox_3);
    place(spinBox_startupDelayTime, "spinBox_startupDelayTime", 114, 80, 61, 22);
    spinBox_startupDelayTime->setRange(0, 1000);
    spinBox_startupDelayTime->setSingleStep(10);
    label_7 = new QLabel(groupBox_3);
    place(label_7, "label_7", 20, 50, 91, 20);
    label_8 = new QLabel(groupBox_3);
    place(label_8, "label_8", 20, 80, 91, 20);
    label_9 = new QLabel(groupBox_3);
    place(label_9, "label_9", 184, 52, 54, 20);
    label_10 = new QLabel(groupBox_3);
    place(label_10, "label_10", 184, 80, 54, 20);
    pushButton_cleanStartup = new QPushButton(groupBox_3);
    place(pushButton_cleanStartup, "pushButton_cleanStartup", 320, 20, 47, 23);
    label_11 = new QLabel(groupBox_3);
    place(label_11, "label_11", 20, 110, 71, 20);
    label_bgColor = new QLabel(groupBox_3);
    place(label_bgColor, "label_bgColor", 114, 110, 54, 21);
    pushButton_setBgColor = new QPushButton(groupBox_3);
    place(pushButton_setBgColor, "pushButton_setBgColor", 184, 110, 75, 23);
    pushButton_ok = new QPushButton(dialog);
    place(pushButton_ok, "pushButton_ok", 20, 180, 75, 23);
    pushButton_cancel = new QPushButton(dialog);
    place(pushButton_cancel, "pushButton_cancel", 300, 180, 75, 23);

    retranslateUi(dialog);
    // Cancel and Clean are wired here; Ok, the picture button and the colour button reach their
    // on_<objectName>_clicked slots through connectSlotsByName, which matches the names set by
    // place.
    QObject::connect(pushButton_cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(pushButton_cleanStartup, &QPushButton::clicked, lineEdit_startupPicPath, &QLineEdit::clear);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_StartupImageDialog::retranslateUi(QDialog *dialog)
{
    // Every text is looked up under the "legacy::StartupImageDialog" context, so its translations
    // must be filed there.
    dialog->setWindowTitle(QCoreApplication::translate("legacy::StartupImageDialog", "Startup Image"));
    groupBox_3->setTitle(QString());
    label_6->setText(QCoreApplication::translate("legacy::StartupImageDialog", "Startup Pic"));
    toolButton_startupPic->setText(QCoreApplication::translate("legacy::StartupImageDialog", "..."));
    label_7->setText(QCoreApplication::translate("legacy::StartupImageDialog", "Total Time"));
    label_8->setText(QCoreApplication::translate("legacy::StartupImageDialog", "Delay Time"));
    label_9->setText(QCoreApplication::translate("legacy::StartupImageDialog", "ms"));
    label_10->setText(QCoreApplication::translate("legacy::StartupImageDialog", "ms"));
    pushButton_cleanStartup->setText(QCoreApplication::translate("legacy::StartupImageDialog", "Clean"));
    label_11->setText(QCoreApplication::translate("legacy::StartupImageDialog", "Color"));
    pushButton_setBgColor->setText(QCoreApplication::translate("legacy::StartupImageDialog", "Set Color"));
    pushButton_ok->setText(QCoreApplication::translate("legacy::StartupImageDialog", "Ok"));
    pushButton_cancel->setText(QCoreApplication::translate("legacy::StartupImageDialog", "Cancel"));
}

StartupImageDialog::StartupImageDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_StartupImageDialog)
{
    ui->setupUi(this);
}

StartupImageDialog::~StartupImageDialog()
{
    delete ui;
}

void StartupImageDialog::setParams(const QString &path, quint16 delayMs, quint16 totalMs, const QColor &bgColor)
{
    // A theme-relative path is resolved before checking; anything that is not an existing file
    // resets the path, both times and the colour (to black).
    if (QFileInfo(toThemeAbsolutePath(path)).isFile()) {
        this->path = path;
        this->delayMs = delayMs;
        this->totalMs = totalMs;
        this->bgColor = bgColor;
    } else {
        this->path.clear();
        this->delayMs = 0;
        this->totalMs = 0;
        this->bgColor = QColor(0, 0, 0);
    }
    ui->lineEdit_startupPicPath->setText(this->path);
    // setValue clamps to the spin ranges: a totalMs of 40000 shows as 30000, and Ok would then
    // store 30000.
    ui->spinBox_startupTotalTime->setValue(this->totalMs);
    ui->spinBox_startupDelayTime->setValue(this->delayMs);
    showColor();
}

void StartupImageDialog::showColor()
{
    // Without auto-fill, the label would not paint the palette's Window brush, and the colour
    // would not show.
    ui->label_bgColor->setAutoFillBackground(true);
    QPalette palette = ui->label_bgColor->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(bgColor));
    ui->label_bgColor->setPalette(palette);
}

void StartupImageDialog::on_toolButton_startupPic_clicked()
{
    const QString previous = ui->lineEdit_startupPicPath->text();
    // The placeholder stays while the file dialog, the import and the conversion run; every way
    // out below puts back the previous text.
    ui->lineEdit_startupPicPath->setText(tr("wait process ..."));
    // The file dialog starts from the previous path, resolved inside the theme.
    const QString chosen = seam::prompt().openFileName(
        this, tr("Open File"), toThemeAbsolutePath(previous),
        withUpperCaseSuffixes(tr("File (*.bmp *.jpeg *.jpg *.mp4 *.gif)")));
    if (chosen.isEmpty()) {
        ui->lineEdit_startupPicPath->setText(previous);
        return;
    }
    if (!picturechoice::accept(this, chosen)) {
        ui->lineEdit_startupPicPath->setText(previous);
        return;
    }
    QString absolute;
    QString relative;
    if (!importImageToTheme(chosen, absolute, relative)) {
        seam::warning(this, tr("warning"), tr("%1 could not be copied into the theme.").arg(chosen));
        ui->lineEdit_startupPicPath->setText(previous);
        return;
    }
    // A suffix that is not media returns NotMedia, not Failed, so a picture passes through
    // untouched.
    const FrameConversion conversion = legacy::convertMedia(QFileInfo(absolute).suffix(), absolute);
    if (conversion.status == FrameConversion::Failed) {
        // A video without frames is no startup picture.
        seam::warning(this, tr("warning"), conversion.message);
        ui->lineEdit_startupPicPath->setText(previous);
        return;
    }
    // A converted video shows its first frame's path; a plain picture shows its theme-relative
    // path.
    ui->lineEdit_startupPicPath->setText(conversion.status == FrameConversion::Converted ? conversion.firstFrame
                                                                                         : relative);
}

void StartupImageDialog::on_pushButton_setBgColor_clicked()
{
    // bgColor takes the chosen colour at once, and the Ok handler leaves it unchanged.
    bgColor = seam::prompt().color(Qt::red, this, tr("Select background color"));
    showColor();
}

void StartupImageDialog::on_pushButton_ok_clicked()
{
    const QString text = ui->lineEdit_startupPicPath->text();
    // An empty field, for example after Clean, clears the path and zeroes both times, whatever the
    // spin boxes show.
    if (text.isEmpty()) {
        path.clear();
        totalMs = 0;
        delayMs = 0;
    } else {
        path = text;
        // The spin boxes have no suffix, so their text is the bare number; both ranges stay below
        // 65536, so the cast to quint16 keeps the value.
        totalMs = quint16(ui->spinBox_startupTotalTime->text().toUInt());
        delayMs = quint16(ui->spinBox_startupDelayTime->text().toUInt());
    }
    accept();
}
}
