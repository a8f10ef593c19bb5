// The binding to the sensor library (config.dat beside the program): loads it,
// resolves its seven functions, initialises it, enumerates every reading once
// and refreshes them. The library is only ever called on the GUI thread.
//
// States: unbound (nothing resolved) -> bound (all seven resolved) ->
// initialised (init returned 0). A library whose init fails goes back to
// unbound: it is never called again, not even to exit.
#pragma once

#include "sensors/sensorinfo.h"
#include "sensors/sensorlibapi.h"

#include <QString>

#include <functional>

class SensorLibrary
{
public:
    enum State { Unbound, Bound, Initialised };
    // Receives every record the library fills with a valid reading.
    using ReadingSink = std::function<void(const sensorLibReading &)>;

    SensorLibrary() = default;
    SensorLibrary(const SensorLibrary &) = delete;
    SensorLibrary &operator=(const SensorLibrary &) = delete;

    // The library file of a program folder, as an absolute path.
    static QString libraryPath(const QString &programFolder);

    // Loads the file at path (which must be absolute: no library search path is
    // consulted) and resolves the seven functions. Unbound on failure.
    bool load(const QString &path);
    // Initialises a bound library; on failure the library is given up (unbound).
    bool initialise();
    // Takes one snapshot and hands every reading of every item to sink.
    // Returns the number of items the library reported.
    int enumerate(const ReadingSink &sink);
    // Takes a fresh snapshot and hands every reading to sink; temperatures are
    // converted to Fahrenheit first when inFahrenheit is set. Does nothing
    // unless initialised.
    void refresh(bool inFahrenheit, const ReadingSink &sink);
    // Releases an initialised library; at most once.
    void exit();

    State state() const { return m_state; }

    // Readings per item and type the program asks for.
    static constexpr int readingsPerType = 32;

private:
    void unbind(bool unload);
    // One snapshot and every reading of every item; the first one also asks
    // each item's name. Returns the number of items.
    int walk(bool withNames, bool inFahrenheit, const ReadingSink &sink);
    void readItem(int32_t item, bool inFahrenheit, const ReadingSink &sink);

    State m_state = Unbound;
    void *m_handle = nullptr;
    sensorLibInitFn m_init = nullptr;
    sensorLibExitFn m_exit = nullptr;
    sensorLibGetCountFn m_getCount = nullptr;
    sensorLibUpdateFn m_update = nullptr;
    sensorLibSelectFn m_select = nullptr;
    sensorLibGetNameFn m_getName = nullptr;
    sensorLibReadFn m_read = nullptr;
};

// The program's one binding.
SensorLibrary &sensorLibrary();

// Loads the library at path into library and appends its accepted readings to
// list. False when the library cannot be loaded or initialised; a library
// reporting no items is still a success.
bool loadSensorReadings(SensorLibrary &library, const QString &path, QList<sensorInfo> &list);
// Refreshes the values and units of list from the library.
void refreshSensorReadings(SensorLibrary &library, bool inFahrenheit, QList<sensorInfo> &list);
