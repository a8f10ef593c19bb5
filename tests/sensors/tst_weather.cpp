// The weather service's requests and replies, and the worker's loop: its
// timing through the clock seam, its retries, a new city and a new unit, and
// replies from a local server through the real curl.
#include "base/clock.h"
#include "base/externaltool.h"
#include "sensors/weather.h"
#include "sensors/weatherservice.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testmain.h"

#include <QThread>
#include <QUrl>

#include <atomic>

namespace {
// A clock the test steps while the worker reads it from its own thread. The
// worker reads it only in its waits: once to begin one, then each time it
// looks whether the wait is over (every 5 ms here).
class SteppedClock : public Clock
{
public:
    SteppedClock() { seam::setClock(this); }
    ~SteppedClock() override { seam::setClock(nullptr); }
    qint64 monotonicMs() const override
    {
        ++reads;
        return elapsed;
    }
    void advance(qint64 ms) { elapsed += ms; }
    int readCount() const { return reads; }

private:
    std::atomic<qint64> elapsed{0};
    mutable std::atomic<int> reads{0};
};

// The worker on a thread of its own, as the main window runs it.
class RunningWorker
{
public:
    RunningWorker(const QString &endpoint, bool isF, const QString &city)
    {
        worker = new weather;
        worker->setEndpoint(endpoint);
        worker->setCity(isF, city);
        worker->setWaitStep(5);
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, worker, &weather::slotWorkLoop);
        thread.start();
    }
    ~RunningWorker()
    {
        worker->slotForceExit();
        thread.quit();
        thread.wait();
        delete worker;
    }
    weather *worker = nullptr;
    QThread thread;
};

// Returns once the worker has read the clock twice since the call: it is in
// a wait begun after any fetch that was running, and has seen the clock as the
// test left it. A fetch that time called for has begun by then, since the
// worker reads the clock again only after it.
void settle(const SteppedClock &clock)
{
    const int seen = clock.readCount();
    QTRY_VERIFY(clock.readCount() >= seen + 2);
}

QByteArray degrees(const char *text)
{
    return QByteArray(text).replace("deg", "\xC2\xB0");
}
}

class TestWeather : public QObject
{
    Q_OBJECT

