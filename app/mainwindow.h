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
#include <QPointer>
#include <QSystemTrayIcon>

class Canvas;
class Protocol;
class QThread;
class QTimer;
class usbCdcConn;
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

    // Device link (mainwindow_link.cpp).
    // The 100 ms main loop: connects the display, feeds it, refreshes readings.
    void slotLoop();
    // Builds the next periodic frame and hands it to the pacing worker.
    void doUpdate();
    // The port failed or the display went away: close it; the loop reconnects.
    void slotReconnect();
    void slotSetNorSize(uint8_t sizeMB);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_pushButton_home_clicked();
    void on_pushButton_setConnect_clicked();
    void on_pushButton_About_clicked();
    void on_pushButton_exit_clicked();

private:
    void bringToFront();
    // Device link (mainwindow_link.cpp): construction steps 13 to 17, and the
    // end of the pacing worker's thread (exit and destruction).
    void createLink();
    void stopLink();

    QTimer *statusTimer = nullptr;
    Ui_MainWindow *ui = nullptr;
    QPoint titlePressPos;
    Canvas *previewCanvas = nullptr;
    // When a tray click last toggled the window (monotonic ms); the double
    // click that some trays report right after that click must not undo it.
    qint64 trayToggledAt = -1;

    // Device link (mainwindow_link.cpp).
    QTimer *loopTimer = nullptr;
    usbCdcConn *link = nullptr;
    QPointer<Protocol> protocol;        // no parent; deleted when its thread finishes
    bool isConnected = false;
    int32_t frameCount = 0;             // doUpdate calls since the last connection attempt
    QPointer<QThread> protocolThread;   // child of the window; deletes itself when finished
    uint8_t norSize = 0;                // flash size the display reported, in MB
    // Main loop schedule: ticks since each periodic job was last due, and
    // which frame doUpdate builds next (0 'n', 1 'f', other none).
    quint16 updateTicks = 0;
    quint16 connectTicks = 0;
    quint16 sensorTicks = 0;
    quint16 diskTicks = 0;
    quint8 frameCycle = 0;
};
