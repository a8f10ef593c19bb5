// The tick where there is no timerfd: a precise QTimer. Its period stretches
// by the handler's time, so downloads run somewhat slower than the schedule.
#include "device/downloadtick.h"

#include <QTimer>

namespace {
class QTimerTick : public DownloadTick::Backend
{
public:
    explicit QTimerTick(DownloadTick *owner)
        : timer(new QTimer(owner))
    {
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, owner, &DownloadTick::tick);
    }
    void start(int periodMs) override { timer->start(periodMs); }
    void stop() override { timer->stop(); }

private:
    QTimer *timer;
};
}

std::unique_ptr<DownloadTick::Backend> DownloadTick::makeBackend(DownloadTick *owner)
{
    return std::make_unique<QTimerTick>(owner);
}
