/*
 * Drives MainWindow through Qt Test. Each test gets a fresh window from init and loses it in
 * cleanup, which also clears any forced answer about the system tray so it cannot leak into the
 * next test. Tests find widgets by object name and send synthetic mouse events and tray activation
 * reasons. They then check visibility, the current tab, checked buttons and signal spies. Several
 * tests run QApplication::exec themselves and rely on the window or a single-shot timer to leave
 * the loop, so the exit code shows which path ended it.
 */
#include "app/mainwindow.h"
#include "app/quitsignals.h"
#include "base/programfolder.h"
#include "base/systemtray.h"
#include "editor/widgettitlebar.h"
#include "sensors/sensorlibrary.h"
#include "sensors/settings.h"
#include "tests/support/fakeclock.h"
#include "tests/support/child.h"
#include "tests/support/testmain.h"
#include "tests/sensors/fakelibrary.h"
#include "theme/themepaths.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <sys/resource.h>

#include <csignal>
#include <memory>

// Lets QSystemTrayIcon::ActivationReason, and the QList of it used as a trayActivation data
// column, be stored in QVariant and fetched by QFETCH.
Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

namespace {
using testsupport::child;

// Returns the user plus system CPU time this process has used so far, in milliseconds. Seconds and
// microseconds are summed separately and then scaled: 1 s 600000 us user plus 0 s 500000 us system
// gives 1000 + 1100 = 2100 ms. Only the difference between two calls means anything.
qint64 cpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// Builds a mouse event whose local position is the screen point mapped into target and whose
// global position is the screen point itself. sendEvent delivers it synchronously, so the widget's
// handler has run before this returns and position checks can follow at once.
void sendMouse(QWidget *target, QEvent::Type type, QPoint screen, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(screen), QPointF(screen), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
}

// The window lives in a unique_ptr so a test can destroy and rebuild it mid-test, as the theme and
// closing tests do after changing shared settings.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

private slots:
    void init()
    {
        window = std::make_unique<MainWindow>();
    }

    void cleanup()
    {
        // The window goes first, then the tray override is cleared, so the next init asks the
        // platform again.
        window.reset();
        seam::resetSystemTrayAvailable();
    }

    void startsShownOnHomePage()
    {
        // The constructor alone shows the window; nothing here calls show.
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Vistrel V2.1.0_alpha_22"));
        // The version label mirrors the window title exactly.
        QCOMPARE(child<QLabel>(window.get(), "label_version")->text(), window->windowTitle());
        QVERIFY(child<QLabel>(window.get(), "label_version")->wordWrap());
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(child<QTabWidget>(window.get(), "tabWidget")->currentIndex(), 0);
        QVERIFY(child<QPushButton>(window.get(), "pushButton_home")->isChecked());
        // isVisibleTo judges only whether the button is hidden relative to the window, so these
        // checks do not depend on how the top-level window is shown.
        QVERIFY(!child<QPushButton>(window.get(), "pushButton_reset")->isVisibleTo(window.get()));
        QVERIFY(!child<QPushButton>(window.get(), "pushButton_boot")->isVisibleTo(window.get()));
        QVERIFY(child<QLineEdit>(window.get(), "lineEdit_updatePath")->isReadOnly());
    }

