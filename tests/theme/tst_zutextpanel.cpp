/*
 * Drives a property browser that follows the canvas selection. A StaticText widget is dropped on
 * the canvas, and its page is checked for group order, child titles and expansion state. Edits
 * made through the page's properties are then checked to reach the widget. The last step calls a
 * setter that re-announces the widget, so the page is rebuilt while the test still holds items
 * from the old page.
 */
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/widgetkinds.h"
#include "theme/zutext.h"

namespace {
// Searches only the direct children of parent by property name and returns the first match, or
// nullptr when no child has that title.
QtVariantProperty *itemTitled(QtBrowserItem *parent, const QString &title)
{
    for (QtBrowserItem *child : parent->children()) {
        if (child->property()->propertyName() == title)
            return static_cast<QtVariantProperty *>(child->property());
    }
    return nullptr;
}
}

class TestZuTextPanel : public QObject
{
    Q_OBJECT
private slots:
    void pageEditsTheWidget()
    {
        Canvas canvas(nullptr, false);
        PropertyBrowser panel;
        showSelectionIn(panel, canvas);

        // The drop announces the new widget, which builds its page.
        auto *text = drop<zuText>(canvas, "StaticText", QPoint(3, 4));
        QVERIFY(text);
        const QList<QtBrowserItem *> top = panel.topLevelItems();
        // The page has exactly two groups, Geometry first and then Text.
        QCOMPARE(top.size(), 2);
        QCOMPARE(top.at(0)->property()->propertyName(), QString("Geometry"));
        QCOMPARE(top.at(1)->property()->propertyName(), QString("Text"));
        QtBrowserItem *group = top.at(1);
        QStringList titles;
        for (QtBrowserItem *child : group->children()) {
            titles << child->property()->propertyName();
            // Each property in the Text group starts collapsed, while the group itself is checked
            // below to be expanded.
            QVERIFY(!panel.isExpanded(child));
        }
        QCOMPARE(titles, (QStringList{"Show Text", "Font", "Text Color"}));
        QVERIFY(panel.isExpanded(group));

        QtVariantProperty *shown = itemTitled(group, "Show Text");
        QCOMPARE(shown->value().toString(), QString("text"));
        // The value typed into the page holds a backslash followed by n; the widget ends up with a
        // real newline between x and y.
        shown->setValue(QString("x\\ny"));
        QCOMPARE(text->text(), QString("x\ny"));

        itemTitled(group, "Text Color")->setValue(QColor(1, 2, 3));
        QCOMPARE(text->getFontColor(), QColor(1, 2, 3));

        static_cast<QtVariantProperty *>(top.at(0)->property())->setValue(QRect(7, 8, 90, 20));
        QCOMPARE(text->geometry(), QRect(7, 8, 90, 20));

        // A setter that re-announces the widget rebuilds the page under the edit.
        text->setIsTransparent(false);
        QCOMPARE(panel.topLevelItems().size(), 2);
    }
};

VISTREL_TEST_MAIN(TestZuTextPanel)
#include "tst_zutextpanel.moc"
