#include "theme/startuppic.h"

#include "theme/themepaths.h"

#include <QSettings>

namespace {
const QString group = QStringLiteral("StartupPic");
}

void writeFastBgPath(const QString &themeFolder, const QString &path)
{
    QSettings settings(themeConfigPath(themeFolder), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("FastBg"));
    settings.setValue(QStringLiteral("path"), path);
    settings.endGroup();
}

QString readFastBgPath(const QString &themeFolder)
{
    QSettings settings(themeConfigPath(themeFolder), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("FastBg"));
    return settings.value(QStringLiteral("path")).toString();
}

void saveStartupPicSettings(const QString &themeFolder, const QString &path, quint16 cycleNum,
                            quint16 delayMs, const QColor &bgColor)
{
    QSettings settings(themeConfigPath(themeFolder), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("path"), path);
    settings.setValue(QStringLiteral("cycleNum"), int(cycleNum));
    settings.setValue(QStringLiteral("delayMs"), int(delayMs));
    settings.setValue(QStringLiteral("bgColor"), QString::number(bgColor.rgb(), 16));
    settings.endGroup();
}

void loadStartupPicSettings(const QString &themeFolder, QString &path, quint16 &cycleNum,
                            quint16 &delayMs, QColor &bgColor)
{
    QSettings settings(themeConfigPath(themeFolder), QSettings::IniFormat);
    settings.beginGroup(group);
    path = settings.value(QStringLiteral("path")).toString();
    cycleNum = static_cast<quint16>(settings.value(QStringLiteral("cycleNum")).toUInt());
    if (cycleNum > 1000)
        cycleNum = 1;
    delayMs = static_cast<quint16>(settings.value(QStringLiteral("delayMs")).toUInt());
    QColor color;
    color.setRgba(settings.value(QStringLiteral("bgColor")).toString().toUInt(nullptr, 16));
    color.setAlpha(255);
    bgColor = color;
    settings.endGroup();
}
