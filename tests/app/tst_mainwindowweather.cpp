// The weather in the main window: the city detection of the setting page
// against a local server (without freezing the window, and changing nothing
// when it brings no temperature), the unit reaching the worker, and the
// worker's value in the "Weather" reading.
#include "app/mainwindow.h"
#include "base/externaltool.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/child.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {
using testsupport::child;

QByteArray degrees(const char *text)
{
    return QByteArray(text).replace("deg", "\xC2\xB0");
}

bool isLocationRequest(const QByteArray &target)
{
    return target.startsWith("/?format=");
}

const sensorInfo *weatherInfo()
{
    for (const sensorInfo &info : sensorList) {
        if (info.sensorName == "Weather" && info.readingName == "Temperature")
            return &info;
    }
    return nullptr;
}

double weatherValue()
{
    const sensorInfo *info = weatherInfo();
    return info ? info->value : -1000;
}
}

class TestMainWindowWeather : public QObject
{
    Q_OBJECT

    LocalHttpServer server;
    QByteArray locationBody;
    LocalHttpServer::Reply detectedReply; // for any city but Oslo
    int locationPauseMs = 0;
    bool osloFails = false;

    QLineEdit *cityField(MainWindow &w) { return child<QLineEdit>(&w, "lineEdit_cityName"); }
    QLabel *temperatureLabel(MainWindow &w) { return child<QLabel>(&w, "label_weatherTemp"); }
    int locationRequests() const
    {
        int count = 0;
        for (const QByteArray &target : server.targets())
            count += isLocationRequest(target) ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        server.setHandler([this](const QByteArray &target) {
            LocalHttpServer::Reply reply;
            if (isLocationRequest(target)) {
                reply.body = locationBody;
                reply.pauseMs = locationPauseMs;
            } else if (target.startsWith("/Oslo?")) {
                reply.body = degrees(target.contains("?u&") ? "\"+41degF\"" : "\"+5degC\"");
                reply.status = osloFails ? 503 : 200;
            } else {
                reply = detectedReply;
            }
            return reply;
        });
    }

    void init()
    {
        QFile::remove("config.ini");
        sensorList.clear();
        seam::setToolPath("curl", QString());
        settings::saveWeatherEndpoint(server.endpoint());
        settings::saveCity("Oslo");
        server.clearTargets();
        locationBody = "\"Lisbon\"\n";
        locationPauseMs = 0;
        osloFails = false;
        detectedReply = LocalHttpServer::Reply();
        detectedReply.body = degrees("\"+21degC\"");
    }

    // The worker starts with the saved city; its value reaches the reading.
    void workerValueReachesReading()
    {
        MainWindow window;
        QTRY_COMPARE(server.countFor("Oslo"), 1);
        QTRY_COMPARE_WITH_TIMEOUT(weatherValue(), 5.0, 30000);
    }

    // An empty field asks for the location first; the window keeps running
    // while curl waits for the reply.
    void emptyFieldDetectsLocation()
    {
        settings::saveCity("");
        locationPauseMs = 500;
        MainWindow window;
        QCOMPARE(cityField(window)->text(), QString());
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);

        QElapsedTimer clock;
        clock.start();
        child<QPushButton>(&window, "pushButton_cityAutoInput")->click();
        // A click that waited for the reply would come back with the field
        // filled, or, blocking this thread and so the server, only after
        // curl's 30 s time-out.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(cityField(window)->text(), QString());

