// The download tick: it ticks while started, stops at once, restarts on a new
// period, and a late handler makes one tick however many periods it missed.
// Nothing here depends on how precise the machine's timers are.
#include "device/downloadtick.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

class TestDownloadTick : public QObject
{
    Q_OBJECT
private slots:
    void ticksUntilStopped_data()
    {
        QTest::addColumn<int>("periodMs");
        QTest::newRow("1 ms") << 1;
        QTest::newRow("180 ms") << 180;
    }
    void ticksUntilStopped()
    {
        QFETCH(int, periodMs);
        DownloadTick tick;
        QSignalSpy ticks(&tick, &DownloadTick::tick);
        QVERIFY(!tick.isActive());
        tick.start(periodMs);
        QVERIFY(tick.isActive());
        QCOMPARE(tick.interval(), periodMs);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 30000);
        tick.stop();
        QVERIFY(!tick.isActive());
        const int stoppedAt = ticks.count();
        QTest::qWait(2 * periodMs + 50);
        QCOMPARE(ticks.count(), stoppedAt);
    }

    void lateHandlerTicksOnce()
    {
        // The thread sleeps through many periods; the next round of the event
        // loop makes one tick, not a burst.
        DownloadTick tick;
        QSignalSpy ticks(&tick, &DownloadTick::tick);
        tick.start(1);
        QThread::msleep(50);
        QCoreApplication::processEvents();
        QCOMPARE(ticks.count(), 1);
        tick.stop();
    }

    void stoppedFromItsOwnTick()
    {
        // The engine's end stops the tick from inside a tick's handler.
        DownloadTick tick;
        QSignalSpy ticks(&tick, &DownloadTick::tick);
        connect(&tick, &DownloadTick::tick, &tick, &DownloadTick::stop);
        tick.start(1);
        QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 1, 30000);
        QThread::msleep(20);
        QTest::qWait(50);
        QCOMPARE(ticks.count(), 1);
        QVERIFY(!tick.isActive());

        // Started again, it ticks again, on the new period.
        tick.start(5);
        QCOMPARE(tick.interval(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 2, 30000);
    }
};

QTEST_GUILESS_MAIN(TestDownloadTick)
#include "tst_downloadtick.moc"
