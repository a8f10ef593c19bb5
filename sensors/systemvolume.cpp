#include "sensors/systemvolume.h"

#include <cmath>

SystemVolume::SystemVolume(std::unique_ptr<SoundVolumeSource> source, QObject *parent)
    : QObject(parent)
    , source(source ? std::move(source) : createSoundVolumeSource())
{
}

SystemVolume::~SystemVolume()
{
    release();
}

int SystemVolume::init()
{
    const int result = source->start();
    // A backend that failed to start may still find its server later, so it
    // is asked either way.
    started = true;
    return result;
}

int SystemVolume::getVolume()
{
    float scalar = 0.0f;
    if (!started || !source->level(&scalar))
        return 0;
    return volumePercent(scalar);
}

void SystemVolume::release()
{
    if (started)
        source->stop();
    started = false;
}

int volumePercent(float scalar)
{
    if (!std::isfinite(scalar) || scalar <= 0.0f)
        return 0;
    const long percent = std::lround(double(scalar) * 100.0);
    return percent > 100 ? 100 : int(percent);
}
