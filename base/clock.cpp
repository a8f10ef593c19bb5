#include "base/clock.h"

#include <QElapsedTimer>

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
