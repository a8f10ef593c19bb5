/*
 * Tests PropertyBrowser, the property panel: a page filler callback adds rows bound by name to Qt
 * properties of the shown widget, and edits in those rows write back to the widget, emitting
 * emitPropertyChange, plus emitSetStatusBar for object name edits. Element and Background are test
 * widgets with a property of each type a page shows; their showAgain callbacks let a setter or a
 * resize rebuild the page from inside the write-back, and rebuildInsideWriteBack checks that the
 * item and the editor still on that call chain survive it. Fixture builds a shown canvas with two
 * named elements and a shown browser that uses fillElementPage. The helpers find rows by title and
 * flush deferred deletes.
 */
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtpathproperty.h"
#include "propertybrowser/qtvariantproperty.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "theme/widgetkinds.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

// A theme element as the panel sees it: Qt properties of every kind a page
// shows. Like the real widgets, some setters ask for the page to be shown
// again (the canvas notification), and so does a change of size.
class Element : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind WRITE setKind)
    Q_PROPERTY(QString showText MEMBER m_text)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(int imageDelay MEMBER m_delay)
    Q_PROPERTY(bool isDiv1204 MEMBER m_flag)
    Q_PROPERTY(QString imagePath READ imagePath WRITE setImagePath)
    Q_PROPERTY(QString readingUnits READ readingUnits)
public:
    enum Kind : int { Color, Image };   // any stored int is a valid Kind
    Q_ENUM(Kind)

    using QWidget::QWidget;

    Kind kind() const { return m_kind; }
    void setKind(Kind kind) { m_kind = kind; notify(); }
    QColor fontColor() const { return m_color; }
    void setFontColor(const QColor &color) { m_color = color; notify(); }
    QString imagePath() const { return m_path; }
    void setImagePath(const QString &path) { m_path = path; notify(); }
    // The property has no WRITE, so the panel can show it but a write back has nowhere to go.
    QString readingUnits() const { return QStringLiteral("°C"); }

    std::function<void(Element *)> showAgain;   // what notifyCanvas would do
    // Off by default so that ordinary tests can set properties without rebuilding the page;
    // rebuildInsideWriteBack switches it on.
    bool notifyFromSetters = false;

protected:
    // A resize calls showAgain whenever it is set, whatever notifyFromSetters says, so edits to
    // Width or Height rebuild the page too.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (showAgain)
            showAgain(this);
    }

private:
    void notify()
    {
        if (notifyFromSetters && showAgain)
            showAgain(this);
    }

    // These defaults are the values pageShowsEveryTypeAndChangesNothing expects to see: "hello",
    // colour 1,2,3, delay 40 and false.
    Kind m_kind = Color;
    QString m_text = QStringLiteral("hello");
    QColor m_color = QColor(1, 2, 3);
    int m_delay = 40;
    bool m_flag = false;
    QString m_path;
};

// The background's properties as the canvas page shows them; a new
// background type asks for the page again, as the canvas does.
class Background : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int backgroundType READ backgroundType WRITE setBackgroundType)
    Q_PROPERTY(QColor backgroundColor MEMBER m_color)
    Q_PROPERTY(QString backgroundImagePath MEMBER m_path)
    Q_PROPERTY(int imageDelay MEMBER m_delay)
public:
    using QWidget::QWidget;

    int backgroundType() const { return m_type; }
    // Every type change calls showAgain when it is set, so a type edited through the panel
    // rebuilds the canvas page during the write-back.
    void setBackgroundType(int type)
    {
        m_type = type;
        if (showAgain)
            showAgain(this);
    }

    std::function<void(QWidget *)> showAgain;

private:
    int m_type = 0;
    QColor m_color = QColor(240, 240, 240);
    QString m_path;
    int m_delay = 0;
};

