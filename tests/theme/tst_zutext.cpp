/*
 * Qt Test cases for the zuText static-text widget: dropping it on a Canvas, its property list and
 * alignment mapping, how global and same-type numbers are handed out on drops, loads and pastes,
 * reading and writing its XML element, building its device record, and the quick font colour file.
 * Each test builds its own Canvas. Widgets come either from dropText or from createWidgetFromXml
 * fed by textElementXml, so each test checks one path in isolation.
 */
#include "editor/canvas.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zutext.h"

#include <QDir>
#include <QSignalSpy>

namespace {
// Builds a type 2 widget element named "StaticText 0" under "background". The first argument is
// spliced into the opening tag as attributes and the second becomes the body.
QString textElementXml(const QString &attributes, const QString &children)
{
    return QStringLiteral("<widget objectName=\"StaticText 0\" parentName=\"background\" type=\"2\" %1>"
                          "%2</widget>").arg(attributes, children);
}

// One value for every child the reader applies. The C++ "a\\nb" puts a literal backslash-n in the
// XML. The fontColor ff00ff00 is ARGB, so it reads as opaque green. hAlign 2 with vAlign 1 should
// give right and vertical-centre alignment.
const QString fullChildren = QStringLiteral(
    "<geometry><x>12</x><y>34</y><width>100</width><height>40</height></geometry>"
    "<isHide>0</isHide>"
    "<font><text>a\\nb</text><fontName>DejaVu Sans</fontName><fontColor>ff00ff00</fontColor>"
    "<fontSize>14</fontSize><bold>1</bold><italic>1</italic></font>"
    "<characterSet>3</characterSet><isTransparent>0</isTransparent><isAutoLineBreak>1</isAutoLineBreak>"
    "<backgroundColor>ff102030</backgroundColor><hAlign>2</hAlign><vAlign>1</vAlign><isEnable>0</isEnable>");

// The tab flag starts true, and a drop that yields a widget but leaves the flag true is treated as
// failed, so callers get null.
zuText *dropText(Canvas &canvas, QPoint pos = QPoint(5, 5))
{
    bool tab = true;
    auto *widget = drop<zuText>(canvas, "StaticText", pos, &tab);
    if (widget && tab)
        return nullptr;
    return widget;
}
}

class TestZuText : public QObject
{
    Q_OBJECT

    QString themeDir;

private slots:
    void init()
    {
        // Qt Test calls init before every test function, so each test starts with a new theme
        // folder "T".
        themeDir = freshThemeFolder("T");
    }

    void baseAndProperties()
    {
        Canvas canvas(nullptr, false);
        zuText *text = dropText(canvas);
        QVERIFY(text);
        // Both the text and the canvas must resolve to widgetBase through the meta-object, not
        // just through C++ inheritance.
        QCOMPARE(qobject_cast<widgetBase *>(text), static_cast<widgetBase *>(text));
        QCOMPARE(qobject_cast<widgetBase *>(&canvas), static_cast<widgetBase *>(&canvas));
        // QCOMPARE on lists checks order too, so the declared property order is part of the
        // contract.
        const QStringList expected{"widgetTypeName", "globalID", "widgetType", "sameTypeID", "signalList",
                                   "isEnable", "fontColor", "backgroundColor", "isTransparent", "hAlign",
                                   "vAlign", "isAutoLineBreak", "showText", "characterSet"};
        QCOMPARE(ownPropertyNames(text), expected);
        QCOMPARE(getWidgetProperty(text, "widgetTypeName").toString(), QString("zuText"));
        QCOMPARE(getWidgetProperty(text, "signalList").toStringList(), (QStringList{"pressed", "released"}));
        QCOMPARE(getWidgetProperty(&canvas, "widgetType").toInt(), 1);
        QVERIFY(!getWidgetProperty(text, "noSuchProperty").isValid());
        // setProperty returns false on a read-only property, and globalID stays unchanged.
        QVERIFY(!text->setProperty("globalID", 9));   // read-only

        QCOMPARE(findBackgroundAncestor(text), static_cast<QWidget *>(&canvas));
        // A widget with no background ancestor gets itself back, not null.
        QLabel unnamed;   // still being built: its own ancestor
        QCOMPARE(findBackgroundAncestor(&unnamed), static_cast<QWidget *>(&unnamed));

        // A null text gives no child, an empty one an empty text child; neither is attached.
        QDomDocument doc;
        QVERIFY(!appendTextElement(doc, "a", QString()).hasChildNodes());
        const QDomElement empty = appendTextElement(doc, "b", QString(""));
        QCOMPARE(empty.childNodes().count(), 1);
        QVERIFY(empty.firstChild().isText());
        QVERIFY(empty.parentNode().isNull());
    }

