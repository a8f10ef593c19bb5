#include "legacy/startuppicsettings.h"

#include "theme/themepaths.h"

#include <QFile>
#include <QHash>
#include <QSettings>
#include <QTextStream>

namespace legacy {
namespace {
const QString group = QStringLiteral("StartupPic");
// Far larger than any real config.ini.
constexpr qint64 maxConfigBytes = 1024 * 1024;

// One value as the settings writer stores it: optionally quoted, with \\, \"
// and \xHHHH escapes. "@..." values would be variants: taken as no value,
// except "@@", the writer's escape of a leading "@".
QString plainValue(QString raw)
{
    raw = raw.trimmed();
    QString value;
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('"'))
            continue;
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            value += c;
            continue;
        }
        const QChar next = raw.at(++i);
        if (next == QLatin1Char('x')) {
            int end = i + 1;
            while (end < raw.size() && end <= i + 4
                   && QStringLiteral("0123456789abcdefABCDEF").contains(raw.at(end)))
                ++end;
            value += QChar(ushort(raw.mid(i + 1, end - i - 1).toUInt(nullptr, 16)));
            i = end - 1;
        } else {
            value += next;
        }
    }
    if (value.startsWith(QLatin1String("@@")))
        return value.mid(1);
    return value.startsWith(QLatin1Char('@')) ? QString() : value;
}

QHash<QString, QString> readGroup(const QString &file, const QString &name)
{
    QHash<QString, QString> values;
    QFile in(file);
    if (in.size() > maxConfigBytes || !in.open(QIODevice::ReadOnly))
        return values;
    QTextStream stream(&in);
    stream.setCodec("UTF-8");
    bool inGroup = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1Char('[') + name + QLatin1Char(']');
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (inGroup && equals > 0)
            values.insert(line.left(equals).trimmed(), plainValue(line.mid(equals + 1)));
    }
    return values;
}
}

void saveStartupPicSettings(const QString &themeFolder, const QString &path, quint16 totalMs,
                            quint16 delayMs, const QColor &bgColor)
{
    QSettings settings(themeConfigPath(themeFolder), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("path"), path);
    settings.setValue(QStringLiteral("totalMs"), int(totalMs));
    settings.setValue(QStringLiteral("delayMs"), int(delayMs));
    settings.setValue(QStringLiteral("bgColor"), QString::number(bgColor.rgb(), 16));
    settings.endGroup();
}

void loadStartupPicSettings(const QString &themeFolder, QString &path, quint16 &totalMs,
                            quint16 &delayMs, QColor &bgColor)
{
    const QHash<QString, QString> values = readGroup(themeConfigPath(themeFolder), group);
    path = values.value(QStringLiteral("path"));
    totalMs = quint16(values.value(QStringLiteral("totalMs")).toUInt());
    delayMs = quint16(values.value(QStringLiteral("delayMs")).toUInt());
    QColor colour;
    colour.setRgba(values.value(QStringLiteral("bgColor")).toUInt(nullptr, 16));
    colour.setAlpha(255);
    bgColor = colour;
}
}
