// The device side of the older program: its 100 ms loop that keeps the
// sensor values, the periodic frames and the connection going, the download
// of a device image or firmware file, the device-model query and the values
// the display reports. Unlike the current program's loop it never stands
// still: it builds frames every 200 ms whether or not the display is there,
// and polls the sensor library itself. The older main window owns one and
// forwards its slots. GUI thread only.
#pragma once

#include "sensors/sensorinfo.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>

class Protocol;
class QThread;
class QTimer;
class DownloadTick;
class SystemVolume;

namespace legacy {

class usbCdcConn;

class LinkControl : public QObject
{
    Q_OBJECT
public:
    // Waits around a download and a command, in ms; tests shorten them.
    struct Delays {
        int beforeDownload = 1500;  // the brightness-0 frame reaches the display first
        int settle = 500;           // the pacing worker has stopped
        int reply = 500;            // the display's reply to a command
        int afterDownload = 5000;   // the display restarts with its new image
    };
    // The worker is given this long to stop at exit.
    static constexpr int stopWaitMs = 3000;

    explicit LinkControl(QObject *parent = nullptr);
    ~LinkControl() override;

    // Loads the sensor library with the older program's own readings, reads
    // the theme's sensors and starts the loop and the pacing worker.
    void start();
    // Stops the loop and the worker (bounded wait) and releases the sensor library.
    void stop();

    usbCdcConn *link() const { return m_link; }
    Protocol *protocol() const { return m_protocol.get(); }
    DownloadTick *tickTimer() const { return m_tickTimer; }
    bool isConnected() const { return connected; }
    // A download or a device command runs.
    bool isBusy() const { return busy; }
    // The last download reached the display whole (not refused, failed or cut short).
    bool lastDownloadCompleted() const;
    quint8 brightness() const { return m_brightness; }
    quint8 norSizeMB() const { return m_norSizeMB; }
    QList<sensorInfo> themeSensorList;
    Delays delays;

    // Older System readings: disk totals, sound volume and graphics memory;
    // no weather.
    void addSystemReadings();
    bool loadSensorLibrary();
    void updateDiskReadings();
    void updateCoreClock();
    void updateSoundVolume();

signals:
    void emitSetStatusBar(QString text, int timeout);
    void emitReceiveData(QByteArray dat);
    // The download that was started or refused has ended.
    void emitDownloadEnd();
    // The same end, signalled at once when the link ends the download, before
    // the display restarts; completed as lastDownloadCompleted().
    void emitDownloadResult(bool completed);
    // The loop has found and opened the display.
    void emitConnected();

public slots:
    void doUpdate();
    void slotLoop();
    // Reads the sensors of the configured theme ([targetUi] uiPath).
    void slotRefreshSensorList();
    void slotReconnect();
    void slotDownload(QString path);
    void slotDownloadEnd();
    void slotGetDeviceModel();
    void slotSetBrightness(int value);
    void slotSetNorSize(uint8_t sizeMB);

private:
    void wait(int ms);
    bool refuseWhileBusy();
    bool refuseBySize(const QString &path);

    QTimer *loopTimer;
    usbCdcConn *m_link;
    DownloadTick *m_tickTimer;
    std::unique_ptr<Protocol> m_protocol;
    QThread *protocolThread;
    std::unique_ptr<SystemVolume> volume;
    bool connected = false;
    bool busy = false;
    bool transferStarted = false;
    bool libraryLoaded = false;
    quint8 m_brightness = 0;
    quint8 m_norSizeMB = 0;
    quint8 frameCycle = 0;
    quint16 frameTick = 0;
    quint16 connectTick = 0;
    quint16 sensorTick = 0;
    quint16 diskTick = 0;
};

}
