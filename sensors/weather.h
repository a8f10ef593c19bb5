// The weather worker: asks the weather service for the outdoor temperature of
// one city about once an hour, on a thread of its own, and keeps the last good
// value for the main window's "Weather" reading (fast sensor 21). The main
// window hands it the city and the unit and reads the temperature; nothing
// else is shared between the two threads.
#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <atomic>

class weather : public QObject
{
    Q_OBJECT
public:
    // After a good reply the next fetch is this long after it; after a failed
    // one only the first wait runs.
    static constexpr qint64 retryWaitMs = 30 * 1000;
    static constexpr qint64 refreshWaitMs = 3600 * 1000;

    explicit weather(QObject *parent = nullptr);

    // Stores unit and city and cuts the current wait short: the new city (or
    // unit) is fetched within a second. A new unit converts the kept value.
    void setCity(bool isF, const QString &city);
    // Scheme and host of the service; anything else falls back to the default.
    void setEndpoint(const QString &endpoint);
    // The last temperature read, whole degrees in the unit last set; 0 until
    // a fetch succeeds.
    int getTemperature() const;
    // The last fetch produced a temperature.
    bool lastFetchSucceeded() const { return success; }
    // Fetches started so far.
    int fetchCount() const { return fetches; }
    // How often the waits look at the clock (real time) before their end;
    // tests that step a clock of their own make it short. Rare by default: a
    // wake-up costs the idle program more than the work it checks.
    void setWaitStep(int ms) { waitStepMs = ms; }

public slots:
    // Runs on the worker's thread until slotForceExit.
    void slotWorkLoop();
    // Safe from any thread; the loop ends at once from a wait, or after the
    // running fetch.
    void slotForceExit();

private:
    void fetchTemperature();
    // Waits ms on the clock seam; false when ended early by exit or a new city.
    bool waitFor(qint64 ms);

    // Guards temperature, haveTemperature, isF, city and endpoint; never held
    // across a wait or a fetch.
    mutable QMutex mutex;
    QWaitCondition wake;
    int temperature = 0;
    bool haveTemperature = false; // a fetch has succeeded: temperature is a reading, not the start value
    bool isF = false;
    QString city;
    QString endpoint;
    std::atomic<bool> success{false};
    std::atomic<bool> running{true};
    std::atomic<bool> cityChanged{false};
    std::atomic<int> fetches{0};
    std::atomic<int> waitStepMs{60 * 1000};
};
