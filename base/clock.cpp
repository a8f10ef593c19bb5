#include "base/clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 Clock::monotonicMs() const
{
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

void waitProcessingEvents(int ms)
{
    if (ms <= 0)
        return;
    // A nested loop sleeps until the timer or an event wakes it; polling
    // would keep a core busy for the whole wait. The waits give the display
    // time to get ready, so they must not end early as a coarse timer may.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace seam {
namespace {
// Worker threads (the weather loop) read it too.
std::atomic<const Clock *> current{nullptr};
}

const Clock &clock()
{
    static Clock real;
    const Clock *replaced = current.load();
    return replaced ? *replaced : real;
}

void setClock(const Clock *clock)
{
    current = clock;
}
}
