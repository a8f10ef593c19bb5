// The sensor binding shared by number, progress bar and arc, exercised through
// each kind: the panel's cascading choosers, the "sensor" element and the
// reader's lookup against a synthetic sensorList.
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"
#include "tests/theme/panelchoices.h"
#include "tests/theme/themefixtures.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"

#include <QDir>
#include <QDomDocument>

namespace {
// Five readings. The panel lists their types as Temperature, Fan and Usage, and under Temperature
// the hardware CPU, then GPU. Both lists follow the order in which readings first appear in
// sensorList.
const sensorInfo cpuPackage = testsupport::sensorReading("CPU", 11, "Package", 10, 1, "°C");
const sensorInfo cpuCore = testsupport::sensorReading("CPU", 11, "Core #1", 11, 1, "°C");
const sensorInfo gpuCore = testsupport::sensorReading("GPU", 13, "GPU Core", 0, 1, "°C");
const sensorInfo boardFan = testsupport::sensorReading("Board", 10, "Fan #1", 0, 3, "RPM");
const sensorInfo cpuLoad = testsupport::sensorReading("CPU", 11, "Total CPU Usage", 0, 7, "%");

// The indices the widget holds, then its unit.
QString binding(QWidget *widget)
{
    // Gives "fast/type/hardware/reading units". For example, "0/0/0/0 °C" is the first reading of
    // the first type with no quick sensor.
    return QStringLiteral("%1/%2/%3/%4 %5")
        .arg(widget->property("iFastSensor").toInt())
        .arg(widget->property("iSensorTypeName").toInt())
        .arg(widget->property("iSensorName").toInt())
        .arg(widget->property("iReadingName").toInt())
        .arg(widget->property("readingUnits").toString());
}

QDomElement writeElement(QWidget *widget, QDomDocument &doc)
{
    // Writes the widget under a fresh ui root, as a saved file would hold it, and returns its
    // widget element.
    QDomElement root = doc.createElement("ui");
    doc.appendChild(root);
    writeWidgetXmlByType(widget, doc, root);
    return root.firstChildElement("widget");
}

// fastSensor, sensorTypeName, sensorName, readingName as written.
QStringList writtenSensor(QWidget *widget)
{
    QDomDocument doc;
    const QDomElement sensor = writeElement(widget, doc).firstChildElement("sensor");
    QStringList texts;
    // A missing child element gives empty text, so a widget written without a sensor element
    // yields four empty strings.
    for (const char *name : {"fastSensor", "sensorTypeName", "sensorName", "readingName"})
        texts << sensor.firstChildElement(name).text();
    return texts;
}

// A saved element of the kind with the given sensor children.
QDomElement storedElement(QDomDocument &doc, int kind, const QString &fast, const QString &type,
                          const QString &hardware, const QString &readingName)
{
    // The multi-argument arg fills %2 to %5 in a single pass, so a name containing a percent
    // marker is not substituted again.
    doc.setContent(QStringLiteral("<widget objectName=\"w 0\" parentName=\"background\" type=\"%1\" globalID=\"0\" "
                                  "sameTypeID=\"0\"><geometry><x>0</x><y>0</y><width>100</width><height>40</height>"
                                  "</geometry><sensor><fastSensor>%2</fastSensor><sensorTypeName>%3</sensorTypeName>"
                                  "<sensorName>%4</sensorName><readingName>%5</readingName></sensor></widget>")
                       .arg(kind)
                       .arg(fast, type, hardware, readingName));
    return doc.documentElement();
}

// Each binding test runs once per kind: number 5, progress bar 3, arc 7. These are the kind
// numbers createWidgetFromXml takes.
void addKindRows()
{
    QTest::addColumn<QString>("typeWord");
    QTest::addColumn<int>("kind");
    QTest::newRow("number") << "Number" << 5;
    QTest::newRow("progress bar") << "ProgressBar" << 3;
    QTest::newRow("arc") << "Arc" << 7;
}
}

class TestSensorBinding : public QObject
{
    Q_OBJECT
private slots:
    // initTestCase runs once, so the type names are filled and the theme folder is made current
    // for the whole run.
    void initTestCase()
    {
        if (sensorTypeNames.isEmpty())
            fillSensorTypeNames();
        freshThemeFolder("B");
    }

    void init()
    {
        // sensorList and the language are reset before every test, because tests reorder or empty
        // the list and panelLanguage changes the stored language.
        sensorList = {cpuPackage, cpuCore, gpuCore, boardFan, cpuLoad};
        saveLanguage("English");
    }

