// A whole theme holding the sensor-bound kinds beside static text: it survives
// save, open and save unchanged, also on a machine that lists its readings in
// another order, and the main window's theme sensor list picks up exactly its
// number and progress-bar bindings.
#include "app/mainwindow.h"
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "sensors/sensorinfo.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"
#include "tests/theme/domtree.h"
#include "tests/theme/themefixtures.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "theme/themesensorlist.h"
#include "theme/widgetkinds.h"
#include "theme/zuarc.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"

#include <QDir>
#include <QImage>

namespace {
// The four readings every slot starts from. roundTrip swaps in the same four in reverse order for
// its second row, and the slots that change sensorList set it back from here.
const QList<sensorInfo> readings{
    testsupport::sensorReading("CPU", 11, "Package", 10, 1, "°C", 61),
    testsupport::sensorReading("GPU", 13, "GPU Core", 0, 1, "°C", 48),
    testsupport::sensorReading("Board", 10, "Fan #1", 0, 3, "RPM", 1200),
    testsupport::sensorReading("CPU", 11, "Total CPU Usage", 0, 7, "%", 17),
};
}

// All slots share one theme built once in initTestCase. QtTest runs the slots in declaration
// order, so savedBindings and roundTrip read the file as buildTheme left it, and roundTrip writes
// only a copy beside it.
class TestSensorKinds : public QObject
{
    Q_OBJECT

    QString themeDir;
    QString themePath;

    // Builds the theme through the widgets, as the editor does, and saves it.
    void buildTheme()
    {
        // The canvas parents every dropped widget and is destroyed when buildTheme returns, after
        // the save.
        Canvas canvas(nullptr, false);
        canvas.setGeometry(10, 10, 480, 320);   // where the editor places its canvas
        // The static text has no sensor element, so savedBindings skips it. It still takes global
        // number 0, which puts the four later widgets at 1 to 4.
        drop<QWidget>(canvas, "StaticText", QPoint(1, 2));

        auto *number = drop<zuNumber>(canvas, "Number", QPoint(10, 40));
        // refreshSensorLists is called before the choice and again after it; with that order the
        // saved binding comes out as 5|0|Fan|Board|Fan #1.
        number->refreshSensorLists();
        number->setISensorTypeName(1);   // Fan, Board, Fan #1
        number->refreshSensorLists();
        number->setIsDiv1204(true);

        auto *bar = drop<zuProgressBar>(canvas, "ProgressBar", QPoint(10, 80));
        // The picture is written outside the theme folder; savedBindings then finds it as
        // images/bar.png, so the save copies it into the theme.
        QImage picture(60, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(QDir::currentPath() + "/bar.png"));
        bar->setShowType(zuProgressBar::image);
        bar->setBgImagePath(QDir::currentPath() + "/bar.png");
        bar->setIFastSensor(3);   // cpu usage

        // The arc's binding is saved as 7|1|Temperature|CPU|Package, but the arc is left out of
        // the main window's theme sensor list.
        auto *arc = drop<zuArc>(canvas, "Arc", QPoint(200, 40));
        arc->setIFastSensor(1);   // cpu temperature
        arc->setArcWidth(12);
        arc->resize(80, 70);

        // This number is hidden, yet it is still saved and still listed, with device id 5.
        auto *second = drop<zuNumber>(canvas, "Number", QPoint(10, 120));
        second->refreshSensorLists();
        second->setISensorName(1);   // Temperature, GPU, GPU Core
        second->refreshSensorLists();
        second->hide();

        QVERIFY(saveThemeDocument(&canvas, themePath));
    }

private slots:
    void initTestCase()
    {
        // The type names are built only when empty, so running this slot does not fill them a
        // second time.
        if (sensorTypeNames.isEmpty())
            fillSensorTypeNames();
        themeDir = freshThemeFolder("K");
        themePath = themeDir + "K.ui";
        QDir().mkpath(themeDir + "images");
        // Set before the build, so the widgets' sensor lists are made from these four readings.
        sensorList = readings;
        buildTheme();
    }

