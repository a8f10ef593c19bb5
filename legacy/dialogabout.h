// The older program's about dialog: the device model and the firmware
// update. It does no device work itself: it asks the main window through
// its signals and shows what comes back through its slots.
#pragma once

#include <QByteArray>
#include <QDialog>

class QTimer;

namespace legacy {

namespace Ui {
class DialogAbout;
}

class DialogAbout : public QDialog
{
    Q_OBJECT
public:
    explicit DialogAbout(QWidget *parent = nullptr);
    ~DialogAbout() override;

signals:
    void emitDownload(QString path);
    void emitGetDeviceModel();

public slots:
    void slotReceiveData(QByteArray dat);
    void slotSetStatusBar(QString str, int timeout);

private slots:
    void on_pushButton_2_clicked();
    void on_toolButton_updatePath_clicked();
    void slotStatusTimeout();
    void on_pushButton_connect_clicked();

private:
    Ui::DialogAbout *ui;
    QTimer *statusTimer;
};

}
