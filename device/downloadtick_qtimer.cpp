// The tick where there is no timerfd: a precise QTimer. Its period stretches
// by the handler's time, so downloads run somewhat slower than the schedule.
#include "device/downloadtick.h"

#include <QTimer>

class DownloadTick::Backend
{
public:
    explicit Backend(DownloadTick *owner)
        : timer(new QTimer(owner))
    {
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, owner, &DownloadTick::tick);
    }
    void start(int periodMs) { timer->start(periodMs); }
    void stop() { timer->stop(); }

private:
    QTimer *timer;
};

DownloadTick::DownloadTick(QObject *parent)
    : QObject(parent)
    , backend(new Backend(this))
{
}

DownloadTick::~DownloadTick() = default;

void DownloadTick::arm(int periodMs)
{
    backend->start(periodMs);
}

void DownloadTick::disarm()
{
    backend->stop();
}
