// The theme editor window: a frameless dialog with a bar of commands (new,
// open, save, save as, startup animation, picture fitting, alignment, free
// drag, download, display size) above the editor body. The main window
// creates one for each use, runs it modally and deletes it afterwards.
#pragma once

#include "editor/widgettitlebar.h"

#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QString>

class Designer;
class QAbstractButton;
class QTimer;
struct Ui_Ide;

class Ide : public QDialog
{
    Q_OBJECT
public:
    explicit Ide(QWidget *parent = nullptr);
    ~Ide() override;

    Designer *designer = nullptr;
    QTimer *statusTimer = nullptr;

signals:
    void emitSave(QString fullPath);
    // The device image is ready at imgPath (only after a successful build).
    void emitDownload(QString imgPath);
    void emitRefreshSensor();

public slots:
    void slotSetStatusBar(QString str, int timeout);
    // The download ended (or was refused): the Download button works again.
    void slotDownloadEnd();
    // Closes the window after the unsaved-changes question; while a download
    // runs, only after the user confirms.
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
    void on_checkBox_freeDrag_clicked(bool checked);
    void on_pushButton_top_clicked();
    void on_pushButton_bottom_clicked();
    void on_pushButton_left_clicked();
    void on_pushButton_right_clicked();
    void on_pushButton_startupImage_clicked();
    void slotTitleMove(QEvent::Type type, QPoint pos);
    void on_pushButton_saveAs_clicked();
    void on_pushButton_cut_clicked();

private:
    // A theme is open in the body (its file exists).
    bool hasOpenTheme() const;
    // Opens path in the body; on success shows its size in the combo.
    bool openTheme(const QString &path);
    void showCanvasSize();

    Ui_Ide *ui = nullptr;
    TitleBarDrag titleDrag;
};
