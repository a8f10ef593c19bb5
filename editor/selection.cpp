/*
 * Frames selected canvas widgets with eight resize handles. Selection hands out WidgetSelection
 * frames and reuses pooled frames whose widget is gone. Each frame makes its handles children of
 * the container and filters events of the widget and its ancestors, so the handles follow the
 * widget's edges. A dragged handle emits a requested geometry on each move, which the frame
 * applies to the widget. On release the handle emits the geometry before and after, which the
 * frame and then Selection pass on with the widget.
 */
#include "editor/selection.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kHandleSize = 6;
constexpr int kHandleCount = 8;

Qt::CursorShape cursorFor(int handleType)
{
    // Opposite handles share a cursor: 0 and 4 lie on the falling diagonal, 2 and 6 on the rising
    // one.
    switch (handleType) {
    case 0: case 4: return Qt::SizeFDiagCursor;
    case 1: case 5: return Qt::SizeVerCursor;
    case 2: case 6: return Qt::SizeBDiagCursor;
    case 3: case 7: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}
}

WidgetHandle::WidgetHandle(QWidget *parent, int handleType)
    : QWidget(parent)
    , handleType(handleType)
{
    // Qt then sends the container no ChildAdded or ChildRemoved events for the handles.
    setAttribute(Qt::WA_NoChildEventsForParent, true);
    setMouseTracking(false);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Text);
    setFixedSize(kHandleSize, kHandleSize);
    setCursor(cursorFor(handleType));
}

void WidgetHandle::setActive(bool on)
{
    active = on;
    update();
}

void WidgetHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(active ? Qt::blue : Qt::black);
    painter.setBrush(active ? Qt::darkBlue : Qt::black);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void WidgetHandle::mousePressEvent(QMouseEvent *event)
{
    // Accepted even when otherwise ignored, so a press on a handle never reaches the canvas below.
    event->accept();
    if (!widget || event->button() != Qt::LeftButton || !widget->parentWidget())
        return;
    // Taken in the widget's parent's coordinates, the same space as its geometry, so move deltas
    // compare directly.
    origPressPos = widget->parentWidget()->mapFromGlobal(event->globalPos());
    geom = widget->geometry();
    origGeom = geom;
}

void WidgetHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    // geom keeps the press position but takes the width and height from each move.
    emit mouse_button_release(origGeom, geom);
}

void WidgetHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!widget || !(event->buttons() & Qt::LeftButton) || !widget->parentWidget())
        return;
    event->accept();
    const QWidget *parent = widget->parentWidget();
    const QPoint rp = parent->mapFromGlobal(event->globalPos());
    const QPoint d = rp - origPressPos;
    const QSize area = parent->size();
    // The pointer must stay two handle widths, 12 pixels, away from the parent edge it moves
    // toward. For a left handle in a 400 pixel wide parent, moves past x 388 are ignored.
    const int mx = 2 * width();
    const int my = 2 * height();
    const QRect current = widget->geometry();
    const bool fromLeft = rp.x() <= area.width() - mx;
    const bool fromTop = rp.y() <= area.height() - my;
    const bool fromRight = rp.x() >= mx;
    const bool fromBottom = rp.y() >= my;
    // Sizes grow from the geometry at the press, not from the last move: dragging a left handle 10
    // pixels left from a width of 100 gives 110.
    const int grownLeft = origGeom.width() - d.x();
    const int grownRight = origGeom.width() + d.x();
    const int grownUp = origGeom.height() - d.y();
    const int grownDown = origGeom.height() + d.y();

    int w = current.width();
    int h = current.height();
    switch (handleType) {
    case 0:
        if (!fromLeft || !fromTop)
            return;
        w = grownLeft;
        h = grownUp;
        break;
    case 1:
        if (!fromTop)
            return;
        h = grownUp;
        break;
    case 2:
        if (!fromRight || !fromTop)
            return;
        w = grownRight;
        h = grownUp;
        break;
    case 3:
        if (!fromRight)
            return;
        w = grownRight;
        break;
    case 4:
        if (!fromRight || !fromBottom)
            return;
        w = grownRight;
        h = grownDown;
        break;
    case 5:
        if (!fromBottom)
            return;
        h = grownDown;
        break;
    case 6:
        if (!fromLeft || !fromBottom)
            return;
        w = grownLeft;
        h = grownDown;
        break;
    case 7:
        if (!fromLeft)
            return;
        w = grownLeft;
        break;
    default:
        return;
    }
    if (handleType != 1 && handleType != 5)
        geom.setWidth(w);
    if (handleType != 3 && handleType != 7)
        geom.setHeight(h);

    const bool movesLeft = handleType == 0 || handleType == 6 || handleType == 7;
    const bool movesTop = handleType == 0 || handleType == 1 || handleType == 2;
    if (movesLeft || movesTop) {
        // Left and top handles hold the opposite edge. A widget at x 50 and width 100 resized to
        // 110 moves to x 40, so its right edge stays at 150.
        const int x = movesLeft ? current.x() + current.width() - w : current.x();
        const int y = movesTop ? current.y() + current.height() - h : current.y();
        requestGeometry(x, y, w, h);
    } else {
        requestSize(w, h);
    }
}