namespace {
// The canvas's page, built the way the canvas builds it.
void fillBackgroundPage(PropertyBrowser *browser, QWidget *widget)
{
    // A trailing true makes the row display-only: the row takes an edit but the widget is not
    // written and no change is emitted, as canvasPage and displayOnlyItemWritesNothing check.
    browser->addVariantProperty(nullptr, widget, "geometry", "Geometry", true);
    browser->addEnumProperty(nullptr, widget, "backgroundType", "Background Type", {"Color", "Image"});
    // The groups depend on the current type, so a type change only shows the matching group after
    // the page is rebuilt.
    if (widget->property("backgroundType").toInt() == 0) {
        QtVariantProperty *group = browser->addGroupProperty("Background Color");
        // For a row added to a group, the returned item is the group's item, so collapseAll keeps
        // the group open and collapses its rows.
        browser->collapseAll(browser->addVariantProperty(group, widget, "backgroundColor", "Background Color"));
    } else if (widget->property("backgroundType").toInt() == 1) {
        QtVariantProperty *group = browser->addGroupProperty("Background Image");
        // A row of type 1024 is edited with a QtPathEditWidget, as pathChooserEditsTheElement
        // shows.
        QtBrowserItem *item = browser->addTypedProperty(group, widget, 1024, "backgroundImagePath", "Path");
        browser->addVariantProperty(group, widget, "imageDelay", "Image Delay(ms)");
        browser->collapseAll(item);
    }
}

// The page of the test element, in the manner of the widgets' pages.
void fillElementPage(PropertyBrowser *browser, QWidget *widget)
{
    // Unlike the canvas page, element geometry is writable, so its parts change the element.
    browser->addVariantProperty(nullptr, widget, "geometry", "Geometry");
    QtVariantProperty *text = browser->addGroupProperty("Text");
    QtBrowserItem *textItem = browser->addVariantProperty(text, widget, "showText", "Show Text");
    browser->addVariantProperty(text, widget, "font", "Font");
    browser->addVariantProperty(text, widget, "fontColor", "Text Color");
    browser->collapseAll(textItem);
    browser->addEnumProperty(nullptr, widget, "kind", "Show Type", {"Color", "Image"});
    // The Image group exists only while kind is 1; any other stored value, including out-of-range
    // ones, leaves it out.
    if (widget->property("kind").toInt() == 1) {
        QtVariantProperty *image = browser->addGroupProperty("Image");
        QtBrowserItem *imageItem = browser->addTypedProperty(image, widget, 1024, "imagePath", "Path");
        browser->addVariantProperty(image, widget, "imageDelay", "Image Delay(ms)");
        browser->collapseAll(imageItem);
    }
    browser->addVariantProperty(nullptr, widget, "isDiv1204", "1024x Reduction");
    // Display-only: readingUnits has no setter to receive an edit.
    browser->addVariantProperty(nullptr, widget, "readingUnits", "Units", true);
}

// Depth-first, checking an item before its children, and returns the first title match; when a
// group and its row share a title the group wins, so callers start the search from the row's own
// item.
QtVariantProperty *findItem(QtBrowserItem *item, const QString &title)
{
    if (item->property()->propertyName() == title)
        return static_cast<QtVariantProperty *>(item->property());
    for (QtBrowserItem *child : item->children()) {
        if (QtVariantProperty *found = findItem(child, title))
            return found;
    }
    return nullptr;
}

// Top-level items are searched in order, so the first page entry with that title is the one found.
QtVariantProperty *findItem(const PropertyBrowser &browser, const QString &title)
{
    for (QtBrowserItem *item : browser.topLevelItems()) {
        if (QtVariantProperty *found = findItem(item, title))
            return found;
    }
    return nullptr;
}

QStringList topLevelTitles(const PropertyBrowser &browser)
{
    QStringList titles;
    for (QtBrowserItem *item : browser.topLevelItems())
        titles << item->property()->propertyName();
    return titles;
}

// Flushes deleteLater on retired editors and items first, then handles the remaining events, so
// the checks and the destructors that follow see the rebuilt page with the old widgets gone.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
}

