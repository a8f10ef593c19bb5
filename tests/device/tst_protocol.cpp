#include "device/protocol.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QThread>

namespace {
// Collects what the worker emits, on the test's thread (queued, as the link gets it).
class Sink : public QObject
{
    Q_OBJECT
public:
    QList<QByteArray> got;
public slots:
    void take(QByteArray frame) { got.append(frame); }
};

struct RunningWorker {
    Protocol *protocol = new Protocol;
    QThread thread;
    Sink sink;

    RunningWorker()
    {
        protocol->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, protocol, &Protocol::slotWorkLoop);
        QObject::connect(&thread, &QThread::finished, protocol, &QObject::deleteLater);
        QObject::connect(protocol, &Protocol::emitSendData, &sink, &Sink::take);
        thread.start();
    }
    ~RunningWorker()
    {
        protocol->slotForceExit();
        thread.quit();
        thread.wait();
    }
};
}

class TestProtocol : public QObject
{
    Q_OBJECT
private slots:
    void nothingBeforeFirstRelease()
    {
        RunningWorker w;
        QVERIFY(w.protocol->isPaused());
        w.protocol->setSendData("n1");
        QTest::qWait(400);
        QVERIFY(w.sink.got.isEmpty());
    }

    void frameHandedOverWhilePausedGoesOutAfterRelease()
    {
        RunningWorker w;
        w.protocol->setPause(true);
        w.protocol->setSendData("while paused");
        QTest::qWait(120);
        QVERIFY(w.sink.got.isEmpty());
        w.protocol->setPause(false);
        QTRY_COMPARE_WITH_TIMEOUT(w.sink.got, QList<QByteArray>{"while paused"}, 30000);
    }

    void onlyTheNewestFrameOfARoundGoesOut()
    {
        RunningWorker w;
        // Held back by the pause, so all ten land within one round.
        for (int i = 0; i < 10; ++i)
            w.protocol->setSendData("f" + QByteArray::number(i));
        w.protocol->setPause(false);
        QTRY_VERIFY_WITH_TIMEOUT(!w.sink.got.isEmpty(), 30000);
        QTest::qWait(600);
        QCOMPARE(w.sink.got, QList<QByteArray>{"f9"});
    }

    void emptyAndAllZeroFramesNeverSent()
    {
        RunningWorker w;
        w.protocol->setPause(false);
        w.protocol->setSendData(QByteArray());
        QTest::qWait(300);
        w.protocol->setSendData(QByteArray(5, '\0'));
        // Two rounds or more, so the worker has taken it before it is replaced.
        QTest::qWait(600);
        w.protocol->setSendData(QByteArray("\0\0\x01", 3));
        QTRY_COMPARE_WITH_TIMEOUT(w.sink.got.size(), 1, 30000);
        QCOMPARE(w.sink.got.at(0), QByteArray("\0\0\x01", 3));
    }

    void pacedAboutEvery250ms()
    {
        RunningWorker w;
        w.protocol->setPause(false);
        QElapsedTimer t;
        t.start();
        // Hand over a frame every 50 ms for 1.3 s: rounds of ~250 ms send 5 or 6.
        while (t.elapsed() < 1300) {
            w.protocol->setSendData("x");
            QTest::qWait(50);
        }
        QTest::qWait(50);
        // A loaded machine makes rounds longer, never shorter, and may keep
        // this loop longer than asked: at most one frame per round of the
        // time that really passed (the first at once), and some sent.
        const qint64 rounds = t.elapsed() / 250 + 1;
        QVERIFY2(w.sink.got.size() >= 3 && w.sink.got.size() <= rounds,
                 qPrintable(QString("%1 sent in %2 ms").arg(w.sink.got.size()).arg(t.elapsed())));
    }

    void pausingDropsThePendingFrame()
    {
        RunningWorker w;
        w.protocol->setSendData("stale");
        w.protocol->setPause(true);
        w.protocol->setPause(false);
        QTest::qWait(400);
        QVERIFY(w.sink.got.isEmpty());

        // Handed over and cleared while still paused, so the worker cannot take it in between.
        RunningWorker fresh;
        fresh.protocol->setSendData("fresh");
        fresh.protocol->clearSendData();
        fresh.protocol->setPause(false);
        QTest::qWait(400);
        QVERIFY(fresh.sink.got.isEmpty());
    }

    void commandPacketDeliveredBeforeReturn_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("model") << QByteArray("model");
        QTest::newRow("reset") << QByteArray("reset");
        QTest::newRow("boot") << QByteArray("boot");
    }
    void commandPacketDeliveredBeforeReturn()
    {
        QFETCH(QByteArray, command);
        Protocol protocol;
        protocol.setPause(false);
        QList<QByteArray> got;
        connect(&protocol, &Protocol::emitSendData, this, [&](const QByteArray &packet) { got.append(packet); });
        if (command == "model")
            protocol.cmdGetModel();
        else if (command == "reset")
            protocol.cmdResetMcu();
        else
            protocol.cmdBootMode();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.at(0), command + QByteArray(64 - command.size(), '\0'));
        QVERIFY(protocol.isPaused());
    }

    // Paused, the worker sleeps until released or ended: ending it wakes it.
    void forceExitEndsTheThreadWithinARound_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("sending") << false;
        QTest::newRow("paused") << true;
    }
    void forceExitEndsTheThreadWithinARound()
    {
        QFETCH(bool, paused);
        auto *protocol = new Protocol;
        QThread thread;
        protocol->moveToThread(&thread);
        connect(&thread, &QThread::started, protocol, &Protocol::slotWorkLoop);
        connect(&thread, &QThread::finished, protocol, &QObject::deleteLater);
        QSignalSpy destroyed(protocol, &QObject::destroyed);
        thread.start();
        protocol->setPause(paused);
        QTest::qWait(100);
        QElapsedTimer t;
        t.start();
        protocol->slotForceExit();
        thread.quit();
        QVERIFY(thread.wait(30000));
        // A paused worker that missed the exit would sleep until released,
        // that is for ever; a running one ends within its 250 ms round. The
        // bound leaves seconds for a loaded machine.
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QTRY_COMPARE(destroyed.count(), 1);
    }
};

VISTREL_TEST_MAIN(TestProtocol)
#include "tst_protocol.moc"
