#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtpathproperty.h"
#include "tests/support/dropwidget.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zuimage.h"
#include "theme/zuprogressbar.h"

#include <QDir>
#include <QPointer>

// Picture paths are typed key by key into the panel: every keystroke is
// written to the element, and the editor must outlive each of them.
class TestPathTyping : public QObject
{
    Q_OBJECT
private slots:
    void typing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("property");
        QTest::newRow("image") << "image" << "imagePath";
        QTest::newRow("canvas background") << "canvas" << "backgroundImagePath";
        QTest::newRow("progress bar background") << "progress bar" << "bgImagePath";
        QTest::newRow("progress bar foreground") << "progress bar" << "fgImagePath";
    }

    void typing()
    {
        QFETCH(QString, page);
        QFETCH(QString, property);
        const QString folder = freshThemeFolder("typing");
        QDir().mkpath(folder + "images");
        const QString source = QDir::currentPath() + "/p/sun.jpg";
        QDir().mkpath(QFileInfo(source).path());
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        QVERIFY(picture.save(source, "JPG"));

        ScriptedPrompt prompt;
        Canvas canvas(nullptr, false);
        canvas.resize(320, 240);
        PropertyBrowser panel;
        panel.setCanvas(&canvas);
        panel.setPageFiller(fillPropertyBrowserByType);
        connect(&canvas, &CanvasBase::emitSelectedWidget, &panel, &PropertyBrowser::slotShowProperty);
        QWidget *element = &canvas;
        QtBrowserItem *pathItem = nullptr;
        if (page == "image") {
            element = drop<zuImage>(canvas, "Image", QPoint(10, 10));
            canvas.activeWidget = element;
            panel.slotShowProperty(element);
            pathItem = panel.topLevelItems().at(1);
        } else if (page == "progress bar") {
            element = drop<zuProgressBar>(canvas, "ProgressBar", QPoint(10, 10));
            element->setProperty("showType", 1);
            canvas.activeWidget = element;
            panel.slotShowProperty(element);
            QtBrowserItem *group = panel.topLevelItems().at(2);
            pathItem = group->children().at(property == "bgImagePath" ? 0 : 1);
        } else {
            canvas.setProperty("backgroundType", 1);
            canvas.activeWidget = &canvas;
            panel.slotShowProperty(&canvas);
            pathItem = panel.topLevelItems().at(2)->children().at(0);
        }
        QVERIFY(pathItem->property()->propertyName().contains(page == "progress bar" ? "Image" : "Path"));
        panel.show();
        panel.editItem(pathItem);
        QPointer<QtPathEditWidget> editor = panel.findChild<QtPathEditWidget *>();
        QVERIFY(editor);

        // Up to the last key the path names no file: nothing may happen.
        const QString typed = source.left(source.size() - 1);
        for (const QChar c : typed) {
            QTest::keyClick(editor.data(), c.toLatin1());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(editor, qPrintable(QStringLiteral("editor gone after typing ") + c));
        }
        QCOMPARE(editor->text(), typed);
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(element->property(property.toUtf8()).toString().isEmpty());

        // The last key names the picture, which is taken into the theme.
        QTest::keyClick(editor.data(), source.back().toLatin1());
        QCOMPARE(element->property(property.toUtf8()).toString(), QString("./images/sun.jpg"));
        QVERIFY(QFileInfo(folder + "images/sun.jpg").isFile());
        QVERIFY(prompt.messages.isEmpty());
    }
};

VISTREL_TEST_MAIN(TestPathTyping)
#include "tst_pathtyping.moc"