    void savedBindings()
    {
        QDomDocument doc;
        QVERIFY(doc.setContent(plainFile(themePath)));
        QStringList sensors;
        // Only direct widget children of the root are visited, in document order; widgets without
        // a sensor child add nothing.
        for (QDomElement w = doc.documentElement().firstChildElement("widget"); !w.isNull();
             w = w.nextSiblingElement("widget")) {
            const QDomElement s = w.firstChildElement("sensor");
            if (s.isNull())
                continue;
            sensors << QStringList{w.attribute("type"), s.firstChildElement("fastSensor").text(),
                                   s.firstChildElement("sensorTypeName").text(),
                                   s.firstChildElement("sensorName").text(),
                                   s.firstChildElement("readingName").text()}
                           .join("|");
        }
        // Rows follow drop order: number (type 5), bar (3), arc (7), hidden number (5). Each row
        // is type|fastSensor|sensorTypeName|sensorName|readingName.
        QCOMPARE(sensors, (QStringList{"5|0|Fan|Board|Fan #1", "3|3|Usage|CPU|Total CPU Usage",
                                       "7|1|Temperature|CPU|Package", "5|0|Temperature|GPU|GPU Core"}));
        QVERIFY(QFileInfo::exists(themeDir + "images/bar.png"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("reordered");
        QTest::newRow("same machine") << false;
        QTest::newRow("readings in another order") << true;
    }
    void roundTrip()
    {
        QFETCH(bool, reordered);
        // Read before anything else, so the copy is compared with the file as initTestCase saved
        // it.
        const QByteArray saved = plainFile(themePath);
        // The same four readings in reverse order. The reopened theme must still save to the same
        // tree.
        if (reordered)
            sensorList = {readings.at(3), readings.at(2), readings.at(1), readings.at(0)};
        const QString copyPath = themeDir + "copy.ui";
        {
            Canvas canvas(nullptr, false);
            QVERIFY(openThemeDocument(&canvas, themePath));
            QCOMPARE(canvas.findChildren<zuNumber *>().size(), 2);
            QCOMPARE(canvas.findChildren<zuProgressBar *>().size(), 1);
            QCOMPARE(canvas.findChildren<zuArc *>().size(), 1);
            QVERIFY(saveThemeDocument(&canvas, copyPath));
        }
        // The comparison is on the element tree text, not on raw bytes.
        QCOMPARE(domTreeText(plainFile(copyPath)), domTreeText(saved));
        QStringList images = QDir(themeDir + "images").entryList(QDir::Files);
        QCOMPARE(images, QStringList{"bar.png"});   // opening imported nothing
        // Resets the reading order and the current theme file that this slot changes, so the next
        // slot starts from the initial state.
        sensorList = readings;
        setCurrentThemeFile(themePath);
    }

    void themeSensorListStreamsNumbersAndBars()
    {
        sensorList = readings;
        MainWindow window;
        sensorList = readings;   // whatever the window's own sensor source found
        setCurrentThemeFile(themePath);
        // Rebuilds themeSensorList from the current theme file, which is K.ui.
        window.slotRefreshSensorList();
        const QList<sensorInfo> &list = window.themeSensorList;
        QCOMPARE(list.size(), 3);   // the arc is not listed

        // Device ids are globalID + 1: text 0, number 1, bar 2, arc 3, number 4.
        QCOMPARE(int(list.at(0).globalID), 2);
        // The bar, global number 2, appears as device id 3 and keeps fast sensor 3.
        QCOMPARE(int(list.at(1).globalID), 3);
        QCOMPARE(int(list.at(2).globalID), 5);
        QCOMPARE(list.at(1).fastSensor, 3);
        // Each names a reading whose value the frames copy from sensorList.
        const QList<double> values{1200, 17, 48};
        for (int i = 0; i < list.size(); ++i) {
            // A reading is matched by sameReading, not by its position, so the lookup holds
            // whatever order sensorList has.
            auto it = std::find_if(sensorList.cbegin(), sensorList.cend(),
                                   [&](const sensorInfo &r) { return r.sameReading(list.at(i)); });
            QVERIFY2(it != sensorList.cend(), qPrintable(list.at(i).readingName));
            QCOMPARE(it->value, values.at(i));
        }
    }
};

VISTREL_TEST_MAIN(TestSensorKinds)
#include "tst_sensorkinds.moc"
