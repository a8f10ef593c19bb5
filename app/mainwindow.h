// The program's only top-level window and the owner of every long-lived
// object: pages, status label, tray icon and the theme preview canvas. The
// constructor wires the subsystems together in a fixed order (mainwindow.cpp);
// each area keeps its own slots in mainwindow_<area>.cpp.
#pragma once

#include "app/previewframes.h"
#include "app/traytoggle.h"
#include "editor/widgettitlebar.h"
#include "sensors/sensorinfo.h"

#include <QEvent>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QSystemTrayIcon>

class Canvas;
class Protocol;
class QProcess;
class QThread;
class QTranslator;
class SystemVolume;
class PreviewCover;
class QTimer;
class DownloadTick;
class usbCdcConn;
class weather;
class Ui_MainWindow;
struct sensorInfo;
struct sensorLibReading;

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

    // --- Sensor readings, default devices, settings and sensor report
    // (mainwindow_sensors.cpp, mainwindow_settings.cpp) ---
public:
    bool loadSensorLibrary();
    bool acceptSensorReading(const sensorLibReading &record);
    void addSensorReading(const sensorLibReading &record);
    void setSensorValue(const sensorLibReading &record);
    void initDefaultDevices();

    void saveCity(const QString &city);
    QString loadCity();
    void saveBlTurnOffTime(int seconds);
    int loadBlTurnOffTime();
    void saveBrightness(int percent);
    int loadBrightness();
    void saveMinimize(bool minimize);
    bool loadMinimize();
    void saveDegreeIsF(bool isF);
    bool loadDegreeIsF();
    void saveDisplayDir(int dir);
    int loadDisplayDir();
    void setAutoRun(bool enabled);
    bool isAutoRun();

public slots:
    void updateSensorData();
    void slotDefaultDeviceChanged(QString text);
    void slotSaveBlOffTime();
    void slotSetBrightness(int value);

private slots:
    void on_horizontalSlider_brightness_sliderReleased();
    void on_checkBox_minimize_stateChanged(int state);
    void on_checkBox_autoRun_stateChanged(int state);
    void on_radioButton_cDegree_clicked();
    void on_radioButton_fDegree_clicked();
    void on_comboBox_displayDir_currentIndexChanged(QString text);
    void on_pushButton_infoOutput_clicked();

private:
    void storeBrightness(int value);
    // Takes the unit over and hands it to the weather worker when it changed.
    void setDegreeIsF(bool fahrenheit);

    quint8 brightness = 0;     // 1 to 100 once set; 0 until the display or the user sets it
    bool brightnessSaved = false;  // brightness is what config.ini holds (written this run)
    quint8 blTurnOffTime = 0;  // 0 to 30 seconds
    bool isF = false;          // temperatures in Fahrenheit
    QString city;
    // --- end of sensor readings and settings ---

    // --- The program's own readings: disks, volume, GPU memory, weather,
    // core clock (mainwindow_systemreadings.cpp) ---
public:
    void addSystemReadings();
    void updateDiskReadings();
    // Adds "Core Clock" after the library's readings, when it has core clocks.
    void addCoreClockReading();
    QList<sensorInfo> findSensorReadings(int sensorType, const QString &first, const QString &second = QString(),
                                         const QString &excluded = QString());

public slots:
    void updateCoreClock();
    void updateSoundVolume();
    void updateWeatherReading();

private:
    SystemVolume *systemVolume = nullptr;
    int weatherTemperature = 0; // last outdoor temperature taken over
    // --- end of the program's own readings ---

private:
    void bringToFront();

    QTimer *statusTimer = nullptr;
    Ui_MainWindow *ui = nullptr;
    TitleBarDrag titleDrag;
    Canvas *previewCanvas = nullptr;
    // When a tray click last toggled the window (monotonic ms); the double
    // click that some trays report right after that click must not undo it.
    TrayToggle trayToggle;

    // --- Theme list, preview, quick theme settings and the editor button
    // (mainwindow_themelist.cpp, mainwindow_preview.cpp, mainwindow_quicksettings.cpp) ---
