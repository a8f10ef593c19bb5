/*
 * Unit tests for the arc widget. They cover its defaults after a drop from the palette, the
 * diameter and ring width derived from the widget size, the quarter-ring mask bytes built by
 * zuArc::ringMask, the XML written and read back, and the device record built from an XML element.
 * Each record and mask check traces the same chain: the stored or derived diameter sets the mask
 * side, the mask side sets the byte count, and that count lands in record items 7 and 8. The
 * helpers in the anonymous namespace build the XML that these checks parse.
 */
#include "editor/canvas.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/widgetkinds.h"
#include "theme/zuarc.h"

#include <QDomDocument>

namespace {
// Builds one arc element as a theme file stores it, with colours as eight hex digits and alpha
// first. The optional sensor text is spliced in raw after arcD, so the caller passes a whole
// sensor element or nothing.
QString arcXml(const QString &globalID, const QString &geometry, const QString &arcD, const QString &arcWidth,
               const QString &bgColor = "ff55aaff", const QString &sensor = QString())
{
    return QStringLiteral("<widget objectName=\"Arc 0\" parentName=\"background\" type=\"7\" globalID=\"%1\" sameTypeID=\"0\">"
                          "<geometry>%2</geometry><isHide>0</isHide><bgColor>%3</bgColor><fgColor>ff5500ff</fgColor>"
                          "<arcWidth>%4</arcWidth><arcD>%5</arcD>%6</widget>")
        .arg(globalID, geometry, bgColor, arcWidth, arcD, sensor);
}

// Produces only the inner children of a geometry element; arcXml wraps them in the geometry tag.
QString geometryXml(int x, int y, int w, int h)
{
    return QStringLiteral("<x>%1</x><y>%2</y><width>%3</width><height>%4</height>").arg(x).arg(y).arg(w).arg(h);
}

// Rows of a square mask, one character per byte, for readable failures.
QStringList maskRows(const QByteArray &mask, int side)
{
    QStringList rows;
    for (int y = 0; y < side; ++y) {
        QString row;
        for (int x = 0; x < side; ++x)
            row += mask.at(x * side + y) ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}
}

class TestZuArc : public QObject
{
    Q_OBJECT
private slots:
    // A fresh drop sets the default 100 x 100 size, a ring width of 10 and the colours that the
    // ff55aaff and ff5500ff strings decode to. The drop helper must also clear the tab flag.
    void newArc()
    {
        Canvas canvas(nullptr, false);
        bool tab = true;
        auto *arc = drop<zuArc>(canvas, "Arc", QPoint(4, 6), &tab);
        QVERIFY(arc);
        QVERIFY(!tab);
        QCOMPARE(arc->objectName(), QString("Arc 0"));
        QCOMPARE(arc->geometry(), QRect(4, 6, 100, 100));
        QCOMPARE(arc->getArcWidth(), 10);
        QCOMPARE(arc->getBgColor(), QColor(85, 170, 255));
        QCOMPARE(arc->getFgColor(), QColor(85, 0, 255));
        QVERIFY(arc->getIsEnable());
        QVERIFY(arc->getSignalList().isEmpty());
        QCOMPARE(arc->getWidgetTypeName(), QString("zuArc"));
        QCOMPARE(arc->getWidgetType(), 7);
        const QStringList expected{"widgetTypeName", "globalID", "widgetType", "sameTypeID", "signalList", "isEnable",
                                   "bgColor", "fgColor", "arcWidth", "iSensorName", "iSensorTypeName",
                                   "iReadingName", "readingUnits", "iFastSensor"};
        QCOMPARE(ownPropertyNames(arc), expected);
        // setProperty returns false here, so readingUnits cannot be changed through the property
        // system even though it is listed among the widget's own properties.
        QVERIFY(!arc->setProperty("readingUnits", "V"));
    }

    void diameter_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("arcD");
        // The diameter is the smaller side, made odd by dropping one when it is even: 100 x 60
        // gives 60, which becomes 59, while 31 x 40 keeps 31.
        QTest::newRow("100 x 100") << QSize(100, 100) << 99;
        QTest::newRow("100 x 60") << QSize(100, 60) << 59;
        QTest::newRow("odd side kept") << QSize(31, 40) << 31;
        // A zero side follows the same rule, 0 - 1 = -1. Later rows rely on a diameter of -1
        // producing an empty mask and a ring width of 0.
        QTest::newRow("empty") << QSize(0, 0) << -1;
        QTest::newRow("one pixel") << QSize(1, 5) << 1;
        // Any size beyond the cap is clamped to maxArcDiameter. The check below requires that cap
        // to be odd, so a clamped value is already one the odd-diameter rule would produce.
        QTest::newRow("bounded") << QSize(5000, 6000) << zuArc::maxArcDiameter;
    }
    void diameter()
    {
        QFETCH(QSize, size);
        QFETCH(int, arcD);
        QCOMPARE(zuArc::arcDiameterFor(size.width(), size.height()), arcD);
        QVERIFY(zuArc::maxArcDiameter % 2 == 1);
    }

