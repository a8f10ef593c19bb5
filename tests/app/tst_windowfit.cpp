// Every window of both programs opens inside the part of the screen windows
// may cover, on screens smaller than the forms are drawn for: at its drawn
// size where that fits, else as large as the screen allows, with every
// control in reach (in view, or scrolled into view) and the editor's close
// button at its right edge, maximised too. The screen is the screen-area
// seam's (the headless platform's own is a fixed 800 x 600), and every window
// fits itself as the programs have it, through keepWindowsOnScreen().
#include "app/mainwindow.h"
#include "base/screenfit.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "editor/propertybrowser.h"
#include "editor/scalepicturedialog.h"
#include "editor/startupimagedialog.h"
#include "legacy/connectdialog.h"
#include "legacy/canvas.h"
#include "legacy/designer.h"
#include "legacy/dialogabout.h"
#include "legacy/ide.h"
#include "legacy/mainwindow.h"
#include "legacy/startupimagedialog.h"
#include "propertybrowser/qtpathproperty.h"
#include "sensors/settings.h"
#include "tests/editor/editorfixtures.h"
#include "tests/support/testmain.h"
#include "theme/themedocumentwriter.h"
#include "theme/themefile.h"
#include "theme/zuimage.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <memory>

namespace {
// A theme as the older editor's New writes it, made the display's theme,
// which the older editor opens at start.
void olderEditorOpensATheme(const QString &name)
{
    const QString folder = QDir::currentPath() + QStringLiteral("/theme_") + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/images"));
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    legacy::Ide::appendDefaultBackground(doc, root);
    QByteArray bytes = themeDocumentText(doc);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".ui");
    writeThemeFile(path, bytes);
    saveTargetUiPath(path);
}

using WindowMaker = std::function<QWidget *()>;

// The windows, by the name the table rows use.
const QMap<QString, WindowMaker> &windows()
{
    static const QMap<QString, WindowMaker> all = {
        {"main window", [] { return new MainWindow; }},
        // With a theme open, so that the body shows its panels.
        {"editor",
         [] {
             makeFullTheme(QStringLiteral("Fit"));
             return new Ide;
         }},
        {"startup dialog", [] { return new StartupImageDialog; }},
        // The tallest display makes the tallest dialog.
        {"picture dialog",
         [] {
             auto *dialog = new ScalePictureDialog;
             dialog->setImage(QStringLiteral("./images/none.jpg"), 320, 960);
             return dialog;
         }},
        {"older main window", [] { return new legacy::MainWindow; }},
        {"older settings", [] { return new legacy::ConnectDialog; }},
        {"older about", [] { return new legacy::DialogAbout; }},
        {"older editor",
         [] {
             olderEditorOpensATheme(QStringLiteral("OlderFit"));
             return new legacy::Ide(nullptr);
         }},
        {"older startup dialog", [] { return new legacy::StartupImageDialog(nullptr); }},
    };
    return all;
}

struct Screen {
    const char *name;
    QRect area;
};

// The screens of the issue, and the smaller one below a panel.
const Screen screens[] = {
    {"1600 x 1000", QRect(0, 0, 1600, 1000)},
    {"1366 x 768", QRect(0, 0, 1366, 768)},
    {"1366 x 768 below a 28-pixel panel", QRect(0, 28, 1366, 740)},
};

// Large enough for every form as drawn.
const QRect roomyScreen(0, 0, 4000, 3000);

// Builds a window on a screen where it fits as drawn, and hides it again if
// it showed itself (the main windows do, where there is no tray); its size
// then is the drawn one.
QWidget *buildWindow(const QString &name, QSize *drawn)
{
    seam::setAvailableScreenArea(roomyScreen);
    QWidget *window = windows().value(name)();
    *drawn = window->size();
    window->hide();
    return window;
}

bool showOn(QWidget *window, const QRect &area)
{
    seam::setAvailableScreenArea(area);
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

// Brings w to the middle of each scroll area it is in, as far as they
// scroll, as the user would scroll to reach it.
void scrollIntoView(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(w))
            continue;
        const QPoint middle = w->mapTo(area->widget(), w->rect().center());
        area->horizontalScrollBar()->setValue(middle.x() - area->viewport()->width() / 2);
        area->verticalScrollBar()->setValue(middle.y() - area->viewport()->height() / 2);
    }
}

