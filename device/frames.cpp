/*
 * Builds the byte frames for the display. Each frame is a type letter and a two-byte length
 * placeholder, followed by fields appended high byte first. closeFrame then fills in the length
 * and appends a CRC over every byte before it. Readings pass through wireValue on the way in.
 * Command packets are separate: a fixed 64 bytes with no length or CRC.
 */
#include "device/frames.h"

#include "device/crc16.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace frames {

namespace {
void appendWord(QByteArray &frame, quint16 word)
{
    frame.append(char(word >> 8));
    frame.append(char(word & 0xff));
}
}

quint16 wireValue(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double truncated = std::trunc(value);
    // Checked before the cast, since converting a double outside qint32's range to qint32 is
    // undefined behaviour.
    if (truncated < double(std::numeric_limits<qint32>::min())
        || truncated > double(std::numeric_limits<qint32>::max()))
        return 0;
    // Example: -1.7 becomes -1 and goes out as 0xFFFF; 70000.9 becomes 70000, sent as 0x1170.
    return quint16(quint32(qint32(truncated)) & 0xffff);
}

void closeFrame(QByteArray &frame)
{
    // The length counts the CRC still to come: a theme frame with two sensors holds 9 bytes here,
    // so 11 is written.
    const int length = frame.size() + 2;
    frame[1] = char((length >> 8) & 0xff);
    frame[2] = char(length & 0xff);
    appendWord(frame, getCrc16(0xFFFF, 0xA001, reinterpret_cast<const quint8 *>(frame.constData()),
                               quint16(frame.size())));
}

QByteArray themeSensorFrame(const QVector<ThemeValue> &sensors)
{
    QByteArray frame;
    frame.append('n');
    appendWord(frame, 0);
    const int count = qMin(sensors.size(), maxThemeSensors);
    for (int j = 0; j < count; ++j) {
        frame.append(char(sensors.at(j).globalID));
        appendWord(frame, wireValue(sensors.at(j).value));
    }
    closeFrame(frame);
    return frame;
}

QByteArray fastSensorFrame(const QDateTime &localNow, quint8 blTurnOffTime, quint8 brightness,
                           const QVector<double> &fastValues)
{
    const QDate date = localNow.date();
    const QTime time = localNow.time();
    QByteArray frame;
    frame.append('f');
    appendWord(frame, 0);
    frame.append(char(0x01));
    frame.append(char((date.year() + 48) & 0xff));
    frame.append(char(date.month()));
    frame.append(char(date.day()));
    frame.append(char(time.hour()));
    frame.append(char(time.minute()));
    frame.append(char(time.second()));
    frame.append(char((date.dayOfWeek() + 8 * blTurnOffTime) & 0xff));
    frame.append(char(brightness));
    for (int id = 1; id < fastValues.size(); ++id) {
        frame.append(char(id));
        appendWord(frame, wireValue(fastValues.at(id)));
    }
    closeFrame(frame);
    return frame;
}

QByteArray commandPacket(const char *command)
{
    QByteArray packet(64, '\0');
    const size_t length = qMin<size_t>(std::strlen(command), 64);
    std::memcpy(packet.data(), command, length);
    return packet;
}

}
