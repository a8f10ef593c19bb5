// The theme chosen for the display, end to end: a theme built in the editor's
// way from the readings of a scripted sensor library, saved and chosen for the
// display, is current when the main window starts, and the simulated display
// receives 'n' frames carrying the library's values for the theme's number and
// progress bar, in document order, following the library when a value changes.
#include "app/mainwindow.h"
#include "base/programfolder.h"
#include "device/fakeportcandidates.h"
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "editor/themedocument.h"
#include "sensors/sensorinfo.h"
#include "sensors/sensorlibrary.h"
#include "sensors/settings.h"
#include "tests/sensors/fakelibrary.h"
#include "tests/support/dropwidget.h"
#include "tests/support/testmain.h"
#include "theme/sensorbinding.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"
#include "tools/displaysim/displaysim.h"

#include <QDir>
#include <QFile>

namespace {
// The (device id, value word) pairs of one 'n' frame as "id:word" texts, so
// that a failure shows what the frame carried.
QString entries(const QVector<QPair<int, int>> &pairs)
{
    QStringList texts;
    for (const auto &pair : pairs)
        texts << QString("%1:%2").arg(pair.first).arg(pair.second, 4, 16, QChar('0'));
    return texts.join(' ');
}

// Read off the bytes independently of the program's frame code: 'n', two
// length bytes, three bytes per entry, two CRC bytes.
QString themeEntries(const QByteArray &frame)
{
    QVector<QPair<int, int>> pairs;
    for (int at = 3; at + 3 <= frame.size() - 2; at += 3)
        pairs.append({quint8(frame.at(at)), quint8(frame.at(at + 1)) << 8 | quint8(frame.at(at + 2))});
    return entries(pairs);
}

QStringList themeFrames(const displaysim::Simulator &sim, int from = 0)
{
    QStringList frames;
    for (const displaysim::Message &message : sim.messages().mid(from)) {
        if (message.kind == 'n')
            frames.append(themeEntries(message.bytes));
    }
    return frames;
}

QString libraryScript(double temperature, double load)
{
    return QStringLiteral("item|Scripted GPU\n"
                          "reading|type=1|index=0|class=13|code=0|value=%1|unit=C|label=GPU Core\n"
                          "reading|type=7|index=0|class=13|code=0|value=%2|unit=%|label=GPU Load\n")
        .arg(temperature)
        .arg(load);
}

// Picks a reading by its names as a user does on the element's page: each
// choice rebuilds the page, which refreshes the element's lists below it.
void chooseReading(PropertyBrowser &page, QWidget *widget, const QString &category,
                   const QString &hardware, const QString &reading)
{
    sensorBinding offered;   // the lists the page offers at each step
    offered.refreshSensorLists();
    offered.setSensorTypeName(offered.sensorTypeNameList.indexOf(category));
    offered.refreshSensorLists();
    offered.setSensorName(offered.sensorNameList.indexOf(hardware));
    offered.refreshSensorLists();
    offered.setReadingName(offered.readingNameList.indexOf(reading));

    page.slotShowProperty(widget);
    widget->setProperty("iSensorTypeName", offered.iSensorTypeName);
    page.slotShowProperty(widget);
    widget->setProperty("iSensorName", offered.iSensorName);
    page.slotShowProperty(widget);
    widget->setProperty("iReadingName", offered.iReadingName);
    page.slotShowProperty(widget);
}
}

class TestThemeSensorFrames : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QFile::remove("config.ini");
        sensorList.clear();
        sensorTypeNames.clear();
    }

    void chosenThemeStreamsLibraryValues_data()
    {
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("load");
        QTest::addColumn<double>("newTemperature");
        QTest::addColumn<double>("newLoad");
        // The four value words on the wire: before and after the change.
        QTest::addColumn<QVector<int>>("words");
        QTest::newRow("whole values") << 61.0 << 37.0 << 64.0 << 42.0 << QVector<int>{61, 37, 64, 42};
        QTest::newRow("fractions and below zero")
            << -12.7 << 99.9 << 0.4 << 100.0 << QVector<int>{0xfff4, 99, 0, 100};
    }
    void chosenThemeStreamsLibraryValues()
    {
        QFETCH(double, temperature);
        QFETCH(double, load);
        QFETCH(double, newTemperature);
        QFETCH(double, newLoad);
        QFETCH(QVector<int>, words);

        const QString programFolder = testsupport::workFolder() + "/program";
        QVERIFY(fakelib::install(programFolder, libraryScript(temperature, load)));
        seam::setProgramFolder(programFolder);

        // The theme, made from this machine's readings as the editor would.
        const QString themePath = testsupport::workFolder() + "/theme_Live/Live.ui";
        QDir().mkpath(QFileInfo(themePath).path());
        setCurrentThemeFile(themePath);
        fillSensorTypeNames();
        {
            SensorLibrary library;
            QVERIFY(loadSensorReadings(library, SensorLibrary::libraryPath(programFolder), sensorList));
            library.exit();
        }
        int numberId = 0;
        int barId = 0;
        {
            Canvas canvas(nullptr, false);
            canvas.setGeometry(10, 10, 480, 320);
            PropertyBrowser page;
            page.setPageFiller(fillPropertyBrowserByType);
            QVERIFY(drop<zuText>(canvas, "StaticText", QPoint(1, 2)));
            auto *number = drop<zuNumber>(canvas, "Number", QPoint(10, 40));
            auto *bar = drop<zuProgressBar>(canvas, "ProgressBar", QPoint(10, 80));
            QVERIFY(number && bar);
            chooseReading(page, number, "Temperature", "Scripted GPU", "GPU Core");
            chooseReading(page, bar, "Usage", "Scripted GPU", "GPU Load");
            QCOMPARE(number->getReadingUnits(), QString("C"));
            QCOMPARE(bar->getReadingUnits(), QString("%"));
            numberId = number->globalID + 1;
            barId = bar->globalID + 1;
            QVERIFY(saveThemeDocument(&canvas, themePath));
        }

        // Chosen for the display; the program starts afresh with another theme current.
        saveTargetUiPath(themePath);
        setCurrentThemeFile(testsupport::workFolder() + "/theme_Other/Other.ui");
        sensorList.clear();
        sensorTypeNames.clear();

        displaysim::Simulator::Options options;
        options.linkPath = testsupport::workFolder() + "/display";
        options.infoIntervalMs = 0;
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        MainWindow window;
        QCOMPARE(currentThemeFile, themePath);

        const QString reported = entries({{numberId, words.at(0)}, {barId, words.at(1)}});
        QTRY_VERIFY_WITH_TIMEOUT(themeFrames(sim).size() >= 2, 30000);
        for (const QString &frame : themeFrames(sim))
            QCOMPARE(frame, reported);

        // The library reports new values: a later frame carries them, and no
        // frame after that goes back to the old ones.
        const int before = sim.messages().size();
        QVERIFY(fakelib::install(programFolder, libraryScript(newTemperature, newLoad)));
        const QString changed = entries({{numberId, words.at(2)}, {barId, words.at(3)}});
        QTRY_VERIFY_WITH_TIMEOUT(themeFrames(sim, before).count(changed) >= 2, 30000);
        const QStringList after = themeFrames(sim, before);
        const int firstChanged = after.indexOf(changed);
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(after.at(i), i < firstChanged ? reported : changed);

        QVERIFY2(sim.passed(), qPrintable(sim.violations().join("; ")));
        window.slotExit();
    }
};

VISTREL_TEST_MAIN(TestThemeSensorFrames)
#include "tst_themesensorframes.moc"
