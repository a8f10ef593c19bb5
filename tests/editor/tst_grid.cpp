/*
 * Tests exercise the Canvas and its Grid editing: snapping and clamping, mouse drags, arrow and
 * alignment keys, selection, copy and paste, widget box drops, the context menu, and raise and
 * lower. Helpers send synthetic mouse and key events straight to a widget with
 * QApplication::sendEvent, so each action has finished before the next line runs. Board builds a
 * shown 320 x 240 canvas with zuText widgets placed by drop. ScriptedPrompt answers context menus
 * by entry name. Grid also keeps static state, namely draggedWidgets and remembered positions,
 * which the tests check after selection changes and deletes.
 */
#include "editor/canvas.h"
#include "editor/selection.h"
#include "tests/support/dropwidget.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/themepaths.h"
#include "theme/zuarc.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"

#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {
// The event's local position is mapped from the global one, so callers work only in screen
// coordinates. The button argument is the one that changes state and buttons are the ones held: a
// press holds Left, a move has NoButton with Left held, and a release holds nothing.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

QPoint centreOf(QWidget *widget)
{
    // The widget's centre, in global coordinates.
    return widget->mapToGlobal(widget->rect().center());
}

void click(QWidget *widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The press and the release carry the same modifiers, so Control with click adds a widget to
    // the selection.
    sendMouse(widget, QEvent::MouseButtonPress, centreOf(widget), Qt::LeftButton, Qt::LeftButton, modifiers);
    sendMouse(widget, QEvent::MouseButtonRelease, centreOf(widget), Qt::LeftButton, Qt::NoButton, modifiers);
}

void dragBy(QWidget *widget, const QPoint &d)
{
    const QPoint start = centreOf(widget);
    // The drag passes through its halfway point before reaching the end, then releases at the end.
    // Snapping on release applies to the final point.
    sendMouse(widget, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, start + d / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, start + d, Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, start + d, Qt::LeftButton, Qt::NoButton);
}

// A 320 x 240 canvas with texts at the given places, sized w x h.
struct Board {
    Canvas canvas{nullptr, false};
    QList<zuText *> texts;
    explicit Board(const QList<QRect> &places = {})
    {
        // The size matches the grid tests' area of 320 x 240. The places used by the tests lie
        // inside it.
        canvas.resize(320, 240);
        canvas.show();
        for (const QRect &place : places) {
            zuText *text = drop<zuText>(canvas, "StaticText", place.topLeft());
            // drop places the widget at the top-left corner, and the resize then gives it the size
            // the test asked for.
            text->resize(place.size());
            texts << text;
        }
    }
    QList<QPoint> positions() const
    {
        QList<QPoint> result;
        for (zuText *text : texts)
            result << text->pos();
        return result;
    }
};

// Only a KeyPress is sent, with no release, because that is all the canvas handlers under test
// react to.
void pressKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// Each widget element carries the stored name "background", a parent name, a globalID of 99999 and
// a negative sameTypeID. The paste tests use these to show that stored numbers and names are never
// taken over. Element i sits at x = i, y = 5, 40 x 20. extra goes inside every element.
QByteArray widgetsXml(int count, const QString &extra = QString())
{
    QByteArray xml = "<copyUi>";
    for (int i = 0; i < count; ++i)
        xml += QString("<widget objectName=\"background\" parentName=\"x\" type=\"2\" globalID=\"99999\" "
                       "sameTypeID=\"-4\"><geometry><x>%1</x><y>5</y><width>40</width><height>20</height>"
                       "</geometry>%2</widget>")
                   .arg(i)
                   .arg(extra)
                   .toUtf8();
    return xml + "</copyUi>";
}
}

