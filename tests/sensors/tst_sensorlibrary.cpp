/*
 * Checks the sensor library loader against a fake library that fakelib::install writes as
 * config.dat from a line script of items and readings. fakelib::calls counts each library entry
 * point per install folder, so the tests check both the resulting list and the exact call
 * sequence. loadSensorReadings binds the library, initialises it and appends the accepted
 * readings, returning whether this succeeded. refreshSensorReadings then updates those entries in
 * place, and exit releases the library. After any load failure the state stays Unbound, while a
 * successful load leaves it Initialised.
 */
#include "sensors/sensorlibrary.h"
#include "tests/sensors/fakelibrary.h"
#include "tests/support/testmain.h"

#include <QDir>

namespace {

// Across both items only CPU Package, Core #0 Clock, Total CPU Usage and CPU Fan pass the filter.
// Distance (code 104), Noise, Board Temp, the valid=0 reading and the result=0 reading are all
// dropped. Values separated by ';' are returned in turn, the first at load and the next at each
// refresh.
const char normalScript[] =
    "item|Intel CPU\n"
    "reading|type=1|index=0|class=11|code=10|value=50;60|unit=C|label=CPU Package\n"
    "reading|type=1|index=1|class=11|code=104|value=49|unit=C|label=Core #0 Distance\n"
    "reading|type=6|index=0|class=11|code=0|value=3000;3100|unit=MHz|label=Core #0 Clock\n"
    "reading|type=7|index=0|class=11|code=113|value=12|unit=%|label=Total CPU Usage\n"
    "reading|type=8|index=31|class=11|code=1|value=1|unit=x|label=Noise\n"
    "reading|type=3|index=2|class=11|code=0|value=0|unit=RPM|label=Invalid|valid=0\n"
    "reading|type=5|index=2|class=11|code=10|value=0|unit=W|label=Refused|result=0\n"
    "item|Board\n"
    "reading|type=1|index=0|class=12|code=0|value=30|unit=C|label=Board Temp\n"
    "reading|type=3|index=0|class=12|code=14|value=900;950|unit=RPM|label=CPU Fan\n";

// Same idea as the joined names elsewhere, here with "/" as the separator.
QStringList labels(const QList<sensorInfo> &list)
{
    QStringList result;
    for (const sensorInfo &info : list)
        result << info.sensorName + "/" + info.readingName;
    return result;
}

} // namespace

class TestSensorLibrary : public QObject
{
    Q_OBJECT
private:
    // Each test uses its own subfolder, so the call counters of one fake install never mix with
    // another's.
    QString folder(const char *name) { return testsupport::workFolder() + "/" + name; }

private slots:
    // The result always ends in config.dat and is absolute, even when the folder given is ".".
    void libraryPathIsAbsolute()
    {
        QCOMPARE(SensorLibrary::libraryPath("/opt/vistrel"), QString("/opt/vistrel/config.dat"));
        QVERIFY(QDir::isAbsolutePath(SensorLibrary::libraryPath(".")));
    }

    // Both relative forms are refused even though the file exists in the current folder. The
    // current folder is restored at the end.
    void relativePathIsRefused()
    {
        const QString dir = folder("relative");
        QVERIFY(fakelib::install(dir, normalScript));
        QDir::setCurrent(dir);
        SensorLibrary library;
        QVERIFY(!library.load("config.dat"));
        QVERIFY(!library.load("./config.dat"));
        QCOMPARE(library.state(), SensorLibrary::Unbound);
        QDir::setCurrent(testsupport::workFolder());
    }

    void missingFile()
    {
        SensorLibrary library;
        QList<sensorInfo> list;
        QVERIFY(!loadSensorReadings(library, SensorLibrary::libraryPath(folder("missing")), list));
        QCOMPARE(library.state(), SensorLibrary::Unbound);
        QVERIFY(list.isEmpty());
        refreshSensorReadings(library, false, list); // no call through a null pointer
        library.exit();
        QVERIFY(list.isEmpty());
    }