void WidgetHandle::requestGeometry(int x, int y, int w, int h)
{
    const int minW = qMax(widget->minimumWidth(), 20);
    const int minH = qMax(widget->minimumHeight(), 20);
    const int width = qMax(w, minW);
    const int height = qMax(h, minH);
    // A request beyond the maximum is dropped whole rather than clamped.
    if (width > widget->maximumWidth() || height > widget->maximumHeight())
        return;
    // x moves back by the shortfall so the right edge holds. At x 50 and width 30, a drag to width
    // 10 gives x 70, then x 60 with width 20, and the right edge stays at 80. Handles that keep x
    // skip this, since x equals the widget's.
    if (w < minW && x != widget->x())
        x -= minW - w;
    if (h < minH && y != widget->y())
        y -= minH - h;
    emit sizeChanged(x, y, width, height);
}

void WidgetHandle::requestSize(int w, int h)
{
    // There is no upper clamp here, so right and bottom drags are not limited by the maximum size.
    const int width = qMax(qMax(w, widget->minimumWidth()), 16);
    const int height = qMax(qMax(h, widget->minimumHeight()), 16);
    emit sizeChanged(widget->x(), widget->y(), width, height);
}

WidgetSelection::WidgetSelection(QWidget *container)
    : container(container)
{
    for (int i = 0; i < kHandleCount; ++i) {
        auto *handle = new WidgetHandle(container, i);
        connect(handle, &WidgetHandle::sizeChanged, this, &WidgetSelection::changedsize);
        connect(handle, &WidgetHandle::mouse_button_release, this, &WidgetSelection::mouse_button_release);
        handle->hide();
        handles[size_t(i)] = handle;
    }
}

WidgetSelection::~WidgetSelection()
{
    setFilters(widget, false);
    // A QPointer reads null once the container has deleted the handle, and delete on null does
    // nothing.
    for (const QPointer<WidgetHandle> &handle : handles)
        delete handle.data();
}

