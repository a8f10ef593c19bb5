// The older main window and its dialogs, headless through the seams, with
// the simulated older display where the device is involved.
#include "base/programfolder.h"
#include "base/systemtray.h"
#include "device/fakeportcandidates.h"
#include "device/protocol.h"
#include "editor/canvasbase.h"
#include "legacy/canvas.h"
#include "legacy/canvaselement.h"
#include "legacy/connectdialog.h"
#include "legacy/designer.h"
#include "legacy/deviceimage.h"
#include "legacy/dialogabout.h"
#include "legacy/ide.h"
#include "legacy/imagerecords.h"
#include "legacy/linkcontrol.h"
#include "legacy/mainwindow.h"
#include "legacy/mediaconversion.h"
#include "legacy/usbcdcconn.h"
#include "legacy/zutext.h"
#include "sensors/sensorinfo.h"
#include "sensors/sensorlibrary.h"
#include "sensors/settings.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "tests/support/fakeclock.h"
#include "tests/support/filefixtures.h"
#include "tests/support/inifile.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tests/sensors/fakelibrary.h"
#include "tools/displaysim/displaysim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {
// Polls the condition every 10 ms through QTest::qWait, which keeps the event loop turning so
// queued signals, timers and the link's work can progress meanwhile. It returns the condition's
// final value, so a condition that turns true during the last slice still counts. Only the
// sleeping time is added up, so a slow condition can stretch the real wait past the limit, which
// is 20 seconds unless given.
bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    for (int waited = 0; waited < ms && !done(); waited += 10)
        QTest::qWait(10);
    // The condition is asked once more after the loop, because the loop also ends when the time
    // runs out.
    return done();
}

// A prompt whose modal runs hand the dialog to the test first.
struct DialogPrompt : ScriptedPrompt
{
    // Test hook that gets the dialog while its modal run is going on and returns the run's result;
    // when it is unset, the run counts as rejected.
    std::function<int(QDialog *)> onExec;
    int exec(QDialog *dialog) override
    {
        // The base is called first so that it still records the dialog (the tests compare its
        // execClasses later); its own return value is dropped in favour of the hook's.
        ScriptedPrompt::exec(dialog);
        return onExec ? onExec(dialog) : int(QDialog::Rejected);
    }
};

// theme_<name>/<name>.ui in the program folder, written by the older writers:
// a canvas of size filled with colour, with one text widget.
QString writeTheme(const QString &name, QSize size, QColor colour, int canvasType = 1)
{
    // Ends in a slash so the file name can be appended directly, as on the lines that write and
    // return the path.
    const QString folder = seam::programFolder() + "/theme_" + name + "/";
    QDir().mkpath(folder);
    // A throwaway canvas that only hosts the text widget and hands out its ids; the text is its
    // child, so it goes when the canvas leaves scope at return.
    CanvasBase canvas(nullptr, true);
    canvas.setObjectName("background");
    auto *text = new legacy::zuText(&canvas);
    // Both ids are taken from the canvas before initNewWidget, which is handed the same-type id.
    text->globalID = canvas.allocSameTypeId("GLOBAL_ID");
    text->sameTypeID = canvas.allocSameTypeId(legacy::zuText::typeWord);
    text->initNewWidget(text->sameTypeID, QPoint(10, 10));
    QDomDocument doc;
    QDomElement root = doc.createElement("ui");
    doc.appendChild(root);
    legacy::canvasElement background;
    background.geometry = QRect(QPoint(0, 0), size);
    background.backgroundColor = colour;
    // The background is written before the text, so it is the root's first child element and the
    // next line retypes exactly it.
    legacy::writeCanvasElement(doc, root, "background", background);
    // The written type is overridden after writing, so a test can make a canvas element of another
    // type (2) that the preview refuses.
    root.firstChildElement().setAttribute("type", canvasType);
    text->writeXml(doc, root);
    QByteArray bytes = doc.toByteArray(1);
    // The returned path is the .ui file itself, the form saveTargetUiPath and showThemePreview
    // take in the tests below.
    writeThemeFile(folder + name + ".ui", bytes);
    return folder + name + ".ui";
}

// Run before every test by init: removes the INI file in the current directory and zeroes the two
// image globals that sizeRules sets, so stored language, target theme and size flags do not carry
// from one test into the next.
void resetSettings()
{
    QFile::remove("./config.ini");
    legacy::startupJpegSize = 0;
    legacy::jpegDuplicateFlag = 0;
}

// The older program's translation placed beside it (or taken away) for one
// test, and gone again when the test ends.
struct TranslationBesideProgram
{
    // With present false it only makes sure no translation lies beside the program, and counts
    // that as placed. Otherwise it copies the build's translation; the removal comes first because
    // QFile::copy does not overwrite an existing file.
    explicit TranslationBesideProgram(bool present = true)
    {
        QFile::remove(path);
        placed = !present || QFile::copy(VISTREL_LEGACY_QM, path);
    }
    // Taking the file away again lets later tests start in English.
    ~TranslationBesideProgram() { QFile::remove(path); }
    // A default member initializer, so the path is set before the constructor body uses it.
    const QString path = seam::programFolder() + "/" + legacy::MainWindow::translationFile;
    bool placed = false;
};

// Looks up a descendant by object name, at any depth; it gives null when none matches, and the
// tests dereference the result, so a renamed widget shows up as a crash rather than a failed
// check.
template <class T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// The window on a simulated older display, with the waits shortened.
struct Station
{
    // The simulator is plugged and its port listed before the window is made, so the port is there
    // from the window's start. The ports hold the simulator's path with the vendor and product ids
    // given, and the link's delays are replaced by the short ones here.
    Station()
    {
        plugged = sim.plug();
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        window.reset(new legacy::MainWindow);
        window->linkControl()->delays = {50, 50, 300, 100};
    }
    // Shorthand for the window's link control, which the tests wait on and spy on.
    legacy::LinkControl &control() { return *window->linkControl(); }

    // Built from the older display's options by a lambda called on the spot, with infoIntervalMs
    // set to 0.
    displaysim::Simulator sim{[] {
        displaysim::Simulator::Options options = displaysim::Simulator::legacyOptions();
        options.infoIntervalMs = 0;
        return options;
    }()};
    FakePortCandidates ports;
    bool plugged = false;
    // Declared last, so it is destroyed first, before the port list and the simulator it talks to;
    // a pointer so the constructor can make it after the port setup.
    std::unique_ptr<legacy::MainWindow> window;
};

// An editor stand-in with the older editor window's signals and slots.
class FakeEditor : public QDialog
{
    Q_OBJECT
public:
    // Every text handed to slotSetStatusBar, in order; ends counts the slotDownloadEnd calls.
    QStringList statuses;
    int ends = 0;
signals:
    void emitDownload(QString path);
    void emitRefreshSensor();
public slots:
    void slotSetStatusBar(QString str, int) { statuses << str; }
    void slotDownloadEnd(bool) { ++ends; }
};
}

