/*
 * Tests how a theme document becomes the list of sensors its widgets show. document() wraps widget
 * elements built by widgetXml and sensorXml in a ui root. readThemeSensorList turns such a
 * document into sensorInfo entries, and rebuildThemeSensorList does the same from a stored theme
 * file. MainWindow refreshes its own list from the current theme. The global sensorList of live
 * readings is cleared before each test, because fast sensors are resolved against it.
 */
#include "app/mainwindow.h"
#include "sensors/sensorinfo.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "theme/themesensorlist.h"

#include <QDir>
#include <QFile>

namespace {
// A null globalID leaves out the attribute entirely, which is how the absent case is built. The
// sensor text is inserted raw inside the widget, so it may be empty or hold several sensor
// elements.
QByteArray widgetXml(int type, const QString &globalID, const QString &sensor = QString())
{
    QString xml = QStringLiteral("<widget objectName=\"w\" parentName=\"background\" type=\"%1\"").arg(type);
    if (!globalID.isNull())
        xml += QStringLiteral(" globalID=\"%1\"").arg(globalID);
    xml += QStringLiteral(" sameTypeID=\"0\"><geometry><x>0</x></geometry>") + sensor + QStringLiteral("</widget>");
    return xml.toUtf8();
}

QString sensorXml(int fast, const QString &category, const QString &sensorName, const QString &readingName)
{
    return QStringLiteral("<sensor><fastSensor>%1</fastSensor><sensorTypeName>%2</sensorTypeName>"
                          "<sensorName>%3</sensorName><readingName>%4</readingName></sensor>")
        .arg(fast).arg(category, sensorName, readingName);
}

// The widgetParent and the trailing comment are non-widget nodes that the reader has to skip.
QByteArray document(const QList<QByteArray> &widgets)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui><widgetParent objectName=\"background\" type=\"1\"/>";
    for (const QByteArray &w : widgets)
        xml += w;
    return xml + "<!-- a comment --></ui>";
}
}

class TestThemeSensorList : public QObject
{
    Q_OBJECT
private slots:
    // The category table is filled only once, and names such as "Fan" or "Usage" are mapped
    // through it.
    void initTestCase()
    {
        if (sensorTypeNames.isEmpty())
            fillSensorTypeNames();
    }

    void init()
    {
        sensorList.clear();
    }

    // Widget types 2, 4, 6 and 7 give no entries, even a type 7 that carries a sensor element.
    void kindsWithoutSensorsAreNotListed()
    {
        const QList<sensorInfo> list = readThemeSensorList(document(
            {widgetXml(2, "0"), widgetXml(4, "1"), widgetXml(6, "2"),
             widgetXml(7, "3", sensorXml(1, "Temperature", "CPU", "Package"))}));
        QVERIFY(list.isEmpty());
    }

    void numbersAndBarsInDocumentOrder()
    {
        const QList<sensorInfo> list = readThemeSensorList(document(
            {widgetXml(5, "4", sensorXml(0, "Fan", "Board", "Fan #1")),
             widgetXml(2, "5"),
             widgetXml(3, "9", sensorXml(0, "Usage", "CPU", "Total"))}));
        QCOMPARE(list.size(), 2);
        // The listed id is the stored globalID plus one: "4" gives 5 and "9" gives 10.
        QCOMPARE(int(list.at(0).globalID), 5);
        QCOMPARE(list.at(0).sensorName, QString("Board"));
        QCOMPARE(list.at(0).readingName, QString("Fan #1"));
        QCOMPARE(list.at(0).sensorType, 3);
        QCOMPARE(list.at(0).value, 0.0);
        QCOMPARE(int(list.at(1).globalID), 10);
        QCOMPARE(list.at(1).sensorType, 7);
    }

