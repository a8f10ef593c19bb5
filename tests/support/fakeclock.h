// A clock that only moves when the test moves it.
#pragma once

#include "base/clock.h"

class FakeClock : public Clock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))
        : current(start)
    {
        seam::setClock(this);
    }
    ~FakeClock() override { seam::setClock(nullptr); }

    QDateTime now() const override { return current; }
    qint64 monotonicMs() const override { return elapsed; }

    void advance(qint64 ms)
    {
        current = current.addMSecs(ms);
        elapsed += ms;
    }

    QDateTime current;
    qint64 elapsed = 0;
};
