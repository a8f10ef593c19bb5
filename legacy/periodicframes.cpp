#include "legacy/periodicframes.h"

#include "device/frames.h"
#include "legacy/fastsensortables.h"

namespace legacy {

QByteArray fastSensorFrame(const QDateTime &localNow, quint8 brightness, QVector<double> fastValues)
{
    fastValues.resize(fastSensorCount);
    // A backlight-off time of 0 leaves the weekday byte as the day alone.
    return frames::fastSensorFrame(localNow, 0, brightness, fastValues);
}

}
