// The outdoor temperature end to end: a local weather server, the real curl,
// the worker's thread, the main window's once-a-second refresh, fast sensor
// 21 of the 'f' frames the simulated display receives.
#include "app/mainwindow.h"
#include "base/externaltool.h"
#include "device/fakeportcandidates.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QFile>
#include <QRadioButton>

namespace {
// Fast sensor 21's word in an 'f' frame, read off the bytes independently of
// the program's frame code: 'f', two length bytes, nine bytes of date, time,
// weekday and brightness, then three bytes per sensor, two CRC bytes. -1 when
// the frame has no entry 21.
int weatherWord(const QByteArray &frame)
{
    for (int at = 12; at + 3 <= frame.size() - 2; at += 3) {
        if (quint8(frame.at(at)) == 21)
            return quint8(frame.at(at + 1)) << 8 | quint8(frame.at(at + 2));
    }
    return -1;
}
}

class TestWeatherFrames : public QObject
{
    Q_OBJECT
private slots:
    void temperatureReachesFastSensor21_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("isF");
        QTest::addColumn<int>("word");
        QTest::newRow("below zero, Celsius") << QByteArray("\"-7\xC2\xB0" "C\"") << false << 0xFFF9;
        QTest::newRow("Fahrenheit") << QByteArray("\"+86\xC2\xB0" "F\"") << true << 86;
    }

    void temperatureReachesFastSensor21()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, isF);
        QFETCH(int, word);
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.setBody(reply);
        seam::setToolPath("curl", QString());
        QFile::remove("config.ini");
        sensorList.clear();
        settings::saveWeatherEndpoint(server.endpoint());
        settings::saveCity("Reykjavik");
        settings::saveDegreeIsF(isF);

        displaysim::Simulator::Options options;
        options.linkPath = testsupport::workFolder() + "/display";
        options.infoIntervalMs = 500;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        MainWindow window;

        // The worker asks on its own thread through curl, which may take
        // seconds to start: nothing orders its request before any frame.
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor("Reykjavik"), 1, 30000);
        QVERIFY(server.targets().first().contains(isF ? "?u&" : "?m&"));
        QTRY_COMPARE_WITH_TIMEOUT(weatherWord(sim.lastBytes('f')), word, 30000);
        QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
    }

    // After a switch to Fahrenheit whose fetch fails, the display receives
    // the kept value in Fahrenheit, as the reading shows it.
    void unitSwitchWithFailedFetchReachesFastSensor21()
    {
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.setHandler([](const QByteArray &target) {
            LocalHttpServer::Reply reply;
            reply.body = QByteArray("\"+12\xC2\xB0" "C\"");
            reply.status = target.contains("?m&") ? 200 : 503;
            return reply;
        });
        seam::setToolPath("curl", QString());
        QFile::remove("config.ini");
        sensorList.clear();
        settings::saveWeatherEndpoint(server.endpoint());
        settings::saveCity("Reykjavik");

        displaysim::Simulator::Options options;
        options.linkPath = testsupport::workFolder() + "/display";
        options.infoIntervalMs = 500;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        MainWindow window;
        QTRY_COMPARE_WITH_TIMEOUT(weatherWord(sim.lastBytes('f')), 12, 30000);

        window.findChild<QRadioButton *>("radioButton_fDegree")->click();
        QTRY_COMPARE_WITH_TIMEOUT(server.countFor("Reykjavik"), 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(weatherWord(sim.lastBytes('f')), 54, 30000);
        const sensorInfo weather = [] {
            for (const sensorInfo &info : sensorList) {
                if (info.sensorName == "Weather" && info.readingName == "Temperature")
                    return info;
            }
            return sensorInfo();
        }();
        QCOMPARE(weather.unit, QString("F"));
        QCOMPARE(weather.value, 54.0);
        QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
    }
};

VISTREL_TEST_MAIN(TestWeatherFrames)
#include "tst_weatherframes.moc"
