#include "base/clock.h"

#include <QElapsedTimer>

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
const Clock *current = nullptr;
}

const Clock &clock()
{
    static Clock real;
    return current ? *current : real;
}

void setClock(const Clock *clock)
{
    current = clock;
}
}
