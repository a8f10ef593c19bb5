/*
 * Tests the editor's Canvas widget: its defaults, the dotted grid and round outline it paints, and
 * the bounds on a size read from theme XML. It also covers the checks and conversion behind the
 * background image path, the property page built for the canvas, and its per-key tables of
 * same-type numbers. Most cases are driven by data rows through QFETCH. backgroundPath swaps the
 * class-wide media converter for a recording lambda and records message boxes with ScriptedPrompt,
 * resetting the converter at its end. numberTables replays lists of Op against one key, and
 * findCanvasChild checks Designer's lookup of widgets on a canvas.
 */
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "propertybrowser/qtpathproperty.h"
#include "tests/support/dropwidget.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/themepaths.h"
#include "theme/zuarc.h"
#include "theme/zunumber.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>

namespace {
// Runs "a" (allocate, expecting the number), "m" (mark) and "d" (release) on
// one key of a fresh canvas.
struct Op {
    // 'a' allocates, 'm' marks and 'd' releases. The switch in numberTables ignores any other
    // letter.
    char kind;
    // For 'a', the number allocSameTypeId must return. For 'm' and 'd', the number marked or
    // released.
    int number;
};
}
// Registers QList<Op> with the meta-type system so it can be a column of test data.
Q_DECLARE_METATYPE(QList<Op>)

class TestCanvas : public QObject
{
    Q_OBJECT
private slots:
    void freshCanvas()
    {
        Canvas canvas(nullptr, false);
        QCOMPARE(canvas.objectName(), QString("background"));
        // The canvas reports widget type 1. widgetTypeIsReadOnly shows that the value cannot be
        // changed.
        QCOMPARE(canvas.property("widgetType").toInt(), 1);
        QCOMPARE(canvas.property("backgroundColor").value<QColor>(), QColor(240, 240, 240));
        QCOMPARE(canvas.size(), QSize(300, 300));
        QCOMPARE(canvas.focusPolicy(), Qt::StrongFocus);
        QVERIFY(!canvas.isPreviewMode());
        QVERIFY(Canvas(nullptr, true).isPreviewMode());

        // The preview label is the first child, so every widget lies above it.
        QVERIFY(canvas.previewLabel);
        // QObject children keep creation order, so being first means the label was created before
        // any widget dropped later.
        QCOMPARE(canvas.children().first(), canvas.previewLabel);
        // It starts with no size and no object name, so lookups by name pass over it.
        QCOMPARE(canvas.previewLabel->geometry(), QRect(0, 0, 0, 0));
        QVERIFY(canvas.previewLabel->objectName().isEmpty());
    }