void WidgetSelection::setFilters(QWidget *target, bool install)
{
    // Covers the widget and each ancestor below the container, so moving a parent of the widget
    // also moves the handles. The container itself is left out.
    for (QWidget *w = target; w && w != container; w = w->parentWidget()) {
        if (install)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
}

void WidgetSelection::setWidget(QWidget *target)
{
    // The old chain loses the filter before the new one gets it, so a frame never follows two
    // widgets.
    setFilters(widget, false);
    if (!target) {
        for (const QPointer<WidgetHandle> &handle : handles) {
            if (handle) {
                handle->hide();
                handle->setWidget(nullptr);
            }
        }
        widget = nullptr;
        return;
    }
    widget = target;
    for (const QPointer<WidgetHandle> &handle : handles) {
        if (handle)
            handle->setWidget(target);
    }
    setFilters(target, true);
    updateGeometry();
    show();
}

void WidgetSelection::show()
{
    for (const QPointer<WidgetHandle> &handle : handles) {
        if (handle) {
            handle->show();
            handle->raise();
        }
    }
}

void WidgetSelection::updateGeometry()
{
    if (!widget || !widget->parentWidget() || !container)
        return;
    // Mapped through global coordinates because the widget may sit inside nested children of the
    // container.
    const QPoint topLeft = container->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
    const int x = topLeft.x();
    const int y = topLeft.y();
    const int w = widget->width();
    const int h = widget->height();
    const QPoint places[kHandleCount] = {
        {x, y}, {x + w / 2, y}, {x + w, y}, {x + w, y + h / 2},
        {x + w, y + h}, {x + w / 2, y + h}, {x, y + h}, {x, y + h / 2},
    };
    // Centres each 6 pixel square on its point: a widget at (10,20) of size 100x50 puts handle 3
    // at (107,42).
    const QPoint centre(kHandleSize / 2, kHandleSize / 2);
    for (int i = 0; i < kHandleCount; ++i) {
        if (handles[size_t(i)])
            handles[size_t(i)]->move(places[i] - centre);
    }
}

void WidgetSelection::changedsize(int x, int y, int width, int height)
{
    if (!widget)
        return;
    widget->setProperty("geometry", QRect(x, y, width, height));
    updateGeometry();
}

void WidgetSelection::mouse_button_release(QRect old, QRect now)
{
    emit sizeChanged(widget, old, now);
}

bool WidgetSelection::eventFilter(QObject *object, QEvent *event)
{
    bool related = false;
    for (QWidget *w = widget; w && w != container; w = w->parentWidget()) {
        if (w == object) {
            related = true;
            break;
        }
    }
    if (!related)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        updateGeometry();
        break;
    case QEvent::ZOrderChange:
        // Raising the widget or a sibling can cover the handles, so show raises them back above.
        show();
        break;
    default:
        break;
    }
    // The event is never consumed, so the widget still moves and resizes normally.
    return false;
}

Selection::Selection(QWidget *container)
    : container(container)
{
}

Selection::~Selection()
{
    clear();
}

WidgetSelection *Selection::addWidget(QWidget *widget)
{
    if (WidgetSelection *frame = usedSelections.value(widget)) {
        // A frame whose widget went may be found again under a reused address.
        if (frame->getWidget() != widget)
            frame->setWidget(widget);
        else
            frame->show();
        return frame;
    }
    WidgetSelection *frame = nullptr;
    // Pooled frames without a widget are reused before a new frame is made. The pool owns every
    // frame until clear.
    for (WidgetSelection *candidate : qAsConst(selectionPool)) {
        if (!candidate->getWidget()) {
            frame = candidate;
            break;
        }
    }
    if (!frame) {
        frame = new WidgetSelection(container);
        connect(frame, &WidgetSelection::sizeChanged, this, &Selection::sizeChanged);
        selectionPool.append(frame);
    }
    usedSelections.insert(widget, frame);
    frame->setWidget(widget);
    return frame;
}

void Selection::clear()
{
    for (WidgetSelection *frame : qAsConst(usedSelections))
        frame->setWidget(nullptr);
    usedSelections.clear();
    currentSelection = nullptr;
    // Frames are deleted, not only emptied, so their handles leave the container too.
    qDeleteAll(selectionPool);
    selectionPool.clear();
}

QList<QWidget *> Selection::selectedWidgets() const
{
    QList<QWidget *> widgets;
    for (auto it = usedSelections.cbegin(); it != usedSelections.cend(); ++it) {
        // Skips entries whose frame has lost its widget. The order follows the hash and is
        // unspecified.
        if (it.value()->getWidget())
            widgets.append(it.key());
    }
    return widgets;
}
