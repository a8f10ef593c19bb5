// The older build's theme editor window: a framed dialog with a tool bar of
// commands above the older editor body. It creates, opens, saves and
// downloads themes, makes the edited theme the device's theme, sets the
// canvas size, aligns widgets, switches snapping and edits the startup
// animation. The theme being edited lives in the editor body; the window
// starts with the working folder as the theme folder; the body moves it to
// the folder of each theme it opens.
//
// The older main window creates it, connects emitDownload(QString) to its
// download, emitRefreshSensor() to its theme sensor list and the link's
// status and end-of-download signals to slotSetStatusBar and
// slotDownloadEnd(bool completed), runs it modally and deletes it.
#pragma once

#include <QDialog>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace legacy {

class Designer;

struct Ui_Ide
{
    QGridLayout *gridLayout;
    QWidget *widgetDesigner;
    QGridLayout *gridLayoutDesigner;
    QWidget *widget;
    QPushButton *pushButton_new;
    QPushButton *pushButton_load;
    QPushButton *pushButton_save;
    QLabel *label_projectName;
    QPushButton *pushButton_download;
    QLabel *label_percent;
    QComboBox *comboBox_lcdInfo;
    QPushButton *pushButton_selectTheme;
    QLabel *label;
    QCheckBox *checkBox_freeDrag;
    QPushButton *pushButton_top;
    QPushButton *pushButton_bottom;
    QPushButton *pushButton_left;
    QPushButton *pushButton_right;
    QPushButton *pushButton_startupImage;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Ide : public QDialog
{
    Q_OBJECT
public:
    explicit Ide(QWidget *parent = nullptr);
    ~Ide() override;

    // The canvas element a new theme starts with: 480 x 320 at (10, 50),
    // light grey.
    static void appendDefaultBackground(QDomDocument &doc, QDomElement &root);

    Designer *designer;
    QTimer *statusTimer;
    Ui_Ide *ui;

signals:
    void emitSave();
    // The compiled device image, ready to be sent.
    void emitDownload(QString imgPath);
    // A theme was opened: its sensors may differ.
    void emitRefreshSensor();

public slots:
    void slotSetStatusBar(QString str, int timeout);
    // Every download the button started ends here, also a refused one;
    // completed when the display took it whole.
    void slotDownloadEnd(bool completed);
    void reject() override;
    void slotProcessEnd();
    void slotMsgBoxClosed(QAbstractButton *button);
    void on_pushButton_new_clicked();
    void on_pushButton_load_clicked();
    void on_pushButton_save_clicked();
    void slotShowFileName(QString fileName);
    void on_pushButton_download_clicked();
    void slotStatusTimeout();
    void on_comboBox_lcdInfo_activated(QString arg1);
    void on_pushButton_selectTheme_clicked();
    void on_checkBox_freeDrag_clicked(bool checked);
    void on_pushButton_top_clicked();
    void on_pushButton_bottom_clicked();
    void on_pushButton_left_clicked();
    void on_pushButton_right_clicked();
    void on_pushButton_startupImage_clicked();

private:
    // The theme whose download runs; saved as the display's theme when it completes.
    QString downloadingUiPath;

    // Opens path in the editor body with the theme folder set to path's;
    // false (the theme open until now stays) when path is no file or the
    // editor body refused it.
    bool openTheme(const QString &path);
    void showCanvasSize();
};
}
