// What the simulator checks and answers differently for the older program.
#include "tools/displaysim/displaysim.h"

namespace displaysim {

Simulator::Options Simulator::legacyOptions()
{
    return legacyOptions(Options());
}

Simulator::Options Simulator::legacyOptions(Options options)
{
    options.legacy = true;
    options.fastSensorCount = 21;
    return options;
}

QString Simulator::checkLegacyFastFrame(const QByteArray &frame) const
{
    // The older 'f' frame's byte 10 is the weekday alone.
    const int backlight = quint8(frame.at(10)) >> 3;
    if (backlight != 0)
        return QString("backlight-off time %1 in an older frame").arg(backlight);
    return {};
}

QString Simulator::checkLegacyHeader(const QByteArray &header) const
{
    if (quint8(header.at(12)) != 0x99 || quint8(header.at(13)) != 0x99)
        return QStringLiteral("check field not 99 99");
    return {};
}

}