    void newWidgetLook()
    {
        Canvas canvas(nullptr, false);
        QSignalSpy announced(&canvas, &Canvas::emitSelectedWidget);
        zuText *text = dropText(canvas, QPoint(20, 30));
        // A new drop is 80x30 with its top-left at the drop point.
        QCOMPARE(text->size(), QSize(80, 30));
        QCOMPARE(text->pos(), QPoint(20, 30));
        QCOMPARE(text->text(), QString("text"));
        QCOMPARE(text->objectName(), QString("StaticText 0"));
        // The stored background colour is white. The painted palette below is a translucent light
        // blue (alpha 0x4c) because new texts start transparent.
        QCOMPARE(text->getBackgroundColor(), QColor(Qt::white));
        // 0x21 is Qt::AlignLeft (0x01) combined with Qt::AlignVCenter (0x20).
        QCOMPARE(int(text->alignment()), 0x21);
        QCOMPARE(text->palette().color(text->backgroundRole()), QColor(85, 170, 255, 0x4c));
        QVERIFY(text->getIsTransparent());
        QVERIFY(!text->getIsAutoLineBreak());
        QVERIFY(text->getIsEnable());
        // Each drop announces the new widget exactly once through emitSelectedWidget.
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).value<QWidget *>(), static_cast<QWidget *>(text));
    }

    void alignment_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("expected");
        // 0, 1 and 2 map to left/top, centre and right/bottom. Any other value falls back to
        // centre on that axis.
        QTest::newRow("left top") << 0 << 0 << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("centre centre") << 1 << 1 << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("right bottom") << 2 << 2 << int(Qt::AlignRight | Qt::AlignBottom);
        QTest::newRow("out of range centres") << 3 << 3 << int(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    void alignment()
    {
        QFETCH(int, h);
        QFETCH(int, v);
        QFETCH(int, expected);
        Canvas canvas(nullptr, false);
        zuText *text = dropText(canvas);
        QVERIFY(text->setProperty("hAlign", h));
        QVERIFY(text->setProperty("vAlign", v));
        QCOMPARE(int(text->alignment()), expected);
        // The getter returns the raw stored value, so 3 reads back as 3 even though the widget is
        // drawn centred.
        QCOMPARE(int(text->getHAlign()), h);
    }

    void lineBreaksStayEscapedOutsideTheLabel()
    {
        Canvas canvas(nullptr, false);
        zuText *text = dropText(canvas);
        text->setProperty("showText", QString("a\\nb"));
        // The label shows a real newline, while the property keeps the escaped two-character form
        // that the file stores.
        QCOMPARE(text->text(), QString("a\nb"));
        QCOMPARE(text->property("showText").toString(), QString("a\\nb"));
    }

    void numbersThroughDrops()
    {
        Canvas canvas(nullptr, false);
        zuText *first = dropText(canvas);
        zuText *second = dropText(canvas);
        // Both counters start at 0 on an empty canvas and move to the lowest free number with each
        // drop. The object name takes its suffix from sameTypeID.
        QCOMPARE(first->globalID, 0);
        QCOMPARE(first->sameTypeID, 0);
        QCOMPARE(second->globalID, 1);
        QCOMPARE(second->sameTypeID, 1);
        QCOMPARE(second->objectName(), QString("StaticText 1"));
        // Allocating under GLOBAL_ID uses up global number 2, so the third text skips to 3.
        canvas.allocSameTypeId("GLOBAL_ID");   // another kind took globalID 2
        QCOMPARE(dropText(canvas)->globalID, 3);

        bool tab = true;
        // Type names are case-sensitive: "statictext" yields nothing and leaves the tab flag true.
        QVERIFY(!createWidgetByTypeName("statictext", &canvas, QPoint(), &canvas, &tab));
        QVERIFY(tab);
        QObject notACanvas;
        // A parent that is not a Canvas is refused even when the type name is right.
        QVERIFY(!createWidgetByTypeName("StaticText", &notACanvas, QPoint(), nullptr, &tab));
    }

    void numbersThroughLoading_data()
    {
        QTest::addColumn<QStringList>("storedGlobal");
        QTest::addColumn<QStringList>("storedSame");
        QTest::addColumn<QList<int>>("loadedGlobal");
        QTest::addColumn<int>("nextGlobal");
        QTest::addColumn<int>("nextSame");
        // Loaded numbers 0 and 2 are kept, and the next drop fills the gap at 1.
        QTest::newRow("gap is reused") << QStringList{"0", "2"} << QStringList{"0", "2"}
                                       << QList<int>{0, 2} << 1 << 1;
        // Empty and non-numeric IDs both load as 0, so two texts can share global 0 after loading.
        QTest::newRow("absent and junk read as 0") << QStringList{"", "x"} << QStringList{"", "y"}
                                                   << QList<int>{0, 0} << 1 << 1;
        QTest::newRow("negative replaced") << QStringList{"-1"} << QStringList{"-5"}
                                           << QList<int>{0} << 1 << 1;
        // Valid numbers run from 0 to 65535. Here 2147483647 and 70000 take the lowest free
        // globals 0 and 1, so the next drop gets 2. The same-type 65536 takes 0, 3 is kept, and
        // the next drop gets 1.
        QTest::newRow("huge replaced") << QStringList{"2147483647", "70000"} << QStringList{"65536", "3"}
                                       << QList<int>{0, 1} << 2 << 1;
        // 65535 is the top of the range and is kept, leaving 0 free for the next drop.
        QTest::newRow("largest kept") << QStringList{"65535"} << QStringList{"65535"}
                                      << QList<int>{65535} << 0 << 0;
    }
    void numbersThroughLoading()
    {
        QFETCH(QStringList, storedGlobal);
        QFETCH(QStringList, storedSame);
        QFETCH(QList<int>, loadedGlobal);
        QFETCH(int, nextGlobal);
        QFETCH(int, nextSame);
        Canvas canvas(nullptr, false);
        for (int i = 0; i < storedGlobal.size(); ++i) {
            QDomDocument doc;
            const QDomElement element = parseElement(
                doc, textElementXml(QString("globalID=\"%1\" sameTypeID=\"%2\"").arg(storedGlobal.at(i), storedSame.at(i)),
                                    fullChildren));
            // The numeric 2 selects the static-text type. With the fourth argument false the
            // stored numbers are kept where valid. With the fifth false no translucency attribute
            // is set.
            auto *text = qobject_cast<zuText *>(createWidgetFromXml(2, &canvas, element, false, false));
            QVERIFY(text);
            QCOMPARE(text->globalID, loadedGlobal.at(i));
            // Same-type numbers may be replaced on load, so only their range is checked here.
            QVERIFY(isStoredIdValid(text->sameTypeID));
        }
        zuText *next = dropText(canvas);
        QCOMPARE(next->globalID, nextGlobal);
        QCOMPARE(next->sameTypeID, nextSame);
    }

    void pastesTakeFreshNumbers()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        const QDomElement element = parseElement(doc, textElementXml("globalID=\"7\" sameTypeID=\"4\"", fullChildren));
        // The plain load keeps 7 and 4, so pasted copies must not reuse those numbers.
        QVERIFY(createWidgetFromXml(2, &canvas, element, false, false));
        auto *a = qobject_cast<zuText *>(createWidgetFromXml(2, &canvas, element, true, false));
        auto *b = qobject_cast<zuText *>(createWidgetFromXml(2, &canvas, element, true, false));
        // With the fourth argument true, each paste ignores the element's numbers and takes the
        // lowest free pair, 0 and then 1.
        QCOMPARE(a->globalID, 0);
        QCOMPARE(a->sameTypeID, 0);
        QCOMPARE(b->globalID, 1);
        QCOMPARE(b->sameTypeID, 1);
        // The paste is renamed from its new sameTypeID rather than taking the element's
        // "StaticText 0".
        QCOMPARE(b->objectName(), QString("StaticText 1"));
    }

    void elementsWithoutCanvasAreRefused()
    {
        QDomDocument doc;
        const QDomElement element = parseElement(doc, textElementXml("globalID=\"0\" sameTypeID=\"0\"", fullChildren));
        // Loading needs a real Canvas as parent. A null parent is refused.
        QVERIFY(!createWidgetFromXml(2, nullptr, element, false, false));
        QWidget stranger;
        stranger.setObjectName("background");   // the right name is not enough
        QVERIFY(!createWidgetFromXml(2, &stranger, element, false, false));
        QVERIFY(stranger.findChildren<zuText *>().isEmpty());
        Canvas canvas(nullptr, false);
        // Types 1 and 8 are refused for this element, and no zuText is left behind by any failed
        // attempt.
        QVERIFY(!createWidgetFromXml(1, &canvas, element, false, false));
        QVERIFY(!createWidgetFromXml(8, &canvas, element, false, false));
        QCOMPARE(canvas.findChildren<zuText *>().size(), 0);
    }

    void readerAppliesEveryChild()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        const QDomElement element = parseElement(doc, textElementXml("globalID=\"3\" sameTypeID=\"1\"", fullChildren));
        auto *text = qobject_cast<zuText *>(createWidgetFromXml(2, &canvas, element, false, false));
        QVERIFY(text);
        QCOMPARE(text->geometry(), QRect(12, 34, 100, 40));
        QCOMPARE(text->text(), QString("a\nb"));
        QCOMPARE(text->font().family(), QString("DejaVu Sans"));
        QCOMPARE(text->font().pointSize(), 14);
        // A bold flag of 1 loads as QFont::Bold weight.
        QCOMPARE(text->font().weight(), int(QFont::Bold));
        QVERIFY(text->font().italic());
        QCOMPARE(text->getFontColor(), QColor(0, 255, 0));
        QCOMPARE(text->getBackgroundColor(), QColor(0x10, 0x20, 0x30));
        // With isTransparent 0, the palette paints the stored background colour.
        QCOMPARE(text->palette().color(text->backgroundRole()), QColor(0x10, 0x20, 0x30));
        QCOMPARE(int(text->getCharacterSet()), 3);
        QVERIFY(!text->getIsTransparent());
        QVERIFY(text->getIsAutoLineBreak());
        QVERIFY(!text->getIsEnable());
        QCOMPARE(int(text->alignment()), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!text->isHidden());
        // The loaded name comes from the element's objectName, even though its sameTypeID is 1.
        QCOMPARE(text->objectName(), QString("StaticText 0"));
    }

    void isHideAnyNonZero()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        QString children = fullChildren;
        // The reader hides the widget for any non-zero isHide, not only for 1.
        children.replace("<isHide>0</isHide>", "<isHide>2</isHide>");
        const QDomElement element = parseElement(doc, textElementXml("globalID=\"0\" sameTypeID=\"0\"", children));
        QWidget *text = createWidgetFromXml(2, &canvas, element, false, false);
        QVERIFY(text->isHidden());
    }

    void writerEncodings_data()
    {
        QTest::addColumn<QColor>("fontColor");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("fontColorText");
        QTest::addColumn<QString>("backgroundText");
        QTest::addColumn<QString>("bold");
        QTest::newRow("red, half-transparent background, weight 75")
            << QColor(255, 0, 0) << QColor(1, 2, 3, 0x80) << 75 << "ffff0000" << "ff010203" << "1";
        QTest::newRow("weight 63 is bold") << QColor(0, 0, 0) << QColor(Qt::white) << 63 << "ff000000" << "ffffffff" << "1";
        // A fully transparent black font colour is written as "0", with no zero padding. Weight 63
        // counts as bold and 57 does not.
        QTest::newRow("weight 57 is not") << QColor(0, 0, 0, 0) << QColor(Qt::white) << 57 << "0" << "ffffffff" << "0";
    }
    void writerEncodings()
    {
        QFETCH(QColor, fontColor);
        QFETCH(QColor, background);
        QFETCH(int, weight);
        QFETCH(QString, fontColorText);
        QFETCH(QString, backgroundText);
        QFETCH(QString, bold);
        Canvas canvas(nullptr, false);
        zuText *text = dropText(canvas);
        text->setFontColor(fontColor);
        text->setBackgroundColor(background);
        QFont f = text->font();
        f.setWeight(weight);
        text->setFont(f);
        QDomDocument doc;
        QDomElement root = doc.createElement("ui");
        writeWidgetXmlByType(text, doc, root);
        const QDomElement element = root.firstChildElement("widget");
        QCOMPARE(element.attribute("parentName"), QString("background"));
        QCOMPARE(element.attribute("type"), QString("2"));
        QCOMPARE(element.firstChildElement("font").firstChildElement("fontColor").text(), fontColorText);
        QCOMPARE(element.firstChildElement("backgroundColor").text(), backgroundText);
        QCOMPARE(element.firstChildElement("font").firstChildElement("bold").text(), bold);
        QStringList order;
        for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            order << c.tagName();
        // The writer emits the children in this fixed order, and the test checks that order.
        QCOMPARE(order, (QStringList{"geometry", "isHide", "font", "characterSet", "isTransparent",
                                     "isAutoLineBreak", "backgroundColor", "hAlign", "vAlign", "isEnable"}));
        // The canvas itself and plain objects add nothing.
        writeWidgetXmlByType(&canvas, doc, root);
        QObject plain;
        writeWidgetXmlByType(&plain, doc, root);
        // Writing the canvas or a plain QObject appends nothing, so root still holds only the
        // text's element.
        QCOMPARE(root.childNodes().count(), 1);
    }

    void deviceRecord_data()
    {
        QTest::addColumn<QString>("globalID");
        QTest::addColumn<QString>("x");
        QTest::addColumn<int>("deviceId");
        QTest::addColumn<int>("item2");
        // The second item is the global ID plus one, taken modulo 256 before adding: 0 gives 1,
        // 255 gives 256, and 256 wraps back to 1.
        QTest::newRow("first") << "0" << "12" << 1 << 12;
        QTest::newRow("255") << "255" << "0" << 256 << 0;
        QTest::newRow("256 wraps") << "256" << "0" << 1 << 0;
        // The x item is read as an unsigned 16-bit value, so -5 becomes 65536 - 5 = 65531.
        QTest::newRow("x -5") << "3" << "-5" << 4 << 65531;
    }
    void deviceRecord()
    {
        QFETCH(QString, globalID);
        QFETCH(QString, x);
        QFETCH(int, deviceId);
        QFETCH(int, item2);
        QString children = fullChildren;
        children.replace("<x>12</x>", "<x>" + x + "</x>");
        // The font colour gets alpha 0x80 so the record can be checked to split colour and alpha
        // into separate items.
        children.replace("<fontColor>ff00ff00</fontColor>", "<fontColor>8012ab34</fontColor>");
        QDomDocument doc;
        const QDomElement element = parseElement(doc, textElementXml("globalID=\"" + globalID + "\" sameTypeID=\"0\"", children));
        // buildDeviceRecord is static and reads the element directly, so no widget or canvas is
        // needed.
        const ::deviceRecord record = zuText::buildDeviceRecord(element);
        QCOMPARE(record.size(), 10);
        QCOMPARE(record.at(0).toInt(), 19);
        QCOMPARE(record.at(1).toInt(), deviceId);
        QCOMPARE(record.at(2).toInt(), item2);
        QCOMPARE(record.at(3).toInt(), 34);
        QCOMPARE(record.at(4).toInt(), 100);
        QCOMPARE(record.at(5).toInt(), 40);
        const QFont f = record.at(6).value<QFont>();
        QCOMPARE(f.family(), QString("DejaVu Sans"));
        QCOMPARE(f.pointSize(), 14);
        QCOMPARE(f.weight(), int(QFont::Bold));
        QVERIFY(f.italic());
        QCOMPARE(record.at(7).userType(), int(QMetaType::UInt));
        // Item 7 is the font colour as an unsigned RGB value with the alpha byte removed: 8012ab34
        // gives 0x12ab34. Item 9 below carries the 0x80 alpha.
        QCOMPARE(record.at(7).toUInt(), 0x12ab34u);
        // Unlike the widget's label, the record keeps the backslash-n escape.
        QCOMPARE(record.at(8).toString(), QString("a\\nb"));   // escaped for the compiler
        QCOMPARE(record.at(9).toUInt(), 0x80u);
    }

    void quickFontColourWinsUntilSaved()
    {
        // A quick colour is saved before loading, and it then overrides the element's fontColor on
        // load and in the record.
        writeFastFontColor(currentThemeDir, QColor(10, 20, 30).rgb());
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        const QDomElement element = parseElement(doc, textElementXml("globalID=\"0\" sameTypeID=\"0\"", fullChildren));
        auto *text = qobject_cast<zuText *>(createWidgetFromXml(2, &canvas, element, false, false));
        QCOMPARE(text->getFontColor(), QColor(10, 20, 30, 255));
        const ::deviceRecord record = zuText::buildDeviceRecord(element);
        // The quick colour 10, 20, 30 is 0x0a141e, and its alpha is 0xff.
        QCOMPARE(record.at(7).toUInt(), 0x0a141eu);
        QCOMPARE(record.at(9).toUInt(), 0xffu);

        QDomDocument out;
        QDomElement root = out.createElement("ui");
        // Writing the widget puts the quick colour into the saved element and clears the quick
        // entry, so the read below fails.
        text->writeXml(out, root);
        QRgb quick = 0;
        QVERIFY(!readFastFontColor(currentThemeDir, quick));
        QCOMPARE(root.firstChildElement().firstChildElement("font").firstChildElement("fontColor").text(),
                 QString("ff0a141e"));
        // With the quick colour gone, the untouched source element again yields its own green
        // 0x00ff00.
        QCOMPARE(zuText::buildDeviceRecord(element).at(7).toUInt(), 0x00ff00u);
    }

    void translucentOnlyWhenAsked()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        QString children = fullChildren;
        children.replace("<isTransparent>0</isTransparent>", "<isTransparent>1</isTransparent>");
        const QDomElement element = parseElement(doc, textElementXml("globalID=\"0\" sameTypeID=\"0\"", children));
        // isTransparent 1 alone does not set WA_TranslucentBackground. Only the fifth argument set
        // to true does.
        QVERIFY(!createWidgetFromXml(2, &canvas, element, false, false)->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(createWidgetFromXml(2, &canvas, element, false, true)->testAttribute(Qt::WA_TranslucentBackground));
    }
};

// TestZuText is declared with Q_OBJECT inside this .cpp, so the included moc output is needed for
// its slots to be registered.
VISTREL_TEST_MAIN(TestZuText)
#include "tst_zutext.moc"
