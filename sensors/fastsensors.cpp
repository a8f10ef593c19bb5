/*
 * Resolves named fast sensors and fills the sensor chooser lists from sensorList. A fast sensor
 * name selects one Rule, whose passes are tried in order; each pass scans the whole list and
 * returns the first entry that meets it, so list order and pass order together decide ties.
 * Device-bound passes also need the entry's sensor name to contain the current default network,
 * graphics or disk name. initDefaultDevices sets these from getDeviceNameLists and the saved
 * settings, so it must run before resolving. getFastSensorChoiceLists selects, in the cascaded
 * lists built by getSensorChoiceLists, whatever a fast sensor resolves to.
 */
#include "sensors/fastsensors.h"

#include "sensors/settings.h"

namespace {

// Which default device name a pass must find in sensorName; None drops that condition.
enum class Device { None, Network, Gpu, Disk };

// As a hwType or readingId in a Pass, any drops that condition; sensorType has no wildcard.
constexpr int any = -1;

// One pass of a fast-sensor rule: the first entry meeting every condition wins.
struct Pass {
    int sensorType;
    int hwType;
    int readingId;
    const char *readingPrefix;   // readingName begins with
    const char *readingPart;     // readingName contains
    const char *sensorPrefix;    // sensorName begins with
    Device device;               // sensorName contains the default device's name
};

struct Rule {
    const char *name;
    // Rules with fewer than three passes leave the rest zero-initialized, and a sensorType of 0
    // ends the search in getFastSensorRecord.
    Pass passes[3];
};

// Later passes of a rule are fallbacks: "cpu fan" tries its second combination of hardware type
// and reading id only when no entry meets the first.
const Rule rules[] = {
    {"cpu temperature", {{1, 11, 10, nullptr, nullptr, nullptr, Device::None}}},
    {"cpu clock", {{6, any, any, "Core Clock", nullptr, nullptr, Device::None}}},
    {"cpu usage", {{7, 11, any, "Total CPU Usage", nullptr, nullptr, Device::None}}},
    {"cpu fan", {{3, 12, 14, nullptr, nullptr, nullptr, Device::None},
                 {3, 10, 0, nullptr, nullptr, nullptr, Device::None}}},
    {"gpu temperature", {{1, 13, 10, nullptr, nullptr, nullptr, Device::Gpu},
                         {1, 11, 101, nullptr, nullptr, nullptr, Device::Gpu},
                         {1, 13, 101, nullptr, nullptr, nullptr, Device::Gpu}}},
    {"gpu clock", {{6, 13, 101, nullptr, nullptr, nullptr, Device::Gpu},
                   {6, 11, 101, nullptr, nullptr, nullptr, Device::Gpu}}},
    {"gpu usage", {{7, 13, 101, nullptr, nullptr, nullptr, Device::Gpu}}},
    {"gpu memory clock", {{6, 13, 32, nullptr, nullptr, nullptr, Device::Gpu}}},
    {"gpu memory usage", {{7, 13, 32, nullptr, nullptr, nullptr, Device::Gpu}}},
    {"ram used", {{8, 10, any, "Physical Memory Used", nullptr, nullptr, Device::None}}},
    {"ram available", {{8, 10, any, "Physical Memory Available", nullptr, nullptr, Device::None}}},
    {"ram usage", {{8, 10, any, "Physical Memory Load", nullptr, nullptr, Device::None}}},
    {"disk temperature", {{1, 15, any, nullptr, "Temperature", nullptr, Device::Disk}}},
    {"disk total", {{8, any, any, "Disk Total", nullptr, "System", Device::None}}},
    {"disk used", {{8, any, any, "Disk Used", nullptr, "System", Device::None}}},
    {"disk available", {{8, any, any, "Disk Available", nullptr, "System", Device::None}}},
    {"disk usage", {{8, any, any, "Disk Load", nullptr, "System", Device::None}}},
    {"network upload", {{8, 16, any, "Current UP rate", nullptr, nullptr, Device::Network}}},
    {"network download", {{8, 16, any, "Current DL rate", nullptr, nullptr, Device::Network}}},
    {"sound volume", {{8, any, any, "Sound Volume", nullptr, "System", Device::None}}},
    {"weather temperature", {{8, any, any, "Temperature", nullptr, "Weather", Device::None}}},
};

// Each null string field and each any value removes its condition, so "disk total" only needs
// sensorType 8, a reading name starting with "Disk Total" and a sensor name starting with
// "System".
bool meets(const sensorInfo &entry, const Pass &pass, const QString &deviceName)
{
    if (entry.sensorType != pass.sensorType)
        return false;
    if (pass.hwType != any && entry.hwType != pass.hwType)
        return false;
    if (pass.readingId != any && entry.readingId != pass.readingId)
        return false;
    if (pass.readingPrefix && !entry.readingName.startsWith(QLatin1String(pass.readingPrefix)))
        return false;
    if (pass.readingPart && !entry.readingName.contains(QLatin1String(pass.readingPart)))
        return false;
    if (pass.sensorPrefix && !entry.sensorName.startsWith(QLatin1String(pass.sensorPrefix)))
        return false;
    // An empty device name is contained in every name.
    if (pass.device != Device::None && !entry.sensorName.contains(deviceName))
        return false;
    return true;
}

// The category a fast sensor's reading is chosen under.
QString fastSensorCategory(const QString &name)
{
    // The returned names are looked up among the category names built from sensorTypeNames; a name
    // not listed there, such as "ram used", gets "Other".
    if (name == QLatin1String("cpu fan"))
        return QStringLiteral("Fan");
    if (name == QLatin1String("gpu memory clock") || name == QLatin1String("gpu clock")
        || name == QLatin1String("cpu clock"))
        return QStringLiteral("Frequency");
    if (name == QLatin1String("gpu memory usage") || name == QLatin1String("cpu usage")
        || name == QLatin1String("gpu usage"))
        return QStringLiteral("Usage");
    if (name == QLatin1String("disk temperature") || name == QLatin1String("gpu temperature")
        || name == QLatin1String("cpu temperature"))
        return QStringLiteral("Temperature");
    return QStringLiteral("Other");
}

// Keeps only the first occurrence, so the lists stay in order of first appearance.
void appendOnce(QStringList &list, const QString &text)
{
    if (!list.contains(text))
        list.append(text);
}

} // namespace

