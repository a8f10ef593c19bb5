#include "editor/canvas.h"
#include "editor/designer.h"
#include "tests/support/testmain.h"

#include <QLabel>

namespace {
// Runs "a" (allocate, expecting the number), "m" (mark) and "d" (release) on
// one key of a fresh canvas.
struct Op {
    char kind;
    int number;
};
}
Q_DECLARE_METATYPE(QList<Op>)

class TestCanvas : public QObject
{
    Q_OBJECT
private slots:
    void freshCanvas()
    {
        Canvas canvas(nullptr, false);
        QCOMPARE(canvas.objectName(), QString("background"));
        QCOMPARE(canvas.property("widgetType").toInt(), 1);
        QCOMPARE(canvas.property("backgroundColor").value<QColor>(), QColor(240, 240, 240));
        QCOMPARE(canvas.size(), QSize(300, 300));
        QCOMPARE(canvas.focusPolicy(), Qt::StrongFocus);
        QVERIFY(!canvas.isPreviewMode());
        QVERIFY(Canvas(nullptr, true).isPreviewMode());

        // The preview label is the first child, so every widget lies above it.
        QVERIFY(canvas.previewLabel);
        QCOMPARE(canvas.children().first(), canvas.previewLabel);
        QCOMPARE(canvas.previewLabel->geometry(), QRect(0, 0, 0, 0));
        QVERIFY(canvas.previewLabel->objectName().isEmpty());
    }

    void widgetTypeIsReadOnly()
    {
        Canvas canvas(nullptr, false);
        const int index = canvas.metaObject()->indexOfProperty("widgetType");
        QVERIFY(index >= 0);
        QVERIFY(!canvas.metaObject()->property(index).isWritable());
        QVERIFY(!canvas.setProperty("widgetType", 5));
        QCOMPARE(canvas.property("widgetType").toInt(), 1);
    }

    void painting_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QSize>("size");
        QTest::newRow("editor 300x300") << false << QSize(300, 300);
        QTest::newRow("editor round 480x480") << false << QSize(480, 480);
        QTest::newRow("preview") << true << QSize(300, 300);
    }

    void painting()
    {
        QFETCH(bool, preview);
        QFETCH(QSize, size);
        Canvas canvas(nullptr, preview);
        canvas.setBackgroundColor(QColor(10, 20, 30));
        canvas.resize(size);
        const QImage image = canvas.grab().toImage();
        const QColor dot(160, 160, 160);
        if (preview) {
            QVERIFY(image.pixelColor(0, 0) != dot);
            QVERIFY(image.pixelColor(5, 5) != QColor(10, 20, 30));
            return;
        }
        QCOMPARE(image.pixelColor(0, 0), dot);
        QCOMPARE(image.pixelColor(10, 20), dot);
        QCOMPARE(image.pixelColor(5, 5), QColor(10, 20, 30));
        // On a round screen its outline runs through the middle of the top edge.
        QCOMPARE(image.pixelColor(239, 0) == dot, size == QSize(480, 480));
    }

    void numberTables_data()
    {
        QTest::addColumn<QList<Op>>("ops");
        QTest::newRow("counts from 0") << QList<Op>{{'a', 0}, {'a', 1}, {'a', 2}};
        QTest::newRow("released number comes back first")
            << QList<Op>{{'a', 0}, {'a', 1}, {'a', 2}, {'d', 1}, {'a', 1}, {'a', 3}};
        QTest::newRow("releasing the last shortens the table")
            << QList<Op>{{'a', 0}, {'a', 1}, {'a', 2}, {'d', 2}, {'a', 2}};
        QTest::newRow("marks are skipped") << QList<Op>{{'m', 3}, {'a', 0}, {'a', 1}, {'a', 2}, {'a', 4}};
        QTest::newRow("marking twice is fine") << QList<Op>{{'m', 0}, {'m', 0}, {'a', 1}};
        QTest::newRow("release outside the table") << QList<Op>{{'a', 0}, {'d', 5}, {'d', -1}, {'a', 1}};
        QTest::newRow("release without table") << QList<Op>{{'d', 0}, {'a', 0}};
        QTest::newRow("negative and huge marks are ignored")
            << QList<Op>{{'m', -4}, {'m', 2000000000}, {'a', 0}, {'a', 1}};
    }

    void numberTables()
    {
        QFETCH(QList<Op>, ops);
        Canvas canvas(nullptr, false);
        for (const Op &op : ops) {
            switch (op.kind) {
            case 'a':
                QCOMPARE(canvas.allocSameTypeId("Number"), op.number);
                break;
            case 'm':
                canvas.markSameTypeIdUsed("Number", op.number);
                break;
            case 'd':
                canvas.slotAutoNumberDel("Number", op.number);
                break;
            }
        }
    }

    void keysAreSeparate()
    {
        Canvas canvas(nullptr, false);
        QCOMPARE(canvas.allocSameTypeId("GLOBAL_ID"), 0);
        QCOMPARE(canvas.allocSameTypeId("GLOBAL_ID"), 1);
        QCOMPARE(canvas.allocSameTypeId("Image"), 0);
        canvas.slotAutoNumberDel("Image", 0);
        QCOMPARE(canvas.allocSameTypeId("GLOBAL_ID"), 2);
        Canvas other(nullptr, false);
        QCOMPARE(other.allocSameTypeId("GLOBAL_ID"), 0);
    }

    void clearRemovesWidgetsAndNumbers()
    {
        Canvas canvas(nullptr, false);
        auto *named = new QLabel(&canvas);
        named->setObjectName("text_0");
        auto *unnamed = new QWidget(&canvas);
        QPointer<QLabel> namedGuard(named);
        canvas.markSameTypeIdUsed("StaticText", 0);
        canvas.allocSameTypeId("GLOBAL_ID");

        canvas.clear();
        QVERIFY(namedGuard.isNull());
        QCOMPARE(unnamed->parent(), &canvas);
        QVERIFY(canvas.previewLabel);
        QCOMPARE(canvas.allocSameTypeId("StaticText"), 0);
        QCOMPARE(canvas.allocSameTypeId("GLOBAL_ID"), 0);
    }

    void findCanvasChild_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");   // objectName of the result, "-" for null
        QTest::newRow("the canvas") << "background" << "background";
        QTest::newRow("a direct child") << "text_1" << "text_1";
        QTest::newRow("first of two") << "twice" << "twice#1";
        QTest::newRow("a grandchild is not found") << "inner" << "-";
        QTest::newRow("a non-widget child") << "object" << "-";
        QTest::newRow("missing") << "nothing" << "-";
    }

    void findCanvasChild()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        Canvas canvas(nullptr, false);
        auto *text = new QWidget(&canvas);
        text->setObjectName("text_1");
        auto *first = new QWidget(&canvas);
        first->setObjectName("twice");
        first->setProperty("tag", "twice#1");
        (new QWidget(&canvas))->setObjectName("twice");
        (new QWidget(text))->setObjectName("inner");
        (new QObject(&canvas))->setObjectName("object");

        QWidget *result = Designer::findCanvasChild(&canvas, name);
        if (found == "-") {
            QVERIFY(!result);
            return;
        }
        QVERIFY(result);
        const QString tag = result->property("tag").toString();
        QCOMPARE(tag.isEmpty() ? result->objectName() : tag, found);
    }
};

VISTREL_TEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
