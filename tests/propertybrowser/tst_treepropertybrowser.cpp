/*
 * Tests QtTreePropertyBrowser fed by a QtVariantPropertyManager and QtVariantEditorFactory that a
 * shared Fixture binds together and shows. The cases check when addProperty returns an item, how
 * rows mirror names, value texts and sub-properties, and that expansion, removal and clearing in
 * the manager reach the tree. Editors are opened either by editItem on a property's first browser
 * item or by clicking a row, then found by class among the browser's or viewport's children, and
 * each is checked to write back to its property. settle runs queued deletions between steps so
 * closed editors are gone before the tree is searched again.
 */
#include "propertybrowser/qttreepropertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// Deletes objects queued with deleteLater before handling the other pending events; tests call it
// where a closed editor would otherwise still turn up in findChild.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
}

class TestTreePropertyBrowser : public QObject
{
    Q_OBJECT

    struct Fixture {
        QtVariantPropertyManager manager;
        QtVariantEditorFactory factory;
        QtTreePropertyBrowser browser;
        // Binding the factory first gives every property of this manager an editor source, and
        // showing the browser lets editItem and mouse clicks create live editors.
        Fixture()
        {
            browser.setFactoryForManager(&manager, &factory);
            browser.resize(400, 300);
            browser.show();
        }
        // The browser's inner tree widget, where column 0 of a row holds the property name and
        // column 1 its value text.
        QTreeWidget *tree() const { return browser.findChild<QTreeWidget *>(); }
        // Generic over the editor class: opens the property's first browser item and returns the
        // first browser child of class Editor, or null when there is none.
        template <class Editor>
        Editor *openEditor(QtProperty *property)
        {
            browser.editItem(browser.items(property).value(0));
            return browser.findChild<Editor *>();
        }
    };

private slots:
    // addProperty returns an item only for a property not yet shown at top level; adding a again
    // returns null.
    void addReturnsNullWhenShown()
    {
        Fixture f;
        QtVariantProperty *a = f.manager.addProperty(QVariant::Int, "a");
        QtVariantProperty *group = f.manager.addProperty(QtVariantPropertyManager::groupTypeId(), "g");
        QtVariantProperty *b = f.manager.addProperty(QVariant::String, "b");
        QtVariantProperty *c = f.manager.addProperty(QVariant::Bool, "c");

        QtBrowserItem *item = f.browser.addProperty(a);
        QVERIFY(item);
        QCOMPARE(item->property(), a);
        QVERIFY(!f.browser.addProperty(a));

        // b joins the group before the group is shown, c after it, and both end up as child rows.
        group->addSubProperty(b);
        QtBrowserItem *groupItem = f.browser.addProperty(group);
        QVERIFY(groupItem);
        group->addSubProperty(c);
        QVERIFY(!f.browser.addProperty(group));
        // The later child still shows below the group.
        QCOMPARE(groupItem->children().size(), 2);
        QCOMPARE(groupItem->children().at(1)->property(), c);
        // Only a and the group are top-level rows, and the browser's property list holds just
        // those two in the order they were added.
        QCOMPARE(f.tree()->topLevelItemCount(), 2);
        QCOMPARE(f.tree()->topLevelItem(1)->child(1)->text(0), QString("c"));
        QCOMPARE(f.browser.properties(), (QList<QtProperty *>{a, group}));
    }

    void itemsShowNameAndValue()
    {
        Fixture f;
        QtVariantProperty *rect = f.manager.addProperty(QVariant::Rect, "Geometry");
        rect->setValue(QRect(1, 2, 3, 4));
        f.browser.addProperty(rect);
        QTreeWidgetItem *row = f.tree()->topLevelItem(0);
        QCOMPARE(row->text(0), QString("Geometry"));
        // The value column uses the rect text form "[(x, y), w x h]", and the four parts appear as
        // child rows.
        QCOMPARE(row->text(1), QString("[(1, 2), 3 x 4]"));
        QCOMPARE(row->childCount(), 4);
        // Changing x from 1 to 5 updates both the parent's text and the X part's row.
        rect->setValue(QRect(5, 2, 3, 4));
        QCOMPARE(row->text(1), QString("[(5, 2), 3 x 4]"));
        QCOMPARE(row->child(0)->text(1), QString("5"));
    }