class TestPropertyBrowser : public QObject
{
    Q_OBJECT

    struct Fixture {
        // The canvas is declared before the browser and so outlives it, since members are
        // destroyed in reverse order.
        QWidget canvas;
        Element *element;
        Element *sibling;
        PropertyBrowser browser;
        // The spies are connected before any page is shown, so they count every signal the
        // fixture's tests cause.
        QSignalSpy changes{&browser, &PropertyBrowser::emitPropertyChange};
        QSignalSpy status{&browser, &PropertyBrowser::emitSetStatusBar};
        Fixture()
        {
            // "background" and "Text 0" are the names objectNameRule expects the browser to treat
            // as taken.
            canvas.setObjectName("background");
            canvas.resize(480, 480);
            element = new Element(&canvas);
            element->setObjectName("Text 1");
            element->setGeometry(10, 20, 100, 30);
            sibling = new Element(&canvas);
            sibling->setObjectName("Text 0");
            canvas.show();
            // The browser checks name clashes against this canvas and its children.
            browser.setCanvas(&canvas);
            browser.setPageFiller(fillElementPage);
            browser.resize(300, 500);
            browser.show();
        }
        void show() { browser.slotShowProperty(element); }
    };

private slots:
    void pageShowsEveryTypeAndChangesNothing()
    {
        Fixture f;
        // kind is set before the page is shown, so the page is built with the Image group.
        f.element->setProperty("kind", Element::Image);
        f.element->setImagePath("./images/a.jpg");
        f.show();
        // The read-only Units row is listed like any other.
        QCOMPARE(topLevelTitles(f.browser),
                 (QStringList{"Geometry", "Text", "Show Type", "Image", "1024x Reduction", "Units"}));
        const QList<QPair<QString, QString>> shown = {
            {"Geometry", "[(10, 20), 100 x 30]"}, {"Show Text", "hello"}, {"Text Color", "[1, 2, 3] (255)"},
            {"Show Type", "Image"}, {"Path", "./images/a.jpg"}, {"Image Delay(ms)", "40"},
            {"1024x Reduction", "False"}, {"Units", "°C"}};
        for (const auto &item : shown) {
            QtVariantProperty *property = findItem(f.browser, item.first);
            QVERIFY2(property, qPrintable(item.first));
            QCOMPARE(property->valueText(), item.second);
        }
        // The font is compared by value, since its text depends on the platform's fonts.
        QCOMPARE(findItem(f.browser, "Font")->value().value<QFont>(), f.element->font());
        QCOMPARE(findItem(f.browser, "Path")->propertyType(), 1024);
        // Showing a page writes nothing back and emits no signal.
        QCOMPARE(f.element->geometry(), QRect(10, 20, 100, 30));
        QCOMPARE(f.changes.count(), 0);
        QCOMPARE(f.status.count(), 0);
    }

    void defaultPageIsTheKindDispatch()
    {
        Canvas canvas(nullptr, false);
        PropertyBrowser panel;
        bool tab = true;
        QWidget *text = createWidgetByTypeName("StaticText", &canvas, QPoint(0, 0), &canvas, &tab);
        QVERIFY(text);
        // Without setPageFiller, the panel picks a page by the widget's kind; a StaticText gets
        // Geometry and Text.
        panel.slotShowProperty(text);
        QCOMPARE(topLevelTitles(panel), (QStringList{"Geometry", "Text"}));
        panel.slotShowProperty(&canvas);   // the canvas's page is not in the dispatch yet
        settle();
    }

