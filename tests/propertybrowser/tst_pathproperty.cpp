/*
 * Tests the path property type at two levels: QtPathPropertyManager on its own, where a wildcard
 * pattern decides which texts setValue stores, and the same type reached through
 * QtVariantPropertyManager under type id 1024 with a regExp attribute. The GUI cases build a
 * Fixture that wires a variant manager, its editor factory and a shown tree browser holding one
 * path property, then open its QtPathEditWidget. Through that editor they check that each
 * keystroke writes the value, that the chooser button asks ScriptedPrompt for a file, and that
 * pattern changes replace the editor's validator.
 */
#include "propertybrowser/qtpathproperty.h"
#include "propertybrowser/qttreepropertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QTreeWidget>

// Lets the tests read QtProperty pointers back out of QSignalSpy arguments with value<QtProperty
// *>(); initTestCase adds the run-time registration the spies need.
Q_DECLARE_METATYPE(QtProperty *)

namespace {
// Writes one byte so that a real file exists under the current directory, and returns the absolute
// name QFile was given; the chooser test needs a name with a file behind it.
QString makeFile(const QString &name)
{
    QFile file(QDir::current().absoluteFilePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return file.fileName();
}
}

class TestPathProperty : public QObject
{
    Q_OBJECT

    // A panel-like setup: the path type reached through the variant classes.
    struct Fixture {
        QtVariantPropertyManager manager;
        QtVariantEditorFactory factory;
        QtTreePropertyBrowser browser;
        QtVariantProperty *path;
        // Binding the factory to the manager gives the browser a source of editors, and showing
        // the widget lets the later editItem calls place a live editor that key clicks can reach.
        Fixture()
        {
            browser.setFactoryForManager(&manager, &factory);
            path = manager.addProperty(1024, "Path");
            browser.addProperty(path);
            browser.resize(400, 200);
            browser.show();
        }
        // Opens an editor on the path property's first browser item and finds it by class among
        // the browser's children; the result is null when no editor appeared, which every caller
        // checks with QVERIFY.
        QtPathEditWidget *openEditor()
        {
            browser.editItem(browser.items(path).value(0));
            return browser.findChild<QtPathEditWidget *>();
        }
    };

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QtProperty *>();
    }

    void managerRules()
    {
        QtPathPropertyManager manager;
        QtProperty *property = manager.addProperty("p");
        // A fresh property starts with the wildcard pattern "*", so any text, the empty one
        // included, passes.
        QCOMPARE(manager.regExp(property), QRegExp("*", Qt::CaseSensitive, QRegExp::Wildcard));
        QSignalSpy changed(&manager, &QtPathPropertyManager::valueChanged);
        QSignalSpy touched(&manager, &QtAbstractPropertyManager::propertyChanged);

        // Each accepted write emits both the typed valueChanged and the generic propertyChanged,
        // so two writes give two of each.
        manager.setValue(property, "any text at all");
        manager.setValue(property, QString());   // "*" takes the empty text too
        QCOMPARE(changed.count(), 2);
        QCOMPARE(touched.count(), 2);
        manager.setValue(property, QString());   // equal: nothing
        QCOMPARE(changed.count(), 2);

        // Under "*.jpg" the text "a.png" is refused and the value stays the empty text stored
        // before; "a.jpg" then passes and also becomes the display text.
        manager.setRegExp(property, QRegExp("*.jpg", Qt::CaseSensitive, QRegExp::Wildcard));
        manager.setValue(property, "a.png");
        QCOMPARE(manager.value(property), QString());
        manager.setValue(property, "a.jpg");
        QCOMPARE(manager.value(property), QString("a.jpg"));
        QCOMPARE(property->valueText(), QString("a.jpg"));

        // A new pattern does not judge the stored value.
        QSignalSpy patterns(&manager, &QtPathPropertyManager::regExpChanged);
        // Setting the same pattern twice emits regExpChanged once, and the stored "a.jpg" survives
        // even though it no longer matches "*.gif".
        manager.setRegExp(property, QRegExp("*.gif", Qt::CaseSensitive, QRegExp::Wildcard));
        manager.setRegExp(property, QRegExp("*.gif", Qt::CaseSensitive, QRegExp::Wildcard));
        QCOMPARE(patterns.count(), 1);
        QCOMPARE(manager.value(property), QString("a.jpg"));
    }

