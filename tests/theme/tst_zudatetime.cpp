/*
 * Unit tests for the date-time widget. They check its property list, the defaults written by a
 * fresh drop, and how a format string with lowercase placeholders and escaped line breaks becomes
 * the sample text shown. They also cover the alignment bits set by hAlign and vAlign, the
 * background and transparency palette, reading from XML including paste renumbering, the
 * twelve-item device record, a theme-wide quick font colour, and the property panel page. init
 * gives each test an empty theme folder named T, which the quick font colour check depends on.
 */
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zudatetime.h"

#include <QDir>

namespace {
// Wraps the given attributes and children in a date-time element of type 6. Callers supply
// globalID and sameTypeID themselves when they need them.
QString elementXml(const QString &attributes, const QString &children)
{
    return QStringLiteral("<widget objectName=\"DateTime 0\" parentName=\"background\" type=\"6\" %1>"
                          "%2</widget>").arg(attributes, children);
}

// A complete element body whose values all differ from the drop defaults. The font text child
// holds a value the reader does not use: the shown text comes from dateTimeFormat.
const QString fullChildren = QStringLiteral(
    "<geometry><x>12</x><y>34</y><width>150</width><height>40</height></geometry>"
    "<isEnable>0</isEnable><isHide>0</isHide>"
    "<font><text>ignored</text><fontName>DejaVu Sans</fontName><fontColor>8012ab34</fontColor>"
    "<fontSize>14</fontSize><bold>1</bold><italic>1</italic></font>"
    "<backgroundColor>ff102030</backgroundColor><isTransparent>0</isTransparent>"
    "<dateTimeFormat>hh:nn\\nyyyy</dateTimeFormat><hAlign>2</hAlign><vAlign>0</vAlign>");

// Returns null unless the drop also cleared the tab flag, so every test that drops through this
// helper checks that flag implicitly.
zuDateTime *dropDateTime(Canvas &canvas, QPoint pos = QPoint(5, 5))
{
    bool tab = true;
    auto *widget = drop<zuDateTime>(canvas, "DateTime", pos, &tab);
    return widget && !tab ? widget : nullptr;
}

// The palette colour a transparent clock shows in the editor: the default blue at alpha 0x4c.
const QColor transparencyColour(85, 170, 255, 0x4c);
}

