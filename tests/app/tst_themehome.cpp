/*
 * Tests the main window's theme home page: the list of installed themes with its wrap-around
 * buttons, the preview and its animation, and the quick settings for background, startup picture
 * and font colour. makeTheme builds each theme on disk through the real canvas and writer, as
 * theme_<name>/<name>.ui under the program folder, and init removes every such folder first.
 * openWindowOn saves the target path before constructing MainWindow, so each test picks the
 * window's starting theme; cleanup drops the window and resets the target, the ffmpeg path and the
 * current-theme globals. ScriptedPrompt answers file, colour and button requests from queued
 * values and records what was asked. Preview checks read either the label's pixmap or, through
 * shownPreview, the screen pixels under it.
 */
#include "app/mainwindow.h"
#include "app/themelist.h"
#include "base/externaltool.h"
#include "base/programfolder.h"
#include "device/usbcdcconn.h"
#include "editor/canvas.h"
#include "editor/ide.h"
#include "theme/startuppic.h"
#include "editor/themedocument.h"
#include "sensors/settings.h"
#include "tests/support/currenttheme.h"
#include "tests/support/dropwidget.h"
#include "tests/support/inifile.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "theme/themesettings.h"
#include "theme/zuimage.h"
#include "theme/zutext.h"

#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
using WidgetDrops = std::function<void(Canvas &)>;

QString programFile(const QString &name)
{
    // Joins the program folder and a relative name, e.g. "tile.png" gives <program
    // folder>/tile.png.
    return seam::programFolder() + QLatin1Char('/') + name;
}

QString themePath(const QString &name)
{
    // The installed layout, as listsInstalledThemes checks: "a.b" gives <program
    // folder>/theme_a.b/a.b.ui.
    return installedThemePath(seam::programFolder(), name);
}

QString themeFolder(const QString &name)
{
    // Ends in a slash so callers append file names directly: "Q" gives <program folder>/theme_Q/.
    return programFile(QStringLiteral("theme_") + name) + QLatin1Char('/');
}

// An installed theme written by the real writer: a canvas of size and colour
// (with imageDelay), the widgets drops places, and no quick background.
void makeTheme(const QString &name, QSize size, QColor colour, int imageDelay = 0, const WidgetDrops &drops = {})
{
    const QString folder = themeFolder(name);
    // Any earlier folder of that name goes first, so files from an earlier row cannot linger in
    // images/ or config.ini.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("images"));
    // The current theme is switched to the new path while the canvas is read and saved, and
    // restoreCurrentTheme puts the previous one back at the end.
    const QString before = currentThemeFile;
    setCurrentThemeFile(themePath(name));

    QDomDocument doc;
    // The colour goes in as hexadecimal ARGB, e.g. Qt::blue gives ff0000ff; imageDelay stays 0
    // unless a caller passes one.
    doc.setContent(QStringLiteral("<widgetParent objectName=\"background\" type=\"1\"><geometry><x>0</x><y>0</y>"
                                  "<width>%1</width><height>%2</height></geometry><backgroundType>0</backgroundType>"
                                  "<backgroundColor>%3</backgroundColor><imageDelay>%4</imageDelay></widgetParent>")
                       .arg(size.width()).arg(size.height()).arg(QString::number(colour.rgba(), 16)).arg(imageDelay));
    Canvas canvas(nullptr, false);
    canvas.readXml(doc.documentElement());
    // drops runs after the background is read, so its widgets are on the canvas when the writer
    // saves it.
    if (drops)
        drops(canvas);
    QVERIFY(saveThemeDocument(&canvas, themePath(name)));
    restoreCurrentTheme(before);
}

// A file that holds text, whatever its name says.
bool writeText(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // True only when the file opened and took some bytes; the text is no picture, so a check by
    // content refuses it whatever its suffix says.
    return file.open(QIODevice::WriteOnly) && file.write("no picture") > 0;
}

void savePicture(const QString &path, QColor colour, QSize size = QSize(320, 240))
{
    QDir().mkpath(QFileInfo(path).path());
    // RGB32 is opaque, and QImage::save picks the file format from the path's suffix.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path));
}

QImage previewImage(QWidget *window)
{
    // The label's own pixmap, regardless of anything painted over it; a label without a pixmap
    // gives a null image.
    return window->findChild<QLabel *>(QStringLiteral("label_preview"))->pixmap(Qt::ReturnByValue).toImage();
}

// What the window shows of the preview: its backing store under the label
// once the pending repaints ran. While prepared frames play, the label keeps
// a picture alike beside the cover, not the step's.
QTimer *previewTimer(QWidget *window)
{
    // Found by object name; null when the window has none, which shownPreview allows for.
    return window->findChild<QTimer *>(QStringLiteral("previewTimer"));
}

// What the window shows of the preview now. Waiting for the window to be
// shown serves events, and on a busy machine the animation's timer would step
// meanwhile, so it is held until the picture is taken.
QImage shownPreview(QWidget *window)
{
    // Stopping the timer keeps the frame still while the wait for exposure serves events.
    QTimer *timer = previewTimer(window);
    const bool running = timer && timer->isActive();
    if (running)
        timer->stop();
    // The guard restarts the timer on every return, the early one after a failed exposure wait
    // included.
    const auto restart = qScopeGuard([&] {
        if (running)
            timer->start();
    });
    if (!QTest::qWaitForWindowExposed(window))
        return QImage();
    // Pending posted events, such as queued repaints, are delivered before the screen is read.
    QCoreApplication::sendPostedEvents();
    const auto *label = window->findChild<QLabel *>(QStringLiteral("label_preview"));
    // The label's position in window coordinates; grabbing that rectangle from the screen includes
    // whatever is drawn over the label, the preview cover among it.
    const QPoint at = label->mapTo(window, QPoint(0, 0));
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), label->width(), label->height()).toImage();
}