void getDeviceNameLists(QStringList &networkNames, QStringList &gpuNames, QStringList &diskNames,
                        QStringList &audioNames)
{
    getDeviceNameLists(sensorList, networkNames, gpuNames, diskNames, audioNames);
}

void getDeviceNameLists(const QList<sensorInfo> &list, QStringList &networkNames,
                        QStringList &gpuNames, QStringList &diskNames, QStringList &audioNames)
{
    Q_UNUSED(audioNames)
    static const QString networkPrefix = QStringLiteral("Network:");
    for (const sensorInfo &entry : list) {
        // remove strips the prefix and trimmed drops the space, so "Network: eth0" gives "eth0",
        // which meets later looks for inside sensorName.
        if (entry.sensorName.startsWith(networkPrefix)) {
            QString name = entry.sensorName;
            appendOnce(networkNames, name.remove(networkPrefix).trimmed());
        }
        // Entries of hwType 13 and 15 are listed by sensor name; an item with many readings
        // appears only once.
        if (entry.hwType == 13)
            appendOnce(gpuNames, entry.sensorName);
        if (entry.hwType == 15)
            appendOnce(diskNames, entry.sensorName);
    }
}

void initDefaultDevices()
{
    QString network, gpu, disk, audio;
    loadDefaultDeviceNames(network, gpu, disk, audio);

    QStringList networkNames, gpuNames, diskNames, audioNames;
    // The lists start empty here, so the audio list stays empty and defaultAudioName always ends
    // up empty.
    getDeviceNameLists(networkNames, gpuNames, diskNames, audioNames);

    // Returns the saved name while it is still listed, otherwise the first device, or an empty
    // name when there are none; an empty default then lets device passes match any sensor name.
    auto present = [](const QString &name, const QStringList &names) {
        if (names.contains(name))
            return name;
        return names.isEmpty() ? QString() : names.first();
    };
    defaultNetworkName = present(network, networkNames);
    defaultGpuName = present(gpu, gpuNames);
    defaultDiskName = present(disk, diskNames);
    defaultAudioName = present(audio, audioNames);

    // Saves only when some default differs from what was loaded, for example when the saved
    // adapter has disappeared.
    if (defaultNetworkName != network || defaultGpuName != gpu || defaultDiskName != disk
        || defaultAudioName != audio)
        saveDefaultDeviceNames(defaultNetworkName, defaultGpuName, defaultDiskName, defaultAudioName);
}

sensorInfo getFastSensorRecord(const QString &fastSensorName)
{
    return getFastSensorRecord(fastSensorName, sensorList, defaultNetworkName, defaultGpuName,
                               defaultDiskName);
}

