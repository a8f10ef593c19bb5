/*
 * Qt Test cases for the number widget: its defaults when dropped on a canvas, its own property
 * list, how the XML writer and reader handle the sensor block and the isDiv1204 flag, how pasted
 * copies take fresh IDs, the flat device record it builds and how the property panel shows and
 * edits it. The helpers build widget XML from one template, so each data row changes only the
 * global ID, x, font colour, horizontal alignment and sensor block. initTestCase sets up shared
 * state used by later tests: sensor type names, a fresh theme folder and a one-entry sensor list
 * whose units the panel test expects to read back.
 */
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zunumber.h"

#include <QDir>
#include <QDomDocument>

namespace {
// Fills %1 to %5 in order. The fixed parts (text "42.0", y 34, size 100x40, DejaVu Sans 14 bold)
// are what readerFlag and deviceRecord compare against. The sensor string is inserted verbatim, so
// an empty one leaves the widget with no sensor element at all.
QString numberXml(const QString &globalID, const QString &x, const QString &fontColor, const QString &hAlign,
                  const QString &sensor)
{
    return QStringLiteral(
               "<widget objectName=\"Number 0\" parentName=\"background\" type=\"5\" globalID=\"%1\" sameTypeID=\"0\">"
               "<geometry><x>%2</x><y>34</y><width>100</width><height>40</height></geometry><isHide>0</isHide>"
               "<font><text>42.0</text><fontName>DejaVu Sans</fontName><fontColor>%3</fontColor>"
               "<fontSize>14</fontSize><bold>1</bold><italic>0</italic></font>"
               "<characterSet>0</characterSet><isTransparent>1</isTransparent><isAutoLineBreak>0</isAutoLineBreak>"
               "<backgroundColor>ffffffff</backgroundColor><hAlign>%4</hAlign><vAlign>0</vAlign>"
               "<isEnable>1</isEnable>%5</widget>")
        .arg(globalID, x, fontColor, hAlign, sensor);
}

// A null div leaves out the isDiv1204 element entirely, which is how the "absent" row differs from
// the "0" row; an empty but non-null string would still write an empty element.
QString sensorXml(const QString &fast, const QString &div)
{
    QString xml = "<sensor><fastSensor>" + fast + "</fastSensor><sensorTypeName>Fan</sensorTypeName>"
                  "<sensorName>Board</sensorName><readingName>Fan #1</readingName>";
    if (!div.isNull())
        xml += "<isDiv1204>" + div + "</isDiv1204>";
    return xml + "</sensor>";
}

zuNumber *dropNumber(Canvas &canvas)
{
    // The drop point (20, 30) is the position newNumber expects the widget to have afterwards.
    return drop<zuNumber>(canvas, "Number", QPoint(20, 30));
}

// Lists only the direct children of one panel item, in the order the panel shows them.
QStringList itemTitles(QtBrowserItem *item)
{
    QStringList titles;
    for (QtBrowserItem *child : item->children())
        titles << child->property()->propertyName();
    return titles;
}
}

