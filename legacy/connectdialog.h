// The older program's settings: a modal dialog with the language, start with
// the session, the display brightness and the default network adapter, disk
// and GPU that feed the fast sensors. It saves only the default devices; the
// main window applies the language and autorun after Ok, and the brightness
// slider acts at once, when its handle is released.
#pragma once

#include <QDialog>

namespace legacy {

namespace Ui {
class ConnectDialog;
}

class ConnectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConnectDialog(QWidget *parent = nullptr);
    ~ConnectDialog() override;

    // language: the stored setting, saved back on Ok unless another item is
    // chosen; shownItem: the item of the language the program runs in, which
    // the stored text need not name (another program shares the setting).
    void setValues(QString language, QString shownItem, bool autoRun, int brightness);

    QString language;
    bool autoRun = false;

signals:
    void emitBrightness(int value);

private slots:
    void on_pushButton_ok_clicked();
    void on_comboBox_Language_currentIndexChanged(QString arg1);
    void on_horizontalSlider_brightness_sliderReleased();

private:
    Ui::ConnectDialog *ui;
};

}