    void newItemsExpandedAndCollapsible()
    {
        Fixture f;
        QtVariantProperty *color = f.manager.addProperty(QVariant::Color, "Color");
        QtBrowserItem *item = f.browser.addProperty(color);
        // Added items start expanded; collapsing one keeps its four color part rows in the tree.
        QVERIFY(f.browser.isExpanded(item));
        f.browser.setExpanded(item, false);
        QVERIFY(!f.browser.isExpanded(item));
        QVERIFY(f.tree()->topLevelItem(0)->childCount() == 4);
    }

    void removedAndClearedPropertiesLeave()
    {
        Fixture f;
        QtVariantProperty *group = f.manager.addProperty(QtVariantPropertyManager::groupTypeId(), "g");
        QtVariantProperty *a = f.manager.addProperty(QVariant::Int, "a");
        QtVariantProperty *b = f.manager.addProperty(QVariant::Int, "b");
        group->addSubProperty(a);
        group->addSubProperty(b);
        f.browser.addProperty(group);
        // Removing a sub-property through the property drops its row from the group already shown,
        // leaving one child.
        group->removeSubProperty(a);
        QCOMPARE(f.tree()->topLevelItem(0)->childCount(), 1);
        // Clearing the manager takes every row and browser item away; settle then runs any
        // deletions queued on the way before the fixture is destroyed.
        f.manager.clear();
        QCOMPARE(f.tree()->topLevelItemCount(), 0);
        QVERIFY(f.browser.topLevelItems().isEmpty());
        settle();
    }

    void spinBoxRoundTrip()
    {
        Fixture f;
        QtVariantProperty *n = f.manager.addProperty(QVariant::Int, "n");
        // The maximum attribute set before the editor opens is passed on to the spin box's range.
        n->setAttribute("maximum", 500);
        n->setValue(7);
        f.browser.addProperty(n);
        auto *spinBox = f.openEditor<QSpinBox>(n);
        QVERIFY(spinBox);
        QCOMPARE(spinBox->value(), 7);
        QCOMPARE(spinBox->maximum(), 500);

        QSignalSpy changed(&f.manager, &QtVariantPropertyManager::valueChanged);
        // The Up arrow commits at once, so 7 becomes 8.
        QTest::keyClick(spinBox, Qt::Key_Up);
        QCOMPARE(n->value(), QVariant(8));
        QTest::keyClick(spinBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spinBox, "42");   // typed digits wait for Enter
        QCOMPARE(n->value(), QVariant(8));
        // Enter commits 42, so the spy sees two changes: the arrow step and the typed value.
        QTest::keyClick(spinBox, Qt::Key_Return);
        QCOMPARE(n->value(), QVariant(42));
        QCOMPARE(changed.count(), 2);

        n->setValue(99);   // and the open editor follows the property
        QCOMPARE(spinBox->value(), 99);
        // Lowering the maximum to 50 narrows the open editor's range and clamps both the property
        // and the shown value from 99 down to 50.
        n->setAttribute("maximum", 50);
        QCOMPARE(spinBox->maximum(), 50);
        QCOMPARE(spinBox->value(), 50);
    }

    void clickOpensTheValueEditor()
    {
        Fixture f;
        QtVariantProperty *n = f.manager.addProperty(QVariant::Int, "n");
        QtVariantProperty *group = f.manager.addProperty(QtVariantPropertyManager::groupTypeId(), "g");
        f.browser.addProperty(n);
        f.browser.addProperty(group);
        QTreeWidget *tree = f.tree();
        // Clicking the middle of the group row opens no editor.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center());
        QVERIFY(!tree->viewport()->findChild<QSpinBox *>());   // a group has no editor
        // Clicking the int row opens a QSpinBox in the viewport and makes that row the browser's
        // current item.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
        QVERIFY(tree->viewport()->findChild<QSpinBox *>());
        QCOMPARE(f.browser.currentItem(), f.browser.items(n).value(0));
    }