QComboBox *themeList(QWidget *window)
{
    return window->findChild<QComboBox *>(QStringLiteral("comboBox_defaultThemes"));
}

QStringList entries(QComboBox *list)
{
    // Texts in list order, with "Other" first as the window fills the list.
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

void click(QWidget *window, const char *button)
{
    // click() emits clicked at once, so directly connected slots have run when this returns.
    window->findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

QString fastBg(const QString &name)
{
    // Reads the key from config.ini on disk, so it shows what the window wrote there.
    return testsupport::iniOnDisk(themeFolder(name) + "config.ini", "FastBg/path").toString();
}

bool makeMedia(const QString &path, const QStringList &encoding)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    // A plain blue 320 × 240 source at 10 frames a second from ffmpeg's lavfi input; encoding adds
    // frame count and codec, -y overwrites, and -nostdin with null input keeps ffmpeg from waiting
    // on input.
    process.start(seam::toolPath("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                                        "color=c=blue:size=320x240:rate=10"}
                                                + encoding + QStringList{path});
    // True only when ffmpeg ended within 30 s with exit code 0.
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

void clearThemes()
{
    // Only folders match, so a file such as theme_x.txt stays behind.
    const QStringList folders = QDir(seam::programFolder()).entryList({"theme_*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders)
        QDir(programFile(folder)).removeRecursively();
}

void forgetCurrentTheme()
{
    // Clears all three globals so the next window starts with no current theme.
    currentThemeFile.clear();
    currentThemeDir.clear();
    currentThemeName.clear();
}
}

class TestThemeHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    void openWindowOn(const QString &target)
    {
        // The old window goes first; the target is saved before the new window is built because
        // its constructor picks the starting entry from it, as startsOnTheDisplaysTheme checks.
        window.reset();
        forgetCurrentTheme();
        saveTargetUiPath(target);
        window = std::make_unique<MainWindow>();
    }

private slots:
    // Each test starts with no installed themes.
    void init() { clearThemes(); }
    void cleanup()
    {
        // The window is dropped before the settings it uses are reset; the empty ffmpeg path
        // undoes quickBackground's /bin/false.
        window.reset();
        seam::setToolPath("ffmpeg", QString());
        saveTargetUiPath(QString());
        forgetCurrentTheme();
    }

    void listsInstalledThemes()
    {
        makeTheme("Blue", {320, 240}, Qt::blue);
        makeTheme("alpha", {320, 240}, Qt::red);
        makeTheme("a.b", {320, 240}, Qt::red);
        makeTheme("my_theme_x", {320, 240}, Qt::red);
        QDir().mkpath(themeFolder("Empty"));
        QDir().mkpath(themeFolder("c.d"));
        // A folder whose .ui is not named after it, a folder with no .ui and a plain file named
        // like a theme folder are all left out.
        QFile::copy(themePath("alpha"), themeFolder("c.d") + "c.ui");   // not c.d.ui
        QFile file(programFile("theme_x.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sorted without regard to case: "a.b" and "alpha" come before "Blue".
        QCOMPARE(installedThemeNames(seam::programFolder()), QStringList({"a.b", "alpha", "Blue", "my_theme_x"}));
        QCOMPARE(themePath("a.b"), programFile("theme_a.b/a.b.ui"));
    }

    void stepsThroughTheList_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected");
        // Index 0 is "Other" and count includes it, so themes sit at 1 to count − 1 and steps wrap
        // among them: 3 of count 4 plus 1 gives 1, and previous from Other gives the last, 3.
        QTest::newRow("next from the first") << 1 << 4 << 1 << 2;
        QTest::newRow("next from the last wraps to the first") << 3 << 4 << 1 << 1;
        QTest::newRow("previous from the first wraps to the last") << 1 << 4 << -1 << 3;
        QTest::newRow("previous from the last") << 3 << 4 << -1 << 2;
        QTest::newRow("next from Other") << 0 << 4 << 1 << 1;
        QTest::newRow("previous from Other") << 0 << 4 << -1 << 3;
        QTest::newRow("two themes, next from the last") << 2 << 3 << 1 << 1;
        // With fewer than two themes nothing moves, whatever the step.
        QTest::newRow("one theme stays") << 1 << 2 << 1 << 1;
        QTest::newRow("one theme, Other stays") << 0 << 2 << -1 << 0;
        QTest::newRow("empty list stays") << 0 << 1 << 1 << 0;
    }
    void stepsThroughTheList()
    {
        QFETCH(int, current);
        QFETCH(int, count);
        QFETCH(int, step);
        QFETCH(int, expected);
        QCOMPARE(steppedThemeIndex(current, count, step), expected);
    }

    void startsOnTheDisplaysTheme_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("entry");
        QTest::newRow("installed") << "Blue" << "Blue";
        // A target that is no installed theme selects "Other"; an empty one selects the first in
        // the list, alpha.
        QTest::newRow("elsewhere") << "/my/x.ui" << "Other";
        // A fresh installation starts on its first theme.
        QTest::newRow("none chosen yet") << "" << "alpha";
    }
    void startsOnTheDisplaysTheme()
    {
        QFETCH(QString, target);
        QFETCH(QString, entry);
        makeTheme("Blue", {320, 240}, Qt::blue);
        makeTheme("alpha", {320, 240}, Qt::red);
        openWindowOn(target == "Blue" ? themePath("Blue") : target);
        QCOMPARE(entries(themeList(window.get())), QStringList({"Other", "alpha", "Blue"}));
        QCOMPARE(themeList(window.get())->currentText(), entry);
        if (entry != "Other") {
            QCOMPARE(currentThemeFile, themePath(entry));
            // Starting on an installed theme makes it current and saves it as the target.
            QCOMPARE(loadTargetUiPath(), themePath(entry));
        }
        // Only "Other" leaves no preview here, since /my/x.ui does not exist.
        QCOMPARE(previewImage(window.get()).isNull(), entry == "Other");
    }

    void buttonsCycleAndMakeTheThemeCurrent()
    {
        makeTheme("Blue", {320, 240}, Qt::blue);
        makeTheme("alpha", {320, 240}, Qt::red);
        openWindowOn(themePath("alpha"));
        QComboBox *list = themeList(window.get());

        // From alpha, right reaches Blue, right again wraps to alpha, and left goes back to Blue;
        // pixel (10, 10) shows each theme's background.
        const struct { const char *button; const char *shown; QRgb colour; } steps[] = {
            {"pushButton_right", "Blue", qRgb(0, 0, 255)},
            {"pushButton_right", "alpha", qRgb(255, 0, 0)},
            {"pushButton_left", "Blue", qRgb(0, 0, 255)},
        };
        for (const auto &step : steps) {
            click(window.get(), step.button);
            QCOMPARE(list->currentText(), QString(step.shown));
            QCOMPARE(currentThemeFile, themePath(step.shown));
            QCOMPARE(loadTargetUiPath(), themePath(step.shown));
            QCOMPARE(previewImage(window.get()).pixel(10, 10), step.colour);
        }

        // "Other" returns to the display's theme when it is installed ...
        list->setCurrentIndex(0);
        // The target is Blue after the last step, so the list moves back to it.
        QCOMPARE(list->currentText(), QString("Blue"));
        QCOMPARE(currentThemeFile, themePath("Blue"));
    }

    void otherKeepsAThemeFromElsewhere()
    {
        makeTheme("Blue", {320, 240}, Qt::blue);
        makeTheme("alpha", {320, 240}, Qt::red);
        QDir().mkpath(programFile("elsewhere"));
        QVERIFY(QFile::copy(themePath("alpha"), programFile("elsewhere/far.ui")));
        openWindowOn(programFile("elsewhere/far.ui"));
        QComboBox *list = themeList(window.get());
        QCOMPARE(list->currentIndex(), 0);
        list->setCurrentIndex(2);
        // Puts the current theme and target back on far.ui after choosing Blue, as for a theme
        // from elsewhere.
        setCurrentThemeFile(programFile("elsewhere/far.ui"));
        saveTargetUiPath(programFile("elsewhere/far.ui"));
        // With a target from elsewhere, "Other" stays selected and keeps far.ui; its preview is
        // red because far.ui is a copy of alpha.
        list->setCurrentIndex(0);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(currentThemeFile, programFile("elsewhere/far.ui"));
        QCOMPARE(previewImage(window.get()).pixel(10, 10), qRgb(255, 0, 0));
    }

    void buttonsDoNothingWithFewerThanTwoThemes_data()
    {
        QTest::addColumn<int>("themes");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
    }
    void buttonsDoNothingWithFewerThanTwoThemes()
    {
        QFETCH(int, themes);
        if (themes)
            makeTheme("Blue", {320, 240}, Qt::blue);
        openWindowOn(QString());
        const int index = themeList(window.get())->currentIndex();
        const QString current = currentThemeFile;
        // An empty target starts on the first theme: index 1 with one theme, index 0 ("Other")
        // with none.
        QCOMPARE(index, themes);
        for (const char *button : {"pushButton_left", "pushButton_right"}) {
            click(window.get(), button);
            QCOMPARE(themeList(window.get())->currentIndex(), index);
            QCOMPARE(currentThemeFile, current);
        }
    }

    void previewDrawsEveryKind_data()
    {
        QTest::addColumn<QString>("typeWord");
        for (const char *kind : {"StaticText", "Number", "ProgressBar", "Image", "DateTime", "Arc"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void previewDrawsEveryKind()
    {
        QFETCH(QString, typeWord);
        QRect placed;
        makeTheme("Kinds", {320, 240}, QColor(0, 0, 128), 0, [&](Canvas &canvas) {
            // Placed at (100, 60); an image widget gets a 40 × 30 green tile so it has pixels to
            // draw.
            QWidget *widget = createWidgetByTypeName(typeWord, &canvas, QPoint(100, 60), &canvas, nullptr);
            QVERIFY(widget);
            if (auto *image = qobject_cast<zuImage *>(widget)) {
                savePicture(programFile("tile.png"), Qt::green, QSize(40, 30));
                image->setImagePath(programFile("tile.png"));
            }
            placed = widget->geometry();
        });
        // The window starts on a file that is not installed, and loadPreview then shows Kinds
        // without making it current.
        openWindowOn(programFile("elsewhere.ui"));
        window->loadPreview(themePath("Kinds"));

        const QImage shown = previewImage(window.get());
        QCOMPARE(shown.size(), QSize(320, 240));
        const QRgb background = qRgb(0, 0, 128);
        QCOMPARE(shown.pixel(2, 2), background);
        // Counts pixels inside the widget's geometry that differ from the background; more than 20
        // counts as drawn.
        int drawn = 0;
        for (int y = placed.top(); y <= placed.bottom(); ++y) {
            for (int x = placed.left(); x <= placed.right(); ++x)
                drawn += shown.pixel(x, y) != background;
        }
        QVERIFY2(drawn > 20, qPrintable(QString("%1 pixels drawn in %2").arg(drawn).arg(typeWord)));
        // The preview leaves the current theme as it found it.
        QCOMPARE(currentThemeFile, programFile("elsewhere.ui"));
        // The current folder is the program folder, taken from elsewhere.ui, with a trailing
        // slash.
        QCOMPARE(currentThemeDir, seam::programFolder() + "/");
        // Yet the previewed theme is what is saved as the target.
        QCOMPARE(loadTargetUiPath(), themePath("Kinds"));
    }

    void previewFitsItsFrame_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<bool>("rounded");
        QTest::newRow("320 x 240") << QSize(320, 240) << QSize(320, 240) << false;
        QTest::newRow("round 480 x 480") << QSize(480, 480) << QSize(480, 480) << true;
        // The rows bound the preview to 811 × 501 at the same aspect ratio: 960 × 320 scaled by
        // 811/960 gives 811 × 270, and 320 × 960 scaled by 501/960 gives 167 × 501.
        QTest::newRow("960 x 320 shrinks") << QSize(960, 320) << QSize(811, 270) << false;
        QTest::newRow("320 x 960 shrinks") << QSize(320, 960) << QSize(167, 501) << false;
        // A huge canvas is scaled down to the same bound.
        QTest::newRow("absurd size is bounded") << QSize(1000000, 1000000) << QSize(501, 501) << false;
    }
    void previewFitsItsFrame()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, shown);
        QFETCH(bool, rounded);
        makeTheme("Sized", size, Qt::blue);
        openWindowOn(themePath("Sized"));
        auto *label = window->findChild<QLabel *>("label_preview");
        const QRect frame = window->findChild<QLabel *>("label_frame")->geometry();
        QCOMPARE(label->size(), shown);
        QVERIFY(frame.contains(label->geometry()));
        // Centred in the frame, using integer halves of the spare space.
        QCOMPARE(label->pos(), frame.topLeft() + QPoint((frame.width() - shown.width()) / 2,
                                                        (frame.height() - shown.height()) / 2));
        const QImage image = previewImage(window.get());
        QCOMPARE(image.size(), shown);
        // Only a round panel's corner pixel is transparent.
        QCOMPARE(qAlpha(image.pixel(0, 0)) == 0, rounded);
        QCOMPARE(image.pixel(shown.width() / 2, shown.height() / 2), qRgb(0, 0, 255));
        QVERIFY(!previewTimer(window.get())->isActive());
    }

    void previewOfAThemeThatDoesNotRead()
    {
        QDir().mkpath(themeFolder("Broken"));
        QFile file(themePath("Broken"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Text that is no theme: no preview, a label shrunk to 0 × 0, and no animation.
        file.write("not a theme");
        file.close();
        openWindowOn(themePath("Broken"));
        QVERIFY(previewImage(window.get()).isNull());
        QCOMPARE(window->findChild<QLabel *>("label_preview")->size(), QSize(0, 0));
        QVERIFY(!previewTimer(window.get())->isActive());
    }

    void previewAnimatesAPictureSequence_data()
    {
        QTest::addColumn<QString>("quick");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("interval");   // 0: the timer stays stopped
        QTest::newRow("three frames at 100 ms") << "./images/bg_0.png" << 100 << 100;
        // Delays below 30 ms run at 30 ms.
        QTest::newRow("delay below 30 ms") << "./images/bg_0.png" << 20 << 30;
        // A lone picture is shown but does not step.
        QTest::newRow("a single picture does not animate") << "./images/still.png" << 100 << 0;
        QTest::newRow("no quick background") << "" << 100 << 0;
        // A path leading out of the theme folder is not shown at all, and the canvas's black
        // stays.
        QTest::newRow("quick background outside the theme") << "./../outside_0.png" << 100 << 0;
    }
    void previewAnimatesAPictureSequence()
    {
        QFETCH(QString, quick);
        QFETCH(int, delay);
        QFETCH(int, interval);
        makeTheme("Seq", {320, 240}, Qt::black, delay);
        const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        for (int k = 0; k < 3; ++k)
            savePicture(themeFolder("Seq") + QString("images/bg_%1.png").arg(k), colours[k]);
        savePicture(themeFolder("Seq") + "images/still.png", colours[2]);
        savePicture(programFile("outside_0.png"), colours[1]);
        // Writes the quick background into the theme's config.ini, where the window reads it at
        // load.
        writeFastBgPath(themeFolder("Seq"), quick);

        openWindowOn(themePath("Seq"));
        QTimer *timer = previewTimer(window.get());
        QCOMPARE(timer->isActive(), interval > 0);
        if (interval == 0) {
            const QRgb expected = quick.contains("still") ? colours[2] : qRgb(0, 0, 0);
            QCOMPARE(previewImage(window.get()).pixel(5, 5), expected);
            return;
        }
        QCOMPARE(timer->interval(), interval);
        // Frame 0 shows at load, and ticks 1 to 4 give frames 1, 2, 0, 1 (tick % 3).
        QCOMPARE(shownPreview(window.get()).pixel(5, 5), colours[0]);
        for (int tick = 1; tick <= 4; ++tick) {
            // slotPreviewRefresh is called directly so steps happen at the test's pace, not the
            // timer's.
            window->slotPreviewRefresh();
            QCOMPARE(shownPreview(window.get()).pixel(5, 5), colours[tick % 3]);
        }
        // A frame that vanished after counting is never indexed past.
        QFile::remove(themeFolder("Seq") + "images/bg_2.png");
        // Nothing is compared here; these steps only have to return.
        for (int tick = 0; tick < 4; ++tick)
            window->slotPreviewRefresh();

        // A download stops the animation; its end resumes it.
        emit window->emitPreviewStop();
        // The stop signal emitted on the window halts the timer, and slotPreviewResume starts it
        // again.
        QVERIFY(!timer->isActive());
        window->slotPreviewResume();
        QVERIFY(timer->isActive());
    }

    // The animation's pictures are made once at load and stepped through: the
    // same order and the same pixels as building every step from the files,
    // with nothing read at a step. A sequence above the budget is built at
    // every step as before.
    void previewStepsThroughPreparedFrames_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<bool>("prepared");
        // Exactly the bytes three 320 × 240 frames take; one byte less leaves the sequence
        // unprepared, so a budget equal to the need is enough.
        const qint64 needed = PreviewFrames::bytesFor(3, QSize(320, 240));
        QTest::newRow("default budget") << PreviewFrames::defaultBudgetBytes << true;
        QTest::newRow("just enough") << needed << true;
        QTest::newRow("above the budget") << needed - 1 << false;
    }
    void previewStepsThroughPreparedFrames()
    {
        QFETCH(qint64, budget);
        QFETCH(bool, prepared);
        makeTheme("Steps", {320, 240}, Qt::black, 100, [](Canvas &canvas) {
            auto *text = drop<zuText>(canvas, "StaticText", QPoint(20, 20));
            text->setShowText("over the frames");
            text->setFontColor(Qt::white);
        });
        const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        for (int k = 0; k < 3; ++k)
            savePicture(themeFolder("Steps") + QString("images/bg_%1.png").arg(k), colours[k]);
        writeFastBgPath(themeFolder("Steps"), "./images/bg_0.png");

        // What building every step from the files shows.
        openWindowOn(themePath("Steps"));
        // A zero budget prepares nothing, so these reference pictures come from reading the files
        // at each step.
        window->setPreviewFrameBudget(0);
        window->loadPreview(themePath("Steps"));
        QList<QImage> expected{shownPreview(window.get())};
        for (int tick = 1; tick <= 4; ++tick) {
            window->slotPreviewRefresh();
            expected << shownPreview(window.get());
        }
        // Four ticks after frame 0 give 1, 2, 0, 1, so the fourth picture equals the first.
        QCOMPARE(expected.at(3), expected.at(0));   // three frames, then round again
        QVERIFY(expected.at(1) != expected.at(0));

        window->setPreviewFrameBudget(budget);
        window->loadPreview(themePath("Steps"));
        QCOMPARE(previewTimer(window.get())->interval(), 100);
        QCOMPARE(shownPreview(window.get()), expected.at(0));
        // The read counter stays unchanged over the steps only when the frames were prepared.
        const quint64 reads = themesettings::fileReads();
        for (int tick = 1; tick <= 4; ++tick) {
            window->slotPreviewRefresh();
            QCOMPARE(shownPreview(window.get()), expected.at(tick));
        }
        QCOMPARE(themesettings::fileReads() == reads, prepared);

        // Frames changed on disk now show only where steps read the files.
        for (int k = 0; k < 3; ++k)
            savePicture(themeFolder("Steps") + QString("images/bg_%1.png").arg(k), Qt::gray);
        // Five ticks since load, so this is frame 2 (5 % 3): prepared frames still show the old
        // blue, while frames read at each step show the new gray.
        window->slotPreviewRefresh();   // frame 2
        QCOMPARE(shownPreview(window.get()).pixel(5, 5), prepared ? colours[2] : QColor(Qt::gray).rgb());

        // Another theme forgets the prepared frames.
        makeTheme("Still", {320, 240}, Qt::yellow);
        // Loading a still theme stops the timer; loading Steps again reads the files afresh and
        // shows gray.
        window->loadPreview(themePath("Still"));
        QVERIFY(!previewTimer(window.get())->isActive());
        window->loadPreview(themePath("Steps"));
        QCOMPARE(previewImage(window.get()).pixel(5, 5), QColor(Qt::gray).rgb());
    }

    // While prepared frames play, an opaque cover over the preview paints the
    // pixels every frame fills; the window shows the same pixels as when each
    // step is built from the files without it, the round panel's cut corners
    // included. The label beneath gets a step's picture only when that changes
    // what it shows beside the cover.
    void previewCoverShowsTheSamePixels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("edgesChange");   // the frames differ out to their border
        QTest::newRow("320 x 240") << QSize(320, 240) << true;
        QTest::newRow("round 480 x 480") << QSize(480, 480) << true;
        QTest::newRow("round 480 x 480, only the middle changes") << QSize(480, 480) << false;
    }
    void previewCoverShowsTheSamePixels()
    {
        QFETCH(QSize, size);
        QFETCH(bool, edgesChange);
        makeTheme("Covered", size, Qt::black, 100, [](Canvas &canvas) {
            auto *text = drop<zuText>(canvas, "StaticText", QPoint(20, 20));
            text->setShowText("over the frames");
            text->setFontColor(Qt::white);
        });
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int k = 0; k < 3; ++k) {
            QImage picture(size, QImage::Format_RGB32);
            // Either the whole picture takes the frame's colour, or a dark cyan border stays the
            // same and only the middle changes: for 480 × 480 a 240 × 240 square at (120, 120).
            picture.fill(edgesChange ? colours[k] : QColor(Qt::darkCyan));
            QPainter(&picture).fillRect(QRect(QPoint(0, 0), size / 2).translated(size.width() / 4, size.height() / 4), colours[k]);
            QVERIFY(picture.save(themeFolder("Covered") + QString("images/bg_%1.png").arg(k)));
        }
        writeFastBgPath(themeFolder("Covered"), "./images/bg_0.png");
        openWindowOn(themePath("Covered"));
        auto *label = window->findChild<QLabel *>("label_preview");
        auto *cover = window->findChild<QWidget *>("previewCover");

        window->setPreviewFrameBudget(0);
        window->loadPreview(themePath("Covered"));
        // With nothing prepared the cover stays hidden.
        QVERIFY(cover && cover->isHidden());
        QList<QImage> expected{shownPreview(window.get())};
        for (int tick = 1; tick <= 3; ++tick) {
            window->slotPreviewRefresh();
            expected << shownPreview(window.get());
        }
        QVERIFY(expected.at(1) != expected.at(0));

        window->setPreviewFrameBudget(PreviewFrames::defaultBudgetBytes);
        window->loadPreview(themePath("Covered"));
        QVERIFY(!cover->isHidden());
        // With prepared frames the cover lies exactly over the label.
        QCOMPARE(cover->geometry(), label->geometry());
        // All of a plain frame; a round one's opaque part, without its corners.
        const bool round = size == QSize(480, 480);
        // An empty mask leaves the whole cover opaque; the round panel's mask includes the top
        // middle and leaves out the corner.
        QCOMPARE(cover->mask().isEmpty(), !round);
        if (round) {
            QVERIFY(cover->mask().contains(QPoint(240, 2)));
            QVERIFY(!cover->mask().contains(QPoint(0, 0)));
        }
        QCOMPARE(shownPreview(window.get()), expected.at(0));
        const QImage first = previewImage(window.get());
        for (int tick = 1; tick <= 3; ++tick) {
            window->slotPreviewRefresh();
            // Each step matches the reference pixels; the label's own picture changes only for a
            // round frame whose border differs, and tick 3 is back at frame 0.
            QCOMPARE(shownPreview(window.get()), expected.at(tick));
            // Beside the cover lie only a round frame's soft edge and corners.
            QCOMPARE(previewImage(window.get()) == first, !round || !edgesChange || tick % 3 == 0);
        }

        // A still theme shows without it.
        makeTheme("Still", size, Qt::yellow);
        window->loadPreview(themePath("Still"));
        // The cover is hidden again once a still theme loads.
        QVERIFY(cover->isHidden());
    }

    // A step repaints the tiles of 32 pixels that hold a changed pixel.
    void changedTilesFindTheTilesThatDiffer_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QPoint>>("changed");
        QTest::addColumn<QRegion>("tiles");
        QTest::newRow("nothing") << QSize(100, 70) << QList<QPoint>{} << QRegion();
        // Tiles are 32 pixels: (40, 10) lies in the tile starting at (32, 0).
        QTest::newRow("one pixel") << QSize(100, 70) << QList<QPoint>{{40, 10}} << QRegion(32, 0, 32, 32);
        // Both points lie in tile row 1 (y 32 to 63), in neighbouring tiles, so the region is one
        // 64 × 32 strip.
        QTest::newRow("two in a row merge") << QSize(100, 70) << QList<QPoint>{{0, 33}, {33, 40}}
                                            << QRegion(0, 32, 64, 32);
        // Tiles are cut at the image edge: the last tile of a 100 × 70 image is 4 × 6 at (96, 64).
        QTest::newRow("the cut tiles at the edges") << QSize(100, 70) << QList<QPoint>{{99, 69}}
                                                    << QRegion(96, 64, 4, 6);
        // x 70 falls in the tile at 64, so the unchanged tile at 32 keeps the two apart.
        QTest::newRow("apart") << QSize(100, 70) << QList<QPoint>{{0, 0}, {70, 0}}
                               << QRegion(0, 0, 32, 32) + QRegion(64, 0, 32, 32);
    }
    void changedTilesFindTheTilesThatDiffer()
    {
        QFETCH(QSize, size);
        QFETCH(QList<QPoint>, changed);
        QFETCH(QRegion, tiles);
        QImage before(size, QImage::Format_ARGB32_Premultiplied);
        before.fill(qRgba(10, 20, 30, 255));
        QImage after = before.copy();
        // The blue channel differs by one level, so even the smallest change must be found.
        for (const QPoint &at : changed)
            after.setPixel(at, qRgba(10, 20, 31, 255));
        QCOMPARE(PreviewFrames::changedTiles(before, after), tiles);
        // Images of different sizes count as changed throughout, here the whole 50 × 35 of the
        // smaller one.
        QCOMPARE(PreviewFrames::changedTiles(before, after.scaled(size / 2)), QRegion(QRect(QPoint(0, 0), size / 2)));
    }

    void quickBackground_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");       // [FastBg] afterwards
        QTest::addColumn<QString>("warning");      // last box shown, if any
        QTest::addColumn<bool>("animated");
        // A picture is copied into images/ keeping its name and case.
        QTest::newRow("jpeg") << "pic.jpg" << "./images/pic.jpg" << "" << false;
        QTest::newRow("upper-case suffix") << "PIC.JPG" << "./images/PIC.JPG" << "" << false;
        // A refused or failed choice leaves the earlier ./images/old.jpg stored.
        QTest::newRow("png refused") << "pic.png" << "./images/old.jpg"
                                     << "Only bmp, jpg, jpeg, mp4 and gif file can be used for background." << false;
        // gif and mp4 become numbered jpg frames in images/<name>_<suffix>/, the first of which is
        // stored, and the preview animates.
        QTest::newRow("gif") << "clip.gif" << "./images/clip_gif/clip_0.jpg"
                             << "Click OK to start converting files. Please wait for a moment." << true;
        QTest::newRow("mp4") << "clip.mp4" << "./images/clip_mp4/clip_0.jpg"
                             << "Click OK to start converting files. Please wait for a moment." << true;
        // With /bin/false as ffmpeg the conversion ends with exit code 1.
        QTest::newRow("conversion fails") << "broken.mp4" << "./images/old.jpg" << "ffmpeg failed (exit code 1)." << false;
        // images/photos_gif holds the theme's own pictures (%2: the theme folder).
        QTest::newRow("gif named after a folder of pictures")
            << "photos.gif" << "./images/old.jpg"
            << "%2images/photos_gif holds files that are not frames of photos.gif; it was left as it is." << false;
        QTest::newRow("no name before the suffix") << ".gif" << "./images/old.jpg"
                                                   << "A file without a name before its suffix cannot be converted." << false;
        QTest::newRow("text named .jpg refused") << "fake.jpg" << "./images/old.jpg"
                                                 << "The file %1 cannot be read as a picture." << false;
    }
    void quickBackground()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        QFETCH(QString, warning);
        QFETCH(bool, animated);

        makeTheme("Q", {320, 240}, Qt::black);
        // The quick background starts at old.jpg, and images/photos_gif already holds a picture of
        // the theme's own.
        savePicture(themeFolder("Q") + "images/old.jpg", Qt::white);
        writeFastBgPath(themeFolder("Q"), "./images/old.jpg");
        savePicture(themeFolder("Q") + "images/photos_gif/sea.jpg", Qt::blue);
        QByteArray themeBefore;
        QVERIFY(readThemeFile(themePath("Q"), themeBefore));
        // The theme file's time is set far back, so any rewrite shows in the last comparison even
        // within the same second.
        const QDateTime longAgo(QDate(2020, 1, 1), QTime(0, 0));
        {
            QFile touch(themePath("Q"));
            QVERIFY(touch.open(QIODevice::ReadWrite));
            QVERIFY(touch.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }

        const QString source = programFile("picked/" + chosen);
        // The folder of chosen files is emptied for each row.
        QDir(programFile("picked")).removeRecursively();
        QDir().mkpath(programFile("picked"));
        if (chosen.endsWith(".gif"))
            QVERIFY(makeMedia(source, {"-frames:v", "3"}));
        else if (chosen.endsWith(".mp4"))
            QVERIFY(makeMedia(source, {"-frames:v", "4", "-c:v", "mpeg4"}));
        else if (chosen.startsWith("fake"))
            QVERIFY(writeText(source));
        else
            savePicture(source, QColor(200, 100, 0));
        if (chosen == "broken.mp4")
            seam::setToolPath("ffmpeg", "/bin/false");

        openWindowOn(themePath("Q"));
        ScriptedPrompt prompt;
        // One file answer and two OK answers: the conversion notice and what may follow it.
        prompt.fileAnswers << source;
        prompt.buttonAnswers << QMessageBox::Ok << QMessageBox::Ok;
        click(window.get(), "pushButton_fastSetBg");

        QCOMPARE(prompt.fileCaptions, QStringList({"Set Background File"}));
        QCOMPARE(prompt.fileFilters, QStringList({"file (*.bmp *.jpeg *.jpg *.mp4 *.gif)"}));
        // The last message box, with %1 the chosen file and %2 the theme folder; no message at all
        // compares as empty.
        QCOMPARE(prompt.messages.isEmpty() ? QString() : prompt.messages.last().text,
                 QString(warning).replace("%1", source).replace("%2", themeFolder("Q")));
        QCOMPARE(fastBg("Q"), stored);
        // The folder of the theme's own pictures keeps just sea.jpg in every row.
        QCOMPARE(QDir(themeFolder("Q") + "images/photos_gif").entryList(QDir::Files), QStringList{"sea.jpg"});
        QCOMPARE(currentThemeFile, themePath("Q"));
        QCOMPARE(previewTimer(window.get())->isActive(), animated);
        // The theme file itself is never rewritten by a quick setting.
        QByteArray themeAfter;
        QVERIFY(readThemeFile(themePath("Q"), themeAfter));
        QCOMPARE(themeAfter, themeBefore);
        QCOMPARE(QFileInfo(themePath("Q")).lastModified(), longAgo);
        // The chosen picture's red is 200; JPEG may shift it a little, so 4 levels are allowed.
        if (stored == "./images/pic.jpg")
            QVERIFY(qAbs(QColor(previewImage(window.get()).pixel(5, 5)).red() - 200) < 4);
    }

    void quickSettingsNeedACurrentTheme()
    {
        openWindowOn(QString());
        ScriptedPrompt prompt;
        prompt.fileAnswers << programFile("x.jpg") << programFile("x.jpg");
        prompt.colorAnswers << QColor(Qt::red);
        for (const char *button : {"pushButton_fastSetBg", "pushButton_fastSetStartupImage",
                                   "pushButton_fastSetFontColor"})
            click(window.get(), button);
        // Without a current theme none of the three buttons asks for a file or colour, or writes
        // images/ or config.ini into the working folder.
        QVERIFY(prompt.fileCaptions.isEmpty());
        QCOMPARE(prompt.colorRequests, 0);
        QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/images"));
        QVERIFY(!testsupport::iniOnDiskContains(QDir::currentPath() + "/config.ini", "FastBg/path"));
        QVERIFY(!testsupport::iniOnDiskContains(QDir::currentPath() + "/config.ini", "fastFontColor/color"));
    }

    void quickStartupPicture_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("cycleNum");
        QTest::addColumn<int>("delayMs");
        // Cycles and delay stored as 0 become 1 and 20 once a picture is chosen; a cancel or a
        // refusal keeps them at 0.
        QTest::newRow("picture, zero counts defaulted") << "boot.jpg" << "./images/boot.jpg" << 1 << 20;
        QTest::newRow("gif becomes frames") << "boot.gif" << "./images/boot_gif/boot_0.jpg" << 1 << 20;
        // With no file answer the chooser returns nothing.
        QTest::newRow("cancelled") << "" << "./images/old.jpg" << 0 << 0;
        // Refused by name; the picture chosen before stays.
        QTest::newRow("text named .png") << "fake.png" << "./images/old.jpg" << 0 << 0;
        // The chooser opens on it, so Enter alone chooses it.
        QTest::newRow("the theme's own file") << "theme_S/S.ui" << "./images/old.jpg" << 0 << 0;
    }
    void quickStartupPicture()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, path);
        QFETCH(int, cycleNum);
        QFETCH(int, delayMs);
        makeTheme("S", {320, 240}, Qt::black);
        // Stored before: old.jpg, zero cycles, zero delay and colour (10, 20, 30).
        saveStartupPicSettings(themeFolder("S"), "./images/old.jpg", 0, 0, QColor(10, 20, 30));
        // A text file and the theme's own .ui are both refused with a message.
        const bool refused = chosen.startsWith("fake") || chosen.endsWith(".ui");
        if (chosen.endsWith(".gif"))
            QVERIFY(makeMedia(programFile(chosen), {"-frames:v", "2"}));
        else if (chosen.startsWith("fake"))
            QVERIFY(writeText(programFile(chosen)));
        else if (!chosen.isEmpty() && !refused)
            savePicture(programFile(chosen), Qt::red);
        openWindowOn(themePath("S"));
        ScriptedPrompt prompt;
        if (!chosen.isEmpty())
            prompt.fileAnswers << programFile(chosen);
        click(window.get(), "pushButton_fastSetStartupImage");

        QCOMPARE(prompt.fileCaptions, QStringList({"Set Startup File"}));
        if (refused) {
            QCOMPARE(prompt.messages.size(), 1);
            QCOMPARE(prompt.messages.first().text,
                     "The file " + programFile(chosen) + " cannot be read as a picture.");
            // A refused file is not copied into images/.
            QVERIFY(!QFileInfo::exists(themeFolder("S") + "images/" + QFileInfo(chosen).fileName()));
        } else {
            QVERIFY(prompt.messages.isEmpty());
        }
        // The label text stays "Startup" in every row.
        QCOMPARE(window->findChild<QLabel *>("label_startup")->text(), QString("Startup"));
        QString storedPath;
        quint16 storedCycles = 0;
        quint16 storedDelay = 0;
        QColor storedColour;
        loadStartupPicSettings(themeFolder("S"), storedPath, storedCycles, storedDelay, storedColour);
        QCOMPARE(storedPath, path);
        QCOMPARE(int(storedCycles), cycleNum);
        QCOMPARE(int(storedDelay), delayMs);
        // The colour is kept in every row.
        QCOMPARE(storedColour, QColor(10, 20, 30));
    }

    void quickFontColour_data()
    {
        QTest::addColumn<QColor>("answer");
        QTest::addColumn<bool>("overridden");
        QTest::newRow("red") << QColor(Qt::red) << true;
        QTest::newRow("black is a colour too") << QColor(Qt::black) << true;
        // An invalid colour stands for a cancelled chooser: nothing is stored and the text stays
        // white.
        QTest::newRow("cancelled") << QColor() << false;
    }
    void quickFontColour()
    {
        QFETCH(QColor, answer);
        QFETCH(bool, overridden);
        QRect placed;
        makeTheme("F", {320, 240}, QColor(0, 0, 128), 0, [&](Canvas &canvas) {
            auto *text = drop<zuText>(canvas, "StaticText", QPoint(20, 20));
            // Wide letters so the text covers enough pixels to count.
            text->setShowText("WWWWWW");
            text->setFontColor(Qt::white);
            placed = text->geometry();
        });
        openWindowOn(themePath("F"));
        ScriptedPrompt prompt;
        prompt.colorAnswers << answer;
        click(window.get(), "pushButton_fastSetFontColor");

        QRgb colour = 0;
        QCOMPARE(readFastFontColor(themeFolder("F"), colour), overridden);
        const QImage shown = previewImage(window.get());
        const QRgb expected = overridden ? answer.rgb() : qRgb(255, 255, 255);
        // Counts pixels inside the text's geometry in exactly the expected colour; more than 10
        // means the text was drawn in it.
        int inColour = 0;
        for (int y = placed.top(); y <= placed.bottom(); ++y) {
            for (int x = placed.left(); x <= placed.right(); ++x)
                inColour += shown.pixel(x, y) == expected;
        }
        QVERIFY2(inColour > 10, qPrintable(QString::number(inColour)));
        // The stored colour drops alpha, e.g. red gives 0xFF0000.
        if (overridden)
            QCOMPARE(colour, answer.rgb() & 0xFFFFFFu);
    }

    void editorButtonRunsTheEditorAndShowsTheTheme()
    {
        makeTheme("E", {320, 240}, Qt::blue);
        openWindowOn(themePath("E"));
        ScriptedPrompt prompt;
        // The script answers the editor's exec with 0 and first hands the dialog to onExec.
        prompt.execAnswers << 0;
        bool editorSawItsTheme = false;
        prompt.onExec = [&](QDialog *dialog) {
            auto *editor = qobject_cast<Ide *>(dialog);
            QVERIFY(editor);
            QCOMPARE(editor->findChild<QLabel *>("label_projectName")->text(), QString("E.ui"));
            // The link's status and end of download reach the editor.
            auto *link = window->findChild<usbCdcConn *>();
            // The link's status text reaches the editor's percent label.
            emit link->emitSetStatusBar("Downloading 10%", 5000);
            QCOMPARE(editor->findChild<QLabel *>("label_percent")->text(), QString("Downloading 10%"));
            // Download: built, requested from the main window, and the end
            // of the request (here its refusal) gives the button back.
            QSignalSpy requests(editor, SIGNAL(emitDownload(QString)));
            editor->findChild<QPushButton *>("pushButton_download")->click();
            // One download request, and once it ends the button is enabled again.
            QCOMPARE(requests.size(), 1);
            QVERIFY(editor->findChild<QPushButton *>("pushButton_download")->isEnabled());
            editorSawItsTheme = true;
        };
        click(window.get(), "pushButton_setStyle");
        // Exactly one dialog ran, the editor.
        QCOMPARE(prompt.execClasses, QStringList({"Ide"}));
        QVERIFY(editorSawItsTheme);
        QCOMPARE(currentThemeFile, themePath("E"));
        QCOMPARE(previewImage(window.get()).pixel(5, 5), qRgb(0, 0, 255));
        // After the editor closes, the window shows E's blue preview with the home button checked.
        QVERIFY(window->findChild<QPushButton *>("pushButton_home")->isChecked());
    }
};

VISTREL_TEST_MAIN(TestThemeHome)
#include "tst_themehome.moc"
