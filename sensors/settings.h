// Program settings in ./config.ini (the working directory, not the program
// folder). Every accessor opens the file, reads or writes one group and closes
// it; nothing passes a default, so a missing key reads as empty, 0 or false,
// except the language (see loadLanguage).
#pragma once

#include <QObject>
#include <QString>

// A save that cannot reach ./config.ini (a read-only folder or file, a full
// disk) leaves the file as it was and is reported: one line naming the file
// and the reason, on the warning output and through emitWriteFailed, which
// both main windows show in their status bar. The saves of one burst (those
// made before the event loop runs again) are reported once.
class SettingsWriteReport : public QObject
{
    Q_OBJECT
public:
    static SettingsWriteReport *instance();
    // How long the main windows show the line.
    static constexpr int statusMs = 10000;

    // Called by the settings module for each failed save.
    void failed(const QString &path, const QString &reason);

signals:
    void emitWriteFailed(QString message);

private:
    SettingsWriteReport() = default;
    void report();

    QString pending;
};

void saveLanguage(const QString &language);
// The stored language; unset or empty reads as "English", as the setting
// pages show it, so the interface and the sensor names agree on a fresh start.
QString loadLanguage();
void saveTargetUiPath(const QString &path);
QString loadTargetUiPath();
void saveDefaultDeviceNames(const QString &network, const QString &gpu, const QString &disk,
                            const QString &audio);
void loadDefaultDeviceNames(QString &network, QString &gpu, QString &disk, QString &audio);

// Display direction 0 to 3 (0, 90, 180, 270 degrees), written into the
// device image. Set at start-up and by the direction setting.
extern int displayDir;

// The main window's own settings.
namespace settings {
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
void saveIsUart(bool isUart);
bool loadIsUart();
void savePortName(const QString &name);
QString loadPortName();
// Where the weather service answers: scheme and host, e.g. "https://host".
// Empty when unset; weatherservice::endpointOrDefault decides what is used.
void saveWeatherEndpoint(const QString &endpoint);
QString loadWeatherEndpoint();

// Backlight-off time the display accepts: 0 to 30 seconds. The frame packs it
// with the weekday into one byte, so nothing outside may reach it.
int clampBlTurnOffTime(int seconds);
// The backlight-off field's text as a stored time (not a number counts as 0).
int blTurnOffTimeFromText(const QString &text);
// Display brightness: 1 to 100 percent.
int clampBrightness(int percent);
// Direction index of a direction combo text: "90" -> 1, "180" -> 2, "270" -> 3, else 0.
int displayDirFromText(const QString &text);
}