    void addReturnsAndCollapse()
    {
        Fixture f;
        QtBrowserItem *top = f.browser.addVariantProperty(nullptr, f.element, "imageDelay", "Delay");
        QVERIFY(top);
        QCOMPARE(top->property()->propertyName(), QString("Delay"));
        QtVariantProperty *group = f.browser.addGroupProperty("Text");
        // A group stays hidden until it has a row, so only Delay is listed.
        QCOMPARE(f.browser.topLevelItems().size(), 1);   // an empty group is not shown
        QtBrowserItem *first = f.browser.addVariantProperty(group, f.element, "fontColor", "Text Color");
        QVERIFY(first);
        // The first add into a group returns the group's item, not the row's; the second returns
        // null while still adding its row, giving the group two children.
        QCOMPARE(first->property(), static_cast<QtProperty *>(group));
        QVERIFY(!f.browser.addVariantProperty(group, f.element, "font", "Font"));
        QCOMPARE(first->children().size(), 2);

        f.browser.collapseAll(first);
        // collapseAll leaves the given item expanded and collapses only its children; expandAll
        // expands the children.
        QVERIFY(f.browser.isExpanded(first));
        for (QtBrowserItem *child : first->children())
            QVERIFY(!f.browser.isExpanded(child));
        f.browser.expandAll(first);
        for (QtBrowserItem *child : first->children())
            QVERIFY(f.browser.isExpanded(child));

        // Left to us: a property that is missing or of an unknown type adds nothing.
        QVERIFY(!f.browser.addVariantProperty(nullptr, f.element, "noSuchProperty", "None"));
        // sizePolicy exists on the widget, but its type has no row, so nothing is added.
        QVERIFY(!f.browser.addVariantProperty(nullptr, f.element, "sizePolicy", "Policy"));
    }