// Empty when w can be used: scrolled into view, all of it lies inside its
// window and on the screen's area, and a click on its middle reaches it.
QString unreachable(QWidget *window, QWidget *w, const QRect &area)
{
    scrollIntoView(w);
    const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
    const QRect onScreen(window->mapToGlobal(inWindow.topLeft()), w->size());
    QWidget *hit = window->childAt(inWindow.center());
    if (!window->rect().contains(inWindow))
        return QStringLiteral("%1 at %2,%3 %4x%5 runs out of its window (%6x%7)")
            .arg(describe(w))
            .arg(inWindow.x())
            .arg(inWindow.y())
            .arg(inWindow.width())
            .arg(inWindow.height())
            .arg(window->width())
            .arg(window->height());
    if (!area.contains(onScreen))
        return QStringLiteral("%1 at %2,%3 on the screen lies outside its area").arg(describe(w)).arg(onScreen.x()).arg(onScreen.y());
    if (hit != w && !w->isAncestorOf(hit))
        return QStringLiteral("%1 is covered by %2").arg(describe(w), hit ? describe(hit) : QStringLiteral("nothing"));
    return QString();
}

// The controls the user works a window with.
QList<QWidget *> controls(QWidget *window)
{
    QList<QWidget *> found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
                             || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSlider *>(w);
        // Scroll bars belong to the scrolling, line edits of combo boxes to them.
        if (!control || qobject_cast<QScrollBar *>(w) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        if (w->isVisibleTo(window) && !w->size().isEmpty())
            found << w;
    }
    return found;
}

