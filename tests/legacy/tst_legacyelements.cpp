/*
 * Tests how the legacy code turns widget XML elements into widgets on a legacy::Canvas and back,
 * and how it writes and reads the canvas's own element. Each label round trip styles a widget with
 * styleLabel and writes it with the fixtures. The checks cover the child element order, the colour
 * hex strings and the attributes, then read the element back with createWidgetFromXml and compare
 * properties. Other cases check sensor binding through the global sensorList, pasting with fresh
 * ids, refused kinds and parents, clamping of oversized values, and that the quick font colour in
 * the theme folder is left alone.
 */
#include "legacy/canvaselement.h"
#include "legacy/widgetfromxml.h"
#include "legacy/zudatetime.h"
#include "legacy/zutext.h"
#include "sensors/sensorinfo.h"
#include "tests/legacy/legacyfixtures.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"
#include "theme/themepaths.h"
#include "theme/zuarc.h"
#include "theme/zuimage.h"
#include "theme/zuprogressbar.h"

#include <QFile>

namespace {
// Expected child tag order of a written text or number element; a number appends "sensor" after
// these.
const QStringList labelChildren{"geometry", "isHide", "font", "characterSet", "isTransparent",
                                "isAutoLineBreak", "backgroundColor", "hAlign", "vAlign", "isEnable"};
// Children of the nested font element in written order, the same for labels and the date-time.
const QStringList fontChildren{"text", "fontName", "fontColor", "fontSize", "bold", "italic"};

// Walks a slash-separated path with one firstChildElement per segment, so "font/text" takes font
// and then its text child; a missing segment gives a null element whose text is empty.
QString childText(const QDomElement &element, const QString &path)
{
    QDomElement e = element;
    for (const QString &name : path.split('/'))
        e = e.firstChildElement(name);
    return e.text();
}

// Gathers five attributes in a fixed order so one QCOMPARE checks them all; an absent attribute
// comes back as an empty string.
QStringList attributeValues(const QDomElement &element)
{
    QStringList values;
    for (const char *name : {"objectName", "parentName", "type", "globalID", "sameTypeID"})
        values << element.attribute(name);
    return values;
}

// The older label setup every round trip starts from.
template <class Label>
void styleLabel(Label *label)
{
    QFont font("DejaVu Sans");
    font.setPointSize(15);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setGeometry(30, 40, 120, 35);
    // The 0x80 alpha tells the writers apart: text and number keep it ("80102030"), while the
    // date-time writes it opaque ("ff102030").
    label->setFontColor(QColor(0x10, 0x20, 0x30, 0x80));
    label->setBackgroundColor(QColor(0x40, 0x50, 0x60));
    label->setHAlign(2);
    label->setVAlign(0);
    label->isEnable = false;
    // Hidden so the written isHide is "1" and the read widget must come back hidden.
    label->hide();
}
}

// themeDir is replaced before every test, so a colour file or settings written by one test never
// reaches another.
class TestLegacyElements : public QObject
{
    Q_OBJECT

    QString themeDir;

private slots:
    void initTestCase()
    {
        // The sensor type name table is global; it is filled once and only if still empty.
        if (sensorTypeNames.isEmpty())
            fillSensorTypeNames();
    }

    void init()
    {
        themeDir = freshThemeFolder("L");
    }

    // The older table ends at 20: 21 (the current build's weather
    // temperature) resolves to none, so the stored names decide.
    void numberSensorBinding_data()
    {
        QTest::addColumn<int>("fastSensor");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("units");
        QTest::addColumn<int>("typeIndex");
        // Fast sensor 4 is taken as given, whatever the stored names say.
        QTest::newRow("fast sensor") << 4 << "Other" << "RPM" << 0;
        // 21 is outside the older table, so the names Fan, Board and "Fan #1" pick the RPM
        // reading.
        QTest::newRow("weather id unknown to the older table") << 21 << "Fan" << "RPM" << 0;
        // Other with Weather and Temperature picks the "C" reading and type index 1.
        QTest::newRow("names only") << 0 << "Other" << "C" << 1;
        // An unknown type name leaves the units empty and the index at 0.
        QTest::newRow("unknown type name") << 0 << "Nope" << "" << 0;
    }