    void cascadeThroughThePanel_data() { addKindRows(); }
    void cascadeThroughThePanel()
    {
        QFETCH(QString, typeWord);
        Canvas canvas(nullptr, false);
        PropertyBrowser panel;
        showSelectionIn(panel, canvas);
        bool tab = true;
        QWidget *widget = createWidgetByTypeName(typeWord, &canvas, QPoint(), &canvas, &tab);
        QVERIFY(widget);
        emit canvas.emitSelectedWidget(widget);   // the editor shows a dropped widget's page

        // First type, its hardware, the first hardware's readings.
        QCOMPARE(enumNames(panel, "Data Type"), (QStringList{"Temperature", "Fan", "Usage"}));
        // Hardware and readings appear in the order of sensorList: CPU before GPU, Package before
        // Core #1. The quick sensor list is the whole table, fastSensorCount entries, whatever
        // readings exist.
        QCOMPARE(enumNames(panel, "Hardware"), (QStringList{"CPU", "GPU"}));
        QCOMPARE(enumNames(panel, "Data Name"), (QStringList{"Package", "Core #1"}));
        QCOMPARE(enumNames(panel, "Quick Sensor").size(), fastSensorCount);
        QCOMPARE(dataItem(panel, "Units")->value().toString(), QString("°C"));
        // A dropped widget starts at index 0 throughout. Its units come from the chosen reading.
        QCOMPARE(binding(widget), QString("0/0/0/0 °C"));
        QCOMPARE(writtenSensor(widget), (QStringList{"0", "Temperature", "CPU", "Package"}));

        // A reading of another hardware, then another type.
        dataItem(panel, "Hardware")->setValue(1);
        QCOMPARE(enumNames(panel, "Data Name"), (QStringList{"GPU Core"}));
        dataItem(panel, "Data Type")->setValue(1);
        QCOMPARE(binding(widget), QString("0/1/0/0 RPM"));
        QCOMPARE(enumNames(panel, "Hardware"), (QStringList{"Board"}));
        QCOMPARE(enumNames(panel, "Data Name"), (QStringList{"Fan #1"}));

        // A quick sensor selects the reading it stands for ...
        dataItem(panel, "Quick Sensor")->setValue(1);
        QCOMPARE(binding(widget), QString("1/0/0/0 °C"));
        QCOMPARE(enumNames(panel, "Hardware"), (QStringList{"CPU", "GPU"}));
        QCOMPARE(writtenSensor(widget), (QStringList{"1", "Temperature", "CPU", "Package"}));
        // ... and any reading chosen by hand drops it.
        dataItem(panel, "Data Name")->setValue(1);
        QCOMPARE(binding(widget), QString("0/0/0/1 °C"));
        QCOMPARE(writtenSensor(widget), (QStringList{"0", "Temperature", "CPU", "Core #1"}));
        // setProperty returns false, so units can't be set on their own and only follow the chosen
        // reading.
        QVERIFY(!widget->setProperty("readingUnits", "V"));
    }

    void indexRepairAndStaleIndices_data() { addKindRows(); }
    void indexRepairAndStaleIndices()
    {
        QFETCH(QString, typeWord);
        Canvas canvas(nullptr, false);
        PropertyBrowser panel;
        // There is no canvas wiring here. The page is built by calling slotShowProperty directly.
        panel.setPageFiller(fillPropertyBrowserByType);
        bool tab = true;
        QWidget *widget = createWidgetByTypeName(typeWord, &canvas, QPoint(), &canvas, &tab);
        // A negative type index is repaired to 0 when the page is built, and every index below it
        // ends at 0.
        widget->setProperty("iSensorTypeName", -2);
        panel.slotShowProperty(widget);
        QCOMPARE(binding(widget), QString("0/0/0/0 °C"));
        // An index beyond its list matches nothing below it and is written as "".
        widget->setProperty("iSensorName", 7);
        panel.slotShowProperty(widget);
        QCOMPARE(enumNames(panel, "Data Name"), QStringList());
        QCOMPARE(writtenSensor(widget), (QStringList{"0", "Temperature", "", ""}));
    }

    void namesSurviveMovedIndices_data() { addKindRows(); }
    void namesSurviveMovedIndices()
    {
        QFETCH(int, kind);
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        // The element is stored by names. With the first list GPU is hardware 1 under Temperature,
        // so the binding is 0/0/1/0.
        const QDomElement element = storedElement(doc, kind, "0", "Temperature", "GPU", "GPU Core");
        QWidget *here = createWidgetFromXml(kind, &canvas, element, false, false);
        QVERIFY(here);
        QCOMPARE(binding(here), QString("0/0/1/0 °C"));

        // Another machine lists the readings in another order.
        sensorList = {cpuLoad, boardFan, gpuCore, cpuCore, cpuPackage};
        QWidget *there = createWidgetFromXml(kind, &canvas, element, true, false);
        QCOMPARE(binding(there), QString("0/2/0/0 °C"));
        QCOMPARE(writtenSensor(there), (QStringList{"0", "Temperature", "GPU", "GPU Core"}));
    }