    void savedBeforeFirstPaint()
    {
        // The diameter follows the size at once, painted or not.
        Canvas canvas(nullptr, false);
        auto *arc = drop<zuArc>(canvas, "Arc", QPoint());
        // Resizing alone must update the stored diameter. The XML written next is built without
        // any paint event, and it still has to carry 59.
        arc->resize(100, 60);
        arc->setProperty("arcWidth", -3);   // written as entered; readers take it as 0
        QDomDocument doc;
        QDomElement root = doc.createElement("ui");
        writeWidgetXmlByType(arc, doc, root);
        const QDomElement element = root.firstChildElement("widget");
        QStringList order;
        for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            order << c.tagName();
        // The writer's child order is fixed. The sensor element is written even for an arc with no
        // sensor set.
        QCOMPARE(order, (QStringList{"geometry", "isHide", "bgColor", "fgColor", "arcWidth", "arcD", "sensor"}));
        QCOMPARE(element.attribute("type"), QString("7"));
        QCOMPARE(element.firstChildElement("arcD").text(), QString("59"));
        QCOMPARE(element.firstChildElement("arcWidth").text(), QString("-3"));
        QCOMPARE(element.firstChildElement("bgColor").text(), QString("ff55aaff"));
        // Item 8 of the record is the mask side derived from arcD, not the width: 59 - (59 - 1) /
        // 2 = 30.
        QCOMPARE(zuArc::buildDeviceRecord(element).at(8).toInt(), 30);
    }

