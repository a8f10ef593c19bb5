/*
 * Tests the widget box that lists the kinds of widget a user can place. initWidgetBoxTables fills
 * the shared tables, and the tests compare those tables, the tree WidgetBox builds from
 * widgetKindTable, the drag picture for each kind word, and that a Canvas can create every listed
 * kind. The first entry of each widgetKindTable row is the kind word, which links the box entries,
 * the pictures and typeWordMap's numeric type ids.
 */
#include "editor/canvas.h"
#include "editor/widgetbox.h"
#include "editor/widgetboxtables.h"
#include "editor/widgetboxtables_current.h"
#include "tests/support/testmain.h"

class TestWidgetBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The tables must be filled before any test reads them, and initTestCase runs once before
        // all the tests.
        initWidgetBoxTables();
    }

    void tables()
    {
        QCOMPARE(widgetKindTable.size(), 6);
        QStringList words;
        for (const QStringList &row : widgetKindTable)
            words << row.first();
        QCOMPARE(words, (QStringList{"StaticText", "Number", "Image", "ProgressBar", "DateTime", "Arc"}));
        // The ids run from 2 to 7, in an order different from widgetKindTable.
        const QMap<int, QString> kinds{{2, "StaticText"}, {3, "ProgressBar"}, {4, "Image"},
                                       {5, "Number"}, {6, "DateTime"}, {7, "Arc"}};
        QCOMPARE(typeWordMap, kinds);
        QCOMPARE(eventMacroTable.size(), 11);
        QCOMPARE(eventMacroTable.value("editingFinished"), QString("SIGNAL_EIDTING_FINISHED"));
    }

    void box()
    {
        WidgetBox box;
        QCOMPARE(box.topLevelItemCount(), 1);
        QTreeWidgetItem *category = box.topLevelItem(0);
        QCOMPARE(category->text(0), QString("Widget"));
        QVERIFY(category->isExpanded());
        QVERIFY(!category->icon(0).isNull());
        QCOMPARE(category->childCount(), widgetKindTable.size());
        for (int i = 0; i < category->childCount(); ++i) {
            QCOMPARE(category->child(i)->text(0), widgetKindTable.at(i).first());
            QVERIFY(!category->child(i)->icon(0).pixmap(42, 43).isNull());
        }
        QCOMPARE(box.iconSize(), QSize(42, 43));
        QVERIFY(box.isHeaderHidden());
        // The lookup ignores case and searches only top-level items, so a kind name is not found.
        QCOMPARE(box.findTopLevelItem("wIDGET"), category);
        QVERIFY(!box.findTopLevelItem("Number"));

        // The category opens and closes by a click; a kind's entry does nothing.
        box.slotExpandCollapse(category, 0);
        QVERIFY(!category->isExpanded());
        box.slotExpandCollapse(category, 0);
        QVERIFY(category->isExpanded());
        // Clicking a kind's entry changes neither the entry nor its category.
        box.slotExpandCollapse(category->child(0), 0);
        QVERIFY(category->isExpanded());
        QVERIFY(!category->child(0)->isExpanded());
    }

    void dragPictures_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("found");
        QTest::newRow("text") << "StaticText" << true;
        QTest::newRow("number") << "Number" << true;
        QTest::newRow("image") << "Image" << true;
        QTest::newRow("progress bar") << "ProgressBar" << true;
        QTest::newRow("date and time") << "DateTime" << true;
        QTest::newRow("arc") << "Arc" << true;
        // A word that is not in the table yields a null pixmap.
        QTest::newRow("no such kind") << "Text" << false;
    }

    void dragPictures()
    {
        QFETCH(QString, word);
        QFETCH(bool, found);
        QCOMPARE(!widgetKindPixmap(word).isNull(), found);
    }

    void everyOfferedKindCanBeCreated()
    {
        Canvas canvas(nullptr, false);
        for (const QStringList &row : widgetKindTable) {
            // The drop point is (20, 20) inside the canvas, given in global coordinates.
            QWidget *widget = canvas.createWidgetAtDrop(row.first(), canvas.mapToGlobal(QPoint(20, 20)));
            QVERIFY2(widget, qPrintable(row.first()));
            // The created widget's widgetType property, read through typeWordMap, gives back the
            // word it was created from.
            QCOMPARE(typeWordMap.value(widget->property("widgetType").toInt()), row.first());
        }
    }
};

VISTREL_TEST_MAIN(TestWidgetBox)
#include "tst_widgetbox.moc"