// The close button of the editor is drawn 9 pixels from its right edge.
constexpr int closeButtonGap = 9;
}

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        keepWindowsOnScreen();
    }

    void cleanup()
    {
        seam::setAvailableScreenArea(QRect());
    }

    void opensInsideTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QRect>("area");
        for (const Screen &screen : screens) {
            for (const QString &window : windows().keys())
                QTest::newRow(qPrintable(window + ", " + screen.name)) << window << screen.area;
        }
    }

    void opensInsideTheScreen()
    {
        QFETCH(QString, window);
        QFETCH(QRect, area);
        QSize drawn;
        std::unique_ptr<QWidget> w(buildWindow(window, &drawn));
        QVERIFY(showOn(w.get(), area));

        const QRect frame = w->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("the window's frame %1,%2 %3x%4")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
        // As drawn where that fits, else as large as the screen allows.
        const QSize extra = frame.size() - w->size();
        const QSize expected(drawn.width() + extra.width() <= area.width() ? drawn.width() : area.width() - extra.width(),
                             drawn.height() + extra.height() <= area.height() ? drawn.height()
                                                                               : area.height() - extra.height());
        QCOMPARE(w->size(), expected);

        QStringList out;
        for (QWidget *control : controls(w.get())) {
            const QString why = unreachable(w.get(), control, area);
            if (!why.isEmpty())
                out << why;
        }
        QVERIFY2(out.isEmpty(), qPrintable("\n" + out.join(QLatin1Char('\n'))));
    }

    void editorCloseButtonAtTheRightEdge_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("1600 x 1000") << screens[0].area << false;
        QTest::newRow("1366 x 768") << screens[1].area << false;
        QTest::newRow("1366 x 768, maximised") << screens[1].area << true;
        QTest::newRow("1366 x 768 below a panel, maximised") << screens[2].area << true;
    }

    void editorCloseButtonAtTheRightEdge()
    {
        QFETCH(QRect, area);
        QFETCH(bool, maximised);
        makeFullTheme(QStringLiteral("Edge"));
        Ide ide;
        QVERIFY(showOn(&ide, area));
        if (maximised) {
            // As a double click on the title does. The headless platform
            // maximises to its own screen.
            const QSize normal = ide.size();
            ide.showMaximized();
            QTRY_VERIFY(ide.isMaximized() && ide.size() != normal);
        }
        auto *close = ide.findChild<QPushButton *>(QStringLiteral("pushButton_exit"));
        QVERIFY(close);
        QCOMPARE(close->mapTo(&ide, QPoint(close->width(), 0)).x(), ide.width() - closeButtonGap);
        const QString why = unreachable(&ide, close, maximised ? ide.geometry() : area);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!ide.isVisible());
    }

    void pictureButtonOfThePanelInReach_data()
    {
        QTest::addColumn<QRect>("area");
        for (const Screen &screen : screens)
            QTest::newRow(screen.name) << screen.area;
    }

    // The "..." of an image's path, which chooses its picture.
    void pictureButtonOfThePanelInReach()
    {
        QFETCH(QRect, area);
        makeFullTheme(QStringLiteral("Panel"));
        Ide ide;
        QVERIFY(showOn(&ide, area));
        auto *image = ide.designer->canvas->findChild<zuImage *>();
        QVERIFY(image);
        PropertyBrowser *panel = ide.designer->propertyBrowser;
        panel->slotShowProperty(image);
        QtBrowserItem *path = nullptr;
        for (QtBrowserItem *item : panel->topLevelItems()) {
            if (item->property()->propertyName() == QLatin1String("Path"))
                path = item;
        }
        QVERIFY(path);
        panel->editItem(path);
        auto *editor = panel->findChild<QtPathEditWidget *>();
        QVERIFY(editor);
        auto *button = editor->findChild<QPushButton *>();
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        const QString why = unreachable(&ide, button, area);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void largeDisplayScrollsIntoView_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<QRect>("area");
        QTest::newRow("editor, 960 x 320, 1366 x 768") << false << QSize(960, 320) << screens[1].area;
        QTest::newRow("editor, 320 x 960, 1366 x 768") << false << QSize(320, 960) << screens[1].area;
        QTest::newRow("editor, 800 x 480, 1366 x 768 below a panel") << false << QSize(800, 480) << screens[2].area;
        QTest::newRow("older editor, 480 x 480, 800 x 600") << true << QSize(480, 480) << QRect(0, 0, 800, 600);
    }

    // Where the window leaves the canvas less room than the display's size,
    // every corner of the canvas can be scrolled into view, and the panels
    // beside it stay in view.
    void largeDisplayScrollsIntoView()
    {
        QFETCH(bool, older);
        QFETCH(QSize, display);
        QFETCH(QRect, area);
        std::unique_ptr<QDialog> ide;
        QWidget *canvas = nullptr;
        QWidget *panel = nullptr;
        if (older) {
            olderEditorOpensATheme(QStringLiteral("OlderLarge"));
            auto *window = new legacy::Ide(nullptr);
            ide.reset(window);
            canvas = window->designer->canvas;
            panel = window->designer->tabWidget;
        } else {
            makeFullTheme(QStringLiteral("Large"), display);
            auto *window = new Ide;
            ide.reset(window);
            canvas = window->designer->canvas;
            panel = window->designer->tabWidget;
        }
        QVERIFY(showOn(ide.get(), area));
        canvas->resize(display);
        QCOMPARE(canvas->size(), display);

        QScrollArea *scroll = nullptr;
        for (QWidget *p = canvas->parentWidget(); p && !scroll; p = p->parentWidget())
            scroll = qobject_cast<QScrollArea *>(p);
        QVERIFY2(scroll, "the canvas is in no scroll area");
        QWidget *view = scroll->viewport();
        QTRY_VERIFY(scroll->horizontalScrollBar()->maximum() > 0 || scroll->verticalScrollBar()->maximum() > 0);
        for (const QPoint &corner : {QPoint(0, 0), QPoint(display.width() - 1, 0), QPoint(0, display.height() - 1),
                                     QPoint(display.width() - 1, display.height() - 1)}) {
            const QPoint inContent = canvas->mapTo(scroll->widget(), corner);
            scroll->horizontalScrollBar()->setValue(inContent.x() - view->width() / 2);
            scroll->verticalScrollBar()->setValue(inContent.y() - view->height() / 2);
            QVERIFY2(view->rect().contains(canvas->mapTo(view, corner)),
                     qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
        }
        const QRect panelInWindow(panel->mapTo(ide.get(), QPoint(0, 0)), panel->size());
        QVERIFY(ide->rect().contains(panelInWindow));
        QVERIFY(area.contains(ide->frameGeometry()));
    }
};

VISTREL_TEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
