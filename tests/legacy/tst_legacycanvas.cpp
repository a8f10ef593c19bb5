/*
 * Tests legacy::Canvas: its starting state, its dot-grid painting, dragging children with and
 * without grid snapping, and which classes drops and pastes create. It also checks that deleting a
 * canvas empties Grid's static dragged and copied lists, that the background element round-trips
 * through XML, and how setBackgroundImagePath imports a chosen picture or video into the theme's
 * images folder. The helpers send synchronous mouse events, write one-colour pictures and compare
 * colours with a tolerance. cleanup clears the player tool path after every test, so a script
 * registered by one data row never reaches the next.
 */
#include "base/externaltool.h"
#include "editor/selection.h"
#include "legacy/canvas.h"
#include "legacy/zudatetime.h"
#include "legacy/zutext.h"
#include "tests/legacy/legacyfixtures.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "theme/zuarc.h"
#include "theme/zuimage.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // QMouseEvent needs both the local and the global position, so the local one is derived from
    // the global point in the target's coordinates.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    // sendEvent delivers the event at once, so the widget has moved by the time dragBy returns.
    QApplication::sendEvent(target, &event);
}

void dragBy(QWidget *widget, const QPoint &d)
{
    // The drag starts at the widget's centre, so the press lands on the widget itself rather than
    // on the canvas.
    const QPoint start = widget->mapToGlobal(widget->rect().center());
    sendMouse(widget, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The left button stays held through two moves, to half of d and then all of d, before the
    // release at the final point.
    sendMouse(widget, QEvent::MouseMove, start + d / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, start + d, Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, start + d, Qt::LeftButton, Qt::NoButton);
}

// A picture of one colour; a video is only its name to the stand-in player.
void writePicture(const QString &path, QColor colour)
{
    // The image is always 16×12 RGB32; save picks the format from the file suffix, so .png, .jpg
    // and .JPEG rows each get their own format.
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(colour);
    // The .gif and .mp4 files only hold the bytes "video", because the player scripts in
    // theBackgroundSetter never read their input file.
    if (path.endsWith(".gif") || path.endsWith(".mp4")) {
        QFile video(path);
        // A QVERIFY failing inside this void helper returns from the helper only; the test itself
        // records the failure.
        QVERIFY(video.open(QIODevice::WriteOnly));
        video.write("video");
        return;
    }
    QVERIFY(picture.save(path));
}

// Colours as a JPEG brings them back: close, not exact.
bool near(const QColor &a, const QColor &b)
{
    // Each channel may differ by at most 7, which absorbs JPEG's colour drift while still telling
    // red, green, blue and yellow apart.
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
}
}

class LegacyCanvasTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and data row; an empty path drops the override that
    // theBackgroundSetter registers for the player tool.
    void cleanup()
    {
        seam::setToolPath(QStringLiteral("mplayer"), QString());
    }

    void startsAsTheBackgroundElementWithoutChildren()
    {
        legacy::Canvas canvas;
        QCOMPARE(canvas.objectName(), QStringLiteral("background"));
        // The canvas identifies itself through the widgetType property, with value 1.
        QCOMPARE(canvas.property("widgetType").toInt(), 1);
        QCOMPARE(canvas.size(), QSize(300, 300));
        QCOMPARE(canvas.getBackgroundColor(), QColor(240, 240, 240));
        QVERIFY(canvas.findChildren<QWidget *>().isEmpty());
        QVERIFY(!canvas.isPreviewMode());
    }

    void paintsTheDotGridButNoRoundOutline()
    {
        legacy::Canvas canvas;
        canvas.resize(480, 480);
        const QImage shot = canvas.grab().toImage();
        // On a 480×480 canvas, (10, 10) must be a grey dot of the grid and (15, 15) the plain
        // background colour.
        QCOMPARE(shot.pixelColor(10, 10), QColor(160, 160, 160));
        QCOMPARE(shot.pixelColor(15, 15), QColor(240, 240, 240));
        // Top and left of the round outline the current build draws.
        QCOMPARE(shot.pixelColor(239, 0), QColor(240, 240, 240));
        QCOMPARE(shot.pixelColor(0, 239), QColor(240, 240, 240));
    }

    void aFreeDragIsNotClamped_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QPoint>("landed");
        // Without snapping, the text at (30, 30) moves by the full offset: (-45, 270) takes it to
        // (-15, 300), outside the 320×240 canvas on both axes.
        QTest::newRow("free drag past the left edge") << false << QPoint(-45, 270) << QPoint(-15, 300);
        QTest::newRow("free drag past the right edge") << false << QPoint(300, 0) << QPoint(330, 30);
        // With snapping, the same leftward drag stops at x 0, so (30, 30) plus (-45, 0) lands at
        // (0, 30).
        QTest::newRow("snapping still bounds") << true << QPoint(-45, 0) << QPoint(0, 30);
    }

    void aFreeDragIsNotClamped()
    {
        QFETCH(bool, snap);
        QFETCH(QPoint, drag);
        QFETCH(QPoint, landed);
        legacy::Canvas canvas;
        canvas.resize(320, 240);
        // The canvas is shown so that mapToGlobal and mapFromGlobal in the drag helpers agree on
        // one screen position.
        canvas.show();
        canvas.setSnapToGrid(snap);
        auto *text = placeOlder<legacy::zuText>(canvas, QPoint(30, 30));
        // The fixed size fixes the centre that dragBy presses on.
        text->resize(40, 20);
        dragBy(text, drag);
        QCOMPARE(text->pos(), landed);
    }

    void dropsAndPastesBuildTheOlderClasses_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("className");
        // The three text-like kinds must build the classes of the legacy namespace; image,
        // progress bar and arc build the current theme classes.
        QTest::newRow("text") << "StaticText" << "legacy::zuText";
        QTest::newRow("number") << "Number" << "legacy::zuNumber";
        QTest::newRow("date and time") << "DateTime" << "legacy::zuDateTime";
        QTest::newRow("image") << "Image" << "zuImage";
        QTest::newRow("progress bar") << "ProgressBar" << "zuProgressBar";
        QTest::newRow("arc") << "Arc" << "zuArc";
    }

    void dropsAndPastesBuildTheOlderClasses()
    {
        QFETCH(QString, word);
        QFETCH(QString, className);
        freshThemeFolder(QStringLiteral("D"));
        legacy::Canvas canvas;
        canvas.resize(480, 320);
        canvas.show();
        QWidget *dropped = canvas.createWidgetAtDrop(word, canvas.mapToGlobal(QPoint(41, 62)));
        QVERIFY(dropped);
        QCOMPARE(QString(dropped->metaObject()->className()), className);
        // The drop point (41, 62) is expected to land at (40, 60).
        QCOMPARE(dropped->pos(), QPoint(40, 60));

        // Pasting the copied document at (100, 100) must yield exactly one widget, which becomes
        // the selection.
        QCOMPARE(canvas.pasteDocument(canvas.copyDocument(), QPoint(100, 100)), 1);
        QWidget *pasted = canvas.selection->selectedWidgets().value(0);
        QVERIFY(pasted && pasted != dropped);
        QCOMPARE(QString(pasted->metaObject()->className()), className);
        // A pasted widget must get a globalID of its own, not share the dropped one's.
        QVERIFY(pasted->property("globalID") != dropped->property("globalID"));
    }

    void destructionForgetsTheRememberedWidgets()
    {
        // The canvas is built on the heap so the test can delete it and then look at the static
        // lists.
        auto *canvas = new legacy::Canvas;
        canvas->resize(320, 240);
        canvas->show();
        QVERIFY(canvas->createWidgetAtDrop(QStringLiteral("Number"), canvas->mapToGlobal(QPoint(20, 20))));
        canvas->copyDocument();
        // One drop puts the widget in Grid::draggedWidgets, and copyDocument puts it in
        // Grid::copiedWidgets.
        QCOMPARE(Grid::draggedWidgets.size(), 1);
        QCOMPARE(Grid::copiedWidgets.size(), 1);
        delete canvas;
        // Deleting the canvas must empty both static lists, so no later test finds pointers to the
        // deleted widgets in them.
        QVERIFY(Grid::draggedWidgets.isEmpty());
        QVERIFY(Grid::copiedWidgets.isEmpty());
    }

    void theElementRoundTrips()
    {
        const QString folder = freshThemeFolder(QStringLiteral("R"));
        QDir().mkpath(folder + "images");
        writePicture(folder + "images/bg.jpg", Qt::red);
        legacy::Canvas written;
        written.resize(320, 480);
        written.setBackgroundColor(QColor(1, 2, 3));
        written.setBackgroundImagePath(QStringLiteral("./images/bg.jpg"));
        // Background type 1 is read back as legacy::Canvas::image.
        written.setBackgroundType(1);
        written.setImageDelay(40);
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("ui"));
        doc.appendChild(root);
        written.writeXml(doc, root);
        // Both the children and their order are fixed: geometry first, then the four background
        // settings.
        QCOMPARE(childNames(root.firstChildElement()),
                 (QStringList{"geometry", "backgroundType", "backgroundColor", "backgroundImagePath", "imageDelay"}));

        legacy::Canvas read;
        read.readXml(root.firstChildElement());
        // The size comes back as written, while the position is expected at (10, 10).
        QCOMPARE(read.geometry(), QRect(10, 10, 320, 480));
        QCOMPARE(read.getBackgroundType(), legacy::Canvas::image);
        QCOMPARE(read.getBackgroundColor(), QColor(1, 2, 3));
        QCOMPARE(read.getBackgroundImagePath(), QStringLiteral("./images/bg.jpg"));
        QCOMPARE(read.getImageDelay(), 40);
        QCOMPARE(read.objectName(), QStringLiteral("background"));
        // No quick background is ever written beside the theme.
        QVERIFY(!QFile::exists(folder + "config.ini"));
    }

    void theBackgroundSetter_data()
    {
        QTest::addColumn<QString>("chosen");        // file name in the outside folder
        QTest::addColumn<QByteArray>("player");     // empty: the player writes nothing
        QTest::addColumn<QString>("stored");        // the property afterwards
        QTest::addColumn<QStringList>("warnings");
        const QString convert = "Click OK to start converting files. Please wait for a moment.";
        // A picture is copied into images under its own name, and an upper-case suffix counts as
        // well.
        QTest::newRow("picture") << "sky.jpg" << QByteArray() << "./images/sky.jpg" << QStringList();
        QTest::newRow("upper-case picture") << "SKY.JPEG" << QByteArray() << "./images/SKY.JPEG" << QStringList();
        // images/logo.jpg already exists, so the copy gets an underscore before the suffix and the
        // green original stays.
        QTest::newRow("another picture of a taken name") << "logo.jpg" << QByteArray() << "./images/logo_.jpg"
                                                         << QStringList();
        // For a video, the script copies frame.jpg to 00000001.jpg; the stored path then points at
        // clip_0.jpg in a folder named after the video.
        QTest::newRow("video") << "clip.gif" << QByteArray("cp \"$WORK/frame.jpg\" 00000001.jpg")
                               << "./images/clip/clip_0.jpg" << QStringList{convert};
        // When the player produces no frame, the old background stays and a second warning names
        // the video.
        QTest::newRow("video without frames") << "clip.mp4" << QByteArray("exit 0") << "./images/old.jpg"
                                              << QStringList{convert, "mplayer found no pictures in clip.mp4."};
        // images/photos holds the theme's own pictures (%1: the theme folder).
        QTest::newRow("video named after a folder of pictures")
            << "photos.gif" << QByteArray("cp \"$WORK/frame.jpg\" 00000001.jpg") << "./images/old.jpg"
            << QStringList{convert, "%1images/photos holds files that are not frames of photos.gif; it was left as it is."};
        // A .png is refused with a warning, and the old background stays.
        QTest::newRow("other kind") << "sky.png" << QByteArray() << "./images/old.jpg"
                                    << QStringList{"Only bmp, jpg, jpeg, mp4 and gif file can be used for background."};
    }

    void theBackgroundSetter()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, player);
        QFETCH(QString, stored);
        QFETCH(QStringList, warnings);
        const QString folder = freshThemeFolder(QStringLiteral("B"));
        QDir().mkpath(folder + "images");
        // The old background, a picture that blocks the name logo.jpg and a photos folder holding
        // sea.jpg exist before the call.
        writePicture(folder + "images/old.jpg", Qt::blue);
        writePicture(folder + "images/logo.jpg", Qt::green);
        QDir().mkpath(folder + "images/photos");
        writePicture(folder + "images/photos/sea.jpg", Qt::green);
        const QString outside = testsupport::workFolder() + "/outside/";
        QDir().mkpath(outside);
        // frame.jpg is the yellow picture the video scripts copy, and the chosen file is red, so a
        // stored picture can be traced to its source.
        writePicture(testsupport::workFolder() + "/frame.jpg", Qt::yellow);
        writePicture(outside + chosen, Qt::red);
        if (!player.isEmpty()) {
            const QString stub = testsupport::workFolder() + "/mplayer-stub";
            QFile script(stub);
            QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The script sets WORK to the work folder and then runs the row's player line. It is
            // made executable and registered under the tool name, so the canvas runs it instead of
            // a real player.
            script.write("#!/bin/sh\nWORK='" + testsupport::workFolder().toUtf8() + "'\n" + player + "\n");
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
            seam::setToolPath(QStringLiteral("mplayer"), stub);
        }

        // prompt collects every message shown during the call, and the texts are read back from
        // prompt.messages.
        ScriptedPrompt prompt;
        legacy::Canvas canvas;
        // The old path is set first, so refused rows can show that it is kept.
        canvas.setBackgroundImagePath(QStringLiteral("./images/old.jpg"));
        canvas.setBackgroundType(1);
        QSignalSpy shown(&canvas, &CanvasBase::emitSelectedWidget);
        canvas.setBackgroundImagePath(outside + chosen);
        QCOMPARE(canvas.getBackgroundImagePath(), stored);
        QStringList texts;
        for (const ScriptedPrompt::Message &message : prompt.messages)
            texts << message.text;
        QCOMPARE(texts, warnings.replaceInStrings("%1", folder));
        // A row with warnings expects emitSelectedWidget at least once; a row without warnings
        // expects it never.
        QCOMPARE(shown.isEmpty(), warnings.isEmpty());
        // What the user chose is what the theme shows.
        if (stored != "./images/old.jpg" && !stored.contains("/clip/"))
            QVERIFY(near(QImage(folder + stored.mid(2)).pixelColor(1, 1), Qt::red));
        // The existing logo.jpg stays green, and the photos folder keeps only sea.jpg, so neither
        // a taken name nor a colliding folder is overwritten.
        QVERIFY(near(QImage(folder + "images/logo.jpg").pixelColor(1, 1), Qt::green));
        QCOMPARE(QDir(folder + "images/photos").entryList(QDir::Files), QStringList{"sea.jpg"});
    }
};

VISTREL_TEST_MAIN(LegacyCanvasTest)
#include "tst_legacycanvas.moc"
