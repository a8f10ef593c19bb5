// The older program's main window: a small framed window with five square
// buttons (theme editor, data output, settings, about, download), the
// selected theme's name, a theme selector, a still preview of the selected
// theme and a status bar. It owns the device side (LinkControl: loop, link,
// pacing worker, download) and forwards its slots, opens the settings and
// about dialogs and the older theme editor, and lives in the tray: it is
// not shown at start where a system tray exists, and shown, ending the
// program when closed, where none does.
#pragma once

#include "app/traytoggle.h"

#include <QByteArray>
#include <QMainWindow>
#include <QStringList>
#include <QSystemTrayIcon>

#include <functional>

class QDialog;
class QTranslator;

namespace legacy {

class LinkControl;

namespace Ui {
class MainWindow;
}

// The older theme editor window (a QDialog with the signals
// emitDownload(QString) and emitRefreshSensor() and the slots
// slotSetStatusBar(QString,int) and slotDownloadEnd(bool completed)),
// created without parent. The program installs the factory; without one
// the editor button only says that there is no editor.
using EditorFactory = std::function<QDialog *()>;
void setEditorFactory(EditorFactory factory);

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr const char *version = "2.0.0_alpha_14";
    // The one translation file of the older program, beside the executable.
    // The current build's zh_CN.qm shares the folder, so the name is its own.
    static constexpr const char *translationFile = "zh_CN_legacy.qm";

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void loadTranslator(const QString &language);
    // Renders the theme at uiPath into the preview; the current theme stays as it is.
    void showThemePreview(const QString &uiPath);
    void loadThemeList();
    void selectTargetThemeItem();

    // [weatherCity] of ./config.ini: kept for older settings files; nothing uses it.
    static void saveWeatherCity(QString province, QString city, QString station);
    static QStringList loadWeatherCity();
    static bool isAutoRun();
    static void setAutoRun(bool on);

    LinkControl *linkControl() const { return control; }
    QSystemTrayIcon *trayIcon() const { return tray; }
    // Stops the loop and the worker and ends the program.
    void shutDown();

signals:
    void emitSetStatusBar(QString text, int timeout);
    void emitSetStatusBar(QString text);
    void emitReceiveData(QByteArray dat);

public slots:
    void doUpdate();
    void slotLoop();
    void slotRefreshSensorList();
    void slotIconActived(QSystemTrayIcon::ActivationReason active);
    void on_pushButton_infoOutput_clicked();
    void on_pushButton_setStyle_clicked();
    void on_pushButton_setConnect_clicked();
    void slotDownload(QString path);
    void slotReconnect();
    void slotSetStatusBar(QString str, int timeout);
    void on_pushButton_About_clicked();
    void slotGetDeviceModel();
    void on_pushButton_download_clicked();
    void on_comboBox_defaultThemes_currentIndexChanged(QString arg1);
    void slotDownloadEnd();
    void slotExit();
    void slotSetBrightness(int value);
    void slotSetNorSize(uint8_t sizeMB);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString selectedThemePath() const;
    // Re-labels the window in the installed language; the texts the window
    // has set itself show what they showed.
    void retranslateWindow();
    // The settings' language item of the language the window runs in.
    QString languageItem() const;
    // The list's own entry in the current language.
    void retranslateThemeList();

    Ui::MainWindow *ui;
    LinkControl *control;
    QSystemTrayIcon *tray;
    QTranslator *translator = nullptr;
    // The theme whose download runs; it becomes the configured one only
    // when the display has taken it whole.
    QString downloadingUiPath;
    TrayToggle trayToggle;
};

}
