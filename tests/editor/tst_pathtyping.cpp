/*
 * Tests that typing or choosing a picture path in the property panel writes it to the element
 * without deleting the path editor while it is still handling an event. A Canvas and a
 * PropertyBrowser are connected so that showing an element fills its page. The test then opens the
 * path item's editor and sends keys, or clicks its "..." button. A QPointer to the editor shows
 * whether it survived each step, and ScriptedPrompt answers file dialogs and records every box.
 * For the media rows a small shell script is registered as the ffmpeg tool, and its commands
 * decide what the conversion yields.
 */
#include "base/externaltool.h"
#include "compiler/mediaconversion.h"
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
#include <QPushButton>

// Picture paths are typed key by key into the panel: every keystroke is
// written to the element, and the editor must outlive each of them.
class TestPathTyping : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every row, so a tool script or converter set by writeBackShowsABox never reaches
    // a later test.
    void cleanup()
    {
        seam::setToolPath("ffmpeg", QString());
        Canvas::setMediaConverter(nullptr);
    }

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
        // The returned folder ends in a slash, as folder + "images" relies on.
        const QString folder = freshThemeFolder("typing");
        QDir().mkpath(folder + "images");
        // The source picture lies outside the theme, so accepting it means copying it into the
        // theme's images folder.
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
            // Items are found by position: the image's path is the second top-level item, and the
            // progress bar group is the third, with background first and foreground second. The
            // canvas path is the third group's first child. The check by property name below
            // confirms the position.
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
        // The QPointer becomes null once the editor is deleted, so each later check sees whether a
        // key destroyed it.
        QPointer<QtPathEditWidget> editor = panel.findChild<QtPathEditWidget *>();
        QVERIFY(editor);

        // Up to the last key the path names no file: nothing may happen.
        const QString typed = source.left(source.size() - 1);
        for (const QChar c : typed) {
            QTest::keyClick(editor.data(), c.toLatin1());
            // Flushes deleteLater calls that a key posted, so a deletion shows up now rather than
            // at some later event loop pass.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(editor, qPrintable(QStringLiteral("editor gone after typing ") + c));
        }
        QCOMPARE(editor->text(), typed);
        QVERIFY(prompt.messages.isEmpty());
        // Until the last key the path names no existing file, so the property is still empty and
        // no box has appeared.
        QVERIFY(element->property(property.toUtf8()).toString().isEmpty());

        // The last key names the picture, which is taken into the theme.
        QTest::keyClick(editor.data(), source.back().toLatin1());
        // The completed path is copied into the theme and stored relative to it as
        // "./images/sun.jpg".
        QCOMPARE(element->property(property.toUtf8()).toString(), QString("./images/sun.jpg"));
        QVERIFY(QFileInfo(folder + "images/sun.jpg").isFile());
        QVERIFY(prompt.messages.isEmpty());
    }

    // A path that shows a box while it is written back: the box takes the
    // focus (which closes the editor) and runs its own event loop while the
    // editor is still inside its key press or its "..." button, and the page
    // is rebuilt afterwards. The editor must outlive the write-back, and a
    // file refused leaves the picture chosen before.
    void writeBackShowsABox_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("file");      // put in an outside folder; it holds text
        QTest::addColumn<bool>("chosen");       // with the "..." button, else typed
        QTest::addColumn<QByteArray>("tool");   // the converter's stand-in
        QTest::addColumn<QString>("stored");    // the property afterwards
        QTest::addColumn<QStringList>("boxes"); // %1: the file
        // Two pictures over its output, as the tool hands them over.
        const QByteArray frames = "cat \"$WORK/frame.ppm\" \"$WORK/frame.ppm\"";
        // Expected boxes in order. The GIF rows store the first converted frame. The mp4 row's
        // script exits with 3, so a failure box follows and the earlier picture stays. Wrong kinds
        // and text files with picture suffixes are refused with one box each.
        const QString convert = "Click OK to start converting files. Please wait for a moment.";
        const QString before = "./images/old.bmp";
        QTest::newRow("canvas, GIF typed") << "canvas" << "anim.gif" << false << frames
                                           << "./images/anim_gif/anim_0.jpg" << QStringList{convert};
        QTest::newRow("canvas, GIF chosen") << "canvas" << "anim.gif" << true << frames
                                            << "./images/anim_gif/anim_0.jpg" << QStringList{convert};
        QTest::newRow("canvas, video not converted")
            << "canvas" << "clip.mp4" << false << QByteArray("exit 3") << before
            << QStringList{convert, "ffmpeg failed (exit code 3)."};
        QTest::newRow("canvas, other kind")
            << "canvas" << "sun.png" << false << QByteArray() << before
            << QStringList{"Only bmp, jpg, jpeg, mp4 and gif file can be used for background."};
        QTest::newRow("image, other kind") << "image" << "anim.gif" << false << QByteArray() << before
                                           << QStringList{"Only bmp, png, jpg and jpeg file can be used for Image."};
        const QString noPicture = "The file %1 cannot be read as a picture.";
        QTest::newRow("image, text named .png chosen") << "image" << "fake.png" << true << QByteArray() << before
                                                       << QStringList{noPicture};
        QTest::newRow("image, text named .png typed") << "image" << "fake.png" << false << QByteArray() << before
                                                      << QStringList{noPicture};
        QTest::newRow("canvas, text named .jpg chosen") << "canvas" << "fake.jpg" << true << QByteArray() << before
                                                        << QStringList{noPicture};
        QTest::newRow("progress bar, text named .png chosen")
            << "progress bar" << "fake.png" << true << QByteArray() << before << QStringList{noPicture};
    }

    void writeBackShowsABox()
    {
        QFETCH(QString, page);
        QFETCH(QString, file);
        QFETCH(bool, chosen);
        QFETCH(QByteArray, tool);
        QFETCH(QString, stored);
        QFETCH(QStringList, boxes);
        const QString folder = freshThemeFolder("boxes");
        QDir().mkpath(folder + "images");
        const QString work = QDir::currentPath();
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        // The frame the script prints twice. It sits in the working folder, which the script
        // reaches through WORK.
        QVERIFY(picture.save(work + "/frame.ppm", "PPM"));
        const QString source = work + "/outside/" + file;
        QDir().mkpath(QFileInfo(source).path());
        QFile media(source);
        QVERIFY(media.open(QIODevice::WriteOnly));
        // The source holds only text, so a picture suffix alone does not make it readable.
        media.write("media");
        media.close();
        const QString stub = work + "/ffmpeg-stub";
        QFile script(stub);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A shell script that sets WORK to the working folder and then runs the row's command. An
        // empty command makes it just end.
        script.write("#!/bin/sh\nWORK='" + work.toUtf8() + "'\n" + tool + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        seam::setToolPath("ffmpeg", stub);
        // What the editor body sets up.
        Canvas::setMediaConverter([](const QString &suffix, const QString &absolutePath, QString *error) {
            const FrameConversion conversion = convertMedia(suffix, absolutePath);
            *error = conversion.message;
            return conversion.firstFrame;
        });

        ScriptedPrompt prompt;
        // Boxes are really shown, so they take focus and run their own event loop while the editor
        // is still handling the key or the click.
        prompt.showBoxes = true;
        Canvas canvas(nullptr, false);
        canvas.resize(320, 240);
        PropertyBrowser panel;
        panel.setCanvas(&canvas);
        connect(&canvas, &CanvasBase::emitSelectedWidget, &panel, &PropertyBrowser::slotShowProperty);
        QWidget *element = &canvas;
        QString property = "backgroundImagePath";
        if (page == "image") {
            element = drop<zuImage>(canvas, "Image", QPoint(10, 10));
            property = "imagePath";
        } else if (page == "progress bar") {
            element = drop<zuProgressBar>(canvas, "ProgressBar", QPoint(10, 10));
            element->setProperty("showType", 1);
            property = "bgImagePath";
        } else {
            canvas.setProperty("backgroundType", 1);
        }
        // The picture chosen before.
        QVERIFY(picture.save(folder + "images/old.bmp", "BMP"));
        element->setProperty(property.toUtf8(), "./images/old.bmp");
        QCOMPARE(element->property(property.toUtf8()).toString(), QString("./images/old.bmp"));
        canvas.activeWidget = element;
        panel.slotShowProperty(element);
        // Looked up again on each call because the page is rebuilt after the write-back, which
        // replaces its items.
        const auto pathItem = [&]() -> QtBrowserItem * {
            return page == "image" ? panel.topLevelItems().at(1) : panel.topLevelItems().at(2)->children().at(0);
        };
        QCOMPARE(pathItem()->property()->propertyName(),
                 QString(page == "progress bar" ? "Background Image" : "Path"));
        panel.show();
        // The panel must be active and the editor focused, waiting up to 20000, so that the box
        // taking focus closes the editor as it would in real use.
        QApplication::setActiveWindow(&panel);
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        panel.editItem(pathItem());
        QPointer<QtPathEditWidget> editor = panel.findChild<QtPathEditWidget *>();
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), 20000);

        if (chosen) {
            // The file dialog opened by the "..." button takes the source path.
            prompt.fileAnswers.enqueue(source);
            auto *button = editor->findChild<QPushButton *>();
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            // Selecting all first makes the typed keys replace the path shown.
            editor->selectAll();   // typed over the path shown
            QTest::keyClicks(editor.data(), source);
        }
        QStringList shown;
        for (const ScriptedPrompt::Message &message : prompt.messages)
            shown << message.text;
        // Each %1 becomes the source path, as the messages name the full path.
        for (QString &box : boxes)
            box.replace("%1", source);
        QCOMPARE(shown, boxes);
        QCOMPARE(element->property(property.toUtf8()).toString(), stored);
        // The page shows what the element holds, the editor the box closed
        // is gone once its handlers have returned, and the panel still edits.
        QCOMPARE(pathItem()->property()->valueText(), stored);
        // Once the deferred deletes have run, the editor the box closed is gone, and a new edit
        // still opens a fresh editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);
        panel.editItem(pathItem());
        QVERIFY(panel.findChild<QtPathEditWidget *>());
    }
};

VISTREL_TEST_MAIN(TestPathTyping)
#include "tst_pathtyping.moc"
