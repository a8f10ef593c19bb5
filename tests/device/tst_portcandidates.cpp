/*
 * Checks how serial port candidates are found: parsing the value of the extra-ports variable into
 * path and USB id entries, the system list putting those entries last, and PortListCache reusing
 * its last enumeration until its watched folder changes, then enumerating on every call until the
 * settle time has passed. Results are compared as describe() text so that a failure shows every
 * port.
 */
#include "device/portcandidates.h"
#include "device/portlistcache.h"
#include "tests/support/fakeclock.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>

Q_DECLARE_METATYPE(QList<PortCandidate>)

namespace {
// Renders each port as name=vendor:product with four-digit lowercase hex ids, so {"/ok", 0x0403,
// 0x6001} gives "/ok=0403:6001", joined by ';' so that a whole list compares as one string.
QString describe(const QList<PortCandidate> &ports)
{
    QStringList parts;
    for (const PortCandidate &p : ports)
        parts << QString("%1=%2:%3").arg(p.portName).arg(p.vendorId, 4, 16, QChar('0')).arg(p.productId, 4, 16, QChar('0'));
    return parts.join(';');
}
}

class TestPortCandidates : public QObject
{
    Q_OBJECT
private slots:
    void extraPorts_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("ports");
        QTest::newRow("unset") << QByteArray() << QString();
        QTest::newRow("path takes the display's ids") << QByteArray("/run/sim/display") << "/run/sim/display=1a86:5722";
        QTest::newRow("ids given") << QByteArray("/dev/pts/4=1A86:8040") << "/dev/pts/4=1a86:8040";
        QTest::newRow("several, empty entries skipped")
            << QByteArray(";/a=1a86:5722;;/b") << "/a=1a86:5722;/b=1a86:5722";
        // ttyACM0 has no leading slash, so only /ok is kept.
        QTest::newRow("relative path ignored") << QByteArray("ttyACM0;/ok") << "/ok=1a86:5722";
        // Each rejected entry fails in a different way: a non-hex vendor, a missing product id,
        // and a vendor of 0x10000 that does not fit in 16 bits.
        QTest::newRow("bad ids ignored") << QByteArray("/x=zz:1;/y=1a86;/z=10000:1;/ok=0403:6001")
                                         << "/ok=0403:6001";
    }
    void extraPorts()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, ports);
        QCOMPARE(describe(parseExtraPorts(value)), ports);
    }

    void systemListEndsWithTheExtraPorts()
    {
        qputenv(extraPortsVariable, "/tmp/vistrel-sim=1a86:8040");
        const QList<PortCandidate> ports = seam::portCandidates().list();
        // Unset right after listing, so later tests see only the system list.
        qunsetenv(extraPortsVariable);
        QVERIFY(!ports.isEmpty());
        QCOMPARE(describe({ports.last()}), QString("/tmp/vistrel-sim=1a86:8040"));
    }

    void cacheEnumeratesAgainOnlyAfterAChange()
    {
        FakeClock clock;
        const QString folder = testsupport::workFolder() + "/dev";
        QVERIFY(QDir().mkpath(folder));
        int enumerations = 0;
        // The enumerator names its port after the call count, so the name shows which enumeration
        // the cache returned.
        PortListCache cache([&] {
            ++enumerations;
            return QList<PortCandidate>{{"ttyACM" + QString::number(enumerations), 0x1A86, 0x5722}};
        }, folder);

        QCOMPARE(cache.list().first().portName, QString("ttyACM1"));
        QCOMPARE(cache.list().first().portName, QString("ttyACM1"));
        QCOMPARE(enumerations, 1);

        // A device node appears: every call reads afresh while udev settles.
        QFile node(folder + "/ttyACM0");
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
        // The wait gives the folder watch time to report the new node before the next list call.
        QTest::qWait(200);
        cache.list();
        clock.advance(PortListCache::settleMs);
        // At exactly settleMs the cache still enumerates, making the third call; one millisecond
        // later it serves that result again, so the count stays at 3.
        QCOMPARE(cache.list().first().portName, QString("ttyACM3"));
        clock.advance(1);
        QCOMPARE(cache.list().first().portName, QString("ttyACM3"));
        QCOMPARE(enumerations, 3);
    }

    void cacheWithoutAWatchAlwaysEnumerates()
    {
        int enumerations = 0;
        PortListCache cache([&] {
            ++enumerations;
            return QList<PortCandidate>();
        }, testsupport::workFolder() + "/no-such-folder");
        cache.list();
        cache.list();
        QCOMPARE(enumerations, 2);
    }
};

VISTREL_TEST_MAIN(TestPortCandidates)
#include "tst_portcandidates.moc"