sensorInfo getFastSensorRecord(const QString &fastSensorName, const QList<sensorInfo> &list,
                               const QString &networkName, const QString &gpuName,
                               const QString &diskName)
{
    // Rules are matched by exact name; an unknown name returns an empty record whose sensorType is
    // 0.
    for (const Rule &rule : rules) {
        if (fastSensorName != QLatin1String(rule.name))
            continue;
        for (const Pass &pass : rule.passes) {
            if (pass.sensorType == 0) // unused pass slot
                break;
            // Device::None passes also get diskName here, but meets ignores it for them.
            const QString &device = pass.device == Device::Network ? networkName
                                    : pass.device == Device::Gpu   ? gpuName
                                                                   : diskName;
            for (const sensorInfo &entry : list) {
                if (meets(entry, pass, device))
                    return entry;
            }
        }
        break;
    }
    return sensorInfo();
}

void getSensorChoiceLists(const QString &category, const QString &sensorName,
                          const QString &readingName, int &sensorIndex, int &categoryIndex,
                          int &readingIndex, QString &unit, QStringList &sensorNames,
                          QStringList &categoryNames, QStringList &readingNames,
                          QStringList &units)
{
    // Categories come from sensorTypeNames of each entry's sensorType, in first-appearance order.
    categoryNames.clear();
    for (const sensorInfo &entry : sensorList)
        appendOnce(categoryNames, sensorTypeNames.value(entry.sensorType));

    // With an empty category, the caller's categoryIndex is kept and checked instead.
    if (!category.isEmpty())
        categoryIndex = categoryNames.indexOf(category);
    // For an unknown category, the indices go to 0 and the unit is cleared, but the sensor and
    // reading lists keep their previous contents.
    if (categoryIndex < 0) {
        categoryIndex = 0;
        sensorIndex = 0;
        readingIndex = 0;
        unit.clear();
        return;
    }
    // A stale index from the caller selects no category rather than reading
    // past the list.
    const QString selectedCategory = categoryNames.value(categoryIndex);

    sensorNames.clear();
    for (const sensorInfo &entry : sensorList) {
        if (sensorTypeNames.value(entry.sensorType) == selectedCategory)
            appendOnce(sensorNames, entry.sensorName);
    }

    // An empty sensor name selects nothing, whereas an empty category or reading name keeps the
    // caller's index.
    sensorIndex = sensorName.isEmpty() ? -1 : sensorNames.indexOf(sensorName);
    if (sensorIndex < 0) {
        sensorIndex = 0;
        readingIndex = 0;
        unit.clear();
        return;
    }

    // Readings are not deduplicated, so readingNames and units stay aligned one for one.
    readingNames.clear();
    units.clear();
    for (const sensorInfo &entry : sensorList) {
        if (sensorTypeNames.value(entry.sensorType) == selectedCategory
            && entry.sensorName == sensorName) {
            readingNames.append(entry.readingName);
            units.append(entry.unit);
        }
    }

    if (!readingName.isEmpty()) {
        readingIndex = readingNames.indexOf(readingName);
        if (readingIndex >= 0)
            unit = units.at(readingIndex);
    }
    // A reading name that is not in the list, or a negative kept index, falls back to the first
    // reading with no unit.
    if (readingIndex < 0) {
        readingIndex = 0;
        unit.clear();
    }
}

void getFastSensorChoiceLists(int fastSensorIndex, int &sensorIndex, int &categoryIndex,
                              int &readingIndex, QString &unit, QStringList &sensorNames,
                              QStringList &categoryNames, QStringList &readingNames,
                              QStringList &units)
{
    // Indices below 1 or past the end of fastSensorNames leave every output untouched.
    if (fastSensorIndex < 1 || fastSensorIndex >= fastSensorNames.size())
        return;
    const QString name = fastSensorNames.at(fastSensorIndex);
    const sensorInfo record = getFastSensorRecord(name);
    // A fast sensor that resolves to nothing resets the indices and unit but leaves the lists as
    // they were.
    if (record.sensorType == 0) {
        sensorIndex = 0;
        categoryIndex = 0;
        readingIndex = 0;
        unit.clear();
        return;
    }
    getSensorChoiceLists(fastSensorCategory(name), record.sensorName, record.readingName,
                         sensorIndex, categoryIndex, readingIndex, unit, sensorNames,
                         categoryNames, readingNames, units);
}