    void unknownNamesAreKeptUntilEdited_data() { addKindRows(); }
    void unknownNamesAreKeptUntilEdited()
    {
        QFETCH(int, kind);
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        // Rows: unknown hardware, unknown reading, unknown type, and all empty. Each set of names
        // is written back unchanged until an index is set, after which the indices decide what is
        // written.
        const QList<QStringList> stored{{"Temperature", "NPU", "Die"},
                                        {"Temperature", "CPU", "Core #9"},
                                        {"Warmth", "CPU", "Package"},
                                        {"", "", ""}};
        for (const QStringList &names : stored) {
            const QDomElement element = storedElement(doc, kind, "0", names.at(0), names.at(1), names.at(2));
            QWidget *widget = createWidgetFromXml(kind, &canvas, element, true, false);
            QCOMPARE(writtenSensor(widget), QStringList{"0"} + names);
            widget->setProperty("iReadingName", 1);
            QVERIFY(writtenSensor(widget) != QStringList{"0"} + names);
        }
        // Without any readings (no sensor source) nothing is lost either.
        sensorList.clear();
        const QDomElement element = storedElement(doc, kind, "0", "Fan", "Board", "Fan #1");
        QWidget *widget = createWidgetFromXml(kind, &canvas, element, true, false);
        QCOMPARE(writtenSensor(widget), (QStringList{"0", "Fan", "Board", "Fan #1"}));
    }

    void fastSensorFallsBackToNames_data() { addKindRows(); }
    void fastSensorFallsBackToNames()
    {
        QFETCH(int, kind);
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        // The fast index 1 wins over the stored names: it resolves to CPU Package, 1/0/0/0 °C.
        const QDomElement element = storedElement(doc, kind, "1", "Fan", "Board", "Fan #1");
        QWidget *resolved = createWidgetFromXml(kind, &canvas, element, true, false);
        QCOMPARE(binding(resolved), QString("1/0/0/0 °C"));

        // No reading of the CPU class: the quick sensor names nothing here.
        sensorList = {gpuCore, boardFan};
        QWidget *fallback = createWidgetFromXml(kind, &canvas, element, true, false);
        QCOMPARE(binding(fallback), QString("1/1/0/0 RPM"));
        QCOMPARE(writtenSensor(fallback), (QStringList{"1", "Fan", "Board", "Fan #1"}));

        // Not a number, and beyond the table.
        QCOMPARE(binding(createWidgetFromXml(kind, &canvas, storedElement(doc, kind, "x", "Fan", "Board", "Fan #1"),
                                             true, false)),
                 QString("0/1/0/0 RPM"));
        // 300 is kept as the fast index even though it is past the table. It resolves nothing, so
        // the names decide as they did for "x", which reads as 0.
        QCOMPARE(binding(createWidgetFromXml(kind, &canvas, storedElement(doc, kind, "300", "Fan", "Board", "Fan #1"),
                                             true, false)),
                 QString("300/1/0/0 RPM"));
    }

    // A fresh settings file shows English names, as the interface is then
    // English; any stored language but "English" shows the Chinese ones.
    void panelLanguage_data()
    {
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("english");
        // "fresh" removes the settings file and saves no language. A stored empty language counts
        // as English. Matching is case-sensitive, so "english" shows the Chinese names.
        QTest::newRow("fresh settings file") << true << "" << true;
        QTest::newRow("English") << false << "English" << true;
        QTest::newRow("empty") << false << "" << true;
        QTest::newRow("lower case") << false << "english" << false;
        QTest::newRow("Korean") << false << "Korean" << false;
    }
    void panelLanguage()
    {
        QFETCH(bool, fresh);
        QFETCH(QString, language);
        QFETCH(bool, english);
        // Removing config.ini first means a fresh row finds no stored language at all.
        QFile::remove("config.ini");
        if (!fresh)
            saveLanguage(language);
        Canvas canvas(nullptr, false);
        PropertyBrowser panel;
        panel.setPageFiller(fillPropertyBrowserByType);
        bool tab = true;
        for (const char *word : {"Number", "ProgressBar", "Arc"}) {
            QWidget *widget = createWidgetByTypeName(word, &canvas, QPoint(), &canvas, &tab);
            panel.slotShowProperty(widget);
            // Quick sensor and type names follow the language. Hardware names come from the
            // readings and stay the same in both languages.
            QCOMPARE(enumNames(panel, "Quick Sensor"), english ? fastSensorNames : fastSensorNamesZh);
            const QStringList types{"Temperature", "Fan", "Usage"};
            QStringList shown = types;
            if (!english) {
                // Each expected type name is turned into its Chinese form through
                // sensorTypeNamesZh.
                for (QString &name : shown)
                    name = sensorTypeNamesZh.value(name);
            }
            QCOMPARE(enumNames(panel, "Data Type"), shown);
            QCOMPARE(enumNames(panel, "Hardware"), (QStringList{"CPU", "GPU"}));
        }
    }
};

VISTREL_TEST_MAIN(TestSensorBinding)
#include "tst_sensorbinding.moc"