    // An absent or junk globalID gives 1, the same as "0", and "255" plus one wraps to 0. An
    // unknown category gives type -1. A widget with no sensor element is still listed with type 0.
    // When there are two sensor elements, the later one decides.
    void oddValues_data()
    {
        QTest::addColumn<QString>("globalID");
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<int>("expectedId");
        QTest::addColumn<int>("expectedType");
        QTest::newRow("no sensor element") << "2" << QString() << 3 << 0;
        QTest::newRow("globalID absent") << QString() << sensorXml(0, "Power", "a", "b") << 1 << 5;
        QTest::newRow("globalID 255 wraps") << "255" << sensorXml(0, "Power", "a", "b") << 0 << 5;
        QTest::newRow("globalID junk") << "x" << sensorXml(0, "Power", "a", "b") << 1 << 5;
        QTest::newRow("unknown category") << "0" << sensorXml(0, "Warmth", "a", "b") << 1 << -1;
        QTest::newRow("later element wins") << "0"
            << sensorXml(0, "Power", "a", "b") + sensorXml(0, "Voltage", "c", "d") << 1 << 2;
    }
    void oddValues()
    {
        QFETCH(QString, globalID);
        QFETCH(QString, sensor);
        QFETCH(int, expectedId);
        QFETCH(int, expectedType);
        const QList<sensorInfo> list = readThemeSensorList(document({widgetXml(5, globalID, sensor)}));
        QCOMPARE(list.size(), 1);
        QCOMPARE(int(list.at(0).globalID), expectedId);
        QCOMPARE(list.at(0).sensorType, expectedType);
    }

    // A nonzero fastSensor picks a live reading from sensorList, so the result depends on the
    // readings present at the time of the read. The first reading is of the wrong class and
    // matches nothing. Once a matching one is added, the names come from that reading.
    void fastSensorsResolveAtRebuild()
    {
        const QByteArray doc = document({widgetXml(5, "0", sensorXml(1, "", "", ""))});
        sensorList << testsupport::sensorReading("Board", 10, "Temp", 10, 1, "°C", 42);   // wrong class
        QVERIFY(readThemeSensorList(doc).isEmpty());

        sensorList << testsupport::sensorReading("Ryzen 7", 11, "Package", 10, 1, "°C", 42);
        const QList<sensorInfo> list = readThemeSensorList(doc);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).fastSensor, 1);
        QCOMPARE(list.at(0).sensorName, QString("Ryzen 7"));
        QCOMPARE(list.at(0).readingName, QString("Package"));
        QCOMPARE(list.at(0).sensorType, 1);

        // An id beyond the table resolves to nothing.
        QVERIFY(readThemeSensorList(document({widgetXml(5, "0", sensorXml(99, "", "", ""))})).isEmpty());
    }

    // The rebuild returns false and keeps the last list for a missing file or a folder. A file
    // that cannot be read as a document returns true and empties the list; writeThemeFile stores
    // in a form that plain text does not match.
    void rebuildFromFiles()
    {
        const QString dir = QDir::currentPath() + "/theme_S/";
        QDir().mkpath(dir);
        QByteArray doc = document({widgetXml(5, "4", sensorXml(0, "Fan", "Board", "Fan #1"))});
        QVERIFY(writeThemeFile(dir + "S.ui", doc));

        QList<sensorInfo> list;
        QVERIFY(rebuildThemeSensorList(dir + "S.ui", list));
        QCOMPARE(list.size(), 1);

        // A deleted theme keeps the list of the last one read.
        QVERIFY(!rebuildThemeSensorList(dir + "gone.ui", list));
        QCOMPARE(list.size(), 1);
        QVERIFY(!rebuildThemeSensorList(dir, list));
        QCOMPARE(list.size(), 1);

        // A file that does not decipher to a document empties it.
        QFile garbage(dir + "bad.ui");
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("<ui><widget type=\"5\"/></ui>");   // plain text, not enciphered
        garbage.close();
        QVERIFY(rebuildThemeSensorList(dir + "bad.ui", list));
        QVERIFY(list.isEmpty());
    }

    void mainWindowFollowsTheCurrentTheme()
    {
        const QString dir = QDir::currentPath() + "/theme_M/";
        QDir().mkpath(dir);
        QByteArray doc = document({widgetXml(3, "1", sensorXml(0, "Usage", "CPU", "Total"))});
        QVERIFY(writeThemeFile(dir + "M.ui", doc));
        setCurrentThemeFile(QString());

        // With no current theme, the window starts with an empty list.
        MainWindow window;
        QVERIFY(window.themeSensorList.isEmpty());
        setCurrentThemeFile(dir + "M.ui");
        window.slotRefreshSensorList();
        QCOMPARE(window.themeSensorList.size(), 1);
        // The stored globalID "1" is listed as 2.
        QCOMPARE(int(window.themeSensorList.at(0).globalID), 2);
        // Pointing at a deleted file leaves the earlier list in place.
        setCurrentThemeFile(dir + "deleted.ui");
        window.slotRefreshSensorList();
        QCOMPARE(window.themeSensorList.size(), 1);
    }
};

VISTREL_TEST_MAIN(TestThemeSensorList)
#include "tst_themesensorlist.moc"