    void numberSensorBinding()
    {
        QFETCH(int, fastSensor);
        QFETCH(QString, typeName);
        QFETCH(QString, units);
        QFETCH(int, typeIndex);
        // The global list the reader resolves sensor names against; it is cleared at the end so
        // later tests see no readings.
        sensorList = {testsupport::sensorReading("Board", 12, "Fan #1", 14, 3, "RPM"),
                      testsupport::sensorReading("Weather", 0, "Temperature", 0, 8, "C")};
        // "Fan" pairs with the Board sensor's "Fan #1"; any other type name pairs with Weather's
        // "Temperature".
        const QString reading = typeName == "Fan" ? "Fan #1" : "Temperature";
        const QString sensor = typeName == "Fan" ? "Board" : "Weather";
        QDomDocument doc;
        // The first arg fills %1 with the fast sensor; the three-argument arg then fills %2, %3
        // and %4 in order, for example 21, "Fan", "Board", "Fan #1".
        const QDomElement element = parseElement(
            doc, QString("<widget objectName=\"Number 0\" type=\"5\" globalID=\"0\" sameTypeID=\"0\">"
                         "<sensor><fastSensor>%1</fastSensor><sensorTypeName>%2</sensorTypeName>"
                         "<sensorName>%3</sensorName><readingName>%4</readingName></sensor></widget>")
                     .arg(fastSensor).arg(typeName, sensor, reading));
        legacy::Canvas canvas;
        // Kind 5 is the number; false keeps the stored ids rather than taking fresh ones as a
        // paste would.
        auto *number = qobject_cast<::zuNumber *>(legacy::createWidgetFromXml(5, &canvas, element, false));
        QVERIFY(number);
        QCOMPARE(number->getIFastSensor(), fastSensor);
        QCOMPARE(number->getReadingUnits(), units);
        QCOMPARE(number->getISensorTypeName(), typeIndex);
        // The element has no isDiv1204 child, so the flag must read as false.
        QVERIFY(!number->getIsDiv1204());
        sensorList.clear();
    }