    void startsOnTheThemeChosenForTheDisplay_data()
    {
        // Rows pair the saved target theme file with the theme folder expected from it. The folder
        // keeps its trailing slash, and an empty choice must give an empty folder.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("themeDir");
        QTest::newRow("chosen") << "/themes/theme_a/a.ui" << "/themes/theme_a/";
        // No theme folder at all: theme-relative paths must not land in the
        // working folder, where the program's own config.ini lives.
        QTest::newRow("none chosen") << "" << "";
    }
    void startsOnTheThemeChosenForTheDisplay()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, themeDir);
        // The theme is chosen only while the window is built, so the globals are cleared and the
        // path saved before a new window is constructed.
        window.reset();
        currentThemeFile.clear();
        currentThemeDir.clear();
        currentThemeName.clear();
        saveTargetUiPath(chosen);
        window = std::make_unique<MainWindow>();
        QCOMPARE(currentThemeFile, chosen);
        QCOMPARE(currentThemeDir, themeDir);
        // Clears the saved choice again so later tests do not start on this theme.
        saveTargetUiPath(QString());
    }

    void trayOffersExit()
    {
        auto *tray = window->findChild<QSystemTrayIcon *>();
        QVERIFY(tray);
        QVERIFY(tray->isVisible());
        QVERIFY(!tray->icon().pixmap(32).isNull());   // the picture really loads
        QVERIFY(tray->contextMenu());
        const QList<QAction *> actions = tray->contextMenu()->actions();
        // The tray menu holds exactly one action, the exit entry.
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first()->text(), QString("exit"));
    }

    void setPage_data()
    {
        // Page numbers map to tabs: 0 and 1 both land on home, 2 on settings, 3 on about, and an
        // unknown number such as 200 falls back to home.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tab");
        QTest::newRow("home") << 0 << 0;
        QTest::newRow("1 is home too") << 1 << 0;
        QTest::newRow("setting") << 2 << 1;
        QTest::newRow("about") << 3 << 2;
        QTest::newRow("anything else") << 200 << 0;
    }

    void setPage()
    {
        QFETCH(int, page);
        QFETCH(int, tab);
        // Moving to page 3 first means each row checks a real switch, and the about row checks
        // that repeating the same page keeps it.
        window->setPage(3);
        // The cast matches the quint8 parameter; 200 fits in that range.
        window->setPage(quint8(page));
        QCOMPARE(child<QTabWidget>(window.get(), "tabWidget")->currentIndex(), tab);
        // Exactly one side button is checked, the one for the shown tab; the style button never
        // is.
        QCOMPARE(child<QPushButton>(window.get(), "pushButton_home")->isChecked(), tab == 0);
        QCOMPARE(child<QPushButton>(window.get(), "pushButton_setConnect")->isChecked(), tab == 1);
        QCOMPARE(child<QPushButton>(window.get(), "pushButton_About")->isChecked(), tab == 2);
        QVERIFY(!child<QPushButton>(window.get(), "pushButton_setStyle")->isChecked());
    }

    void sideButtonsSwitchPages()
    {
        auto *tabs = child<QTabWidget>(window.get(), "tabWidget");
        QTest::mouseClick(child<QPushButton>(window.get(), "pushButton_setConnect"), Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::mouseClick(child<QPushButton>(window.get(), "pushButton_About"), Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 2);
        // Clicking a side button also unchecks the one that was checked before.
        QVERIFY(!child<QPushButton>(window.get(), "pushButton_setConnect")->isChecked());
        QTest::mouseClick(child<QPushButton>(window.get(), "pushButton_home"), Qt::LeftButton);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(child<QPushButton>(window.get(), "pushButton_home")->isChecked());
    }

    // With a tray, closing the window (by the window manager or the title
    // bar's exit) hides it and the program runs on in the tray. Without one
    // it ends the program as the tray menu's exit does: sensor library
    // released, loop stopped, pacing thread joined, exit code 0.
    void closingTheWindow_data()
    {
        // All four combinations of tray present or absent and window-manager close or title-bar
        // exit button.
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("tray, window manager") << true << false;
        QTest::newRow("tray, title bar exit") << true << true;
        QTest::newRow("no tray, window manager") << false << false;
        QTest::newRow("no tray, title bar exit") << false << true;
    }
    void closingTheWindow()
    {
        QFETCH(bool, tray);
        QFETCH(bool, titleBar);
        const QString folder = testsupport::workFolder() + "/closing";
        // Puts a fake sensor library with one reading into its own folder and resets its record,
        // so the library's exit calls can be counted for this row alone.
        QVERIFY(fakelib::install(folder, "item|Test CPU\nreading|type=1|index=0|class=11|code=10|value=50|unit=C\n"));
        fakelib::reset(folder);
        window.reset();
        // The program folder must point at the fake library before the window is built; the guard
        // restores the shared work folder however the test leaves.
        seam::setProgramFolder(folder);
        const auto restore = qScopeGuard([] { seam::setProgramFolder(testsupport::workFolder()); });
        seam::setSystemTrayAvailable(tray);
        window = std::make_unique<MainWindow>();
        QVERIFY(window->isVisible());
        QCOMPARE(sensorLibrary().state(), SensorLibrary::Initialised);
        // The timer and pacing thread are fetched before closing because afterwards they must be
        // found stopped. QPointer reads as null if the thread object is deleted.
        auto *loop = window->findChild<QTimer *>("loopTimer");
        QPointer<QThread> pacing = window->findChild<QThread *>();
        QVERIFY(pacing && pacing->isRunning());

        // Closing is posted so that it happens inside the exec below. With a tray the loop keeps
        // running and the 50 ms fallback ends it with 7; without one closing ends it with 0. The
        // exit code therefore tells the two outcomes apart.
        QTimer::singleShot(0, window.get(), [&] {
            // Due only after this turn of the event loop: it runs only when
            // closing left the loop going.
            QTimer::singleShot(50, window.get(), [] { QCoreApplication::exit(7); });
            if (titleBar)
                QTest::mouseClick(child<QPushButton>(window.get(), "pushButton_exit"), Qt::LeftButton);
            else
                QCOMPARE(window->close(), !tray);
        });
        QCOMPARE(QApplication::exec(), tray ? 7 : 0);
        QVERIFY(window->isHidden());
        QCOMPARE(fakelib::calls(folder, "exit"), tray ? 0 : 1);
        QCOMPARE(sensorLibrary().state() == SensorLibrary::Initialised, tray);
        QCOMPARE(loop->isActive(), tray);
        QCOMPARE(pacing && pacing->isRunning(), tray);
        // The library is exited explicitly because the tray rows leave it initialised.
        window.reset();
        sensorLibrary().exit();
    }

    // Starting in the tray needs a tray: without one the window must stay
    // reachable. The offscreen platform has none.
    void startInTrayNeedsATray_data()
    {
        // The first row sets no override, so the platform's own answer is used; on the offscreen
        // platform that answer is no tray.
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("tray");
        QTest::newRow("the desktop's answer") << false << false;
        QTest::newRow("tray") << true << true;
        QTest::newRow("no tray") << true << false;
    }
    void startInTrayNeedsATray()
    {
        QFETCH(bool, answered);
        QFETCH(bool, tray);
        if (answered)
            seam::setSystemTrayAvailable(tray);
        QCOMPARE(seam::systemTrayAvailable(), tray);
        window->hide();
        // Starting in the tray hides the window only when a tray exists. The minimise check box
        // records the choice either way, and false always shows the window.
        window->showAtStart(true);
        QCOMPARE(window->isVisible(), !tray);
        QVERIFY(child<QCheckBox>(window.get(), "checkBox_minimize")->isChecked());
        window->hide();
        window->showAtStart(false);
        QVERIFY(window->isVisible());
    }

    void statusMessageTimesOut()
    {
        auto *label = child<QLabel>(window.get(), "label_msg");
        QSignalSpy forwarded(window.get(), &MainWindow::emitSetStatusBar);
        // slotSetStatusBar shows the text at once and re-emits both arguments. The 30000 ms limit
        // is only a ceiling for slow machines, not the expected delay.
        window->slotSetStatusBar("connect", 150);
        QCOMPARE(label->text(), QString("connect"));
        QCOMPARE(forwarded.size(), 1);
        QCOMPARE(forwarded.at(0).at(0).toString(), QString("connect"));
        QCOMPARE(forwarded.at(0).at(1).toInt(), 150);
        QTRY_VERIFY_WITH_TIMEOUT(label->text().isEmpty(), 30000);
    }

    void newStatusMessageRestartsTimeOut()
    {
        auto *label = child<QLabel>(window.get(), "label_msg");
        QElapsedTimer elapsed;
        elapsed.start();
        // The second message, at 200 ms, restarts the time-out. At 400 ms the first message would
        // have expired at 300 ms, but the second lasts until 500 ms and must still show. A run
        // that overslept past 450 ms skips that check, because it leaves too little margin before
        // 500.
        window->slotSetStatusBar("first", 300);
        QTest::qWait(200);
        window->slotSetStatusBar("second", 300);
        QTest::qWait(200);
        if (elapsed.elapsed() < 450)   // only meaningful when the machine kept up
            QCOMPARE(label->text(), QString("second"));
        QTRY_VERIFY_WITH_TIMEOUT(label->text().isEmpty(), 30000);
    }

    void trayActivation_data()
    {
        using R = QSystemTrayIcon::ActivationReason;
        // gapsMs gives the time the fake clock advances before each activation. A Trigger with its
        // DoubleClick 100 ms later toggles once, while the same pair 5000 ms apart, or two
        // Triggers 2000 ms apart, toggle twice.
        QTest::addColumn<bool>("startVisible");
        QTest::addColumn<QList<R>>("reasons");
        QTest::addColumn<QList<int>>("gapsMs");
        QTest::addColumn<bool>("endVisible");
        QTest::newRow("double click shows") << false << QList<R>{R::DoubleClick} << QList<int>{0} << true;
        QTest::newRow("double click hides") << true << QList<R>{R::DoubleClick} << QList<int>{0} << false;
        QTest::newRow("trigger-only tray shows") << false << QList<R>{R::Trigger} << QList<int>{0} << true;
        QTest::newRow("context click does nothing") << false << QList<R>{R::Context} << QList<int>{0} << false;
        QTest::newRow("middle click does nothing") << true << QList<R>{R::MiddleClick} << QList<int>{0} << true;
        QTest::newRow("click then its double click: one toggle")
            << false << QList<R>{R::Trigger, R::DoubleClick} << QList<int>{0, 100} << true;
        QTest::newRow("two separate clicks: two toggles")
            << false << QList<R>{R::Trigger, R::Trigger} << QList<int>{0, 2000} << false;
        QTest::newRow("late double click toggles again")
            << false << QList<R>{R::Trigger, R::DoubleClick} << QList<int>{0, 5000} << false;
    }

    void trayActivation()
    {
        using R = QSystemTrayIcon::ActivationReason;
        QFETCH(bool, startVisible);
        QFETCH(QList<R>, reasons);
        QFETCH(QList<int>, gapsMs);
        QFETCH(bool, endVisible);

        // Advancing the FakeClock, instead of sleeping, supplies exact gaps between activations.
        FakeClock clock;
        window->setVisible(startVisible);
        for (int i = 0; i < reasons.size(); ++i) {
            clock.advance(gapsMs.at(i));
            window->slotIconActived(reasons.at(i));
        }
        QCOMPARE(window->isVisible(), endVisible);
    }

    void titleBarDragMovesWindow_data()
    {
        // With the left button the window follows the pointer's net travel from the press point:
        // (750,60) − (700,20) = (50,40). With the right button it stays put.
        QTest::addColumn<Qt::MouseButtons>("held");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("left button drags") << Qt::MouseButtons(Qt::LeftButton) << QPoint(50, 40);
        QTest::newRow("right button does not") << Qt::MouseButtons(Qt::RightButton) << QPoint(0, 0);
    }

    void titleBarDragMovesWindow()
    {
        QFETCH(Qt::MouseButtons, held);
        QFETCH(QPoint, moved);
        auto *bar = child<widgetTitleBar>(window.get(), "widget_title");
        window->move(100, 100);
        const QPoint start = window->pos();
        const Qt::MouseButton button = held.testFlag(Qt::LeftButton) ? Qt::LeftButton : Qt::RightButton;

        sendMouse(bar, QEvent::MouseButtonPress, {700, 20}, button, held);
        sendMouse(bar, QEvent::MouseMove, {720, 90}, Qt::NoButton, held);
        sendMouse(bar, QEvent::MouseMove, {750, 60}, Qt::NoButton, held);
        QCOMPARE(window->pos(), start + moved);
        sendMouse(bar, QEvent::MouseButtonRelease, {750, 60}, button, Qt::NoButton);
        // After the release the bar no longer drags.
        sendMouse(bar, QEvent::MouseMove, {900, 300}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->pos(), start + moved);
    }

    void titleBarReportsOffsets()
    {
        auto *bar = child<widgetTitleBar>(window.get(), "widget_title");
        QSignalSpy spy(bar, &widgetTitleBar::emitMouseState);
        sendMouse(bar, QEvent::MouseButtonPress, {700, 20}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(bar, QEvent::MouseMove, {750, 60}, Qt::NoButton, Qt::LeftButton);
        sendMouse(bar, QEvent::MouseButtonRelease, {750, 60}, Qt::LeftButton, Qt::NoButton);
        sendMouse(bar, QEvent::MouseButtonDblClick, {750, 60}, Qt::LeftButton, Qt::LeftButton);
        // One signal for each event, four in all. Only the move carries an offset from the press
        // point, (50,40); the press, release and double click report (0,0).
        QCOMPARE(spy.size(), 4);
        const QList<QPair<QEvent::Type, QPoint>> expected = {
            {QEvent::MouseButtonPress, {0, 0}}, {QEvent::MouseMove, {50, 40}},
            {QEvent::MouseButtonRelease, {0, 0}}, {QEvent::MouseButtonDblClick, {0, 0}}};
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(spy.at(i).at(0).value<QEvent::Type>(), expected.at(i).first);
            QCOMPARE(spy.at(i).at(1).toPoint(), expected.at(i).second);
        }
    }

    void exitButtonDoesNotStartDrag()
    {
        // With a tray the exit button only hides the window instead of ending the program, so the
        // test can go on after the click.
        seam::setSystemTrayAvailable(true);   // the button only hides the window
        auto *bar = child<widgetTitleBar>(window.get(), "widget_title");
        QSignalSpy spy(bar, &widgetTitleBar::emitMouseState);
        QTest::mouseClick(child<QPushButton>(window.get(), "pushButton_exit"), Qt::LeftButton);
        // A click on the exit button must not reach the title bar as a drag press.
        QCOMPARE(spy.size(), 0);
    }

    void waitSleepsWhileEventsRun()
    {
        bool fired = false;
        QTimer::singleShot(20, [&] { fired = true; });
        QElapsedTimer elapsed;
        elapsed.start();
        const qint64 cpuBefore = cpuMs();
        // wait must last at least 400 ms, let the 20 ms timer fire meanwhile, and use under 200 ms
        // of CPU in that time, less than half the wall time, so a busy loop would fail.
        window->wait(400);
        const qint64 cpuUsed = cpuMs() - cpuBefore;
        QVERIFY(elapsed.elapsed() >= 400);
        QVERIFY(fired);
        QVERIFY2(cpuUsed < 200, qPrintable(QString("wait used %1 ms of CPU").arg(cpuUsed)));
    }

    void trayExitLeavesEventLoopWithZero()
    {
        // The tray menu's single action is exit; triggering it from inside exec must end the loop
        // with 0.
        QAction *exit = window->findChild<QSystemTrayIcon *>()->contextMenu()->actions().first();
        QTimer::singleShot(0, exit, &QAction::trigger);
        QCOMPARE(QApplication::exec(), 0);
    }

    void exitDuringWaitEndsPromptly()
    {
        bool waitReturned = false;
        // The first timer enters a 20 s wait inside the event loop. slotExit at 50 ms must end
        // exec with 0 and also make that wait return, well within 10 s.
        QTimer::singleShot(0, window.get(), [&] {
            window->wait(20000);
            waitReturned = true;
        });
        QTimer::singleShot(50, window.get(), &MainWindow::slotExit);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(waitReturned);
        QVERIFY(elapsed.elapsed() < 10000);
    }

    void destroyedWithPendingStatusTimer()
    {
        // The status time-out is still pending when the window is destroyed.
        window->slotSetStatusBar("bye", 10);
        window.reset();
        QTest::qWait(50);   // a stray timer would fire into freed memory here
    }

    void quitSignalsArriveInEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void quitSignalsArriveInEventLoop()
    {
        QFETCH(int, signalNumber);
        {
            // While QuitSignals exists, raising the signal must not end the process. It arrives as
            // emitQuitRequested carrying the signal number, delivered once QTRY lets the event
            // loop run.
            QuitSignals quit;
            QSignalSpy spy(&quit, &QuitSignals::emitQuitRequested);
            ::raise(signalNumber);
            QTRY_COMPARE(spy.size(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
        }
        // After QuitSignals is destroyed the signal's handler is back to the default, so it was
        // uninstalled.
        struct sigaction current {};
        ::sigaction(signalNumber, nullptr, &current);
        QVERIFY(current.sa_handler == SIG_DFL);
    }
};

VISTREL_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
