// The program's only top-level window and the owner of every long-lived
// object: pages, status label, tray icon and the theme preview canvas. The
// constructor wires the subsystems together in a fixed order (mainwindow.cpp);
// each area keeps its own slots in mainwindow_<area>.cpp.
#pragma once

#include "sensors/sensorinfo.h"

#include <QEvent>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QSystemTrayIcon>

class Canvas;
class QTimer;
class Ui_MainWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // 2 the setting page, 3 the about page, anything else the home page.
    void setPage(quint8 page);
    // Returns after ms milliseconds; events, timers and queued signals keep
    // running meanwhile, so any slot of the window may run inside it.
    void wait(int ms);
    // Shows the window, unless the program is to start in the tray and a tray
    // exists to bring it back from.
    void showAtStart(bool minimize);

    // The readings the current theme's number and progress-bar widgets show,
    // with their device ids; the 'n' frame carries their values.
    QList<sensorInfo> themeSensorList;

signals:
    void emitSetStatusBar(QString text, int timeout);

public slots:
    void slotSetStatusBar(QString str, int timeout);
    void slotIconActived(QSystemTrayIcon::ActivationReason reason);
    void slotExit();
    void slotTitleMove(QEvent::Type type, QPoint pos);
    // Rebuilds themeSensorList from the current theme file (mainwindow_theme.cpp).
    void slotRefreshSensorList();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_pushButton_home_clicked();
    void on_pushButton_setConnect_clicked();
    void on_pushButton_About_clicked();
    void on_pushButton_exit_clicked();

private:
    void bringToFront();

    QTimer *statusTimer = nullptr;
    Ui_MainWindow *ui = nullptr;
    QPoint titlePressPos;
    Canvas *previewCanvas = nullptr;
    // When a tray click last toggled the window (monotonic ms); the double
    // click that some trays report right after that click must not undo it.
    qint64 trayToggledAt = -1;
};
