// The rate of 'n' and 'f' frames a simulated display received, taken on the
// simulator's own receive times from its first frame on. A late read of that
// frame brings the frames sent meanwhile with it; they were sent before it
// and are not counted, so a burst cannot crowd more frames into the window
// than were sent in it.
#pragma once

#include "tools/displaysim/displaysim.h"

#include <QVector>

namespace testsupport {

// Receive times of the valid 'n' and 'f' frames, oldest first.
inline QVector<qint64> frameTimes(const displaysim::Simulator &sim)
{
    QVector<qint64> times;
    for (const displaysim::Message &message : sim.messages()) {
        if ((message.kind == 'n' || message.kind == 'f') && message.problem.isEmpty())
            times.append(message.atMs);
    }
    return times;
}

// From the first frame's read to the last frame's; 0 before two reads.
inline qint64 frameSpanMs(const displaysim::Simulator &sim)
{
    const QVector<qint64> times = frameTimes(sim);
    return times.isEmpty() ? 0 : times.last() - times.first();
}

// Frames a second read after the first frame's read, over frameSpanMs.
inline double frameRate(const displaysim::Simulator &sim)
{
    const QVector<qint64> times = frameTimes(sim);
    if (times.isEmpty() || times.last() == times.first())
        return 0;
    int later = 0;
    for (qint64 at : times)
        later += at > times.first() ? 1 : 0;
    return later * 1000.0 / double(times.last() - times.first());
}

}