class TestZuDateTime : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from a fresh theme folder, so the quick font colour file written by one
    // test cannot leak into another.
    void init()
    {
        freshThemeFolder("T");
    }

    void baseAndProperties()
    {
        Canvas canvas(nullptr, false);
        zuDateTime *clock = dropDateTime(canvas);
        QVERIFY(clock);
        QCOMPARE(qobject_cast<widgetBase *>(clock), static_cast<widgetBase *>(clock));
        const QStringList expected{"widgetTypeName", "globalID", "widgetType", "sameTypeID", "signalList",
                                   "isEnable", "dateTimeFormat", "isTransparent", "fontColor",
                                   "backgroundColor", "hAlign", "vAlign"};
        QCOMPARE(ownPropertyNames(clock), expected);
        QCOMPARE(getWidgetProperty(clock, "widgetTypeName").toString(), QString("zuDateTime"));
        QCOMPARE(getWidgetProperty(clock, "widgetType").toInt(), 6);
        QVERIFY(getWidgetProperty(clock, "signalList").toStringList().isEmpty());
        QVERIFY(!clock->setProperty("sameTypeID", 3));   // read-only
    }

    void freshDropIsWrittenWithItsDefaults()
    {
        Canvas canvas(nullptr, false);
        zuDateTime *clock = dropDateTime(canvas, QPoint(20, 30));
        QCOMPARE(clock->objectName(), QString("DateTime 0"));
        QCOMPARE(clock->geometry(), QRect(20, 30, 200, 30));
        QCOMPARE(clock->text(), QString("2022-01-01 12:00:00"));
        // 0x84 is AlignHCenter (0x4) | AlignVCenter (0x80), which matches the hAlign and vAlign
        // values of 1 written below.
        QCOMPARE(int(clock->alignment()), 0x84);
        QCOMPARE(clock->palette().color(clock->backgroundRole()), transparencyColour);

        QDomDocument doc;
        QDomElement root = doc.createElement("ui");
        writeWidgetXmlByType(clock, doc, root);
        const QDomElement element = root.firstChildElement("widget");
        QCOMPARE(element.attribute("type"), QString("6"));
        QCOMPARE(childNames(element), (QStringList{"geometry", "isEnable", "isHide", "font", "backgroundColor",
                                                   "isTransparent", "dateTimeFormat", "hAlign", "vAlign"}));
        QCOMPARE(childNames(element.firstChildElement("font")),
                 (QStringList{"text", "fontName", "fontColor", "fontSize", "bold", "italic"}));
        QCOMPARE(element.firstChildElement("isTransparent").text(), QString("1"));
        QCOMPARE(element.firstChildElement("hAlign").text(), QString("1"));
        QCOMPARE(element.firstChildElement("vAlign").text(), QString("1"));
        QCOMPARE(element.firstChildElement("isEnable").text(), QString("1"));
        QCOMPARE(element.firstChildElement("isHide").text(), QString("0"));
        QCOMPARE(element.firstChildElement("dateTimeFormat").text(), QString("yyyy-mm-dd hh:nn:ss"));
        // A fresh clock shows the transparency colour in its palette, yet the stored background
        // colour is still fully opaque.
        QCOMPARE(element.firstChildElement("backgroundColor").text().left(2), QString("ff"));
    }

    void sampleText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("sample");
        // Only the lowercase pairs yyyy, mm, dd, hh, nn and ss are replaced, by fixed values from
        // 2022-01-01 12:00:00. Uppercase letters are copied through unchanged.
        QTest::newRow("default") << "yyyy-mm-dd hh:nn:ss" << "2022-01-01 12:00:00";
        QTest::newRow("time only") << "hh:nn" << "12:00";
        QTest::newRow("capitals stay") << "MM HH YYYY" << "MM HH YYYY";
        QTest::newRow("run together") << "yyyymm" << "202201";
        QTest::newRow("every occurrence") << "ss ss" << "00 00";
        // Pairs are taken from the left, so mmm becomes 01 followed by a lone m, and the single y
        // has no pair to match.
        QTest::newRow("odd letters left over") << "mmm y" << "01m y";
        QTest::newRow("escaped line break") << "hh:nn\\nyyyy" << "12:00\n2022";
        QTest::newRow("no placeholders") << "time" << "time";
        // The n of an escaped line break never starts the minutes.
        QTest::newRow("line break before minutes") << "hh\\nnn" << "12\n00";
    }
    void sampleText()
    {
        QFETCH(QString, format);
        QFETCH(QString, sample);
        QCOMPARE(zuDateTime::sampleText(format), sample);
        Canvas canvas(nullptr, false);
        zuDateTime *clock = dropDateTime(canvas);
        // The setter must produce the same text as the static sampleText, so the panel and the
        // record cannot disagree.
        QVERIFY(clock->setProperty("dateTimeFormat", format));
        QCOMPARE(clock->text(), sample);
    }

    void formatEscapesSurviveEveryStep()
    {
        Canvas canvas(nullptr, false);
        zuDateTime *clock = dropDateTime(canvas);
        clock->setProperty("dateTimeFormat", QString("hh:nn\\nyyyy"));
        QCOMPARE(clock->text(), QString("12:00\n2022"));
        QCOMPARE(clock->property("dateTimeFormat").toString(), QString("hh:nn\\nyyyy"));

        QDomDocument doc;
        QDomElement root = doc.createElement("ui");
        // The stored format keeps the backslash-n escape, while the font text child stores the
        // rendered sample with a real line break.
        clock->writeXml(doc, root);
        const QDomElement element = root.firstChildElement("widget");
        QCOMPARE(element.firstChildElement("dateTimeFormat").text(), QString("hh:nn\\nyyyy"));
        QCOMPARE(element.firstChildElement("font").firstChildElement("text").text(), QString("12:00\n2022"));
        // Item 11 of the device record carries the format with the escape turned into a real line
        // break.
        QCOMPARE(zuDateTime::buildDeviceRecord(element).at(11).toString(), QString("hh:nn\nyyyy"));

        // A real line break set in code is shown escaped, and stored as it was given.
        clock->setDateTimeFormat(QString("hh\nnn"));
        QCOMPARE(clock->getDateTimeFormat(), QString("hh\\nnn"));
        QCOMPARE(clock->text(), QString("12\n00"));
    }

    void alignmentBits_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("expected");
        // hAlign 0, 1 and 2 map to left, centre and right; vAlign 0, 1 and 2 map to top, centre
        // and bottom.
        QTest::newRow("left top") << 0x84 << 0 << 0 << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("right bottom") << 0x84 << 2 << 2 << int(Qt::AlignRight | Qt::AlignBottom);
        // Out-of-range values such as 5, 9 or -1 centre on that axis.
        QTest::newRow("5 centres, 9 centres") << 0x21 << 5 << 9 << 0x84;
        QTest::newRow("negative centres") << 0x21 << -1 << -1 << 0x84;
        // hAlign keeps 0x1f0 (AlignAbsolute too), vAlign keeps only 0x0f.
        QTest::newRow("absolute kept by hAlign only") << 0x31 << 2 << -2 << 0x82;
        // Starting from 0x28, hAlign 0 keeps 0x28 & 0x1f0 = 0x20 and adds AlignLeft to give 0x21.
        // vAlign 2 then keeps 0x21 & 0x0f = 0x01 and adds AlignBottom 0x40, giving 0x41.
        QTest::newRow("justify kept by vAlign") << 0x28 << 0 << 2 << 0x41;
    }
    void alignmentBits()
    {
        QFETCH(int, start);
        QFETCH(int, h);
        QFETCH(int, v);
        QFETCH(int, expected);
        Canvas canvas(nullptr, false);
        zuDateTime *clock = dropDateTime(canvas);
        clock->setAlignment(Qt::Alignment(QFlag(start)));
        QVERIFY(clock->setProperty("hAlign", h));
        QVERIFY(clock->setProperty("vAlign", v));
        QCOMPARE(int(clock->alignment()), expected);
        // The getters return the raw value as set, so 5 or -1 reads back unchanged even though the
        // alignment centred.
        QCOMPARE(int(clock->getHAlign()), h);
        QCOMPARE(int(clock->getVAlign()), v);
    }

    void backgroundShowsUntilTransparentAgain()
    {
        Canvas canvas(nullptr, false);
        zuDateTime *clock = dropDateTime(canvas);
        clock->setStyleSheet("color: red");
        clock->setBackgroundColor(QColor(1, 2, 3));
        // Setting a background colour wipes any style sheet, so a style sheet can no longer hide
        // the palette colour.
        QVERIFY(clock->styleSheet().isEmpty());
        QVERIFY(clock->getIsTransparent());
        // The widget is still flagged transparent, yet the palette shows the new colour until
        // transparency is set again.
        QCOMPARE(clock->palette().color(clock->backgroundRole()), QColor(1, 2, 3));
        clock->setIsTransparent(true);
        QCOMPARE(clock->palette().color(clock->backgroundRole()), transparencyColour);
        clock->setIsTransparent(false);
        QCOMPARE(clock->palette().color(clock->backgroundRole()), QColor(1, 2, 3));
        clock->setFontColor(QColor(9, 8, 7, 6));
        // The font colour is checked in the inactive WindowText role, which is what the label uses
        // when its window is not focused.
        QCOMPARE(clock->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(9, 8, 7, 6));
    }

    void readerAppliesEveryChild()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        const QDomElement element = parseElement(doc, elementXml("globalID=\"3\" sameTypeID=\"2\"", fullChildren));
        // The fourth argument is false, so this element is read as itself and not pasted; the
        // fifth is false, so it is not a preview.
        auto *clock = qobject_cast<zuDateTime *>(createWidgetFromXml(6, &canvas, element, false, false));
        QVERIFY(clock);
        QCOMPARE(clock->objectName(), QString("DateTime 0"));
        QCOMPARE(clock->globalID, 3);
        QCOMPARE(clock->sameTypeID, 2);
        QCOMPARE(clock->geometry(), QRect(12, 34, 150, 40));
        QCOMPARE(clock->font().family(), QString("DejaVu Sans"));
        QCOMPARE(clock->font().pointSize(), 14);
        QCOMPARE(clock->font().weight(), int(QFont::Bold));
        QVERIFY(clock->font().italic());
        QCOMPARE(clock->getFontColor(), QColor(0x12, 0xab, 0x34, 0x80));
        QCOMPARE(clock->getBackgroundColor(), QColor(0x10, 0x20, 0x30));
        // isTransparent 0 in the element means the stored background colour is what the palette
        // shows.
        QCOMPARE(clock->palette().color(clock->backgroundRole()), QColor(0x10, 0x20, 0x30));
        QVERIFY(!clock->getIsTransparent());
        QVERIFY(!clock->getIsEnable());
        // The displayed text is rebuilt from the stored format; the font text child is not used.
        QCOMPARE(clock->text(), QString("12:00\n2022"));
        QCOMPARE(clock->getDateTimeFormat(), QString("hh:nn\\nyyyy"));
        QCOMPARE(int(clock->alignment()), int(Qt::AlignRight | Qt::AlignTop));
        QVERIFY(!clock->isHidden());
        QVERIFY(!clock->testAttribute(Qt::WA_TranslucentBackground));
    }

    void readerKeepsDefaultsForMissingChildren()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        const QDomElement element = parseElement(doc, elementXml("globalID=\"0\" sameTypeID=\"0\"", "<isHide>1</isHide>"));
        // The last argument true reads the element as a preview. That is the only case expected to
        // set WA_TranslucentBackground.
        auto *clock = qobject_cast<zuDateTime *>(createWidgetFromXml(6, &canvas, element, false, true));
        QVERIFY(clock);
        QCOMPARE(clock->text(), QString("2022-01-01 12:00:00"));
        QVERIFY(clock->getIsTransparent());
        QVERIFY(clock->getIsEnable());
        QCOMPARE(int(clock->alignment()), 0x84);
        QVERIFY(clock->isHidden());
        QVERIFY(clock->testAttribute(Qt::WA_TranslucentBackground));   // preview only
    }

    void pastesTakeFreshNumbers()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        const QDomElement element = parseElement(doc, elementXml("globalID=\"0\" sameTypeID=\"0\"", fullChildren));
        QVERIFY(createWidgetFromXml(6, &canvas, element, false, false));
        // With the paste flag set, the copy receives a new globalID and sameTypeID of 1 and a
        // matching object name, even though the element says 0.
        auto *copy = qobject_cast<zuDateTime *>(createWidgetFromXml(6, &canvas, element, true, false));
        QCOMPARE(copy->globalID, 1);
        QCOMPARE(copy->sameTypeID, 1);
        QCOMPARE(copy->objectName(), QString("DateTime 1"));
    }

    void deviceRecord_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("item");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("kind") << "globalID=\"0\"" << "" << "" << 0 << QVariant(14);
        QTest::newRow("device id") << "globalID=\"7\"" << "" << "" << 1 << QVariant(8);
        // globalID 255 gives item 1 = 256, while 256 gives 1. The no-globalID row below also
        // expects 1.
        QTest::newRow("device id of 255") << "globalID=\"255\"" << "" << "" << 1 << QVariant(256);
        QTest::newRow("device id of 256 wraps") << "globalID=\"256\"" << "" << "" << 1 << QVariant(1);
        QTest::newRow("no globalID") << "" << "" << "" << 1 << QVariant(1);
        QTest::newRow("fixed 21") << "globalID=\"0\"" << "" << "" << 2 << QVariant(21);
        QTest::newRow("x") << "globalID=\"0\"" << "" << "" << 3 << QVariant(12);
        // Coordinates go into the record as 16-bit values: x = -5 becomes 65536 - 5 = 65531.
        QTest::newRow("x -5") << "globalID=\"0\"" << "<x>12</x>" << "<x>-5</x>" << 3 << QVariant(65531);
        QTest::newRow("y") << "globalID=\"0\"" << "" << "" << 4 << QVariant(34);
        QTest::newRow("width") << "globalID=\"0\"" << "" << "" << 5 << QVariant(150);
        QTest::newRow("height") << "globalID=\"0\"" << "" << "" << 6 << QVariant(40);
        QTest::newRow("hAlign") << "globalID=\"0\"" << "" << "" << 8 << QVariant(2);
        // hAlign 258 gives item 8 = 2, the low byte of 258, and a missing hAlign reads as 1,
        // centred.
        QTest::newRow("hAlign 258") << "globalID=\"0\"" << "<hAlign>2</hAlign>" << "<hAlign>258</hAlign>" << 8 << QVariant(2);
        QTest::newRow("no hAlign centres") << "globalID=\"0\"" << "<hAlign>2</hAlign>" << "" << 8 << QVariant(1);
        // Item 9 is the font colour as RGB only, and item 10 is its alpha on its own (0x80 from
        // 8012ab34), both as unsigned ints.
        QTest::newRow("colour") << "globalID=\"0\"" << "" << "" << 9 << QVariant(0x12ab34u);
        QTest::newRow("alpha") << "globalID=\"0\"" << "" << "" << 10 << QVariant(0x80u);
        QTest::newRow("format") << "globalID=\"0\"" << "" << "" << 11 << QVariant("hh:nn\nyyyy");
    }
    void deviceRecord()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, item);
        QFETCH(QVariant, value);
        QString children = fullChildren;
        if (!from.isEmpty())
            children.replace(from, to);
        QDomDocument doc;
        const QDomElement element = parseElement(doc, elementXml(attributes, children));
        const ::deviceRecord record = zuDateTime::buildDeviceRecord(element);
        QCOMPARE(record.size(), 12);
        // The metatype is compared as well as the value, so an int where an unsigned int is
        // expected fails here.
        QCOMPARE(record.at(item).userType(), value.userType());
        QCOMPARE(record.at(item), value);
    }

    void deviceRecordFont()
    {
        QDomDocument doc;
        const QDomElement element = parseElement(doc, elementXml("globalID=\"0\"", fullChildren));
        // Item 7 carries a QFont built from the font child's name, size, bold and italic values.
        const QFont f = zuDateTime::buildDeviceRecord(element).at(7).value<QFont>();
        QCOMPARE(f.family(), QString("DejaVu Sans"));
        QCOMPARE(f.pointSize(), 14);
        QCOMPARE(f.weight(), int(QFont::Bold));
        QVERIFY(f.italic());
    }

    void quickFontColourWinsUntilSaved()
    {
        // A quick font colour stored for the theme overrides the element's own fontColor in both
        // the record and the reader.
        writeFastFontColor(currentThemeDir, QColor(255, 0, 0).rgb());
        QDomDocument doc;
        const QDomElement element = parseElement(doc, elementXml("globalID=\"0\" sameTypeID=\"0\"", fullChildren));
        const ::deviceRecord record = zuDateTime::buildDeviceRecord(element);
        // The quick colour is opaque red, so the record's alpha item is 255 here and not the
        // element's 0x80.
        QCOMPARE(record.at(9).toUInt(), 0xff0000u);
        QCOMPARE(record.at(10).toUInt(), 255u);

        Canvas canvas(nullptr, false);
        auto *clock = qobject_cast<zuDateTime *>(createWidgetFromXml(6, &canvas, element, false, false));
        QCOMPARE(clock->getFontColor(), QColor(255, 0, 0));
        QDomDocument out;
        QDomElement root = out.createElement("ui");
        clock->writeXml(out, root);
        // Writing the widget consumes the quick colour: after that write, reading the theme's
        // quick colour fails and zeroes the output, and the element carries ffff0000 as its own
        // fontColor.
        QRgb quick = 1;
        QVERIFY(!readFastFontColor(currentThemeDir, quick));
        QCOMPARE(quick, QRgb(0));
        QCOMPARE(root.firstChildElement().firstChildElement("font").firstChildElement("fontColor").text(),
                 QString("ffff0000"));
    }

    void panelPage()
    {
        Canvas canvas(nullptr, false);
        PropertyBrowser panel;
        panel.setCanvas(&canvas);
        panel.setPageFiller(fillPropertyBrowserByType);
        zuDateTime *clock = dropDateTime(canvas);
        panel.slotShowProperty(clock);

        const QList<QtBrowserItem *> top = panel.topLevelItems();
        // Only two top-level groups appear, Geometry and Date Time. Date Time opens expanded,
        // while its children stay collapsed.
        QCOMPARE(top.size(), 2);
        QCOMPARE(top.at(0)->property()->propertyName(), QString("Geometry"));
        QCOMPARE(top.at(1)->property()->propertyName(), QString("Date Time"));
        QVERIFY(panel.isExpanded(top.at(1)));
        QStringList titles;
        QMap<QString, QtVariantProperty *> items;
        for (QtBrowserItem *child : top.at(1)->children()) {
            titles << child->property()->propertyName();
            items.insert(child->property()->propertyName(), static_cast<QtVariantProperty *>(child->property()));
            QVERIFY(!panel.isExpanded(child));
        }
        QCOMPARE(titles, (QStringList{"Format", "Font", "Text Color", QString::fromUtf8("水平对齐")}));

        QtVariantProperty *align = items.value(QString::fromUtf8("水平对齐"));
        QCOMPARE(align->attributeValue("enumNames").toStringList(), (QStringList{"Left", "Center", "Right"}));
        // The alignment item lists Left, Center and Right and starts at 1, matching the centred
        // default; setting 2 must reach the widget's hAlign and its horizontal alignment bits.
        QCOMPARE(align->value().toInt(), 1);
        align->setValue(2);
        QCOMPARE(int(clock->getHAlign()), 2);
        QCOMPARE(int(clock->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignRight));

        // A format typed into the panel goes through the same escape handling as setProperty.
        items.value("Format")->setValue(QString("hh\\nnn"));
        QCOMPARE(clock->text(), QString("12\n00"));
        items.value("Text Color")->setValue(QColor(4, 5, 6));
        QCOMPARE(clock->getFontColor(), QColor(4, 5, 6));
    }
};

VISTREL_TEST_MAIN(TestZuDateTime)
#include "tst_zudatetime.moc"