    // This install uses a different fake binary. Binding fails before the library is ever entered,
    // so neither init nor exit is counted.
    void missingFunction()
    {
        const QString dir = folder("noread");
        QVERIFY(fakelib::install(dir, normalScript, FAKESENSORLIB_NOREAD_PATH));
        SensorLibrary library;
        QList<sensorInfo> list;
        QVERIFY(!loadSensorReadings(library, SensorLibrary::libraryPath(dir), list));
        QCOMPARE(library.state(), SensorLibrary::Unbound);
        QVERIFY(list.isEmpty());
        refreshSensorReadings(library, false, list);
        library.exit();
        QCOMPARE(fakelib::calls(dir, "init"), 0);
        QCOMPARE(fakelib::calls(dir, "exit"), 0);
    }

    void initFailureLeavesTheLibraryUnbound()
    {
        const QString dir = folder("initfail");
        // The "init|-7" line makes init report failure. After that, count, update, read and exit
        // are never called.
        QVERIFY(fakelib::install(dir, QString("init|-7\n") + normalScript));
        SensorLibrary library;
        QList<sensorInfo> list;
        QVERIFY(!loadSensorReadings(library, SensorLibrary::libraryPath(dir), list));
        QCOMPARE(library.state(), SensorLibrary::Unbound);
        QVERIFY(list.isEmpty());
        refreshSensorReadings(library, false, list);
        library.exit();
        QCOMPARE(fakelib::calls(dir, "init"), 1);
        QCOMPARE(fakelib::calls(dir, "count"), 0);
        QCOMPARE(fakelib::calls(dir, "update"), 0);
        QCOMPARE(fakelib::calls(dir, "read"), 0);
        QCOMPARE(fakelib::calls(dir, "exit"), 0);
    }

    void noItems()
    {
        const QString dir = folder("empty");
        // An init line with no items loads successfully and yields an empty list. Each load or
        // refresh counts once and updates once, and select is never needed.
        QVERIFY(fakelib::install(dir, "init|0\n"));
        SensorLibrary library;
        QList<sensorInfo> list;
        QVERIFY(loadSensorReadings(library, SensorLibrary::libraryPath(dir), list));
        QCOMPARE(library.state(), SensorLibrary::Initialised);
        QVERIFY(list.isEmpty());
        QCOMPARE(fakelib::calls(dir, "count"), 1);
        QCOMPARE(fakelib::calls(dir, "update"), 1);
        QCOMPARE(fakelib::calls(dir, "select"), 0);
        refreshSensorReadings(library, false, list);
        QCOMPARE(fakelib::calls(dir, "count"), 2);
        QCOMPARE(fakelib::calls(dir, "update"), 2);
        QCOMPARE(fakelib::calls(dir, "read"), 0);
        // The second exit is ignored, and a refresh after exit makes no calls: count stays at 2
        // and exit is counted once.
        library.exit();
        library.exit();
        refreshSensorReadings(library, false, list);
        QCOMPARE(fakelib::calls(dir, "exit"), 1);
        QCOMPARE(fakelib::calls(dir, "count"), 2);
    }

    void enumerationKeepsAcceptedReadingsInOrder()
    {
        const QString dir = folder("normal");
        QVERIFY(fakelib::install(dir, normalScript));
        SensorLibrary library;
        QList<sensorInfo> list;
        // An entry already in the list stays at the front, and accepted readings are appended
        // after it in script order.
        list.append(sensorInfo{"System", 0, "Disk Total", 0, 8, 0, 0, "GB", 0, 0});
        QVERIFY(loadSensorReadings(library, SensorLibrary::libraryPath(dir), list));
        QCOMPARE(labels(list), QStringList({"System/Disk Total", "Intel CPU/CPU Package",
                                            "Intel CPU/Core #0 Clock", "Intel CPU/Total CPU Usage",
                                            "Board/CPU Fan"}));
        QCOMPARE(list.at(1).value, 50.0);
        QCOMPARE(list.at(1).unit, QString("C"));
        QCOMPARE(list.at(1).hwType, 11);
        QCOMPARE(list.at(1).readingId, 10);
        QCOMPARE(list.at(4).value, 900.0);

        QCOMPARE(fakelib::calls(dir, "init"), 1);
        QCOMPARE(fakelib::calls(dir, "count"), 1);
        QCOMPARE(fakelib::calls(dir, "update"), 1);
        QCOMPARE(fakelib::calls(dir, "select"), 2);
        QCOMPARE(fakelib::calls(dir, "getname"), 2);
        // Load reads 2 * 32 * 6 = 384 times. A refresh selects both items again and repeats the
        // same number of reads.
        QCOMPARE(fakelib::calls(dir, "read"), 2 * 32 * 6);

        // Refresh does not fetch names again (getname stays at 2). The list keeps its 5 entries,
        // and each value moves to the second number in its list, such as 3100 and 950.
        refreshSensorReadings(library, false, list);
        QCOMPARE(fakelib::calls(dir, "getname"), 2);
        QCOMPARE(fakelib::calls(dir, "select"), 4);
        QCOMPARE(fakelib::calls(dir, "read"), 4 * 32 * 6);
        QCOMPARE(list.size(), 5);
        QCOMPARE(list.at(2).value, 3100.0);
        QCOMPARE(list.at(4).value, 950.0);
        library.exit();
        QCOMPARE(fakelib::calls(dir, "exit"), 1);
    }