    // A property made by another manager is unknown to this one: its setters change nothing and
    // emit nothing, and its getters return default values.
    void foreignItemsReadEmpty()
    {
        QtPathPropertyManager manager;
        QtPathPropertyManager other;
        QtProperty *foreign = other.addProperty("p");
        QSignalSpy changed(&manager, &QtPathPropertyManager::valueChanged);
        manager.setValue(foreign, "x");
        manager.setRegExp(foreign, QRegExp("x"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(manager.value(foreign), QString());
        QCOMPARE(manager.regExp(foreign), QRegExp());
    }

    void variantManagerWrapsThePath()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *path = manager.addProperty(1024, "Path");
        // The path type has a single attribute, regExp, of type QVariant::RegExp; any other name
        // reports type 0.
        QCOMPARE(manager.attributeType(1024, "regExp"), int(QVariant::RegExp));
        QCOMPARE(manager.attributeType(1024, "other"), 0);
        QSignalSpy changed(&manager, &QtVariantPropertyManager::valueChanged);
        // The int 7 is converted to the string "7", and the one change signal names the variant
        // property itself.
        path->setValue(7);
        QCOMPARE(path->value(), QVariant(QString("7")));
        QCOMPARE(path->value().userType(), int(QVariant::String));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QtProperty *>(), static_cast<QtProperty *>(path));

        QSignalSpy attributes(&manager, &QtVariantPropertyManager::attributeChanged);
        path->setAttribute("regExp", QRegExp("[a-z]+"));
        QCOMPARE(attributes.count(), 1);
        QCOMPARE(path->attributeValue("regExp").toRegExp(), QRegExp("[a-z]+"));
        // Reading an attribute the type does not have gives an invalid QVariant.
        QVERIFY(!path->attributeValue("other").isValid());
    }

    void everyKeystrokeSetsTheValue()
    {
        Fixture f;
        QtPathEditWidget *editor = f.openEditor();
        QVERIFY(editor);
        QSignalSpy changed(&f.manager, &QtVariantPropertyManager::valueChanged);
        // Three characters give three valueChanged signals, so the editor writes on each key
        // without waiting for Enter.
        QTest::keyClicks(editor, "./a");
        QCOMPARE(changed.count(), 3);
        QCOMPARE(f.path->value(), QVariant("./a"));
        // Backspace writes too, leaving "./".
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(f.path->value(), QVariant("./"));

        f.path->setValue("./images/b.jpg");   // the editor follows the value
        QCOMPARE(editor->text(), QString("./images/b.jpg"));
    }

    void chooserSetsTheFullPath()
    {
        ScriptedPrompt prompt;
        Fixture f;
        QtPathEditWidget *editor = f.openEditor();
        QVERIFY(editor);
        auto *button = editor->findChild<QPushButton *>();
        QVERIFY(button);
        // The chooser is the QPushButton labelled "..." inside the path editor.
        QCOMPARE(button->text(), QString("..."));

        button->click();   // cancelled
        // With no queued answer the prompt behaves as a cancelled dialog; its records show the
        // caption and filter the editor asked for.
        QCOMPARE(prompt.fileCaptions, QStringList{"Open File"});
        QCOMPARE(prompt.fileFilters, QStringList{"All (*.*)"});
        QCOMPARE(f.path->value(), QVariant(QString()));

        prompt.fileAnswers.enqueue(QDir::current().absoluteFilePath("missing.jpg"));
        button->click();   // no file behind the name
        QCOMPARE(f.path->value(), QVariant(QString()));

        // Only an answer naming an existing file reaches both the editor text and the property
        // value, kept as the full absolute name.
        const QString picture = makeFile("picture.jpg");
        prompt.fileAnswers.enqueue(picture);
        button->click();
        QCOMPARE(editor->text(), picture);
        QCOMPARE(f.path->value(), QVariant(picture));
    }

    // Each regExp change rebuilds the editor's validator: a valid pattern gives a QRegExpValidator
    // holding that pattern, an invalid one leaves the editor with none.
    void patternChangesSwapTheValidator()
    {
        Fixture f;
        QtPathEditWidget *editor = f.openEditor();
        QVERIFY(editor);
        QVERIFY(qobject_cast<const QRegExpValidator *>(editor->validator()));   // "*" is valid

        f.path->setAttribute("regExp", QRegExp("("));   // invalid: no validator
        QVERIFY(!editor->validator());
        f.path->setAttribute("regExp", QRegExp("[a-z]*"));
        auto *validator = qobject_cast<const QRegExpValidator *>(editor->validator());
        QVERIFY(validator);
        QCOMPARE(validator->regExp(), QRegExp("[a-z]*"));
        QTest::keyClicks(editor, "ab1");   // the validator keeps the digit out
        // Only "ab" reaches the value because the refused "1" never enters the text.
        QCOMPARE(f.path->value(), QVariant("ab"));
    }

    // Builds the editor alone, outside any browser, to check its button's cursor shape and that a
    // shown editor can be deleted directly.
    void editorGoesCleanly()
    {
        auto *editor = new QtPathEditWidget;
        editor->resize(200, 24);
        editor->show();
        auto *button = editor->findChild<QPushButton *>();
        QVERIFY(button);
        QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
        delete editor;
    }
};

// The .moc include after this line holds the meta-object code for the Q_OBJECT class declared in
// this source file, which the test framework uses to find the private slots.
VISTREL_TEST_MAIN(TestPathProperty)
#include "tst_pathproperty.moc"
