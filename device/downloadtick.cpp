#include "device/downloadtick.h"

#include <QtGlobal>

void DownloadTick::start(int periodMs)
{
    this->periodMs = qMax(periodMs, 0);
    active = true;
    arm(this->periodMs);
}

void DownloadTick::stop()
{
    active = false;
    disarm();
}
