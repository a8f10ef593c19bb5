// The startup animation of the theme being edited: its picture (a still
// picture, or a video made into numbered frames), how often it runs, the
// delay between frames and the colour around it. The dialog edits the four
// values in memory; the editor window reads and stores them.
#pragma once

#include "editor/widgettitlebar.h"

#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class StartupImageDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StartupImageDialog(QWidget *parent = nullptr);

    // A path naming no file in the theme starts the dialog empty (no
    // picture, 0, 0, black), whatever the other values were.
    void setParams(const QString &path, quint16 delayMs, quint16 cycleNum, const QColor &bgColor);

    // The result, read by the caller after Ok.
    QString path;
    quint16 delayMs = 0;
    quint16 cycleNum = 0;
    QColor bgColor;

public slots:
    void on_pushButton_ok_clicked();
    void on_toolButton_startupPic_clicked();
    void on_pushButton_setBgColor_clicked();
    void slotTitleMove(QEvent::Type type, QPoint pos);

private:
    void showColour();

    QLineEdit *lineEdit_startupPicPath = nullptr;
    QToolButton *toolButton_startupPic = nullptr;
    QSpinBox *spinBox_startupCycleNum = nullptr;
    QSpinBox *spinBox_startupDelayTime = nullptr;
    QPushButton *pushButton_cleanStartup = nullptr;
    QLabel *label_bgColor = nullptr;
    QPushButton *pushButton_setBgColor = nullptr;
    QPushButton *pushButton_ok = nullptr;
    QPushButton *pushButton_cancel = nullptr;
    widgetTitleBar *widget_title = nullptr;
    QPushButton *pushButton_exit = nullptr;
    TitleBarDrag titleDrag;
};