    void ringWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("diameter");
        QTest::addColumn<int>("drawn");
        // The drawn width is clamped into 0..diameter: 500 against 99 draws 99, and -3 draws 0. A
        // diameter of -1 also gives 0 rather than a negative width.
        QTest::newRow("inside") << 10 << 99 << 10;
        QTest::newRow("wider than the ring") << 500 << 99 << 99;
        QTest::newRow("negative") << -3 << 99 << 0;
        QTest::newRow("empty widget") << 10 << -1 << 0;
    }
    void ringWidth()
    {
        QFETCH(int, width);
        QFETCH(int, diameter);
        QFETCH(int, drawn);
        QCOMPARE(zuArc::ringWidthFor(width, diameter), drawn);
    }

    void maskSizes_data()
    {
        QTest::addColumn<int>("arcD");
        QTest::addColumn<int>("bytes");
        // Each byte count is side squared, with side = arcD - (arcD - 1) / 2. For example, 99
        // gives 99 - 49 = 50, and 50 x 50 = 2500.
        QTest::newRow("99") << 99 << 2500;
        QTest::newRow("59") << 59 << 900;
        QTest::newRow("even 10: 6 x 6") << 10 << 36;
        QTest::newRow("1") << 1 << 1;
        // Integer division truncates toward zero, so 0 gives side 0 - 0 = 0 and -1 gives -1 - (-1)
        // = 0. Both produce an empty mask instead of a negative size.
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("-1") << -1 << 0;
    }
    void maskSizes()
    {
        QFETCH(int, arcD);
        QFETCH(int, bytes);
        QCOMPARE(zuArc::ringMask(arcD, 10, QColor(85, 170, 255)).size(), bytes);
    }

    void maskIsSymmetric_data()
    {
        QTest::addColumn<int>("arcD");
        QTest::addColumn<int>("width");
        for (int d : {5, 9, 21, 59, 99, 151}) {
            for (int w : {1, 2, 3, 10}) {
                if (w < d)
                    QTest::addRow("%d/%d", d, w) << d << w;
            }
        }
    }
    void maskIsSymmetric()
    {
        QFETCH(int, arcD);
        QFETCH(int, width);
        const QByteArray mask = zuArc::ringMask(arcD, width, QColor(85, 170, 255));
        // The same side formula as in maskSizes. Byte (0, 0) is the ring's centre and x, y grow
        // outward to side - 1, as smallExactMask shows.
        const int side = arcD - (arcD - 1) / 2;
        QCOMPARE(mask.size(), side * side);
        int set = 0;
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                // Every mask byte is either 0 or 0xff, with no partial coverage.
                QVERIFY(mask.at(x * side + y) == 0 || mask.at(x * side + y) == char(0xff));
                // A circle quarter is symmetric about its diagonal, so byte (x, y) must equal byte
                // (y, x).
                QCOMPARE(mask.at(x * side + y), mask.at(y * side + x));
                set += mask.at(x * side + y) != 0;
            }
        }
        // The ring reaches the edge (an odd pen stops half a pixel short) and
        // leaves the centre free unless the pen covers it.
        if (width % 2 == 0 || width == 1)
            QVERIFY(mask.at((side - 1) * side) != 0);
        QVERIFY(set > 0);
        // The centre byte is checked only when the pen is at least two pixels narrower than the
        // side; otherwise the ring legitimately covers it.
        if (width < side - 1)
            QCOMPARE(int(mask.at(0)), 0);
    }

    void smallExactMask()
    {
        // Columns run outer, rows inner: byte (x, y) at x * side + y.
        QCOMPARE(maskRows(zuArc::ringMask(7, 1, QColor(85, 170, 255)), 4),
                 (QStringList{"...#", "...#", "..#.", "##.."}));
        // A diameter of 5 gives side 5 - 2 = 3. With width 2, only the cells at the centre and the
        // far corner stay clear. Black counts as ink, unlike the opaque white case below.
        QCOMPARE(maskRows(zuArc::ringMask(5, 2, QColor(0, 0, 0)), 3),
                 (QStringList{".##", "###", "##."}));
        // Opaque white cannot be told from the background.
        QCOMPARE(zuArc::ringMask(7, 3, QColor(Qt::white)), QByteArray(16, '\0'));
    }

    void deviceRecord_data()
    {
        QTest::addColumn<QString>("globalID");
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<QString>("arcD");
        QTest::addColumn<QString>("arcWidth");
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<QList<int>>("ints");   // items 1 to 6, 8, 9
        QTest::addColumn<int>("maskBytes");
        const QString fast = "<sensor><fastSensor>300</fastSensor><sensorTypeName/></sensor>";
        // This is the only row with a sensor element carrying a fast sensor value, and it is the
        // only row expecting a nonzero item 2.
        QTest::newRow("100 x 100") << "0" << geometryXml(10, 20, 100, 100) << "99" << "10" << fast
                                   << QList<int>{1, 44, 10, 20, 100, 100, 50, 10} << 2500;
        // Item 1 is 256 for globalID 255. An x of -1 is stored as 65535, its 16-bit
        // two's-complement form.
        QTest::newRow("globalID 255, x -1") << "255" << geometryXml(-1, 0, 60, 60) << "59" << "5" << QString()
                                            << QList<int>{256, 0, 65535, 0, 60, 60, 30, 5} << 900;
        // An empty widget yields no mask bytes, while item 8 still reads 1.
        QTest::newRow("empty widget") << "1" << geometryXml(0, 0, 0, 0) << "-1" << "10" << QString()
                                      << QList<int>{2, 0, 0, 0, 0, 0, 1, 0} << 0;
        QTest::newRow("hand-edited even") << "1" << geometryXml(0, 0, 10, 10) << "10" << "2" << QString()
                                          << QList<int>{2, 0, 0, 0, 10, 10, 5, 2} << 25;
        QTest::newRow("hand-edited even 66") << "1" << geometryXml(0, 0, 66, 66) << "66" << "10" << QString()
                                             << QList<int>{2, 0, 0, 0, 66, 66, 33, 10} << 33 * 33;
        QTest::newRow("negative width") << "1" << geometryXml(0, 0, 10, 10) << "9" << "-4" << QString()
                                        << QList<int>{2, 0, 0, 0, 10, 10, 5, 0} << 25;
        QTest::newRow("width beyond the ring") << "1" << geometryXml(0, 0, 10, 10) << "9" << "40" << QString()
                                               << QList<int>{2, 0, 0, 0, 10, 10, 5, 9} << 25;
        // A diameter that does not fit in an int is still bounded to the cap, and the side
        // expected from the cap is 1024, giving a 1024 x 1024 mask.
        QTest::newRow("absurd diameter bounded") << "1" << geometryXml(0, 0, 10, 10) << "4000000000" << "1"
                                                 << QString()
                                                 << QList<int>{2, 0, 0, 0, 10, 10, 1024, 1} << 1024 * 1024;
    }
    void deviceRecord()
    {
        QFETCH(QString, globalID);
        QFETCH(QString, geometry);
        QFETCH(QString, arcD);
        QFETCH(QString, arcWidth);
        QFETCH(QString, sensor);
        QFETCH(QList<int>, ints);
        QFETCH(int, maskBytes);
        QDomDocument doc;
        // The background colour passed here carries alpha 80, so the colour check below can show
        // that the alpha is dropped from the record.
        const QDomElement element = parseElement(doc, arcXml(globalID, geometry, arcD, arcWidth, "8055aaff", sensor));
        const ::deviceRecord record = zuArc::buildDeviceRecord(element);
        QCOMPARE(record.size(), 12);
        QCOMPARE(record.at(0).toInt(), 21);
        const QList<int> at{1, 2, 3, 4, 5, 6, 8, 9};
        for (int i = 0; i < at.size(); ++i)
            QCOMPARE(record.at(at.at(i)).toInt(), ints.at(i));
        QCOMPARE(record.at(7).userType(), int(QMetaType::QByteArray));
        QCOMPARE(record.at(7).toByteArray().size(), maskBytes);
        QCOMPARE(record.at(10).userType(), int(QMetaType::UInt));
        // Colours go into the record as 24-bit RGB unsigned ints; the 80 alpha of 8055aaff does
        // not appear.
        QCOMPARE(record.at(10).toUInt(), 0x55aaffu);
        QCOMPARE(record.at(11).toUInt(), 0x5500ffu);
    }

    // A hand-edited or shared theme may store an even diameter; it is read as
    // the editor draws it, the odd one below, so the record is that of the
    // diameter the editor would have written.
    void evenDiameterReadsAsTheOddBelow_data()
    {
        QTest::addColumn<QString>("even");
        QTest::addColumn<QString>("odd");
        QTest::newRow("66") << "66" << "65";
        QTest::newRow("10") << "10" << "9";
        QTest::newRow("2") << "2" << "1";
        QTest::newRow("beyond the bound") << "2048" << "2047";
    }
    void evenDiameterReadsAsTheOddBelow()
    {
        QFETCH(QString, even);
        QFETCH(QString, odd);
        QDomDocument evenDoc, oddDoc;
        const QString geometry = geometryXml(3, 4, 70, 70);
        // An even stored diameter must yield exactly the record of the odd value one below,
        // including item 8 and the mask built from it.
        const ::deviceRecord record = zuArc::buildDeviceRecord(parseElement(evenDoc, arcXml("1", geometry, even, "6")));
        QCOMPARE(record, zuArc::buildDeviceRecord(parseElement(oddDoc, arcXml("1", geometry, odd, "6"))));
        const int side = record.at(8).toInt();
        QCOMPARE(record.at(7).toByteArray().size(), side * side);
    }

    void readerTakesTheElement()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        QString xml = arcXml("4", geometryXml(5, 6, 80, 70), "12345", "-7", "8011aa22");
        xml.replace("<isHide>0</isHide>", "<isHide>1</isHide>");
        auto *arc = qobject_cast<zuArc *>(createWidgetFromXml(7, &canvas, parseElement(doc, xml), false, true));
        QVERIFY(arc);
        QCOMPARE(arc->globalID, 4);
        QCOMPARE(arc->geometry(), QRect(5, 6, 80, 70));
        // The stored colour text is alpha first: 8011aa22 reads as alpha 0x80 with red 0x11, green
        // 0xaa and blue 0x22.
        QCOMPARE(arc->getBgColor(), QColor(0x11, 0xaa, 0x22, 0x80));
        // A negative stored arcWidth reads back as 0, unlike the editor setter, which writes -3
        // unchanged.
        QCOMPARE(arc->getArcWidth(), 0);
        QCOMPARE(arc->arcD(), 69);   // the stored diameter gives way to the size
        QVERIFY(arc->isHidden());
    }

    void settersRepaint()
    {
        Canvas canvas(nullptr, false);
        canvas.resize(200, 200);
        auto *arc = drop<zuArc>(canvas, "Arc", QPoint());
        // The dropped arc keeps its 100 x 100 size, so at width 20 the ring spans pixels 80 to 99
        // on the right edge. The probes below sit inside that band.
        arc->setProperty("arcWidth", 20);
        arc->setProperty("bgColor", QColor(255, 0, 0));
        arc->setProperty("fgColor", QColor(0, 0, 255));
        const QImage shot = arc->grab().toImage();
        // Right-hand side of the ring in the background colour, upper left in the arc's.
        QCOMPARE(shot.pixelColor(90, 49), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(20, 20), QColor(0, 0, 255));
        // With width 2, pixel 85 falls inside the ring's hole and must no longer show the
        // background colour, so each setter has to trigger a repaint.
        arc->setProperty("arcWidth", 2);
        QVERIFY(arc->grab().toImage().pixelColor(85, 49) != QColor(255, 0, 0));
    }
};

VISTREL_TEST_MAIN(TestZuArc)
#include "tst_zuarc.moc"
