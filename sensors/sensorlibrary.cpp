/*
 * Binds the sensor library with dlopen and dlsym and moves it through the unbound, bound and
 * initialised states. enumerate and refresh share walk: one item count and one update, then for
 * each item a select and readItem, which hands each valid record to a sink. loadSensorReadings
 * wires that sink to addSensorReading for the first pass, and refreshSensorReadings wires it to
 * setSensorValue for later passes.
 */
#include "sensors/sensorlibrary.h"

#include "sensors/sensorreadings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <dlfcn.h>

namespace {

// The categories polled, in the order they are read at each index.
constexpr int32_t polledTypes[] = {1, 3, 5, 6, 7, 8};

// Null when the symbol is absent, which load treats as a failed library.
template <typename Fn>
Fn resolve(void *handle, const char *symbol)
{
    return reinterpret_cast<Fn>(dlsym(handle, symbol));
}

} // namespace

SensorLibrary &sensorLibrary()
{
    static SensorLibrary library;
    return library;
}

QString SensorLibrary::libraryPath(const QString &programFolder)
{
    return QFileInfo(QDir(programFolder), QStringLiteral("config.dat")).absoluteFilePath();
}

bool SensorLibrary::load(const QString &path)
{
    // A second call while bound or initialised succeeds without looking at path, even when it
    // names a different file.
    if (m_state != Unbound)
        return true;
    // A bare or relative name would let the loader search its paths; only an
    // absolute path names exactly the file beside the program.
    if (QFileInfo(path).isAbsolute() && QFileInfo::exists(path))
        m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle) {
        m_init = resolve<sensorLibInitFn>(m_handle, SENSORLIB_INIT_SYMBOL);
        m_exit = resolve<sensorLibExitFn>(m_handle, SENSORLIB_EXIT_SYMBOL);
        m_getCount = resolve<sensorLibGetCountFn>(m_handle, SENSORLIB_GETCOUNT_SYMBOL);
        m_update = resolve<sensorLibUpdateFn>(m_handle, SENSORLIB_UPDATE_SYMBOL);
        m_select = resolve<sensorLibSelectFn>(m_handle, SENSORLIB_SELECT_SYMBOL);
        m_getName = resolve<sensorLibGetNameFn>(m_handle, SENSORLIB_GETNAME_SYMBOL);
        m_read = resolve<sensorLibReadFn>(m_handle, SENSORLIB_READ_SYMBOL);
    }
    // Reached with every pointer null when the file was missing or dlopen failed, so one check
    // covers those cases and a partial set of symbols alike.
    if (!m_init || !m_exit || !m_getCount || !m_update || !m_select || !m_getName || !m_read) {
        qDebug("CANNOT LOAD DLL\n");
        // Closes a handle that opened but lacked a symbol; init has not been called at this point.
        unbind(true);
        return false;
    }
    m_state = Bound;
    return true;
}

bool SensorLibrary::initialise()
{
    if (m_state == Initialised)
        return true;
    if (m_state != Bound)
        return false;
    qDebug("INIT START\n");
    const int32_t result = m_init(64);
    if (result != 0) {
        qDebug("INIT FAILED %d\n", int(result));
        // A library that failed to start cannot be trusted with further calls.
        unbind(false);
        return false;
    }
    qDebug("INIT OK\n");
    m_state = Initialised;
    return true;
}

int SensorLibrary::enumerate(const ReadingSink &sink)
{
    if (m_state != Initialised)
        return 0;
    return walk(true, false, sink);
}

void SensorLibrary::refresh(bool inFahrenheit, const ReadingSink &sink)
{
    if (m_state != Initialised)
        return;
    walk(false, inFahrenheit, sink);
}

int SensorLibrary::walk(bool withNames, bool inFahrenheit, const ReadingSink &sink)
{
    // One update per walk, so every reading of a pass comes from the same snapshot; a zero or
    // negative count reads no item but is still returned.
    const int32_t count = m_getCount();
    m_update();
    if (withNames)
        qDebug("init buf\n");
    for (int32_t item = 0; item < count; ++item) {
        m_select(item);
        if (withNames) {
            char name[256];
            std::memset(name, 0, sizeof name);
            m_getName(item, name, int32_t(sizeof name));
        }
        readItem(item, inFahrenheit, sink);
    }
    return count;
}

void SensorLibrary::readItem(int32_t item, bool inFahrenheit, const ReadingSink &sink)
{
    sensorLibReading record;
    for (int32_t index = 0; index < readingsPerType; ++index) {
        // Zeroed once per index: the reads of one index share the record.
        std::memset(&record, 0, sizeof record);
        // Six categories per index make 192 read calls per item; voltage (2) and current (4) are
        // not in polledTypes and never reach the sink.
        for (int32_t type : polledTypes) {
            if (!m_read(type, item, index, &record) || record.valid == 0)
                continue;
            // Only temperatures are converted, on a copy, so the shared record is unchanged for
            // the next category's read.
            if (inFahrenheit && type == 1) {
                sensorLibReading converted = record;
                convertToFahrenheit(converted);
                sink(converted);
            } else {
                sink(record);
            }
        }
    }
}

void SensorLibrary::exit()
{
    // A library that is only bound, or was already given up, is never told to exit.
    if (m_state != Initialised)
        return;
    m_exit();
    // The file stays mapped: the library may have left work behind that must
    // not lose its code; it is simply never called again.
    unbind(false);
}

// Resetting every pointer and the state lets a later load start over; with unload false the handle
// is forgotten but stays mapped.
void SensorLibrary::unbind(bool unload)
{
    m_init = nullptr;
    m_exit = nullptr;
    m_getCount = nullptr;
    m_update = nullptr;
    m_select = nullptr;
    m_getName = nullptr;
    m_read = nullptr;
    if (m_handle && unload)
        dlclose(m_handle);
    m_handle = nullptr;
    m_state = Unbound;
}

bool loadSensorReadings(SensorLibrary &library, const QString &path, QList<sensorInfo> &list)
{
    // A repeated load or initialise just returns true, but each call enumerates again and appends,
    // so this belongs once per list.
    if (!library.load(path) || !library.initialise())
        return false;
    library.enumerate([&list](const sensorLibReading &record) { addSensorReading(list, record); });
    return true;
}

void refreshSensorReadings(SensorLibrary &library, bool inFahrenheit, QList<sensorInfo> &list)
{
    // Records whose triple is not in list, such as readings the filter dropped at enumeration,
    // update nothing.
    library.refresh(inFahrenheit,
                    [&list](const sensorLibReading &record) { setSensorValue(list, record); });
}
