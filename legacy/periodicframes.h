// The older program's periodic frames. Its 'n' frame is the shared one
// (device/frames.h); its 'f' frame has no backlight-off time in the weekday
// byte and carries 20 fast sensors, 74 bytes in all. Pure functions.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QVector>

namespace legacy {

constexpr int fastSensorFrameSize = 74;

// fastValues is indexed by fast-sensor id; missing ids send 0 and ids beyond
// the older table are left out, so the frame always has its 74 bytes.
QByteArray fastSensorFrame(const QDateTime &localNow, quint8 brightness, QVector<double> fastValues);

}
