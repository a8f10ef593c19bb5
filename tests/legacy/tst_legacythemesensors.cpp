// The older loop end to end: the configured theme's sensors and the fast
// sensors, read from a scripted sensor library that the loop polls itself,
// reach the simulated older display in 'n' and 'f' frames and follow the
// library when its values change.
#include "base/programfolder.h"
#include "device/fakeportcandidates.h"
#include "legacy/linkcontrol.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "tests/sensors/fakelibrary.h"
#include "tests/support/testmain.h"
#include "theme/themefile.h"
#include "tools/displaysim/displaysim.h"

namespace {
QString libraryScript(double temperature, double usage)
{
    return QStringLiteral("item|Scripted GPU\n"
                          "reading|type=1|index=0|class=13|code=0|value=%1|unit=C|label=GPU Core\n"
                          "item|Scripted CPU\n"
                          "reading|type=7|index=0|class=11|code=100|value=%2|unit=%|label=Total CPU Usage\n")
        .arg(temperature)
        .arg(usage);
}

// A number bound to the GPU reading (device id 5), a progress bar bound to
// fast sensor 3, cpu usage (device id 7), and a number bound to the current
// program's weather temperature (21), which the older program does not know.
QByteArray theme()
{
    return "<ui><widgetParent type=\"1\"/>"
           "<widget type=\"5\" globalID=\"4\"><sensor><fastSensor>0</fastSensor>"
           "<sensorTypeName>Temperature</sensorTypeName><sensorName>Scripted GPU</sensorName>"
           "<readingName>GPU Core</readingName></sensor></widget>"
           "<widget type=\"3\" globalID=\"6\"><sensor><fastSensor>3</fastSensor></sensor></widget>"
           "<widget type=\"5\" globalID=\"7\"><sensor><fastSensor>21</fastSensor></sensor></widget>"
           "</ui>";
}

// The value word of a fast sensor in an 'f' frame, read off the bytes.
int fastWord(const QByteArray &frame, int id)
{
    const int at = 12 + 3 * (id - 1);
    return quint8(frame.at(at + 1)) << 8 | quint8(frame.at(at + 2));
}
}

class TestLegacyThemeSensors : public QObject
{
    Q_OBJECT
private slots:
    void theThemeAndFastSensorsFollowTheLibrary()
    {
        const QString programFolder = testsupport::workFolder() + "/program";
        QVERIFY(fakelib::install(programFolder, libraryScript(61.5, 37.9)));
        seam::setProgramFolder(programFolder);
        const QString themePath = testsupport::workFolder() + "/theme_Live/Live.ui";
        QVERIFY(QDir().mkpath(QFileInfo(themePath).path()));
        QByteArray document = theme();
        QVERIFY(writeThemeFile(themePath, document));
        saveTargetUiPath(themePath);
        fillSensorTypeNames();

        displaysim::Simulator sim(displaysim::Simulator::legacyOptions());
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x7523}};
        legacy::LinkControl control;
        control.start();
        QCOMPARE(control.themeSensorList.size(), 2);

        QTRY_COMPARE_WITH_TIMEOUT(sim.lastBytes('n').toHex(' ').mid(9, 17), QByteArray("05 00 3d 07 00 25"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(fastWord(sim.lastBytes('f'), 3), 37, 30000);

        // Polled every 200 ms by the loop itself.
        QVERIFY(fakelib::install(programFolder, libraryScript(-12.7, 99.9)));
        QTRY_COMPARE_WITH_TIMEOUT(sim.lastBytes('n').toHex(' ').mid(9, 17), QByteArray("05 ff f4 07 00 63"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(fastWord(sim.lastBytes('f'), 3), 99, 30000);
        QCOMPARE(sim.lastBytes('n').size(), 3 + 2 * 3 + 2);
        QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
        control.stop();
    }
};

VISTREL_TEST_MAIN(TestLegacyThemeSensors)
#include "tst_legacythemesensors.moc"