    LocalHttpServer server;

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
    }

    void init()
    {
        seam::setToolPath("curl", QString());
        QVERIFY2(!seam::toolPath("curl").isEmpty(), "curl is needed (scripts/install-deps.sh)");
        server.setBody(degrees("\"+5degC\""));
        server.clearTargets();
    }

    void parseTemperature_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<int>("temperature");
        QTest::newRow("plus, Celsius, quoted") << degrees("\"+5degC\"") << true << 5;
        QTest::newRow("minus, Fahrenheit") << degrees("\"-12degF\"") << true << -12;
        QTest::newRow("zero counts") << degrees("\"0degC\"") << true << 0;
        QTest::newRow("unquoted, line end") << degrees("+23degC\n") << true << 23;
        QTest::newRow("blanks around") << degrees("  \" +7 degC \" \r\n") << true << 7;
        QTest::newRow("three digits") << degrees("\"+104degF\"") << true << 104;
        QTest::newRow("no degree sign") << QByteArray("\"-3\"") << true << -3;
        QTest::newRow("empty") << QByteArray() << false << 0;
        QTest::newRow("only blanks and quotes") << QByteArray(" \"\" \n") << false << 0;
        QTest::newRow("unit only") << degrees("\"degC\"") << false << 0;
        QTest::newRow("service error text") << QByteArray("Unknown location; please try ~51.5,-0.1") << false << 0;
        QTest::newRow("html page") << QByteArray("<html><body>502 Bad Gateway</body></html>") << false << 0;
        QTest::newRow("fraction") << degrees("\"+5.5degC\"") << false << 0;
        QTest::newRow("two numbers") << degrees("\"5 6degC\"") << false << 0;
        QTest::newRow("doubled sign") << degrees("\"--5degC\"") << false << 0;
        QTest::newRow("cut inside the degree sign") << QByteArray("\"+9\xC2") << true << 9;
        QTest::newRow("binary") << QByteArray("\x00\x01\xff", 3) << false << 0;
    }

    void parseTemperature()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, parsed);
        QFETCH(int, temperature);
        int value = 4242;
        QCOMPARE(weatherservice::parseTemperature(reply, &value), parsed);
        QCOMPARE(value, parsed ? temperature : 4242);
    }

    void parseLocation_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("location");
        QTest::newRow("quoted") << QByteArray("\"Lisbon\"\n") << "Lisbon";
        QTest::newRow("inner blanks") << QByteArray("\"  New   York \"") << "New York";
        QTest::newRow("utf-8") << QByteArray("\"K\xC3\xB6ln, Germany\"") << QString::fromUtf8("Köln, Germany");
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("quotes only") << QByteArray("\"\"\n") << "";
    }

    void parseLocation()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, location);
        QCOMPARE(weatherservice::parseLocation(reply), location);
    }

    // Whatever the city holds, it stays one path segment of the request.
    void requests_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<bool>("isF");
        QTest::addColumn<QString>("request");
        const QString c = QStringLiteral("?m&format=\"%t\"");
        const QString f = QStringLiteral("?u&format=\"%t\"");
        QTest::newRow("plain") << "London" << false << "https://h.example/London" + c;
        QTest::newRow("fahrenheit") << "London" << true << "https://h.example/London" + f;
        QTest::newRow("blank") << "New York" << false << "https://h.example/New%20York" + c;
        QTest::newRow("non-ascii") << QString::fromUtf8("Köln") << false << "https://h.example/K%C3%B6ln" + c;
        QTest::newRow("path, query, fragment") << "a/b?c#d" << false << "https://h.example/a%2Fb%3Fc%23d" + c;
        QTest::newRow("percent") << "50%25" << false << "https://h.example/50%2525" + c;
        QTest::newRow("curl globbing") << "[1-9]{a,b}" << false << "https://h.example/%5B1-9%5D%7Ba%2Cb%7D" + c;
        QTest::newRow("dot segment") << ".." << false << "https://h.example/.." + c;
        QTest::newRow("option-like") << "-o/tmp/x" << false << "https://h.example/-o%2Ftmp%2Fx" + c;
        QTest::newRow("empty: the caller's place") << "" << false << "https://h.example/" + c;
    }

    void requests()
    {
        QFETCH(QString, city);
        QFETCH(bool, isF);
        QFETCH(QString, request);
        QCOMPARE(weatherservice::temperatureRequest("https://h.example", city, isF), request);
        const QStringList arguments = weatherservice::curlArguments(request, 10000);
        QCOMPARE(arguments.last(), request);
        QCOMPARE(arguments.at(arguments.size() - 2), QString("--url"));
        QVERIFY(arguments.contains("--globoff"));
        QVERIFY(arguments.contains("--fail"));
        QCOMPARE(arguments.at(arguments.indexOf("--proto") + 1), QString("=http,https"));
        QCOMPARE(arguments.at(arguments.indexOf("--max-time") + 1), QString("10"));
        QCOMPARE(weatherservice::locationRequest("https://h.example"), QString("https://h.example/?format=\"%l\""));
    }

    // The endpoint setting chooses a host, never what curl does.
    void endpoint_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("endpoint");
        const QString fallback = weatherservice::defaultEndpoint();
        QTest::newRow("unset") << "" << fallback;
        QTest::newRow("local http with port") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080";
        QTest::newRow("trailing slash") << "https://h.example/" << "https://h.example";
        QTest::newRow("host without scheme") << "h.example" << fallback;
        QTest::newRow("file scheme") << "file:///etc/passwd" << fallback;
        QTest::newRow("option") << "-o/tmp/x" << fallback;
        QTest::newRow("user part") << "http://user:secret@h.example" << fallback;
        QTest::newRow("path") << "http://h.example/other" << fallback;
        QTest::newRow("query") << "http://h.example?x=1" << fallback;
        QTest::newRow("blank inside") << "http://h example" << fallback;
    }

    void endpoint()
    {
        QFETCH(QString, setting);
        QFETCH(QString, endpoint);
        QCOMPARE(weatherservice::endpointOrDefault(setting), endpoint);
        QVERIFY(weatherservice::defaultEndpoint().startsWith("https://"));
    }

    // Without curl every fetch fails: a new one every 30 s, the value stays 0.
    void missingCurlRetriesEvery30Seconds()
    {
        seam::setToolPath("curl", testsupport::workFolder() + "/no-such-curl");
        SteppedClock clock;
        RunningWorker run(server.endpoint(), false, "Oslo");
        QTRY_COMPARE(run.worker->fetchCount(), 1);
        for (int round = 2; round <= 4; ++round) {
            settle(clock);
            clock.advance(29 * 1000);
            settle(clock);
            QCOMPARE(run.worker->fetchCount(), round - 1);
            clock.advance(1000);
            QTRY_COMPARE(run.worker->fetchCount(), round);
        }
        QVERIFY(!run.worker->lastFetchSucceeded());
        QCOMPARE(run.worker->getTemperature(), 0);
        QVERIFY(server.targets().isEmpty());
    }

    // A good reply is fetched again after 30 s + 3600 s; a reply that is not
    // a temperature keeps the last good value and is retried after 30 s.
    void goodReplyHourlyBadReplyRetried()
    {
        SteppedClock clock;
        RunningWorker run(server.endpoint(), false, "Oslo");
        QTRY_COMPARE(run.worker->getTemperature(), 5);
        QVERIFY(run.worker->lastFetchSucceeded());
        QCOMPARE(run.worker->fetchCount(), 1);
        QCOMPARE(server.countFor("Oslo"), 1);

        settle(clock);
        clock.advance(30 * 1000);
        settle(clock);
        clock.advance(3599 * 1000);
        settle(clock);
        QCOMPARE(run.worker->fetchCount(), 1);

        server.setBody("Unknown location; please try ~59.9,10.7");
        clock.advance(1000);
        QTRY_COMPARE(run.worker->fetchCount(), 2);
        QTRY_VERIFY(!run.worker->lastFetchSucceeded() && server.countFor("Oslo") == 2);
        settle(clock);
        QCOMPARE(run.worker->getTemperature(), 5);

        server.setBody(degrees("\"-2degC\""));
        clock.advance(29 * 1000);
        settle(clock);
        QCOMPARE(run.worker->fetchCount(), 2);
        clock.advance(1000);
        QTRY_COMPARE(run.worker->getTemperature(), -2);
        QCOMPARE(run.worker->fetchCount(), 3);
    }

    // A new city or unit during the hour's wait is fetched at once, without
    // the clock moving; the request carries the city as one segment.
    void newCityOrUnitFetchedAtOnce()
    {
        SteppedClock clock;
        server.setHandler([](const QByteArray &target) {
            LocalHttpServer::Reply reply;
            reply.body = degrees(target.contains("?u&") ? "\"+42degF\"" : "\"+5degC\"");
            return reply;
        });
        RunningWorker run(server.endpoint(), false, "Oslo");
        QTRY_COMPARE(run.worker->getTemperature(), 5);
        clock.advance(60 * 1000);

        run.worker->setCity(false, QString::fromUtf8("São Paulo / Centro"));
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor(QString::fromUtf8("São Paulo / Centro")), 1, 20000);
        QVERIFY(server.targets().last().startsWith("/S%C3%A3o%20Paulo%20%2F%20Centro?m&format="));

        run.worker->setCity(true, QString::fromUtf8("São Paulo / Centro"));
        QTRY_COMPARE_WITH_TIMEOUT(run.worker->getTemperature(), 42, 20000);
        QCOMPARE(server.countFor(QString::fromUtf8("São Paulo / Centro")), 2);
    }

    void convertTemperature_data()
    {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<bool>("toFahrenheit");
        QTest::addColumn<int>("converted");
        QTest::newRow("0 C") << 0 << true << 32;
        QTest::newRow("12 C") << 12 << true << 54;
        QTest::newRow("37 C, rounded up") << 37 << true << 99;
        QTest::newRow("-40 C") << -40 << true << -40;
        QTest::newRow("54 F") << 54 << false << 12;
        QTest::newRow("32 F") << 32 << false << 0;
        QTest::newRow("0 F, rounded down") << 0 << false << -18;
        QTest::newRow("-40 F") << -40 << false << -40;
    }

    void convertTemperature()
    {
        QFETCH(int, degrees);
        QFETCH(bool, toFahrenheit);
        QTEST(weatherservice::convertTemperature(degrees, toFahrenheit), "converted");
    }

    // A new unit whose fetch fails keeps the last value converted, not the
    // old number under the new unit; with no value yet there is none to convert.
    void newUnitConvertsKeptValue_data()
    {
        QTest::addColumn<bool>("fromF");
        QTest::addColumn<QByteArray>("reply"); // empty: the first fetch fails too
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("converted");
        QTest::newRow("Celsius to Fahrenheit") << false << degrees("\"+12degC\"") << 12 << 54;
        QTest::newRow("Fahrenheit to Celsius") << true << degrees("\"+54degF\"") << 54 << 12;
        QTest::newRow("below zero") << false << degrees("\"-7degC\"") << -7 << 19;
        QTest::newRow("no value yet") << false << QByteArray() << 0 << 0;
    }

    void newUnitConvertsKeptValue()
    {
        QFETCH(bool, fromF);
        QFETCH(QByteArray, reply);
        QFETCH(int, kept);
        QFETCH(int, converted);
        std::atomic<bool> failing{reply.isEmpty()};
        server.setHandler([&failing, reply](const QByteArray &) {
            LocalHttpServer::Reply answer;
            answer.body = reply;
            answer.status = failing ? 503 : 200;
            return answer;
        });
        SteppedClock clock;
        RunningWorker run(server.endpoint(), fromF, "Oslo");
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor("Oslo"), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(run.worker->getTemperature(), kept, 20000);
        settle(clock);
        QCOMPARE(run.worker->lastFetchSucceeded(), !reply.isEmpty());

        failing = true;
        run.worker->setCity(!fromF, "Oslo");
        QCOMPARE(run.worker->getTemperature(), converted);
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor("Oslo"), 2, 20000);
        QVERIFY(server.targets().last().contains(fromF ? "?m&" : "?u&"));
        settle(clock);
        QVERIFY(!run.worker->lastFetchSucceeded());
        QCOMPARE(run.worker->getTemperature(), converted);
    }

    // A reply asked for in the old unit that arrives after the switch is
    // kept in the new unit.
    void replyInTheOldUnitIsConverted()
    {
        server.setHandler([](const QByteArray &target) {
            LocalHttpServer::Reply reply;
            reply.body = degrees("\"+12degC\"");
            reply.pauseMs = 1000;
            reply.status = target.contains("?m&") ? 200 : 503;
            return reply;
        });
        SteppedClock clock;
        RunningWorker run(server.endpoint(), false, "Oslo");
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor("Oslo"), 1, 20000);
        run.worker->setCity(true, "Oslo");
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor("Oslo"), 2, 20000);
        QVERIFY(server.targets().last().contains("?u&"));
        QCOMPARE(run.worker->getTemperature(), 54);
    }

    // curl's output is parsed once it has ended: a reply that arrives in two
    // parts, cut inside the degree sign, reads the same.
    void splitReplyReadsTheSame()
    {
        server.setHandler([](const QByteArray &) {
            LocalHttpServer::Reply reply;
            reply.body = degrees("\"+17degC\"");
            reply.splitAt = 5; // "+17" and the first byte of the degree sign
            reply.pauseMs = 300;
            return reply;
        });
        SteppedClock clock;
        RunningWorker run(server.endpoint(), false, "Oslo");
        QTRY_COMPARE(run.worker->fetchCount(), 1);
        QTRY_COMPARE(run.worker->getTemperature(), 17);
        QVERIFY(run.worker->lastFetchSucceeded());
    }

    // An HTTP error or a dropped connection is a failed fetch.
    void failedRepliesKeepValue_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::newRow("not found with a temperature-like body") << 404 << false;
        QTest::newRow("dropped") << 200 << true;
    }

    void failedRepliesKeepValue()
    {
        QFETCH(int, status);
        QFETCH(bool, drop);
        SteppedClock clock;
        RunningWorker run(server.endpoint(), false, "Oslo");
        QTRY_COMPARE(run.worker->getTemperature(), 5);
        server.setHandler([status, drop](const QByteArray &) {
            LocalHttpServer::Reply reply;
            reply.body = degrees("\"+99degC\"");
            reply.status = status;
            reply.drop = drop;
            return reply;
        });
        run.worker->setCity(false, "Bergen");
        QTRY_COMPARE(server.countFor("Bergen"), 1);
        QTRY_COMPARE(run.worker->fetchCount(), 2);
        settle(clock);
        QCOMPARE(run.worker->getTemperature(), 5);
        QVERIFY(!run.worker->lastFetchSucceeded());
    }

    // Exit during the hour's wait ends the loop at once, not after a step.
    void forceExitEndsWaitAtOnce()
    {
        RunningWorker *run = new RunningWorker(server.endpoint(), false, "Oslo");
        run->worker->setWaitStep(60 * 1000);
        QTRY_COMPARE(run->worker->getTemperature(), 5);
        QElapsedTimer timer;
        timer.start();
        delete run;
        // Far below the 60 s step a missed wake-up would take.
        QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    }
};

VISTREL_TEST_MAIN(TestWeather)
#include "tst_weather.moc"
