/*
 * Keeps the active flag and the period, clamped to zero or more, itself, so isActive and interval
 * need no backend; the backend does the timing.
 */
#include "device/downloadtick.h"

#include <QtGlobal>

DownloadTick::DownloadTick(QObject *parent)
    : QObject(parent)
    , backend(makeBackend(this))
{
}

DownloadTick::~DownloadTick() = default;

void DownloadTick::start(int periodMs)
{
    this->periodMs = qMax(periodMs, 0);
    active = true;
    backend->start(this->periodMs);
}

void DownloadTick::stop()
{
    active = false;
    backend->stop();
}
