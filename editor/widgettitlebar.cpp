/*
 * Turns mouse activity on the title strip into emitMouseState signals, keeps strip buttons a fixed
 * distance from its right edge, and moves a window through TitleBarDrag. The strip filters its own
 * events. Press and release set pressed, and a drag while pressed emits its offset from the press.
 * TitleBarDrag records the window position at the press and moves the window on the first move.
 */
#include "editor/widgettitlebar.h"

#include <QMouseEvent>
#include <QWindow>

widgetTitleBar::widgetTitleBar(QWidget *parent)
    : QWidget(parent)
{
    // Lets queued connections and spies carry the event type.
    qRegisterMetaType<QEvent::Type>("QEvent::Type");
    // The strip filters its own events; returning true below consumes press, release and double
    // click.
    installEventFilter(this);
}

bool widgetTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed = true;
        // Screen coordinates stay correct while the window itself moves under the cursor.
        pressPos = static_cast<QMouseEvent *>(event)->screenPos().toPoint();
        emit emitMouseState(QEvent::MouseButtonPress, QPoint(0, 0));
        return true;
    case QEvent::MouseButtonRelease:
        pressed = false;
        emit emitMouseState(QEvent::MouseButtonRelease, QPoint(0, 0));
        return true;
    case QEvent::MouseButtonDblClick:
        emit emitMouseState(QEvent::MouseButtonDblClick, QPoint(0, 0));
        return true;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // A press at (500, 300) and a move to (520, 310) emit (20, 10).
        emit emitMouseState(QEvent::MouseMove, mouse->screenPos().toPoint() - pressPos);
        return true;
    }
    default:
        return false;
    }
}

void widgetTitleBar::keepButtonsAtRightEdge()
{
    rightEdgeButtons.clear();
    const QList<QWidget *> buttons = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *button : buttons)
        rightEdgeButtons.append({button, width() - (button->x() + button->width())});
}

void widgetTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void widgetTitleBar::placeButtons()
{
    for (const RightEdgeButton &kept : qAsConst(rightEdgeButtons)) {
        // QPointer turns null when a button is deleted, and such an entry is skipped.
        if (kept.button)
            kept.button->move(width() - kept.gap - kept.button->width(), kept.button->y());
    }
}

void TitleBarDrag::follow(QWidget *window, QEvent::Type type, QPoint offset)
{
    if (type == QEvent::MouseButtonPress) {
        // Offsets from later moves are added to this position.
        pressPos = window->pos();
        systemMoving = false;
    } else if (type == QEvent::MouseMove && !systemMoving) {
        QWindow *handle = window->windowHandle();
        // Asked once per press; after the window system takes over, later moves do nothing until
        // the next press. When it refuses, every move places the window itself.
        systemMoving = handle && handle->startSystemMove();
        if (!systemMoving)
            window->move(pressPos + offset);
    }
}