    void refreshInFahrenheit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("unitF");
        QTest::newRow("C") << "C" << "F";
        QTest::newRow("degree C") << QString::fromUtf8("°C") << QString::fromUtf8("°F");
    }

    void refreshInFahrenheit()
    {
        QFETCH(QString, unit);
        QFETCH(QString, unitF);
        // The data tag names the folder, with spaces replaced by '_'.
        const QString dir = folder(QTest::currentDataTag()).replace(' ', '_');
        QVERIFY(fakelib::install(dir, QString("item|CPU\n"
                                              "reading|type=1|index=0|class=10|value=50;60;70|unit=%1|label=Temp\n"
                                              "reading|type=6|index=0|class=10|value=1000;2000;3000|unit=MHz|label=Clock\n")
                                          .arg(unit)));
        SensorLibrary library;
        QList<sensorInfo> list;
        QVERIFY(loadSensorReadings(library, SensorLibrary::libraryPath(dir), list));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).value, 50.0); // enumeration never converts
        QCOMPARE(list.at(0).unit, unit);

        // Refresh with Fahrenheit turns the second value, 60, into 60 * 9 / 5 + 32 = 140. The unit
        // becomes F or °F, while the MHz clock keeps its value of 2000 and its unit.
        refreshSensorReadings(library, true, list);
        QCOMPARE(list.at(0).value, 140.0);
        QCOMPARE(list.at(0).unit, unitF);
        QCOMPARE(list.at(1).value, 2000.0);
        QCOMPARE(list.at(1).unit, QString("MHz"));

        // Refreshing without conversion gives the third value, 70, and restores the original unit.
        refreshSensorReadings(library, false, list);
        QCOMPARE(list.at(0).value, 70.0);
        QCOMPARE(list.at(0).unit, unit);
        library.exit();
    }

    void duplicateTriplesBothUpdated()
    {
        const QString dir = folder("duplicates");
        // Both readings share type, index, class, label and name, and differ only in their item.
        QVERIFY(fakelib::install(dir, "item|Disk A\n"
                                      "reading|type=1|index=0|class=10|value=30;31|unit=C|label=Temperature|name=Disk\n"
                                      "item|Disk B\n"
                                      "reading|type=1|index=0|class=10|value=40;41|unit=C|label=Temperature|name=Disk\n"));
        SensorLibrary library;
        QList<sensorInfo> list;
        QVERIFY(loadSensorReadings(library, SensorLibrary::libraryPath(dir), list));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).value, 30.0);
        QCOMPARE(list.at(1).value, 40.0);
        refreshSensorReadings(library, false, list);
        // Each update reaches both entries; the later item's value stands.
        QCOMPARE(list.at(0).value, 41.0);
        QCOMPARE(list.at(1).value, 41.0);
        library.exit();
    }

    // noterm=1 fills the text fields with no terminator. The strings are then cut at the field
    // sizes of 256, 128 and 32.
    void unterminatedLibraryTexts()
    {
        const QString dir = folder("noterm");
        QVERIFY(fakelib::install(dir, "item|Long\n"
                                      "reading|type=6|index=0|class=10|value=1|unit=MHz|label=Clock|noterm=1\n"));
        SensorLibrary library;
        QList<sensorInfo> list;
        QVERIFY(loadSensorReadings(library, SensorLibrary::libraryPath(dir), list));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).sensorName.size(), 256);
        QCOMPARE(list.at(0).readingName.size(), 128);
        QCOMPARE(list.at(0).unit.size(), 32);
        library.exit();
    }
};

VISTREL_TEST_MAIN(TestSensorLibrary)
#include "tst_sensorlibrary.moc"
