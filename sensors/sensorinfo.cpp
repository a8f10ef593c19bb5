/*
 * Defines the process-wide sensor tables the header declares: the mutable reading list, category
 * names and default device names, plus the constant translation, fast-sensor and blacklist tables.
 */
#include "sensors/sensorinfo.h"

QList<sensorInfo> sensorList;
QStringList sensorTypeNames;

QString defaultNetworkName;
QString defaultGpuName;
QString defaultDiskName;
QString defaultAudioName;

QStringList sensorCategoryNames()
{
    return {"None", "Temperature", "Voltage", "Fan", "Current", "Power", "Frequency", "Usage", "Other"};
}

// Appends rather than assigns, so the names line up with sensorType indices only when
// sensorTypeNames was empty; call it once at start-up.
void fillSensorTypeNames()
{
    sensorTypeNames.append(sensorCategoryNames());
}

// Keyed by the English names of sensorCategoryNames, so a Chinese category name is looked up
// through its English name.
const QMap<QString, QString> sensorTypeNamesZh = {
    {"None", QStringLiteral("无")},
    {"Temperature", QStringLiteral("温度")},
    {"Voltage", QStringLiteral("电压")},
    {"Fan", QStringLiteral("风扇")},
    {"Current", QStringLiteral("电流")},
    {"Power", QStringLiteral("功率")},
    {"Frequency", QStringLiteral("频率")},
    {"Usage", QStringLiteral("使用率")},
    {"Other", QStringLiteral("其他")},
};

const QStringList fastSensorNames = {
    "none",
    "cpu temperature",
    "cpu clock",
    "cpu usage",
    "cpu fan",
    "gpu temperature",
    "gpu clock",
    "gpu usage",
    "gpu memory clock",
    "gpu memory usage",
    "ram used",
    "ram available",
    "ram usage",
    "disk temperature",
    "disk total",
    "disk used",
    "disk available",
    "disk usage",
    "network upload",
    "network download",
    "sound volume",
    "weather temperature",
};

// Parallel to fastSensorNames: the same index names the same fast sensor, so both lists keep 22
// entries in the same order.
const QStringList fastSensorNamesZh = {
    QStringLiteral("无"),
    QStringLiteral("CPU温度"),
    QStringLiteral("CPU频率"),
    QStringLiteral("CPU使用率"),
    QStringLiteral("CPU风扇"),
    QStringLiteral("显卡温度"),
    QStringLiteral("显卡频率"),
    QStringLiteral("显卡使用率"),
    QStringLiteral("显存频率"),
    QStringLiteral("显存使用率"),
    QStringLiteral("已用内存"),
    QStringLiteral("剩余内存"),
    QStringLiteral("内存使用率"),
    QStringLiteral("硬盘温度"),
    QStringLiteral("硬盘容量"),
    QStringLiteral("硬盘已用空间"),
    QStringLiteral("硬盘剩余空间"),
    QStringLiteral("硬盘使用率"),
    QStringLiteral("网卡上传速度"),
    QStringLiteral("网卡下载速度"),
    QStringLiteral("音量"),
    QStringLiteral("气温"),
};

// acceptSensorReading drops a reading when its item name contains the first part and its label
// contains the second, by substring rather than equality.
const QList<QPair<QString, QString>> sensorBlacklist = {
    {"System", "Virtual"},
    {"System", "Page"},
    {"C-State", ""},
    {"Memory Timings", ""},
    {"Network", "Total"},
    {"Errors", ""},
};
