/*
 * Tests the editor's selection frame. Adding a widget to a Selection builds a WidgetSelection with
 * eight 6 x 6 WidgetHandle children around that widget. The tests check where the handles sit,
 * that they follow the widget and stay above it, how dragging each handle resizes the widget, and
 * that clearing the selection or deleting a widget leaves nothing behind. Each test builds its own
 * Surface, so no state carries over between tests. Mouse input goes through sendMouse, so geometry
 * can be checked as soon as the release returns.
 */
#include "editor/selection.h"
#include "tests/support/testmain.h"

#include <QMouseEvent>
#include <QSignalSpy>

namespace {
// Takes the pointer position only in global coordinates and derives the widget-local position with
// mapFromGlobal, so a drag can be written as a start point plus an offset. sendEvent delivers the
// event at once rather than through the event queue.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A 320 x 240 canvas stand-in with one named widget at (100, 50), 80 x 30.
struct Surface {
    QWidget container;
    // Parented to container, so it is deleted together with the Surface.
    QWidget *widget = new QWidget(&container);
    Surface()
    {
        container.resize(320, 240);
        widget->setObjectName("w");
        widget->setGeometry(100, 50, 80, 30);
    }
};
}

class TestSelection : public QObject
{
    Q_OBJECT
private slots:
    void handlePositions()
    {
        Surface s;
        Selection selection(&s.container);
        WidgetSelection *frame = selection.addWidget(s.widget);
        // Handles are indexed clockwise from the top-left corner, and each is centred on a corner
        // or an edge midpoint. The widget spans x 100..180 and y 50..80, so handle 1 is centred on
        // (140, 50) and its top-left is (137, 47).
        const QList<QPoint> expected{{97, 47}, {137, 47}, {177, 47}, {177, 62},
                                     {177, 77}, {137, 77}, {97, 77}, {97, 62}};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(frame->handle(i)->pos(), expected.at(i));
            QCOMPARE(frame->handle(i)->size(), QSize(6, 6));
            QVERIFY(!frame->handle(i)->isHidden());
            QVERIFY(frame->handle(i)->objectName().isEmpty());
        }
        // Edge handles get a one-direction resize cursor and corner handles a diagonal one.
        QCOMPARE(frame->handle(3)->cursor().shape(), Qt::SizeHorCursor);
        QCOMPARE(frame->handle(0)->cursor().shape(), Qt::SizeFDiagCursor);