// The tests run in declaration order, and some depend on it: programOpensTheOlderEditor needs the
// editor factory before editorOpensThroughItsFactoryAndIsDeleted clears it. Each test starts with
// the INI file removed, and all share the work folder as the program folder.
class TestLegacyMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Theme folders, img.dat and the translation copy all land in the work folder from here
        // on.
        seam::setProgramFolder(testsupport::workFolder());
    }
    void init()
    {
        resetSettings();
    }

    // The buttons and the theme name's column sit a little wider apart than
    // first drawn, so that their texts fit at the default font.
    void formAndTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("editor") << "pushButton_setStyle" << QRect(10, 90, 81, 61) << "Theme\nEditor";
        QTest::newRow("data") << "pushButton_infoOutput" << QRect(95, 170, 81, 61) << "Data\nOutput";
        QTest::newRow("settings") << "pushButton_setConnect" << QRect(95, 90, 81, 61) << "Settings";
        QTest::newRow("about") << "pushButton_About" << QRect(10, 250, 81, 61) << "About";
        QTest::newRow("download") << "pushButton_download" << QRect(10, 170, 81, 61) << "Download";
        QTest::newRow("logo") << "label_logo" << QRect(20, 20, 151, 51) << "Vistrel";
        QTest::newRow("preview") << "label_preview" << QRect(180, 90, 301, 221) << "";
        QTest::newRow("name") << "label_uiName" << QRect(140, 10, 151, 21) << "";
        QTest::newRow("list") << "comboBox_defaultThemes" << QRect(140, 40, 151, 22) << "";
    }
    // The window's start does not change its title; loading the English translation leaves the
    // title as it was, and the window keeps a size of 501 x 341 with no minimize button.
    void formAndTitle()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        legacy::MainWindow window;
        QWidget *widget = window.findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        // Only push buttons have their text compared; the text column's empty values for the
        // preview, name and list rows go unchecked.
        if (auto *button = qobject_cast<QPushButton *>(widget))
            QCOMPARE(button->text(), text);
        if (name == "label_logo") {
            QCOMPARE(qobject_cast<QLabel *>(widget)->text(), text);
            QCOMPARE(widget->font().pointSize(), 16);
            QCOMPARE(widget->font().weight(), 75);
        }
        QCOMPARE(window.windowTitle(), QString("Vistrel V2.0.0_alpha_14"));
        window.loadTranslator("English");
        QCOMPARE(window.windowTitle(), QString("Vistrel V2.0.0_alpha_14"));
        QCOMPARE(window.size(), QSize(501, 341));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    void startsInTheTrayAndToggles_data()
    {
        // Activation reasons travel as ints and the gaps are what the fake clock advances before
        // each activation. In the second row the double click 10 after its click leaves the window
        // shown, that is the pair toggles once; two double clicks alone toggle twice.
        QTest::addColumn<QList<int>>("reasons");
        QTest::addColumn<QList<qint64>>("gaps");
        QTest::addColumn<QList<bool>>("visible");
        const int trigger = QSystemTrayIcon::Trigger, dbl = QSystemTrayIcon::DoubleClick,
                  context = QSystemTrayIcon::Context;
        QTest::newRow("clicks toggle") << QList<int>{trigger, trigger} << QList<qint64>{0, 2000}
                                       << QList<bool>{true, false};
        QTest::newRow("double click after its click counts once")
            << QList<int>{trigger, dbl} << QList<qint64>{0, 10} << QList<bool>{true, true};
        QTest::newRow("double clicks alone toggle") << QList<int>{dbl, dbl} << QList<qint64>{0, 10}
                                                    << QList<bool>{true, false};
        QTest::newRow("context menu does nothing") << QList<int>{context} << QList<qint64>{0} << QList<bool>{false};
    }
    void startsInTheTrayAndToggles()
    {
        QFETCH(QList<int>, reasons);
        QFETCH(QList<qint64>, gaps);
        QFETCH(QList<bool>, visible);
        // A fake clock, so the gaps between activations are set by the data rather than by real
        // time.
        FakeClock clock;
        seam::setSystemTrayAvailable(true);
        // The scope guard puts tray availability back even when a check fails and returns early.
        const auto restore = qScopeGuard([] { seam::resetSystemTrayAvailable(); });
        legacy::MainWindow window;
        QVERIFY(!window.isVisible());
        // The tray menu's exit is the way out.
        QVERIFY(window.trayIcon()->contextMenu());
        QCOMPARE(window.trayIcon()->contextMenu()->actions().size(), 1);
        QCOMPARE(window.trayIcon()->contextMenu()->actions().first()->text(), QString("exit"));
        for (int i = 0; i < reasons.size(); ++i) {
            clock.advance(gaps.at(i));
            // The slot is called directly with each reason, standing in for the tray icon's
            // activation signal.
            window.slotIconActived(QSystemTrayIcon::ActivationReason(reasons.at(i)));
            QCOMPARE(window.isVisible(), visible.at(i));
        }
        // With a tray, closing an open window only hides it.
        window.show();
        window.close();
        QVERIFY(window.isHidden());
    }

    // With a tray the window starts hidden and closing it hides it again;
    // without one it starts shown and closing it ends the program as the
    // tray menu's exit does: sensor library released, loop stopped, pacing
    // thread joined, exit code 0.
    void closingTheWindow_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::newRow("tray") << true;
        QTest::newRow("no tray") << false;
    }
    void closingTheWindow()
    {
        QFETCH(bool, tray);
        const QString folder = testsupport::workFolder() + "/closing";
        // A fake sensor library with one item and one reading is installed in its own folder, and
        // its call counts are reset so that the exit calls counted later come from this window
        // alone.
        QVERIFY(fakelib::install(folder, "item|Test CPU\nreading|type=1|index=0|class=11|code=10|value=50|unit=C\n"));
        fakelib::reset(folder);
        // The program folder moves to that folder so the window loads the fake library; the guard
        // moves it back.
        seam::setProgramFolder(folder);
        const auto restore = qScopeGuard([] {
            seam::setProgramFolder(testsupport::workFolder());
            seam::resetSystemTrayAvailable();
        });
        seam::setSystemTrayAvailable(tray);
        legacy::MainWindow window;
        QCOMPARE(window.isVisible(), !tray);
        QCOMPARE(sensorLibrary().state(), SensorLibrary::Initialised);
        // A QPointer, so that checking it after the thread is gone reads null rather than a
        // dangling pointer.
        QPointer<QThread> pacing = window.linkControl()->protocol()->thread();
        QVERIFY(pacing && pacing->isRunning());
        window.show();

        // The close has to happen inside QApplication::exec's loop, so it is queued. The 50 ms
        // exit with 7 is armed first and fires only if the close left the loop running; without a
        // tray the close ends the loop with 0 before that.
        QTimer::singleShot(0, &window, [&] {
            // Due only after this turn of the event loop: it runs only when
            // closing left the loop going.
            QTimer::singleShot(50, &window, [] { QCoreApplication::exit(7); });
            QCOMPARE(window.close(), !tray);
        });
        // 7 means the loop outlived the close (tray); 0 means closing the window ended the
        // program.
        QCOMPARE(QApplication::exec(), tray ? 7 : 0);
        QVERIFY(window.isHidden());
        // Without a tray the library's exit is called once, the library leaves its initialised
        // state and the pacing thread is stopped; with a tray all three stay as they were.
        QCOMPARE(fakelib::calls(folder, "exit"), tray ? 0 : 1);
        QCOMPARE(sensorLibrary().state() == SensorLibrary::Initialised, tray);
        QCOMPARE(pacing && pacing->isRunning(), tray);
    }

    void translatorFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("editorText");
        // Messages of the image builder and the media conversion follow too.
        QTest::addColumn<QString>("tooManyElements");
        QTest::addColumn<QString>("missingMedia");
        // The %1 and %2 are filled in below with one over the maximum and the maximum itself.
        const QString english = "The theme has %1 elements; the display holds at most %2, the startup animation included.";
        const QString chinese = "主题有 %1 个元素，显示屏最多容纳 %2 个（含开机动画）。";
        QTest::newRow("English (none stored)") << "English" << "Theme\nEditor" << english
                                               << "The file to convert does not exist.";
        QTest::newRow("its own item") << "中文" << "主题\n编辑" << chinese << "要转换的文件不存在。";
        QTest::newRow("a current build's language") << "Chinese (Traditional)" << "主题\n编辑" << chinese
                                                    << "要转换的文件不存在。";
    }
    void translatorFollowsTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, editorText);
        QFETCH(QString, tooManyElements);
        QFETCH(QString, missingMedia);
        // The window is made before the translation is placed, so the first load below finds none.
        legacy::MainWindow window;
        auto *editor = child<QPushButton>(&window, "pushButton_setStyle");
        // Nothing beside the program: the language stays.
        window.loadTranslator("中文");
        QCOMPARE(editor->text(), QString("Theme\nEditor"));

        // Placed for the rest of the test, including the second window at the end.
        const TranslationBesideProgram translation;
        QVERIFY(translation.placed);
        window.loadTranslator(language);
        QCOMPARE(editor->text(), editorText);
        // maxRecords + 1 empty records, one more than the image holds, so assembly fails with the
        // message in the current language; with a maximum of N the expected text reads N + 1
        // elements and at most N.
        QList<deviceRecord> records;
        for (int i = 0; i <= legacy::maxRecords; ++i)
            records << deviceRecord();
        QByteArray image;
        QString error;
        QVERIFY(!legacy::assembleDeviceImage(records, image, &error));
        QCOMPARE(error, tooManyElements.arg(legacy::maxRecords + 1).arg(legacy::maxRecords));
        // A missing file gives the conversion's message in the current language.
        QCOMPARE(legacy::convertMedia("mp4", testsupport::workFolder() + "/missing.mp4").message, missingMedia);
        // The language items are the languages themselves, never translated.
        legacy::ConnectDialog settings;
        auto *items = child<QComboBox>(&settings, "comboBox_Language");
        QCOMPARE(items->itemText(0), QString("English"));
        QCOMPARE(items->itemText(1), QString("中文"));
        QCOMPARE(window.windowTitle(), QString("Vistrel V2.0.0_alpha_14"));
        window.loadTranslator("English");
        QCOMPARE(editor->text(), QString("Theme\nEditor"));

        // Started with the stored language; none stored is English.
        if (language != "English")
            saveLanguage(language);
        // A second window reads the stored language at its start; the translation is still beside
        // the program.
        legacy::MainWindow started;
        QCOMPARE(child<QPushButton>(&started, "pushButton_setStyle")->text(), editorText);
    }

    void previewRendersWithoutMovingTheCurrentTheme_data()
    {
        QTest::addColumn<int>("canvasType");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("shown");
        // The second row writes the background with type 2; the third is a size the preview does
        // not picture; neither shows a preview.
        QTest::newRow("canvas") << 1 << QSize(320, 240) << true;
        QTest::newRow("canvas element of another type") << 2 << QSize(320, 240) << false;
        QTest::newRow("canvas too large to picture") << 1 << QSize(8000, 8000) << false;
    }
    void previewRendersWithoutMovingTheCurrentTheme()
    {
        QFETCH(int, canvasType);
        QFETCH(QSize, size);
        QFETCH(bool, shown);
        const QString path = writeTheme("Red", size, Qt::red, canvasType);
        legacy::MainWindow window;
        // The current theme is pointed elsewhere first, so the check that follows proves the
        // preview leaves it where it was.
        setCurrentThemeFile("/elsewhere/theme_x/x.ui");
        // The canvas count before and after shows the preview leaves no canvas behind in the
        // window.
        const int childrenBefore = window.findChildren<CanvasBase *>().size();
        window.showThemePreview(path);
        QCOMPARE(currentThemeDir, QString("/elsewhere/theme_x/"));
        QCOMPARE(window.findChildren<CanvasBase *>().size(), childrenBefore);
        const QPixmap preview = child<QLabel>(&window, "label_preview")->pixmap(Qt::ReturnByValue);
        QCOMPARE(!preview.isNull(), shown);
        if (shown) {
            // 320 x 240 scaled into 301 x 221, the red background around the text.
            QCOMPARE(preview.size(), QSize(294, 221));
            // The picture keeps its aspect ratio: 221 / 240 of 320 is about 294.7, so the width is
            // 294. The pixel at (290, 200) lies in the bottom-right corner, away from the text
            // placed at (10, 10), so it is background.
            QCOMPARE(preview.toImage().pixelColor(290, 200), QColor(Qt::red));
        }
        // A missing theme file clears the preview rather than keeping the last one.
        window.showThemePreview(testsupport::workFolder() + "/missing.ui");
        QVERIFY(child<QLabel>(&window, "label_preview")->pixmap(Qt::ReturnByValue).isNull());
    }

    void themeListSelectsTheConfiguredTheme()
    {
        writeTheme("Alpha", QSize(100, 100), Qt::green);
        const QString beta = writeTheme("Beta", QSize(100, 100), Qt::blue);
        // Beta is the configured theme, so the list must start on it although Alpha comes first by
        // name.
        saveTargetUiPath(beta);
        legacy::MainWindow window;
        auto *list = child<QComboBox>(&window, "comboBox_defaultThemes");
        QCOMPARE(list->currentText(), QString("Beta"));
        QCOMPARE(child<QLabel>(&window, "label_uiName")->text(), QString("Beta.ui"));
        list->setCurrentIndex(list->findText("Alpha"));
        QCOMPARE(loadTargetUiPath(), beta);   // a selection is not saved
        // "Other" goes back to the configured theme.
        list->setCurrentIndex(0);
        QCOMPARE(list->currentText(), QString("Beta"));
    }

    // A setting that cannot be saved (here a folder where config.ini should
    // be) is said once in the status bar and on the warning output.
    void unsavedSettingIsShownInTheStatusBar()
    {
        legacy::MainWindow window;
        // Lets queued start-up events run before config.ini is replaced by a folder.
        QCoreApplication::processEvents();
        QFile::remove("./config.ini");
        // A folder with the INI file's name makes saving fail; the guard's rmdir removes it again,
        // as it is left empty.
        QVERIFY(QDir().mkdir("config.ini"));
        const auto restore = qScopeGuard([] { QDir().rmdir("config.ini"); });
        // QOverload selects the (QString, int) overload of the window's status signal for the spy.
        QSignalSpy status(&window, QOverload<QString, int>::of(&legacy::MainWindow::emitSetStatusBar));
        const QString line = QString("The settings could not be saved to %1/config.ini: it is a folder.")
                                 .arg(QDir::currentPath());
        // The test fails unless this warning appears; the spy below checks it is shown once in the
        // status bar.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
        DialogPrompt prompt;
        prompt.onExec = [&](QDialog *dialog) {
            // Choosing item 1 changes the language, so pressing Ok has a setting to save.
            child<QComboBox>(dialog, "comboBox_Language")->setCurrentIndex(1);
            // The dialog is not shown, so the button's click slot is invoked by meta-call;
            // result() then holds what Ok set.
            QMetaObject::invokeMethod(child<QPushButton>(dialog, "pushButton_ok"), "click");
            return dialog->result();
        };
        QTest::mouseClick(child<QPushButton>(&window, "pushButton_setConnect"), Qt::LeftButton);
        // The message may arrive after the dialog has returned, so the check retries for up to 20
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(child<QStatusBar>(&window, "statusBar")->currentMessage(), line, 20000);
        QCoreApplication::processEvents();
        int shown = 0;
        // Counts only the emissions carrying this line, as other status messages may pass too.
        for (const QList<QVariant> &signal : status)
            shown += signal.at(0).toString() == line ? 1 : 0;
        QCOMPARE(shown, 1);
    }

    // The language item shows the language the window runs in, whatever
    // the stored text (the current program stores its own names in the same
    // file); Ok saves the stored text back unless an item is chosen.
    void settingsDialogRunsAndApplies_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("translation");   // zh_CN_legacy.qm beside the program
        QTest::addColumn<QString>("chosen");     // item the user picks; none when empty
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("shownItem");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("editorText"); // the window's language afterwards
        const QString english = "Theme\nEditor", chinese = "主题\n编辑";
        QTest::newRow("nothing stored, Ok") << "" << true << "" << true << "English" << "English" << english;
        QTest::newRow("its own Chinese") << "中文" << true << "" << true << "中文" << "中文" << chinese;
        // The rows show the shown item follows the window's running language: 中文 whenever a
        // non-English text is stored and the translation is present (also for Korean), English
        // without the translation. Ok saves the stored text unchanged unless an item was picked.
        QTest::newRow("current build's language kept") << "Chinese (Simplified)" << false << "" << true << "English"
                                                       << "Chinese (Simplified)" << english;
        QTest::newRow("current build's Simplified Chinese") << "简体中文" << true << "" << true << "中文" << "简体中文"
                                                            << chinese;
        QTest::newRow("current build's Korean") << "Korean" << true << "" << true << "中文" << "Korean" << chinese;
        QTest::newRow("current build's Chinese, English chosen") << "简体中文" << true << "English" << true << "中文"
                                                                 << "English" << english;
        QTest::newRow("English, Chinese chosen") << "English" << true << "中文" << true << "English" << "中文"
                                                 << chinese;
        QTest::newRow("Chinese without its translation") << "中文" << false << "" << true << "English" << "中文"
                                                         << english;
        QTest::newRow("cancel saves nothing") << "中文" << true << "English" << false << "中文" << "中文" << chinese;
    }
    void settingsDialogRunsAndApplies()
    {
        QFETCH(QString, stored);
        QFETCH(bool, translation);
        QFETCH(QString, chosen);
        QFETCH(bool, accept);
        QFETCH(QString, shownItem);
        QFETCH(QString, saved);
        QFETCH(QString, editorText);
        // With translation false this makes sure no translation lies beside the program.
        const TranslationBesideProgram besideProgram(translation);
        QVERIFY(besideProgram.placed);
        if (!stored.isEmpty())
            saveLanguage(stored);
        legacy::MainWindow window;
        // After the start, which settles the saved devices on the readings there are.
        saveDefaultDeviceNames("net0", "gpu0", "disk0", "audio0");
        // A brightness of 0 is stored to see what the dialog's slider makes of it.
        window.linkControl()->slotSetBrightness(0);
        DialogPrompt prompt;
        QString shown;
        // -1 tells whether the hook ran at all.
        int slider = -1;
        prompt.onExec = [&](QDialog *dialog) {
            auto *languages = child<QComboBox>(dialog, "comboBox_Language");
            shown = languages->currentText();
            slider = child<QSlider>(dialog, "horizontalSlider_brightness")->value();
            if (!chosen.isEmpty())
                languages->setCurrentText(chosen);
            // Rejecting without clicking Ok leaves the stored language and devices as they were.
            if (!accept)
                return int(QDialog::Rejected);
            QMetaObject::invokeMethod(child<QPushButton>(dialog, "pushButton_ok"), "click");
            return dialog->result();
        };
        QTest::mouseClick(child<QPushButton>(&window, "pushButton_setConnect"), Qt::LeftButton);
        QCOMPARE(prompt.execClasses, QStringList{"legacy::ConnectDialog"});
        QCOMPARE(shown, shownItem);
        QCOMPARE(slider, 1);   // brightness 1 after a stored 0
        // Cancel keeps the stored text; Ok writes the chosen item or, with none chosen, the stored
        // text.
        QCOMPARE(loadLanguage(), accept ? saved : stored);
        QCOMPARE(child<QPushButton>(&window, "pushButton_setStyle")->text(), editorText);
        QString network, gpu, disk, audio;
        loadDefaultDeviceNames(network, gpu, disk, audio);
        // Ok rewrites the devices (lists are empty here), the audio name as empty.
        QCOMPARE(audio, accept ? QString() : QString("audio0"));
        QCOMPARE(defaultGpuName, accept ? QString() : defaultGpuName);
    }

    // Settings, Ok re-labels the window in the language chosen; the theme's
    // name and the preview stay, the list's own entry and the tray menu
    // follow the language.
    void settingsOkKeepsTheThemeName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");   // item the user picks; none when empty
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("exit");
        QTest::newRow("English, nothing changed") << "English" << "" << "Other" << "exit";
        QTest::newRow("Chinese, nothing changed") << "中文" << "" << "其他" << "退出";
        QTest::newRow("English to Chinese") << "English" << "中文" << "其他" << "退出";
        QTest::newRow("Chinese to English") << "中文" << "English" << "Other" << "exit";
    }
    void settingsOkKeepsTheThemeName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        QFETCH(QString, other);
        QFETCH(QString, exit);
        const TranslationBesideProgram translation;
        QVERIFY(translation.placed);
        saveLanguage(stored);
        // The configured theme is written in the program folder, so the window starts with its
        // name, list entry and preview.
        saveTargetUiPath(writeTheme("MyTheme", QSize(320, 240), Qt::red));
        legacy::MainWindow window;
        auto *name = child<QLabel>(&window, "label_uiName");
        auto *list = child<QComboBox>(&window, "comboBox_defaultThemes");
        QCOMPARE(name->text(), QString("MyTheme.ui"));
        QCOMPARE(list->currentText(), QString("MyTheme"));
        QVERIFY(!child<QLabel>(&window, "label_preview")->pixmap(Qt::ReturnByValue).isNull());

        DialogPrompt prompt;
        prompt.onExec = [&](QDialog *dialog) {
            if (!chosen.isEmpty())
                child<QComboBox>(dialog, "comboBox_Language")->setCurrentText(chosen);
            // Ok is clicked whether or not a new language is chosen, so the rows without a change
            // check that re-labelling alone leaves the theme's name and preview in place.
            QMetaObject::invokeMethod(child<QPushButton>(dialog, "pushButton_ok"), "click");
            return dialog->result();
        };
        QTest::mouseClick(child<QPushButton>(&window, "pushButton_setConnect"), Qt::LeftButton);
        QCOMPARE(name->text(), QString("MyTheme.ui"));
        QVERIFY(!child<QLabel>(&window, "label_preview")->pixmap(Qt::ReturnByValue).isNull());
        // The list's first entry and the tray's exit action are the texts that change with the
        // language.
        QCOMPARE(list->itemText(0), other);
        QCOMPARE(list->currentText(), QString("MyTheme"));
        QCOMPARE(window.trayIcon()->contextMenu()->actions().first()->text(), exit);
    }

    void settingsSliderSendsOnlyOnRelease()
    {
        legacy::ConnectDialog dialog;
        QSignalSpy sent(&dialog, &legacy::ConnectDialog::emitBrightness);
        // The slider and the auto-run box take the values given here.
        dialog.setValues("English", "English", true, 40);
        auto *slider = child<QSlider>(&dialog, "horizontalSlider_brightness");
        QCOMPARE(slider->value(), 40);
        QVERIFY(child<QCheckBox>(&dialog, "checkBox_autoRun")->isChecked());
        slider->setFocus();
        // The key moves the slider to 41 without sending anything; only the release, emitted by
        // hand below, sends the current value once.
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->value(), 41);
        QCOMPARE(sent.count(), 0);
        emit slider->sliderReleased();
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toInt(), 41);
        // Changing the combo box updates the dialog's language at once, before any Ok.
        child<QComboBox>(&dialog, "comboBox_Language")->setCurrentText("中文");
        QCOMPARE(dialog.language, QString("中文"));
    }

    void aboutDialogShowsRepliesAndStartsUpdates_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        // The rows expect the reply cut at the first zero byte, control characters such as the
        // newline and 0x01 shown as '?', and at most 64 characters kept out of 500.
        QTest::newRow("up to the first zero") << QByteArray("ABC\0\0\0", 6) << "ABC";
        QTest::newRow("no zero: whole") << QByteArray("MODEL-7") << "MODEL-7";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("markup stays text") << QByteArray("<b>x</b>") << "<b>x</b>";
        QTest::newRow("control characters") << QByteArray("a\nb\x01") << "a?b?";
        QTest::newRow("bounded") << QByteArray(500, 'M') << QString(64, 'M');
    }
    void aboutDialogShowsRepliesAndStartsUpdates()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        legacy::DialogAbout dialog;
        dialog.slotReceiveData(reply);
        auto *model = child<QLabel>(&dialog, "label_deviceModel");
        QCOMPARE(model->text(), shown);
        // Plain text, so a reply of markup is shown as its characters, not rendered.
        QCOMPARE(model->textFormat(), Qt::PlainText);
    }

    void aboutDialogUpdateNeedsAnExistingFile()
    {
        ScriptedPrompt prompt;
        legacy::DialogAbout dialog;
        QSignalSpy downloads(&dialog, &legacy::DialogAbout::emitDownload);
        auto *update = child<QPushButton>(&dialog, "pushButton_2");
        auto *path = child<QLineEdit>(&dialog, "lineEdit_updatePath");
        // The path can only come from the file dialog; with it empty, Update sends nothing.
        QVERIFY(path->isReadOnly());
        update->click();
        QCOMPARE(downloads.count(), 0);

        const QString firmware = testsupport::workFolder() + "/update_1.bin";
        QFile file(firmware);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("fw");
        file.close();
        // Two answers for the two browse clicks below: the first empty, read as cancelled, the
        // second the firmware file.
        prompt.fileAnswers << QString() << firmware;
        child<QWidget>(&dialog, "toolButton_updatePath")->setProperty("down", false);
        QMetaObject::invokeMethod(child<QObject>(&dialog, "toolButton_updatePath"), "click");
        QCOMPARE(path->text(), QString());   // cancelled
        QMetaObject::invokeMethod(child<QObject>(&dialog, "toolButton_updatePath"), "click");
        QCOMPARE(path->text(), firmware);
        QCOMPARE(prompt.fileCaptions, (QStringList{"Open Update File", "Open Update File"}));
        QCOMPARE(prompt.fileFilters.value(0), QString("file (update*.bin)"));

        auto *state = child<QLabel>(&dialog, "label_updateState");
        // A message given before the update starts is not kept: once Update is clicked the label
        // is empty. A message during the update shows, and the label clears again within the 30
        // second wait.
        dialog.slotSetStatusBar("download 50%", 100);
        update->click();
        QCOMPARE(downloads.count(), 1);
        QCOMPARE(downloads.at(0).at(0).toString(), firmware);
        QCOMPARE(state->text(), QString());
        dialog.slotSetStatusBar("download 100%", 50);
        QCOMPARE(state->text(), QString("download 100%"));
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QString(), 30000);

        // With the file gone, Update sends nothing, so the count stays 1.
        QFile::remove(firmware);
        update->click();
        QCOMPARE(downloads.count(), 1);
    }

    void dataOutputWritesTheSensorReport()
    {
        legacy::MainWindow window;
        ScriptedPrompt prompt;
        const QString report = testsupport::workFolder() + "/report.txt";
        // The save dialog's answer; the report must end up non-empty at that path.
        prompt.fileAnswers << report;
        QTest::mouseClick(child<QPushButton>(&window, "pushButton_infoOutput"), Qt::LeftButton);
        QCOMPARE(prompt.fileCaptions, QStringList{"save info"});
        QCOMPARE(prompt.fileFilters, QStringList{"info(*.txt)"});
        QVERIFY(QFileInfo(report).size() > 0);
        QFile::remove(report);
    }

    void weatherCityRoundTrip()
    {
        // Nothing stored reads as three empty strings.
        QCOMPARE(legacy::MainWindow::loadWeatherCity(), (QStringList{"", "", ""}));
        legacy::MainWindow::saveWeatherCity("Prov", "City", "St 1");
        QCOMPARE(legacy::MainWindow::loadWeatherCity(), (QStringList{"Prov", "City", "St 1"}));
        QSettings file("./config.ini", QSettings::IniFormat);
        // The third value is the station, stored under weatherCity/station in the INI file.
        QCOMPARE(file.value("weatherCity/station").toString(), QString("St 1"));
    }

    void programOpensTheOlderEditor()
    {
        legacy::MainWindow window;
        ScriptedPrompt prompt;
        QTest::mouseClick(child<QPushButton>(&window, "pushButton_setStyle"), Qt::LeftButton);
        // Relies on the editor factory the program starts with, which the next test clears.
        QCOMPARE(prompt.execClasses, QStringList{"legacy::Ide"});
    }

    void editorOpensThroughItsFactoryAndIsDeleted()
    {
        const QString path = writeTheme("Edited", QSize(64, 32), Qt::yellow);
        QPointer<FakeEditor> editor;
        // The factory keeps the editor in a QPointer, so once the window deletes it the pointer
        // reads null, as checked after the click.
        legacy::setEditorFactory([&] {
            editor = new FakeEditor;
            return editor.data();
        });
        legacy::MainWindow window;
        DialogPrompt prompt;
        bool sawStatus = false;
        prompt.onExec = [&](QDialog *) {
            // The editor chose a theme for the display while it was open.
            saveTargetUiPath(path);
            // The link's progress reaches the editor; the window's own messages do not.
            window.slotSetStatusBar("window only", 100);
            emit window.linkControl()->link()->emitSetStatusBar("download 5%", 100);
            emit window.linkControl()->link()->emitUpdateEnd();
            sawStatus = editor->statuses == QStringList{"download 5%"} && editor->ends == 1;
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(child<QPushButton>(&window, "pushButton_setStyle"), Qt::LeftButton);
        // Cleared before the checks, so a failing check cannot leave the fake factory in place for
        // later tests.
        legacy::setEditorFactory({});
        QVERIFY(sawStatus);
        QVERIFY(editor.isNull());
        QCOMPARE(child<QLabel>(&window, "label_uiName")->text(), QString("Edited.ui"));
        QCOMPARE(child<QComboBox>(&window, "comboBox_defaultThemes")->currentText(), QString("Edited"));
        QVERIFY(!child<QLabel>(&window, "label_preview")->pixmap(Qt::ReturnByValue).isNull());

        // Without an editor the button says so.
        QTest::mouseClick(child<QPushButton>(&window, "pushButton_setStyle"), Qt::LeftButton);
        QCOMPARE(child<QStatusBar>(&window, "statusBar")->currentMessage(),
                 QString("The theme editor is not part of this build."));
    }

    // The older editor, opened by the window's button, makes a theme with
    // every widget kind, saves it and downloads it: the older display
    // receives the very image the editor built.
    void olderEditorThemeReachesTheDisplay()
    {
        // A real older editor, so the whole path from designing to the display runs.
        legacy::setEditorFactory([] { return new legacy::Ide(nullptr); });
        // No target theme yet, so the check at the end shows it is the editor's download that sets
        // it.
        saveTargetUiPath(QString());
        Station station;
        QVERIFY(station.plugged);
        QVERIFY(waitFor([&] { return station.control().isConnected(); }, 30000));
        // The simulator also writes what it receives to this file, compared with the built image
        // below.
        station.sim.options().saveDownloadPath = testsupport::workFolder() + "/received_theme.dat";
        const QString themeFile = seam::programFolder() + "/theme_Older/Older.ui";
        // Removed so the img.dat read later is the one this editor builds.
        QFile::remove(seam::programFolder() + "/img.dat");
        DialogPrompt prompt;
        QSignalSpy ended(&station.control(), &legacy::LinkControl::emitDownloadEnd);
        QStringList kinds;
        QString shownName;
        prompt.onExec = [&](QDialog *dialog) {
            // Any other dialog opened during the test is rejected.
            auto *ide = qobject_cast<legacy::Ide *>(dialog);
            if (!ide)
                return int(QDialog::Rejected);
            // Queued before New, which asks for the project's path; the name shown afterwards is
            // Older.ui.
            prompt.fileAnswers << seam::programFolder() + "/Older";
            ide->ui->pushButton_new->click();
            legacy::Canvas *canvas = ide->designer->canvas;
            // Six widget kinds, dropped at canvas positions that are mapped to global coordinates,
            // as createWidgetAtDrop takes them.
            const QList<QPair<QString, QPoint>> drops{
                {"StaticText", {10, 10}}, {"Number", {10, 60}}, {"Image", {200, 10}},
                {"ProgressBar", {10, 120}}, {"DateTime", {10, 200}}, {"Arc", {300, 150}}};
            for (const auto &drop : drops) {
                // Only widgets actually created are counted, so six kinds means every drop
                // succeeded.
                if (QWidget *widget = canvas->createWidgetAtDrop(drop.first, canvas->mapToGlobal(drop.second)))
                    kinds << QString::fromLatin1(widget->metaObject()->className());
            }
            ide->ui->pushButton_save->click();
            shownName = ide->ui->label_projectName->text();
            ide->ui->pushButton_download->click();
            // The editor stays open during the download, so the wait runs inside the modal run; up
            // to 60 seconds.
            waitFor([&] { return ended.count() == 1; }, 60000);
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(child<QPushButton>(station.window.get(), "pushButton_setStyle"), Qt::LeftButton);
        QCOMPARE(prompt.execClasses, QStringList{"legacy::Ide"});
        QCOMPARE(kinds.size(), 6);
        QCOMPARE(shownName, QString("Older.ui"));
        QCOMPARE(ended.count(), 1);
        QVERIFY(prompt.messages.isEmpty());

        QFile image(seam::programFolder() + "/img.dat");
        QVERIFY(image.open(QIODevice::ReadOnly));
        const QByteArray built = image.readAll();
        // Comfortably larger than a 4096-byte block, so an empty or header-only image fails here.
        QVERIFY(built.size() > 4096);
        QVERIFY(station.control().lastDownloadCompleted());
        QCOMPARE(station.sim.downloads().size(), 1);
        QVERIFY(!station.sim.downloads().last().firmware);
        QVERIFY(station.sim.downloads().last().crcOk);
        // The simulator received byte for byte the image the editor built, and the file it saved
        // holds the same.
        QCOMPARE(station.sim.lastDownloadData(), built);
        QFile received(station.sim.options().saveDownloadPath);
        QVERIFY(received.open(QIODevice::ReadOnly));
        QCOMPARE(received.readAll(), built);
        // The edited theme became the display's theme and the window shows it.
        QCOMPARE(loadTargetUiPath(), themeFile);
        QCOMPARE(child<QLabel>(station.window.get(), "label_uiName")->text(), QString("Older.ui"));
        // After a download the link reconnects, so the check waits for that before judging the
        // simulator.
        QVERIFY(waitFor([&] { return station.control().isConnected(); }, 30000));
        // The simulator's own protocol checks; on failure its violations are printed.
        QVERIFY2(station.sim.passed(), qPrintable(station.sim.violations().join("; ")));
    }

    // The older editor's download with no display attached is refused: the
    // display's theme stays the one it has.
    void olderEditorRefusedDownloadKeepsTheDisplaysTheme()
    {
        const QString shown = writeTheme("Shown", QSize(64, 32), Qt::cyan);
        const QString edited = writeTheme("Edited", QSize(64, 32), Qt::yellow);
        saveTargetUiPath(shown);
        legacy::setEditorFactory([] { return new legacy::Ide(nullptr); });
        Station station;
        QVERIFY(station.plugged);
        // With the port list emptied, reconnecting leaves the link without a display.
        station.ports.ports.clear();
        station.control().slotReconnect();
        DialogPrompt prompt;
        QSignalSpy ended(&station.control(), &legacy::LinkControl::emitDownloadEnd);
        bool sent = false;
        bool enabledAgain = false;
        QString targetAtEnd;
        prompt.onExec = [&](QDialog *dialog) {
            auto *ide = qobject_cast<legacy::Ide *>(dialog);
            if (!ide)
                return int(QDialog::Rejected);
            // The file dialog's answer for Load, so the editor holds the Edited theme.
            prompt.fileAnswers << edited;
            ide->ui->pushButton_load->click();
            // Spied inside the run, as the Ide only exists while it is open.
            QSignalSpy download(ide, &legacy::Ide::emitDownload);
            ide->ui->pushButton_download->click();
            sent = download.count() == 1;
            waitFor([&] { return ended.count() == 1; }, 30000);
            // The refusal must give the download button back.
            enabledAgain = ide->ui->pushButton_download->isEnabled();
            targetAtEnd = loadTargetUiPath();
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(child<QPushButton>(station.window.get(), "pushButton_setStyle"), Qt::LeftButton);
        legacy::setEditorFactory({});
        QCOMPARE(prompt.execClasses, QStringList{"legacy::Ide"});
        QVERIFY(sent);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(prompt.messages.value(0).text, QString("Please connect the device."));
        QVERIFY(enabledAgain);
        QCOMPARE(targetAtEnd, shown);
        QCOMPARE(loadTargetUiPath(), shown);
        QCOMPARE(child<QLabel>(station.window.get(), "label_uiName")->text(), QString("Shown.ui"));
        // No packets reached the display.
        QCOMPARE(station.sim.count('d'), 0);
    }

    void sizeRules_data()
    {
        QTest::addColumn<int>("norSize");
        QTest::addColumn<int>("duplicate");
        QTest::addColumn<qint64>("startup");
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // norSize 4 or 0 checks the whole file against 4190208 bytes, 4 MiB less 4096; one byte
        // more gives 4190209 / 1048576, shown as 3.99609MB. With 8 the rows expect the startup
        // part checked against 4194304 and the rest, the file less the startup part, against
        // 4190208; 4194305 shows as 4MB. With the duplicate flag set the whole file counts again.
        QTest::newRow("4 MB flash, file at the limit") << 4 << 0 << qint64(0) << qint64(4190208) << "" << "";
        QTest::newRow("unknown flash, one byte over") << 0 << 0 << qint64(0) << qint64(4190209) << "Theme Size"
                                                      << "Size: 3.99609MB\ntheme size is greater than 4MB.";
        QTest::newRow("large flash, startup at its limit") << 8 << 0 << qint64(4194304) << qint64(100) << "" << "";
        QTest::newRow("large flash, startup one byte over") << 8 << 0 << qint64(4194305) << qint64(100)
                                                            << "Startup Size"
                                                            << "Size: 4MB\nstartup size is greater than 4MB.";
        QTest::newRow("large flash, remainder over") << 8 << 0 << qint64(1048576) << qint64(1048576 + 4190209)
                                                     << "Theme Size" << "Size: 3.99609MB\ntheme size is greater than 4MB.";
        QTest::newRow("large flash, shared frames: whole file") << 8 << 1 << qint64(0) << qint64(4190209)
                                                                << "Theme Size"
                                                                << "Size: 3.99609MB\ntheme size is greater than 4MB.";
    }
    void sizeRules()
    {
        QFETCH(int, norSize);
        QFETCH(int, duplicate);
        QFETCH(qint64, startup);
        QFETCH(qint64, fileSize);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Station station;
        QVERIFY(station.plugged);
        QVERIFY(waitFor([&] { return station.control().isConnected(); }, 30000));
        const QString path = testsupport::workFolder() + "/update_size.bin";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize gives the file its exact length without writing its contents.
        QVERIFY(file.resize(fileSize));
        file.close();
        // The flash size and the two image globals are set before the download reads them; init
        // zeroes the globals for the next test.
        station.control().slotSetNorSize(quint8(norSize));
        legacy::startupJpegSize = quint32(startup);
        legacy::jpegDuplicateFlag = quint8(duplicate);

        ScriptedPrompt prompt;
        QSignalSpy ended(&station.control(), &legacy::LinkControl::emitDownloadEnd);
        // Started from the event loop that waitFor keeps turning, rather than called inline.
        QTimer::singleShot(0, station.window.get(), [&] { station.window->slotDownload(path); });
        QVERIFY(waitFor([&] { return ended.count() == 1; }, 60000));
        if (title.isEmpty()) {
            QVERIFY(prompt.messages.isEmpty());
            QVERIFY(station.control().lastDownloadCompleted());
            // A completed download sends exactly one end header.
            QCOMPARE(station.sim.count('e'), 1);
        } else {
            QCOMPARE(prompt.messages.size(), 1);
            QCOMPARE(prompt.messages.at(0).title, title);
            QCOMPARE(prompt.messages.at(0).text, text);
            QVERIFY(!station.control().lastDownloadCompleted());
            // A refused file sends no packets.
            QCOMPARE(station.sim.count('d'), 0);
        }
        // Every download, also a refused one, ends with the port closed and
        // a reconnection by the loop.
        QVERIFY(waitFor([&] { return station.control().isConnected(); }, 30000));
        QFile::remove(path);
    }

    void downloadCutShortSaysWhy()
    {
        // The cable is pulled while the packets go out: the status line says
        // that the download failed and why, and nothing of it comes after.
        Station station;
        QVERIFY(station.plugged);
        // The simulator pulls its cable after 20 packets and plugs it back in 300 ms later.
        station.sim.options().downloadFault = displaysim::Simulator::DownloadFault::UnplugDuringPackets;
        station.sim.options().unplugAfterPackets = 20;
        station.sim.options().replugAfterMs = 300;
        QVERIFY(waitFor([&] { return station.control().isConnected(); }, 30000));
        // Just over 1 MiB, so the download is still going when the cable is pulled.
        const QString path = testsupport::writeFile("img.dat", testsupport::patternBytes((1 << 20) + 1));
        ScriptedPrompt prompt;
        QSignalSpy ended(&station.control(), &legacy::LinkControl::emitDownloadEnd);
        QTimer::singleShot(0, station.window.get(), [&] { station.window->slotDownload(path); });
        QVERIFY(waitFor([&] { return ended.count() == 1; }, 30000));
        auto *bar = child<QStatusBar>(station.window.get(), "statusBar");
        QCOMPARE(bar->currentMessage(), QString("download failed: the display was disconnected"));
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(!station.control().lastDownloadCompleted());
        // At least the 20 packets before the pull arrived, and no end header followed.
        QVERIFY(station.sim.count('d') >= 20);
        QCOMPARE(station.sim.count('e'), 0);
    }

    void downloadButtonSavesTheThemeOnlyWhenItArrived()
    {
        const QString themePath = writeTheme("Sent", QSize(64, 32), Qt::cyan);
        Station station;
        QVERIFY(station.plugged);
        auto *list = child<QComboBox>(station.window.get(), "comboBox_defaultThemes");
        auto *button = child<QPushButton>(station.window.get(), "pushButton_download");
        list->setCurrentIndex(list->findText("Sent"));

        // Not connected yet: refused, nothing saved, the button back.
        const QList<PortCandidate> display = station.ports.ports;
        station.ports.ports.clear();
        station.control().slotReconnect();
        ScriptedPrompt prompt;
        QSignalSpy ended(&station.control(), &legacy::LinkControl::emitDownloadEnd);
        // Queued, so the click and its refusal run within waitFor's loop.
        QTimer::singleShot(0, button, [&] { button->click(); });
        QVERIFY(waitFor([&] { return ended.count() == 1; }, 30000));
        QCOMPARE(prompt.messages.value(0).text, QString("Please connect the device."));
        // A refused download saves no target theme.
        QCOMPARE(loadTargetUiPath(), QString());
        QVERIFY(button->isEnabled());

        // A theme that does not compile sends nothing, not the last img.dat.
        QFile::remove(themePath);
        QFile stale(testsupport::workFolder() + "/img.dat");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
        stale.close();
        button->click();
        // The failed compile ends at once, without a download end.
        QCOMPARE(ended.count(), 1);
        QVERIFY(button->isEnabled());
        QVERIFY(child<QStatusBar>(station.window.get(), "statusBar")
                    ->currentMessage()
                    .startsWith("The theme could not be compiled: "));
        // The theme is restored; writing it does not make it the target.
        writeTheme("Sent", QSize(64, 32), Qt::cyan);
        QCOMPARE(loadTargetUiPath(), QString());
        QVERIFY(button->isEnabled());

        station.ports.ports = display;
        QVERIFY(waitFor([&] { return station.control().isConnected(); }, 30000));
        QTimer::singleShot(0, button, [&] { button->click(); });
        // The button is disabled while the download runs and enabled once it has ended.
        QVERIFY(waitFor([&] { return !button->isEnabled(); }, 30000));
        QVERIFY(waitFor([&] { return ended.count() == 2; }, 30000));
        QVERIFY(button->isEnabled());
        // On failure the message gives the end headers, packets, completion flag, the second
        // prompt message if any and the status line.
        QVERIFY2(station.sim.count('e') == 1, qPrintable(QString("end headers %1, packets %2, completed %3")
                                                             .arg(station.sim.count('e'))
                                                             .arg(station.sim.count('d'))
                                                             .arg(station.control().lastDownloadCompleted())
                                                             + " " + (prompt.messages.size() > 1 ? prompt.messages.at(1).text : "")
                                                             + " " + child<QStatusBar>(station.window.get(), "statusBar")->currentMessage()));
        // Saved as the target only after the theme arrived, and img.dat now holds the freshly
        // built image instead of the stale one.
        QCOMPARE(loadTargetUiPath(), themePath);
        QVERIFY(QFileInfo(testsupport::workFolder() + "/img.dat").size() > 4096);
        QVERIFY2(station.sim.passed(), qPrintable(station.sim.violations().join("; ")));
    }

    // In Chinese too, the list's first entry stands for the display's theme
    // kept outside the program folder: Download sends that theme, which stays
    // the display's theme.
    void downloadButtonSendsAThemeFromElsewhereInChinese()
    {
        const TranslationBesideProgram translation;
        QVERIFY(translation.placed);
        saveLanguage("中文");
        writeTheme("Near", QSize(64, 32), Qt::cyan);
        // A folder outside the program folder, removed when the test ends.
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString far = elsewhere.path() + "/Far/Far.ui";
        QVERIFY(QDir().mkpath(elsewhere.path() + "/Far"));
        // The theme is written in the program folder, moved out as Far.ui, and its folder deleted,
        // so only the far copy exists and the list has no entry for it.
        QVERIFY(QFile::rename(writeTheme("Moved", QSize(64, 32), Qt::magenta), far));
        QDir(seam::programFolder() + "/theme_Moved").removeRecursively();
        // The expected image, built from the far theme into the temporary folder.
        QVERIFY(legacy::buildDeviceImage(far, elsewhere.path() + "/"));
        QFile built(elsewhere.path() + "/img.dat");
        QVERIFY(built.open(QIODevice::ReadOnly));
        const QByteArray expected = built.readAll();
        saveTargetUiPath(far);

        Station station;
        QVERIFY(station.plugged);
        QVERIFY(waitFor([&] { return station.control().isConnected(); }, 30000));
        auto *list = child<QComboBox>(station.window.get(), "comboBox_defaultThemes");
        // The far theme selects the list's first entry, labelled 其他 in Chinese.
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->currentText(), QString("其他"));
        auto *button = child<QPushButton>(station.window.get(), "pushButton_download");
        ScriptedPrompt prompt;
        QSignalSpy ended(&station.control(), &legacy::LinkControl::emitDownloadEnd);
        QTimer::singleShot(0, button, [&] { button->click(); });
        QVERIFY(waitFor([&] { return ended.count() == 1; }, 60000));
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(station.control().lastDownloadCompleted());
        QCOMPARE(station.sim.downloads().size(), 1);
        QCOMPARE(station.sim.lastDownloadData(), expected);
        // Read from the file on disk, so the value must really be written there, not only held in
        // memory.
        QCOMPARE(testsupport::iniOnDisk("./config.ini", "targetUi/uiPath").toString(), far);
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY2(station.sim.passed(), qPrintable(station.sim.violations().join("; ")));
    }

    void aboutDialogAsksForTheModelAndUpdatesTheFirmware()
    {
        Station station;
        QVERIFY(station.plugged);
        QVERIFY(waitFor([&] { return station.control().isConnected(); }, 30000));
        const QString firmware = testsupport::workFolder() + "/update_2.bin";
        QFile file(firmware);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A 5000-byte firmware file that the simulator must receive unchanged.
        file.write(QByteArray(5000, 'f'));
        file.close();
        DialogPrompt prompt;
        // The answer to the browse click inside the dialog.
        prompt.fileAnswers << firmware;
        QSignalSpy ended(&station.control(), &legacy::LinkControl::emitDownloadEnd);
        QString model, progress;
        prompt.onExec = [&](QDialog *dialog) {
            // Connect asks the display for its model, shown in the label read next.
            QMetaObject::invokeMethod(child<QPushButton>(dialog, "pushButton_connect"), "click");
            model = child<QLabel>(dialog, "label_deviceModel")->text();
            // The firmware update, its progress shown in the dialog.
            QMetaObject::invokeMethod(child<QObject>(dialog, "toolButton_updatePath"), "click");
            QMetaObject::invokeMethod(child<QPushButton>(dialog, "pushButton_2"), "click");
            waitFor([&] { return ended.count() == 1; }, 30000);
            progress = child<QLabel>(dialog, "label_updateState")->text();
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(child<QPushButton>(station.window.get(), "pushButton_About"), Qt::LeftButton);
        QVERIFY2(model.startsWith("VISTREL-SIM"), qPrintable(model));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(progress, QString("download 100%"));
        // The 5000 bytes went as two packets and one end header, marked as firmware.
        QCOMPARE(station.sim.count('d'), 2);
        QCOMPARE(station.sim.count('e'), 1);
        QVERIFY(station.sim.downloads().last().firmware);
        QCOMPARE(station.sim.lastDownloadData(), QByteArray(5000, 'f'));
        QVERIFY2(station.sim.passed(), qPrintable(station.sim.violations().join("; ")));
        // A firmware update makes no theme the display's theme.
        QCOMPARE(loadTargetUiPath(), QString());
    }
};

// The .moc include after this line is needed because FakeEditor and the test class declare
// Q_OBJECT in this .cpp file.
VISTREL_TEST_MAIN(TestLegacyMainWindow)
#include "tst_legacymainwindow.moc"