class TestZuNumber : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Fills the names only when the list is still empty, so a list filled earlier is kept.
        if (sensorTypeNames.isEmpty())
            fillSensorTypeNames();
        freshThemeFolder("N");
        // panelPage relies on this single reading: its units, "RPM", are what the widget reports
        // after an edit to the Units entry.
        sensorList = {testsupport::sensorReading("Board", 0, "Fan #1", 0, 3, "RPM")};
    }

    // Checks a bare widget first, then one dropped on a canvas. Dropping gives it the 80x30 size
    // and centred alignment, whereas the widget built without a canvas is aligned left.
    void newNumber()
    {
        zuNumber unplaced;
        QCOMPARE(int(unplaced.alignment()), int(Qt::AlignLeft | Qt::AlignTop));
        QCOMPARE(int(unplaced.getHAlign()), 1);
        QVERIFY(!unplaced.getIsDiv1204());

        Canvas canvas(nullptr, false);
        zuNumber *number = dropNumber(canvas);
        QVERIFY(number);
        QCOMPARE(number->size(), QSize(80, 30));
        QCOMPARE(number->pos(), QPoint(20, 30));
        QCOMPARE(number->text(), QString("42.0"));
        QCOMPARE(number->objectName(), QString("Number 0"));
        QCOMPARE(int(number->alignment()), int(Qt::AlignHCenter | Qt::AlignTop));
        QCOMPARE(number->getWidgetTypeName(), QString("zuNumber"));
        QCOMPARE(number->getWidgetType(), 5);
        QCOMPARE(number->getSignalList(), (QStringList{"pressed", "released"}));
        QVERIFY(number->getIsEnable());

        // Properties 0 to 13 are the static text's, then the binding's.
        const QStringList expected{"widgetTypeName", "globalID", "widgetType", "sameTypeID", "signalList",
                                   "isEnable", "fontColor", "backgroundColor", "isTransparent", "hAlign",
                                   "vAlign", "isAutoLineBreak", "showText", "characterSet", "iSensorName",
                                   "iSensorTypeName", "iReadingName", "readingUnits", "iFastSensor", "isDiv1204"};
        // The expected order shows the static text's properties first, then the sensor binding's,
        // ending with isDiv1204.
        QCOMPARE(ownPropertyNames(number, &QLabel::staticMetaObject), expected);

        // Numbers are counted apart from texts.
        bool tab = true;
        // A static text dropped between two numbers still gets sameTypeID 0, and the second number
        // still becomes "Number 1". This proves the two kinds keep separate counters.
        QWidget *text = createWidgetByTypeName("StaticText", &canvas, QPoint(), &canvas, &tab);
        QCOMPARE(getWidgetProperty(text, "sameTypeID").toInt(), 0);
        QCOMPARE(dropNumber(canvas)->objectName(), QString("Number 1"));
    }

    // Sets the flag before writing so the test can see that isDiv1204 goes inside the sensor
    // element, after readingName, and is written as "1".
    void writerAddsTheSensor()
    {
        Canvas canvas(nullptr, false);
        zuNumber *number = dropNumber(canvas);
        number->setIsDiv1204(true);
        QDomDocument doc;
        QDomElement root = doc.createElement("ui");
        writeWidgetXmlByType(number, doc, root);
        // Exactly one widget element is written for the one widget.
        QCOMPARE(root.childNodes().count(), 1);
        const QDomElement element = root.firstChildElement("widget");
        QCOMPARE(element.attribute("type"), QString("5"));
        QCOMPARE(childNames(element), (QStringList{"geometry", "isHide", "font", "characterSet", "isTransparent",
                                                   "isAutoLineBreak", "backgroundColor", "hAlign", "vAlign",
                                                   "isEnable", "sensor"}));
        const QDomElement sensor = element.firstChildElement("sensor");
        QCOMPARE(childNames(sensor),
                 (QStringList{"fastSensor", "sensorTypeName", "sensorName", "readingName", "isDiv1204"}));
        QCOMPARE(sensor.firstChildElement("isDiv1204").text(), QString("1"));
        // A dropped number is centred, which the writer stores as hAlign 1.
        QCOMPARE(element.firstChildElement("hAlign").text(), QString("1"));
    }

    // Any non-zero number counts as set ("7" gives true). A missing element, a missing sensor
    // block, or an isDiv1204 placed directly in the widget rather than in its sensor all read as
    // false.
    void readerFlag_data()
    {
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<bool>("divide");
        QTest::newRow("1") << sensorXml("0", "1") << true;
        QTest::newRow("0") << sensorXml("0", "0") << false;
        QTest::newRow("any number") << sensorXml("0", "7") << true;
        QTest::newRow("absent") << sensorXml("0", QString()) << false;
        QTest::newRow("no sensor") << QString() << false;
        QTest::newRow("outside sensor ignored") << QString("<isDiv1204>1</isDiv1204>") << false;
    }
    // Besides the flag, this checks the rest of the read: hAlign "2" becomes right alignment, and
    // fontColor "ff00ff00", read as ARGB hex, becomes pure green.
    void readerFlag()
    {
        QFETCH(QString, sensor);
        QFETCH(bool, divide);
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        auto *number = qobject_cast<zuNumber *>(
            createWidgetFromXml(5, &canvas, parseElement(doc, numberXml("3", "12", "ff00ff00", "2", sensor)), false, false));
        QVERIFY(number);
        QCOMPARE(number->getIsDiv1204(), divide);
        QCOMPARE(number->objectName(), QString("Number 0"));
        QCOMPARE(number->text(), QString("42.0"));
        QCOMPARE(int(number->alignment()), int(Qt::AlignRight | Qt::AlignTop));
        QCOMPARE(number->getFontColor(), QColor(0, 255, 0));
    }

    // The second read passes true in the argument before last, which marks it as a paste. The copy
    // becomes "Number 1" with globalID 1 even though its XML says 0, while a static text created
    // next still starts at sameTypeID 0.
    void pastedNumbersTakeNumberIds()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        const QDomElement element = parseElement(doc, numberXml("0", "0", "ff000000", "1", sensorXml("0", "0")));
        QVERIFY(createWidgetFromXml(5, &canvas, element, false, false));
        QWidget *copy = createWidgetFromXml(5, &canvas, element, true, false);
        QCOMPARE(copy->objectName(), QString("Number 1"));
        QCOMPARE(getWidgetProperty(copy, "globalID").toInt(), 1);
        bool tab = true;
        QCOMPARE(getWidgetProperty(createWidgetByTypeName("StaticText", &canvas, QPoint(), &canvas, &tab),
                                   "sameTypeID").toInt(), 0);
    }

    // Only the last argument turns on a translucent background. A paste that leaves it false does
    // not get one.
    void translucentPreview()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        const QDomElement element = parseElement(doc, numberXml("0", "0", "ff000000", "1", QString()));
        QVERIFY(createWidgetFromXml(5, &canvas, element, false, true)->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!createWidgetFromXml(5, &canvas, element, true, false)->testAttribute(Qt::WA_TranslucentBackground));
    }

    // The ints column gives record items 1 to 6 and then 8. The rows show the wrapping: globalID 0
    // gives 1, 255 gives 256 and 256 gives 1, i.e. (id mod 256) + 1. fastSensor 300 gives 300 -
    // 256 = 44. x -1 gives 65535 as an unsigned 16-bit value. hAlign 258 gives 258 mod 256 = 2.
    void deviceRecord_data()
    {
        QTest::addColumn<QString>("globalID");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("hAlign");
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<QList<int>>("ints");   // items 1 to 6 and 8
        QTest::addColumn<uint>("divide");
        QTest::newRow("fast sensor 300") << "0" << "12" << "1" << sensorXml("300", "1")
                                         << QList<int>{1, 44, 12, 34, 100, 40, 1} << 1u;
        QTest::newRow("bound by names") << "255" << "-1" << "2" << sensorXml("0", "0")
                                        << QList<int>{256, 0, 65535, 34, 100, 40, 2} << 0u;
        QTest::newRow("no sensor, align wraps") << "256" << "0" << "258" << QString()
                                                << QList<int>{1, 0, 0, 34, 100, 40, 2} << 0u;
    }
    void deviceRecord()
    {
        QFETCH(QString, globalID);
        QFETCH(QString, x);
        QFETCH(QString, hAlign);
        QFETCH(QString, sensor);
        QFETCH(QList<int>, ints);
        QFETCH(uint, divide);
        QDomDocument doc;
        const ::deviceRecord record =
            zuNumber::buildDeviceRecord(parseElement(doc, numberXml(globalID, x, "8012ab34", hAlign, sensor)));
        // Every row gives a 12-item record whose first item is 18.
        QCOMPARE(record.size(), 12);
        QCOMPARE(record.at(0).toInt(), 18);
        const QList<int> at{1, 2, 3, 4, 5, 6, 8};
        for (int i = 0; i < at.size(); ++i)
            QCOMPARE(record.at(at.at(i)).toInt(), ints.at(i));
        const QFont f = record.at(7).value<QFont>();
        QCOMPARE(f.family(), QString("DejaVu Sans"));
        QCOMPARE(f.pointSize(), 14);
        QCOMPARE(f.weight(), int(QFont::Bold));
        // Items 9 to 11 split fontColor 8012ab34: item 9 is the RGB part 0x12ab34 stored as an
        // unsigned int, and item 11 is the alpha 0x80. Item 10 holds the 1024x flag, also as an
        // unsigned int.
        QCOMPARE(record.at(9).userType(), int(QMetaType::UInt));
        QCOMPARE(record.at(9).toUInt(), 0x12ab34u);
        QCOMPARE(record.at(10).userType(), int(QMetaType::UInt));
        QCOMPARE(record.at(10).toUInt(), divide);
        QCOMPARE(record.at(11).toUInt(), 0x80u);
    }

    void quickFontColour()
    {
        // A quick font colour saved in the theme folder replaces the widget's own colour in the
        // record. RGB (10, 20, 30) becomes 0x0a141e, and the alpha in item 11 becomes 0xff. The
        // colour is cleared afterwards so later records are not affected.
        writeFastFontColor(currentThemeDir, QColor(10, 20, 30).rgb());
        QDomDocument doc;
        const QDomElement element = parseElement(doc, numberXml("0", "0", "8012ab34", "1", QString()));
        const ::deviceRecord record = zuNumber::buildDeviceRecord(element);
        QCOMPARE(record.at(9).toUInt(), 0x0a141eu);
        QCOMPARE(record.at(11).toUInt(), 0xffu);
        clearFastFontColor(currentThemeDir);
    }

    void panelPage()
    {
        // Selects English so the panel titles compared below match.
        saveLanguage("English");
        Canvas canvas(nullptr, false);
        PropertyBrowser panel;
        showSelectionIn(panel, canvas);
        zuNumber *number = dropNumber(canvas);
        const QList<QtBrowserItem *> top = panel.topLevelItems();
        QStringList titles;
        for (QtBrowserItem *item : top)
            titles << item->property()->propertyName();
        // The panel has four groups. The Text group's two entries start collapsed, and the Data
        // group has six entries, with the 1024x flag last.
        QCOMPARE(titles, (QStringList{"Geometry", "Text", "Horizontal Align", "Data"}));
        QCOMPARE(itemTitles(top.at(1)), (QStringList{"Font", "Text Color"}));
        for (QtBrowserItem *child : top.at(1)->children())
            QVERIFY(!panel.isExpanded(child));
        QCOMPARE(itemTitles(top.at(3)), (QStringList{"Quick Sensor", "Data Type", "Hardware", "Data Name", "Units",
                                                     "1024x Reduction"}));

        auto *align = static_cast<QtVariantProperty *>(top.at(2)->property());
        QCOMPARE(align->attributeValue("enumNames").toStringList(), (QStringList{"Left", "Center", "Right"}));
        // The align enum holds 1 (Center) for a dropped number. Setting it to 2 through the panel
        // changes the widget's horizontal alignment to right.
        QCOMPARE(align->value().toInt(), 1);
        align->setValue(2);
        QCOMPARE(int(number->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignRight));

        // The last Data entry is the 1024x flag, and setting it in the panel reaches the widget.
        auto *divide = static_cast<QtVariantProperty *>(top.at(3)->children().last()->property());
        divide->setValue(true);
        QVERIFY(number->getIsDiv1204());
        // Units is shown only: an edit there writes nothing back.
        auto *units = static_cast<QtVariantProperty *>(top.at(3)->children().at(4)->property());
        units->setValue(QString("mV"));
        QCOMPARE(number->getReadingUnits(), QString("RPM"));
    }
};

VISTREL_TEST_MAIN(TestZuNumber)
#include "tst_zunumber.moc"
