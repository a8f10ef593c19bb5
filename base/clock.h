// Wall-clock and elapsed time behind one seam, so tests can step time.
#pragma once

#include <QDateTime>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const;
    // Milliseconds on a monotonic clock; only differences mean anything.
    virtual qint64 monotonicMs() const;
};

// Returns after at least ms milliseconds, serving events meanwhile (timers,
// the port, the loop): the program's waits around device commands and
// downloads.
void waitProcessingEvents(int ms);

namespace seam {
const Clock &clock();
// Replaces the clock; nullptr restores the system clock. The caller keeps
// ownership, and a replacement read by other threads must outlive their reads.
void setClock(const Clock *clock);
}