public:
    void loadThemeList();
    void selectTargetThemeItem();
    // The list's own entry in the current language.
    void retranslateThemeList();
    // Draws the theme file uiPath on the home page and stores it as the
    // display's theme; the current theme is unchanged afterwards. Starts the
    // animation for a picture-sequence quick background, stops it otherwise.
    void loadPreview(QString uiPath);
    // The grab scaled to size with its corners cut round by radius.
    static QPixmap roundedPixmap(QPixmap src, QSize size, int radius);
    // Most bytes an animated preview keeps of prepared pictures; a sequence
    // that needs more is built at each step instead. Takes effect at the
    // next loadPreview.
    void setPreviewFrameBudget(qint64 bytes) { previewPrepared.setBudget(bytes); }
    // Takes a chosen background picture or media into the current theme; its
    // theme-relative path (frame 0 for media), or a null text when refused.
    QString prepareBackgroundFile(QString path);
    QString chooseStartupFile();

signals:
    void emitPreviewStart(int intervalMs);
    void emitPreviewStop();

public slots:
    void slotCurrentIndexChanged(QString arg1);
    void slotPreviewRefresh();
    // After a download the animation goes on where it was.
    void slotPreviewResume();

private slots:
    void on_pushButton_left_clicked();
    void on_pushButton_right_clicked();
    void on_pushButton_fastSetBg_clicked();
    void on_pushButton_fastSetStartupImage_clicked();
    void on_pushButton_fastSetFontColor_clicked();
    void on_pushButton_setStyle_clicked();

private:
    // Builds the preview of uiPath; start begins its background at frame 0,
    // otherwise the next frame is shown.
    void renderPreview(const QString &uiPath, bool start);
    // Places the preview label for a theme of size, centred on its frame, and
    // returns the size it shows the theme at.
    QSize placePreviewLabel(const QSize &size);
    // The preview canvas grabbed as the preview shows a theme of size at shown.
    QPixmap previewPicture(const QSize &size, const QSize &shown) const;
    void stepThemeList(int step);
    // The theme a quick setting acts on must be a theme file that exists;
    // otherwise nothing is written anywhere.
    static bool isUsableTheme(const QString &uiPath);
    // Opens the current theme in a hidden editor body and saves it, which
    // writes nothing for a theme without changes (mainwindow_editor.cpp).
    void saveThroughEditorBody();

    QTimer *previewTimer = nullptr;
    QString previewThemeFile;      // what the preview shows
    quint16 previewFrameIndex = 0;
    quint16 previewFrameCount = 0; // frames of the animated background; 0 none
    QStringList previewFrames;
    int previewInterval = 0;       // ms per background frame
    QSize previewSize;             // the previewed theme's canvas
    PreviewFrames previewPrepared; // the animation's pictures, when they fit
    PreviewCover *previewCover = nullptr; // over the label while they play
    quint16 previewLabelFrame = 0; // the prepared picture the label holds
    // --- end of theme list, preview and quick settings ---

    // --- Device link: main loop, periodic frames, serial link and pacing
    // worker (mainwindow_link.cpp) ---
public slots:
    // The 100 ms main loop: connects the display, feeds it, refreshes readings.
    void slotLoop();
    // Builds the next periodic frame and hands it to the pacing worker.
    void doUpdate();
    // The port failed or the display went away: close it; the loop reconnects.
    void slotReconnect();
    void slotSetNorSize(uint8_t sizeMB);

