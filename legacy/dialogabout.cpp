/*
 * Asks for the device model and a firmware download through its signals and shows the replies, so
 * the dialog itself does no device work. The update path can only be filled from the file chooser.
 * The status label clears itself when its timer fires, and each new status restarts that timer.
 */
#include "legacy/dialogabout.h"

#include "base/programfolder.h"
#include "base/prompt.h"
#include "device/devicereply.h"
#include "ui_dialogabout.h"

#include <QFileInfo>
#include <QTimer>

namespace legacy {

DialogAbout::DialogAbout(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogAbout)
{
    ui->setupUi(this);
    // Read-only, so the path can only come from the chooser.
    ui->lineEdit_updatePath->setReadOnly(true);
    // Plain text, so a model string from the device or a status text is never read as rich-text
    // markup.
    ui->label_deviceModel->setTextFormat(Qt::PlainText);
    ui->label_updateState->setTextFormat(Qt::PlainText);
    statusTimer = new QTimer(this);
    connect(statusTimer, &QTimer::timeout, this, &DialogAbout::slotStatusTimeout);
}

DialogAbout::~DialogAbout()
{
    delete ui;
}

void DialogAbout::on_pushButton_connect_clicked()
{
    emit emitGetDeviceModel();
}

void DialogAbout::slotReceiveData(QByteArray dat)
{
    // A garbled reply shows where it is garbled.
    ui->label_deviceModel->setText(deviceReplyText(dat, QLatin1Char('?')));
}

void DialogAbout::on_toolButton_updatePath_clicked()
{
    const QString path = seam::prompt().openFileName(this, tr("Open Update File"), seam::programFolder(),
                                                     tr("file (update*.bin)"));
    if (!path.isEmpty())
        ui->lineEdit_updatePath->setText(path);
}

void DialogAbout::on_pushButton_2_clicked()
{
    const QString path = ui->lineEdit_updatePath->text();
    // A path that no longer exists, or that names a folder, sends nothing.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    ui->label_updateState->clear();
    emit emitDownload(path);
}

void DialogAbout::slotSetStatusBar(QString str, int timeout)
{
    ui->label_updateState->setText(str);
    // Starting a running QTimer restarts it, so the latest status alone decides when the label
    // clears.
    statusTimer->start(timeout);
}

void DialogAbout::slotStatusTimeout()
{
    ui->label_updateState->clear();
}

}