    void labelRoundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("text") << 2;
        QTest::newRow("number") << 5;
    }

    // Text and number: the older children in order, the colour with its
    // alpha, the text escaped; read back into an equal widget.
    void labelRoundTrip()
    {
        QFETCH(int, type);
        legacy::Canvas canvas;
        ::zuText *label = type == 2 ? static_cast<::zuText *>(placeOlder<legacy::zuText>(canvas))
                                    : placeOlder<legacy::zuNumber>(canvas);
        styleLabel(label);
        // The C++ literal holds a backslash followed by n; it is written as those two characters
        // and read back as a real newline.
        label->setShowText("a\\nb");
        label->setCharacterSet(3);
        label->setIsAutoLineBreak(true);
        label->setIsTransparent(false);
        // The cast succeeds only for the number row, the only kind that carries isDiv1204.
        if (auto *number = qobject_cast<::zuNumber *>(label))
            number->setIsDiv1204(true);

        QDomDocument doc;
        const QDomElement element = writtenElement(doc, label);
        // Checks objectName, parentName, type, globalID and sameTypeID; parentName is
        // "background".
        QCOMPARE(attributeValues(element),
                 (QStringList{label->objectName(), "background", QString::number(type),
                              QString::number(label->globalID), QString::number(label->sameTypeID)}));
        QStringList expected = labelChildren;
        if (type == 5)
            expected << "sensor";
        QCOMPARE(childNames(element), expected);
        QCOMPARE(childNames(element.firstChildElement("font")), fontChildren);
        QCOMPARE(childText(element, "font/text"), QString("a\\nb"));
        // Written as alpha, red, green, blue in hex: 80 10 20 30.
        QCOMPARE(childText(element, "font/fontColor"), QString("80102030"));
        // The background was set without alpha, so it is written as ff.
        QCOMPARE(childText(element, "backgroundColor"), QString("ff405060"));
        QCOMPARE(childText(element, "isHide"), QString("1"));
        if (type == 5) {
            QCOMPARE(childNames(element.firstChildElement("sensor")),
                     (QStringList{"fastSensor", "sensorTypeName", "sensorName", "readingName", "isDiv1204"}));
            QCOMPARE(childText(element, "sensor/isDiv1204"), QString("1"));
        }

        legacy::Canvas target;
        auto *read = qobject_cast<::zuText *>(legacy::createWidgetFromXml(type, &target, element, false));
        QVERIFY(read);
        // The read widget must hang from the canvas it was created on.
        QCOMPARE(read->parent(), &target);
        QCOMPARE(read->objectName(), label->objectName());
        QCOMPARE(read->globalID, label->globalID);
        QCOMPARE(read->geometry(), QRect(30, 40, 120, 35));
        // The escaped "a\nb" text becomes a two-line string.
        QCOMPARE(read->text(), QString("a\nb"));
        // Compared through rgba() so that the 0x80 alpha is checked too.
        QCOMPARE(read->getFontColor().rgba(), QColor(0x10, 0x20, 0x30, 0x80).rgba());
        QCOMPARE(read->getBackgroundColor(), QColor(0x40, 0x50, 0x60));
        QCOMPARE(read->font().pointSize(), 15);
        QVERIFY(read->font().bold() && read->font().italic());
        QCOMPARE(int(read->getHAlign()), 2);
        QCOMPARE(int(read->getCharacterSet()), 3);
        QVERIFY(read->getIsAutoLineBreak());
        QVERIFY(!read->getIsTransparent());
        QVERIFY(!read->isEnable);
        QVERIFY(read->isHidden());
        if (type == 5)
            QVERIFY(qobject_cast<::zuNumber *>(read)->getIsDiv1204());
        // The canvas now knows the stored numbers as taken.
        QVERIFY(target.allocSameTypeId("GLOBAL_ID") != label->globalID);
    }

    // The older date-time stores its colour opaque in two places; a
    // hand-edited element whose two colours differ ends with the later one.
    void dateTimeColours()
    {
        legacy::Canvas canvas;
        // The date-time gets the same styling as the labels, so only its own format differs.
        auto *clock = placeOlder<legacy::zuDateTime>(canvas);
        styleLabel(clock);
        clock->setDateTimeFormat("hh:nn\\nss");
        QDomDocument doc;
        QDomElement element = writtenElement(doc, clock);
        // The date-time's order differs from the labels: isEnable comes before isHide, fontColor
        // also appears at top level, and there is no characterSet or isAutoLineBreak.
        QCOMPARE(childNames(element),
                 (QStringList{"geometry", "isEnable", "isHide", "font", "fontColor", "backgroundColor",
                              "isTransparent", "dateTimeFormat", "hAlign", "vAlign"}));
        QCOMPARE(childNames(element.firstChildElement("font")), fontChildren);
        // The label style's 0x80 alpha is dropped: both colour copies are written opaque.
        QCOMPARE(childText(element, "font/fontColor"), QString("ff102030"));
        QCOMPARE(childText(element, "fontColor"), QString("ff102030"));
        // The stored text is the format rendered with a real newline between "12:00" and "00".
        QCOMPARE(childText(element, "font/text"), QString("12:00\n00"));
        QCOMPARE(childText(element, "dateTimeFormat"), QString("hh:nn\\nss"));

        legacy::Canvas target;
        auto *read = qobject_cast<::zuDateTime *>(legacy::createWidgetFromXml(6, &target, element, false));
        QVERIFY(read);
        QCOMPARE(read->getFontColor().rgba(), qRgba(0x10, 0x20, 0x30, 0xff));
        QCOMPARE(read->getDateTimeFormat(), QString("hh:nn\\nss"));
        QCOMPARE(read->text(), QString("12:00\n00"));
        QVERIFY(read->isHidden());

        // Only the top-level copy is changed; because it comes after font in the element, its
        // green wins.
        element.firstChildElement("fontColor").firstChild().setNodeValue("ff00ff00");
        // A second widget on the same canvas, read from the edited element.
        auto *edited = qobject_cast<::zuDateTime *>(legacy::createWidgetFromXml(6, &target, element, false));
        QVERIFY(edited);
        QCOMPARE(edited->getFontColor().rgba(), qRgba(0, 0xff, 0, 0xff));
    }

    // The older build neither resets nor applies the quick font colour.
    void quickFontColourIgnored()
    {
        // A quick font colour is put in the theme folder before anything is written.
        writeFastFontColor(themeDir, qRgb(0xaa, 0xbb, 0xcc));
        legacy::Canvas canvas;
        auto *text = placeOlder<legacy::zuText>(canvas);
        text->setFontColor(QColor(1, 2, 3));
        QDomDocument doc;
        const QDomElement element = writtenElement(doc, text);
        // Starts at 0; readFastFontColor returns whether a value was found.
        QRgb quick = 0;
        // Still present after writing, so the writer did not reset it.
        QVERIFY(readFastFontColor(themeDir, quick));
        auto *read = qobject_cast<::zuText *>(legacy::createWidgetFromXml(2, &canvas, element, false));
        QVERIFY(read);
        // The read text keeps its own colour rather than taking the quick one.
        QCOMPARE(read->getFontColor(), QColor(1, 2, 3));
    }

    // Pasting takes fresh numbers and names; the stored ones are ignored.
    void newIds()
    {
        legacy::Canvas canvas;
        auto *text = placeOlder<legacy::zuText>(canvas);
        QDomDocument doc;
        const QDomElement element = writtenElement(doc, text);
        // true makes this a paste onto the same canvas that holds the original.
        auto *copy = qobject_cast<::zuText *>(legacy::createWidgetFromXml(2, &canvas, element, true));
        QVERIFY(copy);
        // The next number of the kind: an original with sameTypeID n gives n + 1, and the name
        // follows as "StaticText n+1".
        QCOMPARE(copy->sameTypeID, text->sameTypeID + 1);
        QCOMPARE(copy->objectName(), QString("StaticText %1").arg(copy->sameTypeID));
        QVERIFY(copy->globalID != text->globalID);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withCanvas");
        // Kind 1 is the canvas itself, 9 and -2 are not kinds, and kind 2 is valid but is given a
        // plain QWidget as parent.
        QTest::newRow("canvas kind") << 1 << true;
        QTest::newRow("unknown kind") << 9 << true;
        QTest::newRow("negative kind") << -2 << true;
        QTest::newRow("no canvas above") << 2 << false;
    }

    void refusals()
    {
        QFETCH(int, type);
        QFETCH(bool, withCanvas);
        legacy::Canvas canvas;
        QWidget loose;
        loose.setObjectName("loose");
        QDomDocument doc;
        // The type attribute is 2 in every row; the kind passed to createWidgetFromXml is what
        // varies.
        const QDomElement element = parseElement(doc, "<widget objectName=\"x\" type=\"2\"/>");
        QWidget *parent = withCanvas ? static_cast<QWidget *>(&canvas) : &loose;
        // Counted before the call so that a refused call is seen to leave no child behind on the
        // parent.
        const int childrenBefore = parent->children().size();
        QVERIFY(!legacy::createWidgetFromXml(type, parent, element, false));
        QCOMPARE(parent->children().size(), childrenBefore);
        // A null parent is refused as well, in every row.
        QVERIFY(!legacy::createWidgetFromXml(2, nullptr, element, false));
    }

    // Progress bar, image and arc are read by the shared readers.
    void sharedKinds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("className");
        // Kinds 3, 4 and 7 must come out as the shared theme classes.
        QTest::newRow("progress bar") << 3 << "zuProgressBar";
        QTest::newRow("image") << 4 << "zuImage";
        QTest::newRow("arc") << 7 << "zuArc";
    }

    void sharedKinds()
    {
        QFETCH(int, type);
        QFETCH(QString, className);
        legacy::Canvas canvas;
        QDomDocument doc;
        const QDomElement element = parseElement(
            doc, QString("<widget objectName=\"w 4\" type=\"%1\" globalID=\"4\" sameTypeID=\"4\">"
                         "<geometry><x>1</x><y>2</y><width>30</width><height>40</height></geometry></widget>")
                     .arg(type));
        QWidget *widget = legacy::createWidgetFromXml(type, &canvas, element, false);
        QVERIFY(widget);
        // Compared by meta-object class name, which is the unqualified name given in the row.
        QCOMPARE(QString(widget->metaObject()->className()), className);
        QCOMPARE(widget->objectName(), QString("w 4"));
    }

    // Font sizes from a file are bounded.
    void hugeFontBounded()
    {
        legacy::Canvas canvas;
        QDomDocument doc;
        const QDomElement element = parseElement(
            doc, "<widget objectName=\"t\" type=\"6\" globalID=\"1\" sameTypeID=\"1\">"
                 "<font><fontSize>900000</fontSize></font></widget>");
        QWidget *widget = legacy::createWidgetFromXml(6, &canvas, element, false);
        QVERIFY(widget);
        // The size is clamped to legacy::maxFontPoints instead of failing the read.
        QCOMPARE(widget->font().pointSize(), legacy::maxFontPoints);
    }

    void canvasRoundTrip()
    {
        legacy::canvasElement written;
        // The position 50, 30 is written but not read back: the read gives 10, 10.
        written.geometry = QRect(50, 30, 480, 320);
        written.backgroundType = 1;
        // The 0x44 alpha is dropped and the colour written as ff112233.
        written.backgroundColor = QColor(0x11, 0x22, 0x33, 0x44);
        written.backgroundImagePath = "./images/bg_0.jpg";
        written.imageDelay = 120;
        QDomDocument doc;
        QDomElement root = doc.createElement("ui");
        doc.appendChild(root);
        legacy::writeCanvasElement(doc, root, "background", written);
        const QDomElement element = root.firstChildElement();
        // The canvas is written as a widgetParent element of type 1 named "background", not as a
        // widget element.
        QCOMPARE(element.tagName(), QString("widgetParent"));
        QCOMPARE(element.attribute("objectName"), QString("background"));
        QCOMPARE(element.attribute("type"), QString("1"));
        QCOMPARE(childNames(element), (QStringList{"geometry", "backgroundType", "backgroundColor",
                                                   "backgroundImagePath", "imageDelay"}));
        QCOMPARE(childText(element, "backgroundColor"), QString("ff112233"));
        // Nothing goes to the theme folder's settings.
        QVERIFY(!QFile::exists(themeConfigPath(themeDir)));

        const legacy::canvasElement read = legacy::readCanvasElement(element);
        // Size survives the round trip; the written position does not.
        QCOMPARE(read.geometry, QRect(10, 10, 480, 320));
        QCOMPARE(read.backgroundType, 1);
        QCOMPARE(read.backgroundColor, QColor(0x11, 0x22, 0x33));
        QCOMPARE(read.backgroundImagePath, QString("./images/bg_0.jpg"));
        QCOMPARE(read.imageDelay, 120);
    }

    void canvasReadEdges_data()
    {
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<QRect>("expected");
        // With x and y both absent, the position is 0, 0.
        QTest::newRow("no x or y") << "<width>5</width><height>6</height>" << QRect(0, 0, 5, 6);
        QTest::newRow("huge and negative sizes")
            << "<x>1</x><y>1</y><width>99999999</width><height>-5</height>"
            << QRect(10, 10, legacy::maxCanvasSide, 0);
        // A non-numeric x still reads as 10 and y, being absent, as 0; a non-numeric width reads
        // as 0.
        QTest::newRow("not numbers") << "<x>a</x><width>b</width>" << QRect(10, 0, 0, 0);
    }

    void canvasReadEdges()
    {
        QFETCH(QString, geometry);
        QFETCH(QRect, expected);
        QDomDocument doc;
        // "zz" is not hexadecimal, for the colour check below.
        const QDomElement element = parseElement(
            doc, "<widgetParent objectName=\"other\" type=\"1\"><geometry>" + geometry
                     + "</geometry><backgroundColor>zz</backgroundColor></widgetParent>");
        const legacy::canvasElement read = legacy::readCanvasElement(element);
        QCOMPARE(read.geometry, expected);
        QCOMPARE(read.backgroundColor.rgba(), 0u);   // not hexadecimal: transparent black
    }
};

VISTREL_TEST_MAIN(TestLegacyElements)
#include "tst_legacyelements.moc"
