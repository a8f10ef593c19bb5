/*
 * Formats sensor entries as a text report and saves it where the user picks. exportSensorReport
 * snapshots the text, asks the prompt seam for a path proposed from the clock seam's time, then
 * writes the report there.
 */
#include "sensors/sensorreport.h"

#include "base/clock.h"
#include "base/prompt.h"

#include <QFile>
#include <QTextStream>

namespace {

QString threeDigits(int number)
{
    // "%03d" pads to at least three digits: 7 gives "007", while 1234 stays "1234".
    return QString::asprintf("%03d", number);
}

} // namespace

QString sensorReportText(const QList<sensorInfo> &list)
{
    QString text;
    for (const sensorInfo &info : list) {
        text += QStringLiteral("type: ") + threeDigits(info.sensorType) + QLatin1Char('\n');
        text += QStringLiteral("id:   ") + threeDigits(info.hwType) + QStringLiteral("  ")
                + info.sensorName + QLatin1Char('\n');
        text += QStringLiteral("id:   ") + threeDigits(info.readingId) + QStringLiteral("  ")
                + info.readingName + QLatin1Char('\n');
        // Six significant digits with the unit appended without a space, so 45.5 and "°C" give
        // "45.5°C".
        text += QStringLiteral("value:     ") + QString::number(info.value, 'g', 6) + info.unit
                + QStringLiteral("\n\n\n");
    }
    return text;
}

QString sensorReportDefaultName(const QDateTime &now)
{
    return QStringLiteral("./zuVadeInfo") + now.toString(QStringLiteral(" yyyy-MM-dd hh-mm"));
}

bool writeSensorReport(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << text;
    out.flush();
    file.close();
    // Checked after flush and close, so a failure while writing buffered text still returns false.
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

bool exportSensorReport(QWidget *parent, const QString &title, const QString &filter)
{
    // Taken at the click: the list keeps changing while the dialog is open.
    const QString text = sensorReportText(sensorList);
    const QString path = seam::prompt().saveFileName(
        parent, title, sensorReportDefaultName(seam::clock().now()), filter);
    if (path.isEmpty())
        return false;
    return writeSensorReport(path, text);
}