    void renderedCanvas_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("square") << QSize(40, 30);
        QTest::newRow("round 480x480") << QSize(480, 480);
    }

    void renderedCanvas()
    {
        QFETCH(QSize, size);
        Canvas canvas(nullptr, false);
        canvas.setBackgroundColor(QColor(250, 240, 200));
        canvas.resize(size);
        // What the canvas should look like: the colour, a dot every 10
        // pixels from the corner, and on a round screen its outline.
        QImage expected(size, QImage::Format_RGB32);
        // The expected image is built by hand, pixel by pixel, independently of Canvas's own
        // painting.
        expected.fill(QColor(250, 240, 200));
        // Dots sit where both coordinates are multiples of 10 from the top-left. For 40x30 that is
        // x 0, 10, 20, 30 by y 0, 10, 20: twelve dots.
        for (int x = 0; x < size.width(); x += 10) {
            for (int y = 0; y < size.height(); y += 10)
                expected.setPixelColor(x, y, QColor(160, 160, 160));
        }
        // Of these rows, only 480x480 is treated as a round screen and gets the outline.
        if (size == QSize(480, 480)) {
            QPainter painter(&expected);
            painter.setPen(QColor(160, 160, 160));
            painter.drawEllipse(QRect(QPoint(0, 0), QPoint(478, 478)));
        }
        // The grab is converted to the same format so the comparison is pixel by pixel. Any
        // shifted dot or extra stroke fails it.
        QCOMPARE(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);

        // A part painted alone shows the same dots.
        const QRect part(15, 5, 20, 20);
        // The part starts off the grid at (15, 5), so the dots inside must come from canvas
        // coordinates: x 20 and 30, y 10 and 20, four in all.
        QCOMPARE(canvas.grab(part).toImage().convertToFormat(QImage::Format_RGB32), expected.copy(part));
    }

    void hugeCanvasPaintsOnlyWhatIsExposed()
    {
        Canvas canvas(nullptr, false);
        // 200000 pixels on each side, far more than could be dotted within the time bound below.
        canvas.resize(200000, 200000);
        QElapsedTimer timer;
        timer.start();
        const QImage corner = canvas.grab(QRect(0, 0, 21, 21)).toImage();
        // Dotting the whole widget would take minutes.
        QVERIFY(timer.elapsed() < 5000);
        // (20, 20) is a grid point, so the corner was really painted and not left blank.
        QCOMPARE(corner.pixelColor(20, 20), QColor(160, 160, 160));
    }

    void themeSizeIsBounded_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSize>("size");
        QTest::newRow("a display") << "480" << "320" << QSize(480, 320);
        // A size read from XML is clamped to 0..960 on each side: 1000000 becomes 960, and -5
        // becomes 0.
        QTest::newRow("huge") << "1000000" << "1000000" << QSize(960, 960);
        QTest::newRow("negative") << "-5" << "240" << QSize(0, 240);
    }

    void themeSizeIsBounded()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSize, size);
        QDomDocument doc;
        doc.setContent(QString("<widgetParent objectName=\"background\" type=\"1\"><geometry><x>0</x><y>0</y>"
                               "<width>%1</width><height>%2</height></geometry></widgetParent>")
                           .arg(width, height));
        Canvas canvas(nullptr, false);
        canvas.readXml(doc.documentElement());
        QCOMPARE(canvas.size(), size);
    }

    // file, when set, is made under ./pictures, and typed is then made absolute there. converted
    // is what the converter lambda returns, with an empty answer setting the error "no frames".
    // stored is the path expected afterwards, and boxes lists the message texts in order.
    void backgroundPath_data()
    {
        QTest::addColumn<QString>("file");      // made in the test when not empty
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("converted"); // the converter's answer
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("boxes");
        // A path to no file is taken as one still being typed: the old path stays and nothing is
        // shown.
        QTest::newRow("a path being typed asks nothing") << "" << "/nowhere/pic" << "" << "./images/old.jpg"
                                                         << QStringList();
        // A PNG is refused with a message listing the accepted kinds, and the old path is kept.
        QTest::newRow("another kind is refused") << "picture.PNG" << "picture.PNG" << "" << "./images/old.jpg"
                                                 << QStringList{"Only bmp, jpg, jpeg, mp4 and gif file can be used for background."};
        // The suffix check ignores case, and the picture is stored under the theme's images folder
        // with its own name.
        QTest::newRow("upper-case suffix is taken") << "photo.JPEG" << "photo.JPEG" << "" << "./images/photo.JPEG"
                                                   << QStringList();
        // gif and mp4 files go to the converter after a prompt, and the first frame's path becomes
        // the stored value.
        QTest::newRow("a video becomes frames") << "clip.gif" << "clip.gif" << "./images/clip/clip_0.jpg"
                                                << "./images/clip/clip_0.jpg"
                                                << QStringList{"Click OK to start converting files. Please wait for a moment."};
        // When conversion fails, the converter's error is shown after the prompt and the old path
        // is kept.
        QTest::newRow("a failed conversion is not stored") << "clip.mp4" << "clip.mp4" << "" << "./images/old.jpg"
                                                           << QStringList{"Click OK to start converting files. Please wait for a moment.",
                                                                          "no frames"};
    }

    void backgroundPath()
    {
        QFETCH(QString, file);
        QFETCH(QString, typed);
        QFETCH(QString, converted);
        QFETCH(QString, stored);
        QFETCH(QStringList, boxes);
        const QString folder = freshThemeFolder("bg");
        QDir().mkpath(folder + "images");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(folder + "images/old.jpg", "JPG"));
        const QString outside = QDir::currentPath() + "/pictures/";
        QDir().mkpath(outside);
        if (!file.isEmpty()) {
            // Videos are only named: the converter here is a stand-in.
            const QString suffix = QFileInfo(file).suffix().toLower();
            // Video files only need to exist with the right suffix. Pictures are written as real
            // JPEG data, even under a .PNG name.
            if (suffix == "gif" || suffix == "mp4") {
                QFile made(outside + file);
                QVERIFY(made.open(QIODevice::WriteOnly));
                made.write("data");
            } else {
                QVERIFY(picture.save(outside + file, "JPG"));
            }
            // typed is made absolute so it points at the file just made.
            typed = outside + typed;
        }
        QStringList convertedFiles;
        // Records every absolute path it is handed, and reports "no frames" when the row gives no
        // answer.
        Canvas::setMediaConverter([&](const QString &, const QString &absolute, QString *error) -> QString {
            convertedFiles << absolute;
            if (converted.isEmpty())
                *error = "no frames";
            return converted;
        });
        ScriptedPrompt prompt;
        Canvas canvas(nullptr, false);
        // A file that exists inside the theme, set first so that a refusal has a path to keep.
        canvas.setProperty("backgroundImagePath", "./images/old.jpg");
        QCOMPARE(canvas.getBackgroundImagePath(), QString("./images/old.jpg"));
        // Messages from setting the starting path are dropped, so only those from the second set
        // are compared.
        prompt.messages.clear();
        canvas.setProperty("backgroundImagePath", typed);
        QCOMPARE(canvas.getBackgroundImagePath(), stored);
        QStringList shown;
        for (const ScriptedPrompt::Message &message : prompt.messages)
            shown << message.text;
        QCOMPARE(shown, boxes);
        // The converter works on the copy inside the theme.
        for (const QString &path : convertedFiles)
            QVERIFY(path.startsWith(folder + "images/"));
        // The converter belongs to the class, not to this canvas, so it is reset before other
        // tests run.
        Canvas::setMediaConverter(nullptr);
    }

    void backgroundProperties()
    {
        Canvas canvas(nullptr, false);
        // Changing the background type emits emitSelectedWidget once. page connects that signal so
        // the panel rebuilds its page.
        QSignalSpy shown(&canvas, &CanvasBase::emitSelectedWidget);
        QVERIFY(canvas.setProperty("backgroundType", 1));
        QCOMPARE(canvas.getBackgroundType(), Canvas::image);
        QCOMPARE(shown.size(), 1);
        // A negative delay is stored as 0.
        QVERIFY(canvas.setProperty("imageDelay", -5));
        QCOMPARE(canvas.getImageDelay(), 0);
        QVERIFY(canvas.setProperty("imageDelay", 40));
        QCOMPARE(canvas.property("imageDelay").toInt(), 40);
    }

    // Expected titles, in order. A group with children is listed as group/child, except Geometry,
    // which is listed alone.
    void page_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("colour") << 0 << QStringList{"Geometry", "Background Type", "Background Color/Background Color"};
        QTest::newRow("picture") << 1 << QStringList{"Geometry", "Background Type", "Background Image/Path",
                                                     "Background Image/Image Delay(ms)"};
    }

    void page()
    {
        QFETCH(int, type);
        QFETCH(QStringList, items);
        Canvas canvas(nullptr, false);
        canvas.setProperty("backgroundType", type);
        PropertyBrowser panel;
        panel.setCanvas(&canvas);
        // Connected before the page is shown, so any change reported while building it would be
        // caught.
        QSignalSpy changed(&panel, &PropertyBrowser::emitPropertyChange);
        panel.slotShowProperty(&canvas);
        QStringList titles;
        for (QtBrowserItem *top : panel.topLevelItems()) {
            if (top->children().isEmpty() || top->property()->propertyName() == "Geometry")
                titles << top->property()->propertyName();
            else
                for (QtBrowserItem *child : top->children())
                    titles << top->property()->propertyName() + "/" + child->property()->propertyName();
        }
        QCOMPARE(titles, items);
        // Showing the page must not report a property change.
        QVERIFY(changed.isEmpty());
        // Choosing the other type rebuilds the page with the other group.
        connect(&canvas, &CanvasBase::emitSelectedWidget, &panel, &PropertyBrowser::slotShowProperty);
        // Top-level item 1 is Background Type, as the data rows show.
        auto *typeItem = static_cast<QtVariantProperty *>(panel.topLevelItems().at(1)->property());
        typeItem->setValue(1 - type);
        QCOMPARE(int(canvas.getBackgroundType()), 1 - type);
        // The third top-level item is now the other type's group.
        QCOMPARE(panel.topLevelItems().at(2)->property()->propertyName(),
                 type == 0 ? QString("Background Image") : QString("Background Color"));
        // The canvas's geometry is shown, not edited.
        static_cast<QtVariantProperty *>(panel.topLevelItems().at(0)->property())->setValue(QRect(1, 2, 30, 40));
        // Setting a 30x40 rect on the Geometry item leaves the canvas at 300x300.
        QCOMPARE(canvas.size(), QSize(300, 300));
    }

    void deletingReleasesNumbers_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("number") << "Number";
        QTest::newRow("arc") << "Arc";
    }

    void deletingReleasesNumbers()
    {
        QFETCH(QString, word);
        Canvas canvas(nullptr, false);
        // Two widgets of one kind get sameTypeID 0 and 1.
        QWidget *first = createWidgetByTypeName(word, &canvas, QPoint(), &canvas, nullptr);
        QWidget *second = createWidgetByTypeName(word, &canvas, QPoint(), &canvas, nullptr);
        QCOMPARE(second->property("sameTypeID").toInt(), 1);
        QSignalSpy deleted(&canvas, &CanvasBase::emitDeleteWidget);
        QSignalSpy changed(&canvas, &CanvasBase::emitNeedSave);
        // Deletion goes by activeWidget. The deleted widget's name, its kind followed by its
        // number, is reported once, and one save is requested.
        canvas.activeWidget = first;
        canvas.deleteSelectedWidgets();
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.first().first().toString(), word + " 0");
        QCOMPARE(changed.size(), 1);
        QVERIFY(canvas.activeWidget.isNull());
        // Number 0 is free again both under the kind and under GLOBAL_ID.
        QCOMPARE(canvas.allocSameTypeId(word), 0);
        QCOMPARE(canvas.allocSameTypeId("GLOBAL_ID"), 0);
        // The canvas itself and nothing are never deleted.
        canvas.activeWidget = &canvas;
        canvas.deleteSelectedWidgets();
        canvas.activeWidget = nullptr;
        canvas.deleteSelectedWidgets();
        QCOMPARE(deleted.size(), 1);
    }

    void widgetTypeIsReadOnly()
    {
        Canvas canvas(nullptr, false);
        const int index = canvas.metaObject()->indexOfProperty("widgetType");
        QVERIFY(index >= 0);
        QVERIFY(!canvas.metaObject()->property(index).isWritable());
        // setProperty returns false for the read-only property, and the value stays 1.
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
        // In preview mode there is no grid dot at (0, 0), and (5, 5) does not show the background
        // colour.
        if (preview) {
            QVERIFY(image.pixelColor(0, 0) != dot);
            QVERIFY(image.pixelColor(5, 5) != QColor(10, 20, 30));
            return;
        }
        // (0, 0) and (10, 20) are grid points, and (5, 5) falls between them on the background.
        QCOMPARE(image.pixelColor(0, 0), dot);
        QCOMPARE(image.pixelColor(10, 20), dot);
        QCOMPARE(image.pixelColor(5, 5), QColor(10, 20, 30));
        // On a round screen its outline runs through the middle of the top edge.
        QCOMPARE(image.pixelColor(239, 0) == dot, size == QSize(480, 480));
    }

    // Each row is replayed on a fresh canvas under the key Number. Allocation returns the lowest
    // free number, and a released number is reused before new ones. Releasing the top number
    // shortens the table, and marked numbers are skipped. Repeated marks, releases outside the
    // table and negative or huge marks change nothing.
    void numberTables_data()
    {
        QTest::addColumn<QList<Op>>("ops");
        QTest::newRow("counts from 0") << QList<Op>{{'a', 0}, {'a', 1}, {'a', 2}};
        // After 0, 1 and 2, releasing 1 makes the next allocation 1, and the one after it 3.
        QTest::newRow("released number comes back first")
            << QList<Op>{{'a', 0}, {'a', 1}, {'a', 2}, {'d', 1}, {'a', 1}, {'a', 3}};
        QTest::newRow("releasing the last shortens the table")
            << QList<Op>{{'a', 0}, {'a', 1}, {'a', 2}, {'d', 2}, {'a', 2}};
        // Marking 3 leaves 0, 1 and 2 free, so the fourth allocation jumps to 4.
        QTest::newRow("marks are skipped") << QList<Op>{{'m', 3}, {'a', 0}, {'a', 1}, {'a', 2}, {'a', 4}};
        QTest::newRow("marking twice is fine") << QList<Op>{{'m', 0}, {'m', 0}, {'a', 1}};
        // Releasing 5 or -1, both outside a one-entry table, leaves 1 as the next number.
        QTest::newRow("release outside the table") << QList<Op>{{'a', 0}, {'d', 5}, {'d', -1}, {'a', 1}};
        QTest::newRow("release without table") << QList<Op>{{'d', 0}, {'a', 0}};
        // Neither mark reserves anything, so 0 and 1 are handed out in turn.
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
        // Releasing Image 0 does not touch GLOBAL_ID, which goes on to 2. Another canvas starts
        // its own tables at 0.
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

        // clear deletes the named child widget but keeps the unnamed one and the preview label. It
        // also empties every number table, so both keys start again at 0.
        canvas.clear();
        QVERIFY(namedGuard.isNull());
        QCOMPARE(unnamed->parent(), &canvas);
        QVERIFY(canvas.previewLabel);
        QCOMPARE(canvas.allocSameTypeId("StaticText"), 0);
        QCOMPARE(canvas.allocSameTypeId("GLOBAL_ID"), 0);
    }

    // found is compared with the tag property when one is set, else with the object name, so the
    // two widgets named twice can be told apart.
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

        // Only the canvas and its direct widget children match. Of two with the same name the
        // first created is returned, while grandchildren and plain QObjects are not.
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
