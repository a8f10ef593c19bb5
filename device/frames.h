// The periodic frames the main loop sends to the display ('n' theme sensors,
// 'f' date, time, display settings and fast sensors) and the 64-byte command
// packets. Pure functions: the caller gathers the values.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QVector>

namespace frames {

// At most this many theme sensors fit in one 'n' frame; the rest are left out.
constexpr int maxThemeSensors = 20;

struct ThemeValue {
    quint8 globalID = 0;  // the bound widget's globalID + 1
    double value = 0;
};

// A reading on the wire: truncated toward zero to a signed 32-bit integer,
// of which the low 16 bits are sent. NaN, infinities and values outside the
// signed 32-bit range have no such integer and are sent as 0, the same as a
// missing reading.
quint16 wireValue(double value);

// Writes the final length (size + 2) into bytes 1 and 2 and appends the CRC,
// both high byte first.
void closeFrame(QByteArray &frame);

// Complete 'n' frame for the first maxThemeSensors entries.
QByteArray themeSensorFrame(const QVector<ThemeValue> &sensors);

// Complete 'f' frame. fastValues is indexed by fast-sensor id; entry 0 ("none")
// is not sent, so the frame carries ids 1 .. size - 1 (0 for a missing reading).
QByteArray fastSensorFrame(const QDateTime &localNow, quint8 blTurnOffTime, quint8 brightness,
                           const QVector<double> &fastValues);

// 64 bytes: the command's letters ("reset", "model", "boot") then zeros.
QByteArray commandPacket(const char *command);

}