// The window around a canvas: sees the key presses the canvas lets through.
class KeyWitness : public QWidget
{
public:
    // Each key that the canvas leaves unhandled propagates to this parent window and is recorded
    // here in order.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void rounding_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("snapped");
        QTest::addColumn<QPoint>("clamped");
        // snapToGrid rounds each coordinate to a multiple of 10, with 5 rounding down and 6
        // rounding up: 14 becomes 10, 16 becomes 20 and 15 becomes 10. clampToArea leaves inside
        // points alone.
        QTest::newRow("rounds down to 5, up from 6") << QPoint(14, 16) << QPoint(10, 20) << QPoint(14, 16);
        QTest::newRow("exactly 5 rounds down") << QPoint(15, 25) << QPoint(10, 20) << QPoint(15, 25);
        QTest::newRow("last place before the edge") << QPoint(315, 235) << QPoint(310, 230) << QPoint(315, 235);
        // Up to (315, 235) a point stays in the area. Past it, both functions pull the point back
        // to (300, 220) in a 320 x 240 area.
        QTest::newRow("at the edge") << QPoint(316, 236) << QPoint(300, 220) << QPoint(300, 220);
        // Clamping only lifts negative coordinates to 0. Snapping also rounds the y of 5 down to
        // 0.
        QTest::newRow("negative") << QPoint(-3, 5) << QPoint(0, 0) << QPoint(0, 5);
        QTest::newRow("both negative") << QPoint(-1, -1) << QPoint(0, 0) << QPoint(0, 0);
    }

    void rounding()
    {
        QFETCH(QPoint, point);
        QFETCH(QPoint, snapped);
        QFETCH(QPoint, clamped);
        QCOMPARE(Grid::snapToGrid(point, QSize(320, 240)), snapped);
        QCOMPARE(Grid::clampToArea(point, QSize(320, 240)), clamped);
    }

    void drag_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QPoint>("landed");
        // The text starts at (30, 30). A (14, 17) drag ends at (44, 47), which snaps to (40, 50)
        // or stays there free. A free drag of 300 is clamped to x = 300. A snapped drag of -50
        // stops at x = 0.
        QTest::newRow("shorter than 5 moves nothing") << true << QPoint(2, 2) << QPoint(30, 30);
        QTest::newRow("snaps on release") << true << QPoint(14, 17) << QPoint(40, 50);
        QTest::newRow("free drag keeps the place") << false << QPoint(14, 17) << QPoint(44, 47);
        QTest::newRow("free drag past the right edge") << false << QPoint(300, 0) << QPoint(300, 30);
        QTest::newRow("past the left edge") << true << QPoint(-50, 0) << QPoint(0, 30);
    }

    void drag()
    {
        QFETCH(bool, snap);
        QFETCH(QPoint, drag);
        QFETCH(QPoint, landed);
        Board board({QRect(30, 30, 40, 20)});
        // This expression is the same as passing snap.
        board.canvas.setSnapToGrid(!snap ? false : true);
        QSignalSpy changed(&board.canvas, &CanvasBase::emitNeedSave);
        QSignalSpy shown(&board.canvas, &CanvasBase::emitSelectedWidget);
        dragBy(board.texts.first(), drag);
        QCOMPARE(board.texts.first()->pos(), landed);
        QCOMPARE(board.canvas.activeWidget.data(), board.texts.first());
        QCOMPARE(board.canvas.selection->selectedWidgets(), QList<QWidget *>{board.texts.first()});
        // emitNeedSave fires only when the widget actually moved. The short drag leaves the signal
        // silent.
        QCOMPARE(changed.isEmpty(), landed == QPoint(30, 30));
        QCOMPARE(shown.last().first().value<QWidget *>(), board.texts.first());
    }

    void everyKindTakesTheWholeVocabulary_data()
    {
        QTest::addColumn<QString>("word");
        for (const char *word : {"StaticText", "Number", "Image", "ProgressBar", "DateTime", "Arc"})
            QTest::newRow(word) << QString(word);
    }

    void everyKindTakesTheWholeVocabulary()
    {
        QFETCH(QString, word);
        Canvas canvas(nullptr, false);
        canvas.resize(480, 320);
        canvas.show();
        // The drop at (41, 62) snaps to (40, 60). Clicking the bare canvas afterwards clears the
        // selection, so the drag below selects the widget by itself.
        QWidget *widget = canvas.createWidgetAtDrop(word, canvas.mapToGlobal(QPoint(41, 62)));
        QVERIFY(widget);
        QCOMPARE(widget->pos(), QPoint(40, 60));
        click(&canvas);

        // Select and drag, snapped on release.
        dragBy(widget, QPoint(23, 18));
        // Moving by (23, 18) reaches (63, 78), which snaps to (60, 80). The right arrow on the
        // grid then moves 10, to x = 70.
        QCOMPARE(widget->pos(), QPoint(60, 80));
        // Keys.
        pressKey(&canvas, Qt::Key_Right, Qt::NoModifier);
        QCOMPARE(widget->pos(), QPoint(70, 80));
        // Resize by the bottom-right handle.
        WidgetHandle *corner = canvas.selection->frameOf(widget)->handle(4);
        const QSize before = widget->size();
        const QPoint start = corner->mapToGlobal(QPoint(3, 3));
        sendMouse(corner, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        sendMouse(corner, QEvent::MouseMove, start + QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
        sendMouse(corner, QEvent::MouseButtonRelease, start + QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(widget->size(), before + QSize(10, 10));
        // Copy, paste, delete.
        pressKey(&canvas, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(canvas.pasteDocument(QApplication::clipboard()->mimeData()->data("text/xml"), QPoint(200, 100)), 1);
        QWidget *copy = canvas.selection->selectedWidgets().value(0);
        QVERIFY(copy && copy != widget);
        QCOMPARE(copy->metaObject(), widget->metaObject());
        QCOMPARE(copy->pos(), QPoint(200, 100));
        QCOMPARE(copy->size(), widget->size());
        // The original holds number 0, so the copy is named with 1.
        QCOMPARE(copy->objectName(), word + " 1");
        pressKey(&canvas, Qt::Key_Delete, Qt::NoModifier);
        // The delete takes effect only once posted deferred deletions are processed. Only then is
        // the copy's number free, and allocSameTypeId hands out 1 again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(canvas.allocSameTypeId(word), 1);
    }

    void groupDragStartsFromWhereWidgetsAre()
    {
        Board board({QRect(20, 20, 40, 20), QRect(100, 20, 40, 20)});
        click(board.texts.at(0));
        click(board.texts.at(1), Qt::ControlModifier);
        // The down arrow on the grid moves both selected texts 10 down, to y = 30.
        pressKey(&board.canvas, Qt::Key_Down, Qt::NoModifier);
        QCOMPARE(board.positions(), (QList<QPoint>{{20, 30}, {100, 30}}));
        // Dragging the group carries both along from where the key left them.
        dragBy(board.texts.at(0), QPoint(7, 0));
        QCOMPARE(board.positions(), (QList<QPoint>{{27, 30}, {107, 30}}));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("left on the grid") << int(Qt::Key_Left) << 0 << true << QPoint(-10, 0);
        // On the grid an arrow moves by 10, and without the grid by 1. Control with Up still
        // moves. Control+X and other letters leave both texts in place.
        QTest::newRow("right free") << int(Qt::Key_Right) << 0 << false << QPoint(1, 0);
        QTest::newRow("up with control") << int(Qt::Key_Up) << int(Qt::ControlModifier) << true << QPoint(0, -10);
        QTest::newRow("down free") << int(Qt::Key_Down) << 0 << false << QPoint(0, 1);
        QTest::newRow("control X changes nothing") << int(Qt::Key_X) << int(Qt::ControlModifier) << true
                                                   << QPoint(0, 0);
        QTest::newRow("another key") << int(Qt::Key_A) << 0 << true << QPoint(0, 0);
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, snap);
        QFETCH(QPoint, moved);
        Board board({QRect(53, 47, 40, 20), QRect(100, 100, 40, 20)});
        board.canvas.setSnapToGrid(snap);
        click(board.texts.at(0));
        click(board.texts.at(1), Qt::ControlModifier);
        pressKey(&board.canvas, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(board.positions(), (QList<QPoint>{QPoint(53, 47) + moved, QPoint(100, 100) + moved}));
        // The handles went along.
        QCOMPARE(board.canvas.selection->frameOf(board.texts.at(0))->handle(0)->pos(),
                 QPoint(50, 44) + moved);
        QCOMPARE(board.canvas.selection->selectedWidgets().size(), 2);
    }

    void keysThatReachTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("reaches");
        // Alignment shortcuts and arrows go on to the window even when the canvas acted on them.
        // Cut, copy, paste and Shift+Delete stop at the canvas.
        QTest::newRow("alignment goes on") << int(Qt::Key_T) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("arrows go on") << int(Qt::Key_Left) << 0 << true;
        QTest::newRow("other keys go on") << int(Qt::Key_A) << 0 << true;
        QTest::newRow("cut is swallowed") << int(Qt::Key_X) << int(Qt::ControlModifier) << false;
        QTest::newRow("copy is handled") << int(Qt::Key_C) << int(Qt::ControlModifier) << false;
        QTest::newRow("paste is handled") << int(Qt::Key_V) << int(Qt::ControlModifier) << false;
        QTest::newRow("delete is handled") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false;
    }

    void keysThatReachTheWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, reaches);
        KeyWitness window;
        // The canvas is a child of the witness window, which owns it and deletes it.
        auto *canvas = new Canvas(&window, false);
        zuText *text = drop<zuText>(*canvas, "StaticText", QPoint(20, 20));
        click(text);
        pressKey(canvas, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(window.keys, reaches ? QList<int>{key} : QList<int>());
    }

    void alignment_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<QPoint>>("aligned");
        // A (20,30) 40x20, B (80,50) 60x30 (active), C (30,100) 20x10.
        QTest::newRow("top") << int(Qt::Key_T) << QList<QPoint>{{20, 30}, {80, 30}, {30, 30}};
        QTest::newRow("left") << int(Qt::Key_L) << QList<QPoint>{{20, 30}, {20, 50}, {20, 100}};
        QTest::newRow("bottom") << int(Qt::Key_B) << QList<QPoint>{{20, 90}, {80, 80}, {30, 100}};
        QTest::newRow("right") << int(Qt::Key_R) << QList<QPoint>{{100, 30}, {80, 50}, {120, 100}};
        QTest::newRow("one line") << int(Qt::Key_H) << QList<QPoint>{{20, 55}, {80, 50}, {30, 60}};
        QTest::newRow("one column") << int(Qt::Key_V) << QList<QPoint>{{90, 30}, {80, 50}, {100, 100}};
    }

    void alignment()
    {
        QFETCH(int, key);
        QFETCH(QList<QPoint>, aligned);
        Board board({QRect(20, 30, 40, 20), QRect(80, 50, 60, 30), QRect(30, 100, 20, 10)});
        // B is clicked last, which makes it the active widget that the centring rows use.
        click(board.texts.at(0));
        click(board.texts.at(2), Qt::ControlModifier);
        click(board.texts.at(1), Qt::ControlModifier);
        pressKey(&board.canvas, key, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(board.positions(), aligned);
        // The same through the editor window's buttons, after undoing.
        for (int i = 0; i < 3; ++i)
            board.texts.at(i)->move(QList<QPoint>{{20, 30}, {80, 50}, {30, 100}}.at(i));
        // Grid's remembered positions are refreshed to match the hand-made moves before each slot
        // aligns the widgets again.
        Grid::updateRememberedPositions();
        switch (key) {
        case Qt::Key_T: board.canvas.slotSetSelectedWidgetPosTop(); break;
        case Qt::Key_L: board.canvas.slotSetSelectedWidgetPosLeft(); break;
        case Qt::Key_B: board.canvas.slotSetSelectedWidgetPosBottom(); break;
        case Qt::Key_R: board.canvas.slotSetSelectedWidgetPosRight(); break;
        case Qt::Key_H: board.canvas.slotSetSelectedWidgetPosHorizontal(); break;
        case Qt::Key_V: board.canvas.slotSetSelectedWidgetPosVertical(); break;
        }
        QCOMPARE(board.positions(), aligned);
    }

    void pressSelection()
    {
        Board board({QRect(20, 30, 40, 20), QRect(80, 50, 60, 30)});
        QSignalSpy shown(&board.canvas, &CanvasBase::emitSelectedWidget);
        click(board.texts.at(0));
        click(board.texts.at(1), Qt::ControlModifier);
        QCOMPARE(board.canvas.selection->selectedWidgets().size(), 2);
        // A press on a member keeps the group; one elsewhere replaces it.
        click(board.texts.at(0));
        QCOMPARE(board.canvas.selection->selectedWidgets().size(), 2);
        // A press on the bare canvas empties the selection and the dragged list, removes every
        // handle and shows the canvas itself in the property browser.
        click(&board.canvas);
        QVERIFY(board.canvas.selection->selectedWidgets().isEmpty());
        QVERIFY(Grid::draggedWidgets.isEmpty());
        QCOMPARE(shown.last().first().value<QWidget *>(), &board.canvas);
        QVERIFY(board.canvas.findChildren<WidgetHandle *>().isEmpty());
        // Unnamed children are no elements: a press on one is left alone.
        auto *handleLike = new QWidget(&board.canvas);
        handleLike->installEventFilter(&board.canvas);
        click(handleLike);
        QCOMPARE(board.canvas.activeWidget.data(), &board.canvas);
    }

    void clipboard_data()
    {
        QTest::addColumn<QList<QPoint>>("copied");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QList<QPoint>>("pasted");
        // The paste point snaps: (103, 48) becomes (100, 50). The group keeps its offsets from the
        // first widget, (40, 0) and (0, 60). A single widget at (57, 61) lands at (60, 60). A
        // point outside the canvas places the widget at (0, 0).
        QTest::newRow("a group keeps its layout") << QList<QPoint>{{20, 30}, {60, 30}, {20, 90}} << QPoint(103, 48)
                                                  << QList<QPoint>{{100, 50}, {140, 50}, {100, 110}};
        QTest::newRow("one widget") << QList<QPoint>{{20, 30}} << QPoint(57, 61) << QList<QPoint>{{60, 60}};
        QTest::newRow("outside the canvas") << QList<QPoint>{{20, 30}} << QPoint(500, 10) << QList<QPoint>{{0, 0}};
    }

    void clipboard()
    {
        QFETCH(QList<QPoint>, copied);
        QFETCH(QPoint, at);
        QFETCH(QList<QPoint>, pasted);
        ScriptedPrompt prompt;
        QList<QRect> places;
        for (const QPoint &p : copied)
            places << QRect(p, QSize(30, 20));
        Board board(places);
        click(board.texts.first());
        for (int i = 1; i < board.texts.size(); ++i)
            click(board.texts.at(i), Qt::ControlModifier);
        pressKey(&board.canvas, Qt::Key_C, Qt::ControlModifier);
        const QByteArray xml = QApplication::clipboard()->mimeData()->data("text/xml");
        QVERIFY(xml.trimmed().startsWith("<copyUi>"));
        QCOMPARE(xml.count("<widget "), copied.size());

        QSignalSpy changed(&board.canvas, &CanvasBase::emitNeedSave);
        // A point inside the canvas is pasted through the context menu's "Paste" entry. A point
        // outside it uses Control+V with the cursor moved there.
        if (board.canvas.rect().contains(at)) {
            // Paste where the context menu was opened.
            prompt.menuAnswers << "Paste";
            board.canvas.slotRightClicked(at);
            QCOMPARE(prompt.menus.size(), 1);
        } else {
            // Control+V with the cursor off the canvas.
            QCursor::setPos(board.canvas.mapToGlobal(at));
            // The cursor move is checked because the Control+V route depends on where the cursor
            // is.
            QCOMPARE(QCursor::pos(), board.canvas.mapToGlobal(at));
            pressKey(&board.canvas, Qt::Key_V, Qt::ControlModifier);
        }
        QList<QWidget *> fresh = board.canvas.selection->selectedWidgets();
        QCOMPARE(fresh.size(), copied.size());
        // Sorting by sameTypeID puts the pasted widgets in copy order, so they line up with the
        // expected positions.
        std::sort(fresh.begin(), fresh.end(), [](QWidget *a, QWidget *b) {
            return a->property("sameTypeID").toInt() < b->property("sameTypeID").toInt();
        });
        for (int i = 0; i < fresh.size(); ++i) {
            QCOMPARE(fresh.at(i)->pos(), pasted.at(i));
            // New numbers and names.
            QCOMPARE(fresh.at(i)->property("sameTypeID").toInt(), copied.size() + i);
            QCOMPARE(fresh.at(i)->property("globalID").toInt(), copied.size() + i);
            QCOMPARE(fresh.at(i)->objectName(), QString("StaticText %1").arg(copied.size() + i));
        }
        // A paste is a change of the theme.
        QVERIFY(!changed.isEmpty());
    }

    void numbersAcrossDeleteAndPaste()
    {
        Board board({QRect(20, 30, 30, 20), QRect(60, 30, 30, 20), QRect(20, 90, 30, 20)});
        zuArc *arc = drop<zuArc>(board.canvas, "Arc", QPoint(150, 100));
        // The arc is the first of its kind, so its own number is 0 even though it is the fourth
        // widget.
        QCOMPARE(arc->property("sameTypeID").toInt(), 0);
        click(board.texts.at(0));
        click(board.texts.at(1), Qt::ControlModifier);
        click(board.texts.at(2), Qt::ControlModifier);
        click(arc, Qt::ControlModifier);
        pressKey(&board.canvas, Qt::Key_C, Qt::ControlModifier);
        QSignalSpy changed(&board.canvas, &CanvasBase::emitNeedSave);
        pressKey(&board.canvas, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(board.canvas.findChildren<zuText *>().isEmpty());
        QVERIFY(board.canvas.findChildren<zuArc *>().isEmpty());
        QVERIFY(Grid::draggedWidgets.isEmpty());
        QVERIFY(board.canvas.activeWidget.isNull());
        // Deleting four widgets emits emitNeedSave once per widget. It also clears the dragged
        // list and the active widget.
        QCOMPARE(changed.size(), 4);

        // Every number came free, the arc's too: the paste takes them again.
        QCOMPARE(board.canvas.pasteDocument(QApplication::clipboard()->mimeData()->data("text/xml"), QPoint()), 4);
        QStringList names;
        for (QWidget *w : board.canvas.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Unnamed children are skipped, because they are not theme elements.
            if (!w->objectName().isEmpty())
                names << w->objectName() + "/" + w->property("globalID").toString();
        }
        names.sort();
        QCOMPARE(names, (QStringList{"Arc 0/3", "StaticText 0/0", "StaticText 1/1", "StaticText 2/2"}));
        QCOMPARE(board.canvas.allocSameTypeId("GLOBAL_ID"), 4);
    }

    void hostilePaste_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("placed");
        // A cut-off document places nothing. Padding past maxPastedBytes refuses even a valid
        // widget. A long list is cut at maxPastedWidgets. The type 42 widget and the non-widget
        // element place nothing, and neither does the type 1 widget after them.
        QTest::newRow("not XML") << QByteArray("<copyUi><widget") << 0;
        QTest::newRow("too large") << QByteArray(maxPastedBytes + 1, ' ') + widgetsXml(1) << 0;
        QTest::newRow("too many widgets") << widgetsXml(maxPastedWidgets + 20) << maxPastedWidgets;
        QTest::newRow("stored ids and names are not taken") << widgetsXml(2) << 2;
        QTest::newRow("unknown kinds and other elements are skipped")
            << QByteArray("<copyUi><widget type=\"42\"/><other type=\"2\"/><widget type=\"1\"/></copyUi>") << 0;
    }

    void hostilePaste()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, placed);
        Board board({QRect(0, 0, 10, 10)});
        // A selected text exists beforehand, to show that every paste replaces the selection, even
        // one that places nothing.
        click(board.texts.first());
        QSignalSpy changed(&board.canvas, &CanvasBase::emitNeedSave);
        QCOMPARE(board.canvas.pasteDocument(xml, QPoint(10, 10)), placed);
        QCOMPARE(changed.isEmpty(), placed == 0);
        // The selection always goes; what was placed is selected.
        QCOMPARE(board.canvas.selection->selectedWidgets().size(), placed);
        QSet<QString> names{board.texts.first()->objectName()};
        for (QWidget *w : board.canvas.selection->selectedWidgets()) {
            // Every name is new and every global number stays within maxPastedWidgets. The stored
            // 99999, the stored names and the name "background" are never used.
            QVERIFY(!names.contains(w->objectName()));
            names << w->objectName();
            QVERIFY(w->property("globalID").toInt() <= maxPastedWidgets);
            QCOMPARE(w->parentWidget(), &board.canvas);
        }
        QVERIFY(!names.contains("background"));
    }

    void pastedPathsStayInTheTheme()
    {
        const QString folder = freshThemeFolder("paste");
        // freshThemeFolder returns a path ending in a separator, so the images folder is made
        // inside the theme folder.
        QDir().mkpath(folder + "images");
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(QDir::currentPath() + "/outside.png"));
        QVERIFY(picture.save(folder + "images/inside.png"));
        Board board;
        const QByteArray xml = "<copyUi><widget type=\"4\"><imagePath>./../outside.png</imagePath></widget>"
                               "<widget type=\"4\"><imagePath>./images/inside.png</imagePath></widget></copyUi>";
        QCOMPARE(board.canvas.pasteDocument(xml, QPoint()), 2);
        QList<zuImage *> images = board.canvas.findChildren<zuImage *>();
        QCOMPARE(images.size(), 2);
        // Only the path that stays inside the theme shows its picture. The path with ".." keeps
        // the image empty, even though a picture was saved outside.
        for (zuImage *image : images)
            QCOMPARE(image->shownPicture().isNull(), image->getImagePath().contains(".."));
    }

    void widgetBoxDrop_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QPoint>("placed");
        // The drop points snap and clamp like the grid functions: (47, 52) becomes (50, 50), (316,
        // 0) becomes (300, 0) and (64, 66) becomes (60, 70). The unknown word "Clock" places
        // nothing.
        QTest::newRow("number") << "Number" << QPoint(47, 52) << "zuNumber" << QPoint(50, 50);
        QTest::newRow("text") << "StaticText" << QPoint(316, 0) << "zuText" << QPoint(300, 0);
        QTest::newRow("image") << "Image" << QPoint(5, 5) << "zuImage" << QPoint(0, 0);
        QTest::newRow("progress bar") << "ProgressBar" << QPoint(26, 34) << "zuProgressBar" << QPoint(30, 30);
        QTest::newRow("date and time") << "DateTime" << QPoint(100, 100) << "zuDateTime" << QPoint(100, 100);
        QTest::newRow("arc") << "Arc" << QPoint(64, 66) << "zuArc" << QPoint(60, 70);
        QTest::newRow("no such kind") << "Clock" << QPoint(10, 10) << "" << QPoint();
    }

    void widgetBoxDrop()
    {
        QFETCH(QString, word);
        QFETCH(QPoint, at);
        QFETCH(QString, kind);
        QFETCH(QPoint, placed);
        Board board;
        QSignalSpy tab(&board.canvas, &Grid::emitSetTabPage);
        QSignalSpy shown(&board.canvas, &CanvasBase::emitSelectedWidget);
        QMimeData mime;
        QByteArray data;
        QDataStream stream(&data, QIODevice::WriteOnly);
        // The payload is the word serialized as a QString with QDataStream, stored under
        // widgetBoxMimeType.
        stream << word;
        mime.setData(widgetBoxMimeType, data);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&board.canvas, &enter);
        // The enter event is accepted for any widget box payload, even one whose word names no
        // kind.
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&board.canvas, &dropped);

        const QList<QWidget *> selected = board.canvas.selection->selectedWidgets();
        if (kind.isEmpty()) {
            QVERIFY(selected.isEmpty());
            QVERIFY(tab.isEmpty());
            return;
        }
        QCOMPARE(selected.size(), 1);
        QWidget *widget = selected.first();
        QCOMPARE(QString(widget->metaObject()->className()), kind);
        QCOMPARE(widget->pos(), placed);
        // A widget dropped from the box starts in Arial. It becomes the active widget, and tab
        // page 0 is requested once.
        QCOMPARE(widget->font().family(), QString("Arial"));
        QCOMPARE(board.canvas.activeWidget.data(), widget);
        QCOMPARE(tab.size(), 1);
        QCOMPARE(tab.first().first().toInt(), 0);
        QCOMPARE(shown.last().first().value<QWidget *>(), widget);
    }

    void dropWithoutWidgetBoxDataIsIgnored()
    {
        Board board;
        QMimeData mime;
        // The mime data holds only plain text and no widget box data, so the enter is refused and
        // the drop creates nothing.
        mime.setText("StaticText");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&board.canvas, &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent dropped(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&board.canvas, &dropped);
        QVERIFY(board.canvas.findChildren<zuText *>().isEmpty());
    }

    void contextMenu_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("entries");
        // The bare canvas offers Copy, Paste and Delete, and a widget adds Raise and Lower. A
        // handle or a point outside the 320-wide canvas opens no menu at all.
        QTest::newRow("empty canvas") << QPoint(200, 200) << QStringList{"Copy", "Paste", "Delete"};
        QTest::newRow("a widget") << QPoint(25, 35) << QStringList{"Copy", "Paste", "Delete", "Raise", "Lower"};
        QTest::newRow("a handle") << QPoint(17, 27) << QStringList();
        QTest::newRow("off the canvas") << QPoint(400, 35) << QStringList();
    }

    void contextMenu()
    {
        QFETCH(QPoint, at);
        QFETCH(QStringList, entries);
        ScriptedPrompt prompt;
        Board board({QRect(20, 30, 40, 20), QRect(150, 30, 40, 20)});
        click(board.texts.at(0));   // its frame puts a handle at (17, 27)
        board.canvas.slotRightClicked(at);
        QCOMPARE(prompt.menus.isEmpty(), entries.isEmpty());
        if (!entries.isEmpty())
            QCOMPARE(prompt.menus.first(), entries);
    }

    void raiseAndLower()
    {
        ScriptedPrompt prompt;
        Board board({QRect(20, 30, 40, 20), QRect(30, 35, 40, 20)});
        QSignalSpy changed(&board.canvas, &CanvasBase::emitNeedSave);
        // The menu answers are used in order, Lower for the first right-click and Raise for the
        // second.
        prompt.menuAnswers << "Lower" << "Raise";
        board.canvas.slotRightClicked(QPoint(62, 40));   // the upper, second one
        // Lowering puts the second text before the first in the children list, which places it
        // beneath the first.
        QVERIFY(board.canvas.children().indexOf(board.texts.at(1))
                < board.canvas.children().indexOf(board.texts.at(0)));
        board.canvas.slotRightClicked(QPoint(62, 40));   // now the first one lies there
        QCOMPARE(board.canvas.activeWidget.data(), board.texts.at(1));
        // The second text ends up active. Each of the two menu actions emits one change.
        QCOMPARE(changed.size(), 2);
    }
};

VISTREL_TEST_MAIN(TestGrid)
#include "tst_grid.moc"