private:
    // The link label: "connect" or "disconnect", in the current language.
    void showLinkState(bool connected);
    // Creates the serial link, the pacing worker and its thread.
    void createLink();
    // Ends the pacing worker and its thread; on exit and on destruction.
    void stopLink();

    QTimer *loopTimer = nullptr;
    usbCdcConn *link = nullptr;
    QPointer<Protocol> protocol;       // no parent; deleted when its thread finishes
    bool isConnected = false;
    bool linkShownConnected = false;   // what the link label says
    int32_t frameCount = 0;            // doUpdate calls since the last connection attempt
    QPointer<QThread> protocolThread;  // child of the window; deletes itself when finished
    uint8_t norSize = 0;               // flash size the display reported, in MB
    // Main loop schedule: ticks since each periodic job was last due, and
    // which frame doUpdate builds next (0 'n', 1 'f', other none).
    quint16 updateTicks = 0;
    quint16 connectTicks = 0;
    quint16 sensorTicks = 0;
    quint16 diskTicks = 0;
    quint8 frameCycle = 0;
    // --- end of device link ---

    // --- Weather worker and city detection (mainwindow_weather.cpp) ---
private slots:
    void on_pushButton_cityAutoInput_clicked();

private:
    // Creates the worker with the saved unit and city, and its thread.
    void createWeather();
    // Ends the worker and its thread; on exit and on destruction.
    void stopWeather();
    // Runs one request of the city detection without blocking the window;
    // done gets the output when curl ended well, null bytes otherwise.
    void runCityRequest(const QString &request, void (MainWindow::*done)(const QByteArray &));
    void cityLocationReplied(const QByteArray &reply);
    void detectCityTemperature(const QString &city);
    void cityTemperatureReplied(const QByteArray &reply);

    QPointer<QThread> weatherThread;  // no parent; deletes itself when finished
    QPointer<weather> weatherWorker;  // no parent; deleted when its thread finishes
    QPointer<QProcess> cityProcess;   // the city detection's running request
    QString detectedCity;             // the city the running detection asks about
    // --- end of weather ---

    // --- Languages (mainwindow_language.cpp) ---
public:
    // Installs the translation of language ("English", "简体中文", "繁体中文",
    // "Korean"; empty is English) and re-labels the window.
    void installLanguage(const QString &language);

public slots:
    // The language combo changed: store the choice, then install it.
    void slotLanguageChanged(QString text);

private:
    // Product name and version, as the title and the about page show them.
    static QString versionText();
    // Re-labels the window in the installed language; the texts the window
    // has set itself show what they showed.
    void retranslateWindow();
    // The language combo names the language the window runs in.
    void showLanguage();

    QTranslator *translator = nullptr;
    QString shownLanguage = QStringLiteral("English"); // the combo's name of the installed language
    // --- end of languages ---

    // --- Downloads and device commands (mainwindow_download.cpp,
    // mainwindow_commands.cpp) ---
public slots:
    // Downloads a device image (the editor's request lands here too).
    void slotDownload(QString path);
    // Any download ended: wait for the display, reconnect, accept requests again.
    void slotDownloadEnd();
    void slotGetDeviceModel();
    void slotBootMode();
    void slotResetMcu();

private slots:
    void on_pushButton_download_clicked();
    void on_toolButton_updatePath_clicked();
    void on_pushButton_update_clicked();
    void on_pushButton_connect_clicked();
    void on_pushButton_boot_clicked();
    void on_pushButton_reset_clicked();

private:
    // One download or command owns the display at a time.
    enum class LinkJob { None, Download, Command };
    // True, with a status text, while another job owns the display.
    bool refuseWhileBusy();
    // Refuses (as above) when another job runs; else takes the display.
    bool beginLinkJob(LinkJob job);
    void endLinkJob();
    // The buttons that start a download or a command.
    void setLinkButtonsEnabled(bool enabled);
    void runDownload(const QString &path, bool firmware);
    // The boot and reset commands: the packet, then 3 s for the display.
    void runPlainCommand(void (Protocol::*command)());

    DownloadTick *tickTimer = nullptr;   // the download engine's 1 ms tick; runs only during a download
    LinkJob linkJob = LinkJob::None;
    // --- end of downloads and device commands ---
};