    void simpleEditorsWriteTheirProperty()
    {
        Fixture f;
        QtVariantProperty *flag = f.manager.addProperty(QVariant::Bool, "flag");
        QtVariantProperty *text = f.manager.addProperty(QVariant::String, "text");
        QtVariantProperty *choice = f.manager.addProperty(QtVariantPropertyManager::enumTypeId(), "choice");
        // Three names give the combo box three entries, indexes 0 to 2.
        choice->setAttribute("enumNames", QStringList{"Left", "Center", "Right"});
        f.browser.addProperty(flag);
        f.browser.addProperty(text);
        f.browser.addProperty(choice);

        auto *checkBox = f.openEditor<QCheckBox>(flag);
        QVERIFY(checkBox);
        // One click writes the checked state straight to the property.
        checkBox->click();
        QCOMPARE(flag->value(), QVariant(true));

        auto *lineEdit = f.openEditor<QLineEdit>(text);
        QVERIFY(lineEdit);
        // The string editor writes on each key, so "ab" is stored without Enter.
        QTest::keyClicks(lineEdit, "ab");
        QCOMPARE(text->value(), QVariant("ab"));

        auto *comboBox = f.openEditor<QComboBox>(choice);
        QVERIFY(comboBox);
        QCOMPARE(comboBox->count(), 3);
        // The enum value is the chosen index, so "Right" stores 2.
        comboBox->setCurrentIndex(2);
        QCOMPARE(choice->value(), QVariant(2));
        // Runs the deferred deletion of the editors closed as each next item was opened, so only
        // the combo box is still found.
        settle();
        // One editor at a time: the earlier ones were closed.
        QWidget *viewport = f.tree()->viewport();
        QVERIFY(!viewport->findChild<QCheckBox *>());
        // Only direct children of the viewport are counted, which is where the open editor is
        // placed.
        QCOMPARE(viewport->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
        QCOMPARE(viewport->findChildren<QComboBox *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }

    void choosersGoThroughThePrompt()
    {
        ScriptedPrompt prompt;
        Fixture f;
        QtVariantProperty *color = f.manager.addProperty(QVariant::Color, "color");
        QtVariantProperty *font = f.manager.addProperty(QVariant::Font, "font");
        f.browser.addProperty(color);
        f.browser.addProperty(font);

        // The viewport is where open editors are placed, so the color and the font editors' tool
        // buttons are both looked up under it.
        QWidget *colorEditor = f.browser.findChild<QTreeWidget *>()->viewport();
        f.browser.editItem(f.browser.items(color).value(0));
        auto *button = colorEditor->findChild<QToolButton *>();
        QVERIFY(button);
        button->click();   // cancelled: nothing changes
        // One request was made while no answer was queued, and the color keeps its default invalid
        // QColor.
        QCOMPARE(prompt.colorRequests, 1);
        QCOMPARE(color->value(), QVariant(QColor()));
        // A queued answer is taken by the next request and written as the new color.
        prompt.colorAnswers.enqueue(QColor(10, 20, 30));
        button->click();
        QCOMPARE(color->value(), QVariant(QColor(10, 20, 30)));

        f.browser.editItem(f.browser.items(font).value(0));
        // Opening the font item closes the color editor, and settle deletes it, so the next
        // findChild returns the font editor's button.
        settle();
        button = colorEditor->findChild<QToolButton *>();
        QVERIFY(button);
        QFont chosen("Serif", 21);
        prompt.fontAnswers.enqueue(chosen);
        button->click();
        QCOMPARE(prompt.fontRequests, 1);
        // The font request is recorded once and the chosen 21-point size reaches the property.
        QCOMPARE(font->value().value<QFont>().pointSize(), 21);
    }
};

VISTREL_TEST_MAIN(TestTreePropertyBrowser)
#include "tst_treepropertybrowser.moc"
