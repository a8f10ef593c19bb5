/*
 * Keeps the program's settings in config.ini, a path relative to the working directory, in INI
 * groups. Each read opens a fresh QSettings. Writes go through settingsfile::write, and a
 * non-empty result, the failure reason, goes to SettingsWriteReport, which reports a burst of
 * failures once. The settings namespace adds one accessor pair per key and turns user text into
 * stored values.
 */
#include "sensors/settings.h"

#include "sensors/settingsfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

int displayDir = 0;

namespace {

const QString fileName = QStringLiteral("./config.ini");

// A missing key yields an invalid QVariant, so the loaders return an empty string, 0 or false for
// settings never saved.
QVariant read(const QString &group, const QString &key)
{
    QSettings file(fileName, QSettings::IniFormat);
    file.beginGroup(group);
    return file.value(key);
}

void write(const settingsfile::Values &values)
{
    const QString why = settingsfile::write(fileName, values);
    if (!why.isEmpty())
        SettingsWriteReport::instance()->failed(fileName, why);
}

void write(const QString &group, const QString &key, const QVariant &value)
{
    // The key is "group/key", the QSettings form for a key inside a group.
    write({{group + QLatin1Char('/') + key, value}});
}

} // namespace

SettingsWriteReport *SettingsWriteReport::instance()
{
    static SettingsWriteReport report;
    return &report;
}

void SettingsWriteReport::failed(const QString &path, const QString &reason)
{
    // Later failures are dropped until report clears pending. With an application object the
    // report is queued, so failures in the same event-loop turn give one message; without one,
    // each failure reports at once.
    if (!pending.isEmpty())
        return; // this burst is reported already
    pending = QCoreApplication::translate("settings", "The settings could not be saved to %1: %2.")
                  .arg(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), reason);
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(this, &SettingsWriteReport::report, Qt::QueuedConnection);
    else
        report();
}

void SettingsWriteReport::report()
{
    // Copied and cleared before emitting, so a failure raised by a receiver starts a new burst
    // instead of being dropped.
    const QString message = pending;
    pending.clear();
    qWarning().noquote() << message;
    emit emitWriteFailed(message);
}

void saveLanguage(const QString &language)
{
    write("setting", "language", language);
}

QString loadLanguage()
{
    const QString language = read("setting", "language").toString();
    // An absent or empty value falls back to English.
    return language.isEmpty() ? QStringLiteral("English") : language;
}

void saveTargetUiPath(const QString &path)
{
    write("targetUi", "uiPath", path);
}

QString loadTargetUiPath()
{
    return read("targetUi", "uiPath").toString();
}

void saveDefaultDeviceNames(const QString &network, const QString &gpu, const QString &disk,
                            const QString &audio)
{
    // All four keys go through one write call, so a failure reaches the report once.
    write({{QStringLiteral("defaultDeviceName/networkName"), network},
           {QStringLiteral("defaultDeviceName/gpuName"), gpu},
           {QStringLiteral("defaultDeviceName/diskName"), disk},
           {QStringLiteral("defaultDeviceName/audioName"), audio}});
}

void loadDefaultDeviceNames(QString &network, QString &gpu, QString &disk, QString &audio)
{
    QSettings file(fileName, QSettings::IniFormat);
    file.beginGroup("defaultDeviceName");
    network = file.value("networkName").toString();
    gpu = file.value("gpuName").toString();
    disk = file.value("diskName").toString();
    audio = file.value("audioName").toString();
}

namespace settings {

void saveCity(const QString &city) { write("city", "name", city); }
QString loadCity() { return read("city", "name").toString(); }
void saveWeatherEndpoint(const QString &endpoint) { write("weather", "endpoint", endpoint); }
QString loadWeatherEndpoint() { return read("weather", "endpoint").toString(); }
void saveBlTurnOffTime(int seconds) { write("blTurnOffTime", "time", seconds); }
int loadBlTurnOffTime() { return read("blTurnOffTime", "time").toInt(); }
void saveBrightness(int percent) { write("brightness", "percent", percent); }
int loadBrightness() { return read("brightness", "percent").toInt(); }
void saveMinimize(bool minimize) { write("minimize", "state", minimize); }
bool loadMinimize() { return read("minimize", "state").toBool(); }
void saveDegreeIsF(bool isF) { write("degree", "isF", isF); }
bool loadDegreeIsF() { return read("degree", "isF").toBool(); }
void saveDisplayDir(int dir) { write("display", "dir", dir); }
int loadDisplayDir() { return read("display", "dir").toInt(); }
void saveIsUart(bool isUart) { write("connectType", "isUart", isUart); }
bool loadIsUart() { return read("connectType", "isUart").toBool(); }
void savePortName(const QString &name) { write("port", "name", name); }
QString loadPortName() { return read("port", "name").toString(); }

int clampBlTurnOffTime(int seconds)
{
    // Example: 45 gives 30, and -3 gives 0.
    return std::clamp(seconds, 0, 30);
}

int blTurnOffTimeFromText(const QString &text)
{
    return clampBlTurnOffTime(text.toInt()); // toInt gives 0 for a non-number
}

int clampBrightness(int percent)
{
    // Never 0: 0 gives 1, and 150 gives 100.
    return std::clamp(percent, 1, 100);
}

int displayDirFromText(const QString &text)
{
    // Only an exact match counts: "90" gives 1, "180" gives 2 and "270" gives 3. Anything else,
    // including "0" or " 90", gives 0, so the result is the angle divided by 90.
    if (text == QLatin1String("270"))
        return 3;
    if (text == QLatin1String("180"))
        return 2;
    if (text == QLatin1String("90"))
        return 1;
    return 0;
}

} // namespace settings