    void writeBack_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("propertyName");
        QTest::addColumn<QVariant>("expected");
        QFont font("Serif", 17);
        QTest::newRow("geometry") << "Geometry" << QVariant(QRect(5, 6, 70, 80)) << "geometry"
                                  << QVariant(QRect(5, 6, 70, 80));
        QTest::newRow("text") << "Show Text" << QVariant("bye") << "showText" << QVariant("bye");
        QTest::newRow("font") << "Font" << QVariant(font) << "font" << QVariant(font.toString());
        QTest::newRow("colour") << "Text Color" << QVariant(QColor(9, 8, 7)) << "fontColor"
                                << QVariant(QColor(9, 8, 7));
        QTest::newRow("bool") << "1024x Reduction" << QVariant(true) << "isDiv1204" << QVariant(true);
        // The enum row stores an index; writing 0 gives the element Element::Color.
        QTest::newRow("enum writes the index") << "Show Type" << QVariant(0) << "kind"
                                               << QVariant::fromValue(Element::Color);
        QTest::newRow("int") << "Image Delay(ms)" << QVariant(250) << "imageDelay" << QVariant(250);
        QTest::newRow("path") << "Path" << QVariant("/tmp/x.jpg") << "imagePath" << QVariant("/tmp/x.jpg");
    }

    void writeBack()
    {
        QFETCH(QString, title);
        QFETCH(QVariant, value);
        QFETCH(QString, propertyName);
        QFETCH(QVariant, expected);
        Fixture f;
        f.element->setKind(Element::Image);
        f.show();
        QtVariantProperty *item = findItem(f.browser, title);
        QVERIFY(item);
        item->setValue(value);
        QVariant actual = f.element->property(propertyName.toUtf8().constData());
        if (actual.userType() == QMetaType::QFont)   // fonts differ in their resolve masks
            actual = actual.value<QFont>().toString();
        QCOMPARE(actual, expected);
        // Each edit yields exactly one change signal and no status message.
        QCOMPARE(f.changes.count(), 1);
        QCOMPARE(f.status.count(), 0);
    }

    void geometryPartWritesTheWholeRect()
    {
        Fixture f;
        f.show();
        QtVariantProperty *geometry = findItem(f.browser, "Geometry");
        // Parts of a compound row, here X of Geometry, live under the row's own browser item.
        QtVariantProperty *x = findItem(f.browser.items(geometry).value(0), "X");
        QVERIFY(x);
        x->setValue(55);
        // Only X changes; y, width and height keep 20, 100 and 30.
        QCOMPARE(f.element->geometry(), QRect(55, 20, 100, 30));
        QCOMPARE(f.changes.count(), 1);   // the part itself is not bound
    }

    void canvasPage()
    {
        QWidget root;
        root.setObjectName("editor");
        auto *background = new Background(&root);
        background->setObjectName("background");
        background->setGeometry(0, 0, 320, 240);
        PropertyBrowser browser;
        browser.setCanvas(background);
        browser.setPageFiller(fillBackgroundPage);
        // setBackgroundType calls this during its write-back, so the canvas page is rebuilt inside
        // the edit.
        background->showAgain = [&browser](QWidget *widget) { browser.slotShowProperty(widget); };
        QSignalSpy changes(&browser, &PropertyBrowser::emitPropertyChange);
        browser.slotShowProperty(background);
        QCOMPARE(topLevelTitles(browser), (QStringList{"Geometry", "Background Type", "Background Color"}));
        QtBrowserItem *colorGroup = browser.topLevelItems().at(2);
        // The colour group is expanded while its row is collapsed, per collapseAll in
        // fillBackgroundPage.
        QVERIFY(browser.isExpanded(colorGroup));
        QVERIFY(!browser.isExpanded(colorGroup->children().at(0)));

        // The size comes from the editor window: the page only shows it.
        findItem(browser.topLevelItems().at(0), "Width")->setValue(100);
        QCOMPARE(background->geometry(), QRect(0, 0, 320, 240));
        QCOMPARE(changes.count(), 0);

        // Group and item share the title; only the item is bound.
        findItem(colorGroup->children().at(0), "Background Color")->setValue(QColor(1, 2, 3));
        QCOMPARE(background->property("backgroundColor"), QVariant(QColor(1, 2, 3)));

        // The page now lists Background Image in place of Background Color.
        findItem(browser, "Background Type")->setValue(1);
        QCOMPARE(background->backgroundType(), 1);
        QCOMPARE(topLevelTitles(browser), (QStringList{"Geometry", "Background Type", "Background Image"}));
        QtVariantProperty *path = findItem(browser, "Path");
        QCOMPARE(path->propertyType(), 1024);
        path->setValue("/tmp/bg.jpg");
        findItem(browser, "Image Delay(ms)")->setValue(80);
        QCOMPARE(background->property("backgroundImagePath"), QVariant("/tmp/bg.jpg"));
        QCOMPARE(background->property("imageDelay"), QVariant(80));
        // Four changes: colour, type, path and delay; the display-only Width edit counts none.
        QCOMPARE(changes.count(), 4);
        settle();
    }

    void displayOnlyItemWritesNothing()
    {
        Fixture f;
        f.show();
        QtVariantProperty *units = findItem(f.browser, "Units");
        // The row keeps the edited text even though the widget keeps its own value.
        units->setValue("K");
        QCOMPARE(units->valueText(), QString("K"));
        QCOMPARE(f.element->readingUnits(), QString("°C"));
        QCOMPARE(f.changes.count(), 0);
    }

    void outOfRangeEnumShowsFirstName()
    {
        Fixture f;
        f.element->setProperty("kind", 5);   // a hand-edited file can hold this
        f.show();
        // A value with no matching name shows the first name, and showing it writes nothing back.
        QCOMPARE(findItem(f.browser, "Show Type")->valueText(), QString("Color"));
        QCOMPARE(f.element->property("kind").toInt(), 5);
        QVERIFY(!findItem(f.browser, "Image"));
    }

    void nullWidgetEmptiesThePanel()
    {
        Fixture f;
        f.show();
        QVERIFY(!f.browser.topLevelItems().isEmpty());
        // A null widget clears both the browser's item list and the tree widget's rows.
        f.browser.slotShowProperty(nullptr);
        QVERIFY(f.browser.topLevelItems().isEmpty());
        QCOMPARE(f.browser.findChild<QTreeWidget *>()->topLevelItemCount(), 0);
        settle();
    }

    void objectNameRule_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("finalName");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<int>("statusTime");
        // Names used by the canvas or a sibling are refused with a 3000 ms status message; an
        // accepted name, even an empty one, clears the status with empty text and 0.
        QTest::newRow("canvas's own name") << "background" << "Text 1" << "have two object with the same name" << 3000;
        QTest::newRow("a sibling's name") << "Text 0" << "Text 1" << "have two object with the same name" << 3000;
        QTest::newRow("free name") << "Title" << "Title" << "" << 0;
        QTest::newRow("empty name") << "" << "" << "" << 0;
    }

    void objectNameRule()
    {
        QFETCH(QString, newName);
        QFETCH(QString, finalName);
        QFETCH(QString, statusText);
        QFETCH(int, statusTime);
        Fixture f;
        // The page is replaced by a single Name row so that only objectName is edited.
        f.browser.setPageFiller([](PropertyBrowser *browser, QWidget *widget) {
            browser->addVariantProperty(nullptr, widget, "objectName", "Name");
        });
        f.show();
        findItem(f.browser, "Name")->setValue(newName);
        QCOMPARE(f.element->objectName(), finalName);
        // Exactly one status message follows each name edit, accepted or refused.
        QCOMPARE(f.status.count(), 1);
        QCOMPARE(f.status.at(0).at(0).toString(), statusText);
        QCOMPARE(f.status.at(0).at(1).toInt(), statusTime);
        QCOMPARE(f.changes.count(), 1);   // reported as a change either way
    }

    void spinBoxEditsTheElement()
    {
        Fixture f;
        f.element->setKind(Element::Image);
        f.show();
        QtVariantProperty *delay = findItem(f.browser, "Image Delay(ms)");
        // editItem opens the row's editor inside the tree, so the spin box can then be found as a
        // child.
        f.browser.editItem(f.browser.items(delay).value(0));
        auto *spinBox = f.browser.findChild<QSpinBox *>();
        QVERIFY(spinBox);
        // A step commits at once: 40 becomes 41.
        QTest::keyClick(spinBox, Qt::Key_Up);
        QCOMPARE(f.element->property("imageDelay"), QVariant(41));
        QTest::keyClick(spinBox, Qt::Key_A, Qt::ControlModifier);
        // Typed digits are not written until Return, which then commits the whole 75.
        QTest::keyClicks(spinBox, "75");
        QCOMPARE(f.element->property("imageDelay"), QVariant(41));
        QTest::keyClick(spinBox, Qt::Key_Return);
        QCOMPARE(f.element->property("imageDelay"), QVariant(75));
        // Two changes: the step and the Return.
        QCOMPARE(f.changes.count(), 2);
    }

    void pathChooserEditsTheElement()
    {
        // The prompt exists before the fixture and the edit, so the chooser opened by the editor's
        // button takes the queued file.
        ScriptedPrompt prompt;
        Fixture f;
        f.element->setKind(Element::Image);
        f.show();
        QFile file(QDir::current().absoluteFilePath("bg.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        prompt.fileAnswers.enqueue(file.fileName());
        f.browser.editItem(f.browser.items(findItem(f.browser, "Path")).value(0));
        auto *editor = f.browser.findChild<QtPathEditWidget *>();
        QVERIFY(editor);
        editor->findChild<QPushButton *>()->click();
        // The chosen file's name is written to the element as it was queued.
        QCOMPARE(f.element->imagePath(), file.fileName());
        QCOMPARE(f.changes.count(), 1);
    }

    // The page is rebuilt from inside the edit it is writing back; the item
    // and the editor that carry the edit must outlive the call chain. Run
    // under the sanitizers.
    void rebuildInsideWriteBack_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("typed");
        QTest::newRow("size stepped in the Width spin box") << "Geometry" << "Width" << "";
        // The whole number reaches the element, not its first digit.
        QTest::newRow("size typed into the Width spin box") << "Geometry" << "Width" << "120";
        QTest::newRow("show type through the combo box") << "Show Type" << "" << "";
        QTest::newRow("path keystroke") << "Path" << "" << "";
        QTest::newRow("colour chooser") << "Text Color" << "" << "";
    }

    void rebuildInsideWriteBack()
    {
        QFETCH(QString, title);
        QFETCH(QString, part);
        QFETCH(QString, typed);
        ScriptedPrompt prompt;
        // Only the colour row uses this answer; the other rows leave it queued.
        prompt.colorAnswers.enqueue(QColor(200, 100, 50));
        Fixture f;
        f.element->setKind(Element::Image);
        f.show();
        int rebuilds = 0;
        // With setter rebuilds on, plus the resize rebuild, each write calls slotShowProperty
        // before the write-back returns.
        f.element->notifyFromSetters = true;
        f.element->showAgain = [&](Element *element) {
            ++rebuilds;
            f.browser.slotShowProperty(element);
        };

        QtVariantProperty *item = findItem(f.browser, title);
        QVERIFY(item);
        // A part row such as Width is found under its parent row's browser item.
        if (!part.isEmpty())
            item = findItem(f.browser.items(item).value(0), part);
        f.browser.editItem(f.browser.items(item).value(0));
        // The search is limited to the viewport so that it finds the open editor.
        QWidget *viewport = f.browser.findChild<QTreeWidget *>()->viewport();
        // QPointer clears itself when the editor is deleted, which shows when the editor went.
        QPointer<QWidget> editor;
        if (auto *spinBox = viewport->findChild<QSpinBox *>()) {
            editor = spinBox;
            if (typed.isEmpty()) {
                // A step commits at once, so the element is 101 wide before the page is rebuilt.
                QTest::keyClick(spinBox, Qt::Key_Up);
                QCOMPARE(f.element->width(), 101);
            } else {
                QTest::keyClick(spinBox, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(spinBox, typed);
                // Typed digits are held until Return, so the element stays 100 wide.
                QCOMPARE(f.element->width(), 100);
                QTest::keyClick(spinBox, Qt::Key_Return);
                QCOMPARE(f.element->width(), typed.toInt());
                QCOMPARE(rebuilds, 1);
            }
        } else if (auto *comboBox = viewport->findChild<QComboBox *>()) {
            editor = comboBox;
            // Index 0 is Color, which hides the Image group on the rebuilt page.
            comboBox->setCurrentIndex(0);
            QCOMPARE(f.element->kind(), Element::Color);
            QVERIFY(!findItem(f.browser, "Image"));   // the page follows the new type
        } else if (auto *pathEdit = viewport->findChild<QtPathEditWidget *>()) {
            editor = pathEdit;
            QTest::keyClicks(pathEdit, "./b");   // each keystroke rebuilds the page
            // Later keys reach the retired editor, which no longer writes.
            QCOMPARE(f.element->imagePath(), QString("."));
        } else if (auto *button = viewport->findChild<QToolButton *>()) {
            // The colour row's tool button opens the chooser; its parent is kept as the editor to
            // watch.
            editor = button->parentWidget();
            button->click();
            QCOMPARE(f.element->fontColor(), QColor(200, 100, 50));
        }
        // The editor survived the write-back that retired it.
        QVERIFY(editor);
        QVERIFY(rebuilds >= 1);
        // Each rebuild went with exactly one change signal.
        QCOMPARE(f.changes.count(), rebuilds);
        // The rebuilt page still lists its rows.
        QVERIFY(findItem(f.browser, "Geometry") != nullptr);
        settle();
        QVERIFY(!editor);   // the old editor went once the call chain had returned
    }
};

VISTREL_TEST_MAIN(TestPropertyBrowser)
#include "tst_propertybrowser.moc"