        // The frame follows the widget and stays above it.
        s.container.show();
        s.widget->move(10, 20);
        // After the move to (10, 20), the frame keeps the same -3 offset.
        QCOMPARE(frame->handle(0)->pos(), QPoint(7, 17));
        s.widget->raise();
        // Raising the widget must re-stack the frame, so a handle, not the widget, ends up as the
        // container's last (topmost) child.
        QVERIFY(qobject_cast<WidgetHandle *>(s.container.children().last()));
        QCOMPARE(selection.selectedWidgets(), QList<QWidget *>{s.widget});
    }

    void resize_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QRect>("geometry");
        // drag is the pointer's offset from the handle's centre. For example, the right edge moved
        // by -50 gives a width of 80 - 50 = 30. Widths stop at 16 when dragging the right or
        // bottom handle, but at 20 for the left handle: 100 + 70 would leave 10, so x stops at
        // 160.
        QTest::newRow("right edge in") << 3 << QPoint(-50, 0) << QRect(100, 50, 30, 30);
        QTest::newRow("right edge stops at 16") << 3 << QPoint(-70, 0) << QRect(100, 50, 16, 30);
        QTest::newRow("left edge stops at 20, right edge stays") << 7 << QPoint(70, 0) << QRect(160, 50, 20, 30);
        QTest::newRow("left edge out") << 7 << QPoint(-30, 0) << QRect(70, 50, 110, 30);
        QTest::newRow("bottom-right corner") << 4 << QPoint(20, 10) << QRect(100, 50, 100, 40);
        QTest::newRow("top edge up") << 1 << QPoint(0, -20) << QRect(100, 30, 80, 50);
        QTest::newRow("top-left corner") << 0 << QPoint(-10, -10) << QRect(90, 40, 90, 40);
        QTest::newRow("bottom edge stops at 16") << 5 << QPoint(0, -40) << QRect(100, 50, 80, 16);
        QTest::newRow("top-right corner") << 2 << QPoint(10, 5) << QRect(100, 55, 90, 25);
        QTest::newRow("bottom-left corner") << 6 << QPoint(-5, 5) << QRect(95, 50, 85, 35);
        // These three rows end the pointer at x 5, x 310 and y 5 in the container, and expect the
        // widget to keep its geometry.
        QTest::newRow("right handle near the left border") << 3 << QPoint(-175, 0) << QRect(100, 50, 80, 30);
        QTest::newRow("left handle near the right border") << 7 << QPoint(210, 0) << QRect(100, 50, 80, 30);
        QTest::newRow("bottom handle near the top border") << 5 << QPoint(0, -75) << QRect(100, 50, 80, 30);
    }

    void resize()
    {
        QFETCH(int, handle);
        QFETCH(QPoint, drag);
        QFETCH(QRect, geometry);
        Surface s;
        Selection selection(&s.container);
        WidgetSelection *frame = selection.addWidget(s.widget);
        WidgetHandle *h = frame->handle(handle);
        QSignalSpy finished(&selection, &Selection::sizeChanged);

        // (3, 3) is the centre of a 6 x 6 handle, so each drag offset is measured from the
        // handle's centre.
        const QPoint start = h->mapToGlobal(QPoint(3, 3));
        sendMouse(h, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        sendMouse(h, QEvent::MouseMove, start + drag, Qt::NoButton, Qt::LeftButton);
        sendMouse(h, QEvent::MouseButtonRelease, start + drag, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(s.widget->geometry(), geometry);
        // The handles sit on the new frame.
        QCOMPARE(frame->handle(4)->pos(), geometry.topLeft() + QPoint(geometry.width() - 3, geometry.height() - 3));
        // Exactly one sizeChanged per drag, even in rows where the geometry ends up unchanged.
        QCOMPARE(finished.count(), 1);
        // The signal's second argument is the geometry from before the drag.
        QCOMPARE(finished.first().at(1).toRect(), QRect(100, 50, 80, 30));
    }

    void rightButtonDoesNothing()
    {
        Surface s;
        Selection selection(&s.container);
        WidgetHandle *h = selection.addWidget(s.widget)->handle(4);
        QSignalSpy released(h, &WidgetHandle::mouse_button_release);
        const QPoint start = h->mapToGlobal(QPoint(3, 3));
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(3, 3), start, Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        // Starting from not-accepted means the check after sendEvent shows that the handle itself
        // accepted the right-button press.
        press.setAccepted(false);
        QApplication::sendEvent(h, &press);
        QVERIFY(press.isAccepted());
        sendMouse(h, QEvent::MouseMove, start + QPoint(30, 30), Qt::NoButton, Qt::RightButton);
        sendMouse(h, QEvent::MouseButtonRelease, start, Qt::RightButton, Qt::NoButton);
        QCOMPARE(s.widget->geometry(), QRect(100, 50, 80, 30));
        // A right-button drag neither resizes the widget nor emits mouse_button_release.
        QCOMPARE(released.count(), 0);
    }

    void clearDeletesFramesAndHandles()
    {
        Surface s;
        QWidget *second = new QWidget(&s.container);
        second->setObjectName("second");
        QWidget *third = new QWidget(&s.container);
        third->setObjectName("third");
        Selection selection(&s.container);
        // Three widgets times eight handles gives 24. Repeating the cycle five times shows the
        // count stays at 24 and never grows.
        for (int click = 0; click < 5; ++click) {
            selection.addWidget(s.widget);
            selection.addWidget(second);
            selection.addWidget(third);
            QCOMPARE(s.container.findChildren<WidgetHandle *>().size(), 24);
            selection.clear();
            // No handles are left behind, however often the user clicks.
            QVERIFY(s.container.findChildren<WidgetHandle *>().isEmpty());
            QVERIFY(selection.selectedWidgets().isEmpty());
        }
        // A widget that goes while selected is no longer reported.
        selection.addWidget(second);
        // The widget is deleted while it is still selected.
        delete second;
        QVERIFY(selection.selectedWidgets().isEmpty());
    }
};

VISTREL_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
