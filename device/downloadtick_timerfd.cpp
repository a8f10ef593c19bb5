// The tick on Linux: a timerfd on the monotonic clock, armed once with the
// period as its interval, so the kernel keeps the schedule and the event loop
// only hears of it. Should the fd not be available, a precise QTimer stands in.
#include "device/downloadtick.h"

#include <QSocketNotifier>
#include <QtGlobal>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {
class TimerfdTick : public DownloadTick::Backend
{
public:
    explicit TimerfdTick(DownloadTick *owner)
        : fd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (fd < 0) {
            qWarning("download tick: no timerfd (%s), using a timer", std::strerror(errno));
            timer = new QTimer(owner);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer, &QTimer::timeout, owner, &DownloadTick::tick);
            return;
        }
        notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
        notifier->setEnabled(false);
        QObject::connect(notifier, &QSocketNotifier::activated, owner, [this, owner] {
            // However many periods have passed, this handler makes one tick.
            if (drain())
                emit owner->tick();
        });
    }
    ~TimerfdTick() override
    {
        if (fd >= 0)
            ::close(fd);
    }

    void start(int periodMs) override
    {
        if (timer) {
            timer->start(periodMs);
            return;
        }
        itimerspec spec{};
        spec.it_interval.tv_sec = periodMs / 1000;
        spec.it_interval.tv_nsec = long(periodMs % 1000) * 1000000L;
        spec.it_value = spec.it_interval;
        if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0)
            spec.it_value.tv_nsec = 1;  // a zero value would disarm: a 0 ms period ticks as fast as it can
        timerfd_settime(fd, 0, &spec, nullptr);
        notifier->setEnabled(true);
    }

    void stop() override
    {
        if (timer) {
            timer->stop();
            return;
        }
        notifier->setEnabled(false);
        const itimerspec off{};
        timerfd_settime(fd, 0, &off, nullptr);
        drain();
    }

private:
    // True when at least one period had passed.
    bool drain()
    {
        std::uint64_t expirations = 0;
        return ::read(fd, &expirations, sizeof expirations) == ssize_t(sizeof expirations) && expirations > 0;
    }

    int fd = -1;
    QSocketNotifier *notifier = nullptr;
    QTimer *timer = nullptr;
};
}

std::unique_ptr<DownloadTick::Backend> DownloadTick::makeBackend(DownloadTick *owner)
{
    return std::make_unique<TimerfdTick>(owner);
}
