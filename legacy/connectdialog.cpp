/*
 * Fills the device combo boxes on construction and lets the caller preload the current settings.
 * It sends the brightness when the slider handle is released. On Ok it stores the chosen devices
 * and records autorun before accepting.
 */
#include "legacy/connectdialog.h"

#include "app/devicechoices.h"
#include "sensors/settings.h"
#include "ui_connectdialog.h"

namespace legacy {

ConnectDialog::ConnectDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ConnectDialog)
{
    ui->setupUi(this);
    fillDeviceChoices(ui->comboBox_network, ui->comboBox_gpu, ui->comboBox_disk);
}

ConnectDialog::~ConnectDialog()
{
    delete ui;
}

void ConnectDialog::setValues(QString language, QString shownItem, bool autoRun, int brightness)
{
    // When this changes the index, the language slot fires and overwrites language with the item
    // text; the assignment below restores the stored value.
    ui->comboBox_Language->setCurrentText(shownItem);
    ui->checkBox_autoRun->setChecked(autoRun);
    // Set after the selection: the stored language stays as it was.
    this->language = language;
    this->autoRun = autoRun;
    ui->horizontalSlider_brightness->setValue(brightness);
}

void ConnectDialog::on_comboBox_Language_currentIndexChanged(QString arg1)
{
    language = arg1;
}

void ConnectDialog::on_horizontalSlider_brightness_sliderReleased()
{
    emit emitBrightness(ui->horizontalSlider_brightness->value());
}

void ConnectDialog::on_pushButton_ok_clicked()
{
    // autoRun is read from the box only here, so a cancelled dialog keeps the value setValues
    // gave.
    autoRun = ui->checkBox_autoRun->isChecked();
    saveDefaultDeviceNames(ui->comboBox_network->currentText(), ui->comboBox_gpu->currentText(),
                           ui->comboBox_disk->currentText(), QString());
    accept();
}

}