        QTRY_COMPARE(cityField(window)->text(), QString("Lisbon"));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QTRY_COMPARE(temperatureLabel(window)->text(), QString::fromUtf8("21℃"));
        QCOMPARE(temperatureLabel(window)->styleSheet(), QString("color:#FFFFFF;"));
        QCOMPARE(settings::loadCity(), QString("Lisbon"));
        QCOMPARE(locationRequests(), 1);
        // The worker fetches the new city at once, long before its 30 s retry.
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor("Lisbon"), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(weatherValue(), 21.0, 30000);
    }

    // A typed city is asked about at once, in the unit of the setting page.
    void typedCitySkipsLocation()
    {
        settings::saveDegreeIsF(true);
        detectedReply.body = degrees("\"+70degF\"");
        MainWindow window;
        cityField(window)->setText(QString::fromUtf8("São Paulo"));
        child<QPushButton>(&window, "pushButton_cityAutoInput")->click();
        QTRY_COMPARE(temperatureLabel(window)->text(), QString::fromUtf8("70℉"));
        QCOMPARE(locationRequests(), 0);
        QCOMPARE(settings::loadCity(), QString::fromUtf8("São Paulo"));
        bool fahrenheit = false;
        for (const QByteArray &target : server.targets())
            fahrenheit = fahrenheit || target.startsWith("/S%C3%A3o%20Paulo?u&format=");
        QVERIFY(fahrenheit);
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor(QString::fromUtf8("São Paulo")), 2, 20000);
    }

    // A detection that brings no temperature changes neither the saved city
    // nor the worker's.
    void failedDetectionChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("field");     // what the field shows afterwards
        QTest::addColumn<int>("cityRequests");  // requests for that text, all from the detection
        QTest::newRow("empty location") << "" << QByteArray("") << 200 << false << "" << 0;
        QTest::newRow("blank location") << "" << QByteArray("\"  \"\n") << 200 << false << "" << 0;
        QTest::newRow("location not found") << "" << QByteArray("\"Location not found\"") << 200 << false
                                            << "Location not found" << 0;
        QTest::newRow("typed not found") << "Atlantis not found" << QByteArray() << 200 << false
                                         << "Atlantis not found" << 0;
        QTest::newRow("unknown city") << "Atlantis" << QByteArray() << 404 << false << "Atlantis" << 1;
        QTest::newRow("dropped") << "Atlantis" << QByteArray() << 200 << true << "Atlantis" << 1;
    }

    void failedDetectionChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, location);
        QFETCH(int, status);
        QFETCH(bool, drop);
        QFETCH(QString, field);
        QFETCH(int, cityRequests);
        locationBody = location;
        detectedReply.status = status;
        detectedReply.drop = drop;
        detectedReply.body = status == 200 ? degrees("\"+30degC\"") : QByteArray("Unknown location; please try");

        MainWindow window;
        QTRY_COMPARE(server.countFor("Oslo"), 1);
        cityField(window)->setText(typed);
        child<QPushButton>(&window, "pushButton_cityAutoInput")->click();
        QTRY_COMPARE(server.targets().size(), 1 + (typed.isEmpty() ? 1 : 0) + cityRequests);
        // The detection has ended (its curl is gone), then the worker has had
        // time to fetch a city it was wrongly handed.
        QTRY_VERIFY(!window.findChild<QProcess *>());
        QTest::qWait(1200);
        QCOMPARE(cityField(window)->text(), field);
        QCOMPARE(temperatureLabel(window)->text(), QString());
        QCOMPARE(settings::loadCity(), QString("Oslo"));
        QCOMPARE(server.countFor("Oslo"), 1);
        QCOMPARE(server.targets().size() - 1 - locationRequests(), cityRequests);
        if (cityRequests > 0)
            QCOMPARE(server.countFor(field), cityRequests);
    }

    void missingCurlIsClearStatus()
    {
        seam::setToolPath("curl", testsupport::workFolder() + "/no-such-curl");
        MainWindow window;
        cityField(window)->setText("Bergen");
        child<QPushButton>(&window, "pushButton_cityAutoInput")->click();
        QCOMPARE(child<QLabel>(&window, "label_msg")->text(), QString("curl is not installed."));
        QCOMPARE(settings::loadCity(), QString("Oslo"));
    }

    // The unit chosen on the setting page reaches the worker at once.
    void unitChangeReachesWorker()
    {
        MainWindow window;
        QTRY_COMPARE_WITH_TIMEOUT(weatherValue(), 5.0, 30000);
        child<QRadioButton>(&window, "radioButton_fDegree")->click();
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor("Oslo"), 2, 20000);
        QVERIFY(server.targets().last().startsWith("/Oslo?u&format="));
        QTRY_COMPARE_WITH_TIMEOUT(weatherValue(), 41.0, 30000);
        QVERIFY(weatherInfo());
        QCOMPARE(weatherInfo()->unit, QString("F"));
    }

    // A switch of unit whose fetch fails shows the last value converted to
    // the new unit, never the old number with the new unit's letter.
    void unitSwitchWithFailedFetchConvertsTheReading_data()
    {
        QTest::addColumn<bool>("toF");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::addColumn<QString>("unit");
        QTest::newRow("to Fahrenheit") << true << 5.0 << 41.0 << "F";
        QTest::newRow("to Celsius") << false << 41.0 << 5.0 << "C";
    }

    void unitSwitchWithFailedFetchConvertsTheReading()
    {
        QFETCH(bool, toF);
        QFETCH(double, before);
        QFETCH(double, after);
        QFETCH(QString, unit);
        settings::saveDegreeIsF(!toF);
        MainWindow window;
        QTRY_COMPARE_WITH_TIMEOUT(weatherValue(), before, 20000);
        osloFails = true;
        child<QRadioButton>(&window, toF ? "radioButton_fDegree" : "radioButton_cDegree")->click();
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor("Oslo"), 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(weatherInfo() && weatherInfo()->unit == unit, 20000);
        QCOMPARE(weatherValue(), after);
        // A refresh later, the failed fetch has changed nothing.
        QTest::qWait(1500);
        QCOMPARE(weatherValue(), after);
        QCOMPARE(weatherInfo()->unit, unit);
    }

    // Closing the window while a detection waits for its reply ends curl and
    // answers nothing into the closed window.
    void destroyedDuringDetection()
    {
        locationPauseMs = 5000;
        settings::saveCity("");
        auto window = std::make_unique<MainWindow>();
        // The worker's own first fetch is answered on this thread first: while
        // the window is torn down nothing here could answer it, and the worker
        // would keep the window waiting until curl gives up.
        QTRY_COMPARE(server.targets().size(), 1);
        child<QPushButton>(window.get(), "pushButton_cityAutoInput")->click();
        QTRY_COMPARE(locationRequests(), 1);
        QElapsedTimer clock;
        clock.start();
        window.reset();
        // Waiting for curl would take its 10 s.
        QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(100);
        QCOMPARE(settings::loadCity(), QString());
    }
};

VISTREL_TEST_MAIN(TestMainWindowWeather)
#include "tst_mainwindowweather.moc"
