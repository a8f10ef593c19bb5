// The older build's startup image dialog: an ordinary framed window in which
// the user sets the startup animation of the theme being edited: the
// picture (a still picture, or an MP4 or GIF video made into frames by
// mplayer), its total duration in milliseconds, the delay between frames and
// the colour around it. It edits the values in memory; the editor window
// reads and stores them.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace legacy {

struct Ui_StartupImageDialog
{
    QGroupBox *groupBox_3;
    QLabel *label_6;
    QLineEdit *lineEdit_startupPicPath;
    QToolButton *toolButton_startupPic;
    QSpinBox *spinBox_startupTotalTime;
    QSpinBox *spinBox_startupDelayTime;
    QLabel *label_7;
    QLabel *label_8;
    QLabel *label_9;
    QLabel *label_10;
    QPushButton *pushButton_cleanStartup;
    QLabel *label_11;
    QLabel *label_bgColor;
    QPushButton *pushButton_setBgColor;
    QPushButton *pushButton_ok;
    QPushButton *pushButton_cancel;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class StartupImageDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StartupImageDialog(QWidget *parent = nullptr);
    ~StartupImageDialog() override;

    // A path that names no file (relative to the theme) starts the dialog
    // empty: no picture, 0, 0, black.
    void setParams(const QString &path, quint16 delayMs, quint16 totalMs, const QColor &bgColor);

    // What Ok took; the caller reads them after an accepted run.
    QString path;
    quint16 delayMs = 0;
    quint16 totalMs = 0;
    QColor bgColor;

    Ui_StartupImageDialog *ui;

private slots:
    void on_pushButton_ok_clicked();
    void on_toolButton_startupPic_clicked();
    void on_pushButton_setBgColor_clicked();

private:
    void showColor();
};
}
