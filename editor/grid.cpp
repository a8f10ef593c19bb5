/*
 * Turns mouse and key events on a canvas and its theme widgets into selection and editing. A press
 * selects and remembers each widget's position, a move shifts the remembered widgets by the
 * distance from the press, and a release snaps or clamps a lone widget. The remembered and copied
 * lists and the press and drag flags are statics, so every Grid shares them; the destructor drops
 * the entries of its own widgets. Keys delete, copy, paste, align or nudge the remembered widgets,
 * and nested ones are pruned first so each moves or goes once.
 */
#include "editor/grid.h"

#include "editor/canvasbase.h"
#include "editor/selection.h"
#include "theme/widgetkinds.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

const char *const widgetBoxMimeType = "application/x-dnditemdata";

// Shared by every Grid, so a selection, a copy or a press in progress on one canvas is visible to
// all of them.
QList<Grid::rememberedWidget> Grid::draggedWidgets;
QList<Grid::rememberedWidget> Grid::copiedWidgets;
bool Grid::dragInProgress = false;
bool Grid::pressInProgress = false;
bool Grid::pastePosPending = false;
QPoint Grid::pendingPastePos;

namespace {
// With size 100: -3 gives 0; 37 (remainder 7) gives 40; 35 (remainder 5) gives 30; 97, which is
// not below 96, gives 80. Without rounding, 37 stays 37.
int snapCoordinate(int value, int size, bool round)
{
    if (value < 0)
        return 0;
    if (value < size - 4) {
        if (!round)
            return value;
        const int rest = value % 10;
        return rest <= 5 ? value - rest : value - rest + 10;
    }
    return size - 20;
}

// The keypad flag is ignored, so Ctrl with a keypad key still counts as Ctrl alone.
bool exactly(Qt::KeyboardModifiers modifiers, Qt::KeyboardModifiers wanted)
{
    return (modifiers & ~Qt::KeypadModifier) == wanted;
}
}

Grid::Grid(QWidget *parent)
    : QWidget(parent)
{
    // The canvas's background comes from its palette's window brush.
    setAutoFillBackground(true);
    setAcceptDrops(true);
    installEventFilter(this);
    // This threshold is application-wide; mouseMove reads it back to decide when a press becomes a
    // drag.
    QApplication::setStartDragDistance(5);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &Grid::slotRightClicked);

    // The actions have no parent, so the destructor deletes them itself.
    deleteAction = new QAction(tr("Delete"));
    pasteAction = new QAction(tr("Paste"));
    copyAction = new QAction(tr("Copy"));
    raiseAction = new QAction(tr("Raise"));
    lowerAction = new QAction(tr("Lower"));
    connect(deleteAction, &QAction::triggered, this, &Grid::slotDelKeyEvent);
    connect(pasteAction, &QAction::triggered, this, &Grid::slotPasteKeyEvent);
    connect(copyAction, &QAction::triggered, this, &Grid::slotCopyKeyEvent);
    connect(raiseAction, &QAction::triggered, this, &Grid::emitRaise);
    connect(lowerAction, &QAction::triggered, this, &Grid::emitLower);
    pastePosPending = false;
}

// Runs while this grid's children still have it as parent, so their remembered and copied entries
// can still be found and dropped.
Grid::~Grid()
{
    forgetRememberedOn(this);
    delete deleteAction;
    delete pasteAction;
    delete copyAction;
    delete raiseAction;
    delete lowerAction;
}

CanvasBase *Grid::canvas() const
{
    // Null when the container is no CanvasBase; eventFilter checks this before any handler runs.
    return qobject_cast<CanvasBase *>(container);
}

QPoint Grid::snapToGrid(QPoint p, const QSize &area)
{
    return QPoint(snapCoordinate(p.x(), area.width(), true), snapCoordinate(p.y(), area.height(), true));
}

QPoint Grid::snapToGrid(QPoint p, QWidget *area)
{
    // With no area, the point is returned unchanged.
    return area ? snapToGrid(p, area->size()) : p;
}

QPoint Grid::clampToArea(QPoint p, const QSize &area)
{
    return QPoint(snapCoordinate(p.x(), area.width(), false), snapCoordinate(p.y(), area.height(), false));
}

QPoint Grid::clampToArea(QPoint p, QWidget *area)
{
    return area ? clampToArea(p, area->size()) : p;
}

QPoint Grid::unsnappedDropPosition(const QPoint &pos, QWidget *area) const
{
    // The base class only clamps to the parent's area; subclasses may place the widget
    // differently.
    return clampToArea(pos, area);
}

QWidget *Grid::createPastedWidget(int type, const QDomElement &element)
{
    return createWidgetFromXml(type, container, element, true, false);
}

QWidget *Grid::createDroppedWidget(const QString &typeWord, const QPoint &pos, bool *tab)
{
    return createWidgetByTypeName(typeWord, canvas(), pos, container, tab);
}

void Grid::rememberWidgetPos(QWidget *widget, bool clearFirst)
{
    if (clearFirst)
        draggedWidgets.clear();
    // A null widget adds nothing, so rememberWidgetPos(nullptr, true) only clears the list.
    if (widget)
        draggedWidgets.append({widget, widget->pos()});
}

void Grid::updateRememberedPositions()
{
    for (rememberedWidget &entry : draggedWidgets) {
        // Entries whose widget has gone keep their stale positions.
        if (entry.widget)
            entry.pos = entry.widget->pos();
    }
}

void Grid::forgetRememberedOn(QWidget *canvas)
{
    auto placedThere = [canvas](const rememberedWidget &entry) {
        // Entries whose widget has already gone are dropped too.
        return !entry.widget || entry.widget->parentWidget() == canvas;
    };
    draggedWidgets.erase(std::remove_if(draggedWidgets.begin(), draggedWidgets.end(), placedThere),
                         draggedWidgets.end());
    copiedWidgets.erase(std::remove_if(copiedWidgets.begin(), copiedWidgets.end(), placedThere),
                        copiedWidgets.end());
}

void Grid::pruneRememberedWidgets(QList<rememberedWidget> &list)
{
    // Widgets that went meanwhile are never acted on.
    list.erase(std::remove_if(list.begin(), list.end(), [](const rememberedWidget &e) { return !e.widget; }),
               list.end());
    // A single entry cannot be nested in another, so there is nothing more to prune.
    if (list.size() <= 1)
        return;
    QList<QWidget *> widgets;
    for (const rememberedWidget &entry : list)
        widgets.append(entry.widget);
    // When the container itself is remembered, the list is kept as it is.
    if (widgets.contains(container))
        return;
    QList<rememberedWidget> kept;
    for (QWidget *widget : widgets) {
        bool nested = false;
        // For A on the container and B inside A, B finds A on its way up and is dropped, so moving
        // or deleting A acts on B once, through A.
        for (QWidget *up = widget->parentWidget(); up && up != container; up = up->parentWidget())
            nested = nested || widgets.contains(up);
        if (!nested)
            kept.append({widget, widget->pos()});
    }
    list = kept;
}

void Grid::writeSelectionXml(const QList<QWidget *> &widgets, QDomDocument &doc, QDomElement &root)
{
    for (QWidget *widget : widgets)
        writeWidgetXmlByType(widget, doc, root);
}

bool Grid::eventFilter(QObject *watched, QEvent *event)
{
    CanvasBase *surface = canvas();
    if (surface && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mousePress(widget, static_cast<QMouseEvent *>(event)))
                return true;
            break;
        case QEvent::MouseMove:
            if (mouseMove(static_cast<QMouseEvent *>(event)))
                return true;
            break;
        case QEvent::MouseButtonRelease:
            if (mouseRelease())
                return true;
            break;
        case QEvent::KeyPress:
            if (keyPress(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // What counts is the active widget, not the one that moved: when it is a theme widget
            // or the canvas, the theme is marked changed, and a resize also refreshes the property
            // panel.
            if (surface->isThemeWidget(surface->activeWidget) || surface->activeWidget == surface) {
                if (event->type() == QEvent::Resize)
                    emit surface->emitSelectedWidget(surface->activeWidget);
                emit surface->emitNeedSave();
            }
            break;
        default:
            break;
        }
    }
    // Events no handler took go on to their widget.
    return QObject::eventFilter(watched, event);
}

bool Grid::mousePress(QWidget *watched, QMouseEvent *event)
{
    CanvasBase *surface = canvas();
    // Only the left button pressed alone starts anything.
    if (event->buttons() != Qt::LeftButton)
        return false;
    // Only the canvas and its theme widgets take part; the event tells which
    // one was pressed, wherever the window system puts the cursor.
    if (watched == surface) {
        surface->activeWidget = surface;
        surface->selection->clear();
        draggedWidgets.clear();
        emit surface->emitSelectedWidget(surface);
        return true;
    }
    if (!surface->isThemeWidget(watched))
        return false;
    surface->activeWidget = watched;
    surface->pressPos = event->globalPos();

    const QList<QWidget *> selected = surface->selection->selectedWidgets();
    // Pressing a member of a multi-selection keeps the whole selection, so it can be dragged as a
    // group; elsewhere only Ctrl adds to it.
    const bool keep = exactly(event->modifiers(), Qt::ControlModifier)
                      || (selected.size() > 1 && selected.contains(watched));
    if (!keep) {
        surface->selection->clear();
        draggedWidgets.clear();
    }
    // Only a widget not yet selected is added and its position remembered, so Ctrl-pressing a
    // selected widget leaves it selected.
    if (!surface->selection->isWidgetSelected(watched)) {
        surface->selection->addWidget(watched);
        rememberWidgetPos(watched, false);
    }
    // A drag starts from where the widgets are now, whatever moved them since
    // they were remembered.
    updateRememberedPositions();
    emit surface->emitSelectedWidget(watched);
    pressInProgress = true;
    return true;
}

bool Grid::mouseMove(QMouseEvent *event)
{
    CanvasBase *surface = canvas();
    if (event->buttons() != Qt::LeftButton || !pressInProgress)
        return false;
    // Each move offsets from the press, not from the previous move: a widget remembered at (40,60)
    // with d = (7,-3) goes to (47,57).
    const QPoint d = event->globalPos() - surface->pressPos;
    // Until a drag has started, a move shorter than the start distance (Manhattan length) is left
    // to the widget.
    if ((d.manhattanLength() < QApplication::startDragDistance() && !dragInProgress)
        || !surface->isThemeWidget(surface->activeWidget))
        return false;
    dragInProgress = true;
    for (QWidget *widget : surface->selection->selectedWidgets()) {
        for (const rememberedWidget &entry : qAsConst(draggedWidgets)) {
            // A selected widget with no remembered entry does not move.
            if (entry.widget == widget) {
                widget->move(entry.pos + d);
                break;
            }
        }
    }
    emit surface->emitNeedSave();
    return true;
}

bool Grid::mouseRelease()
{
    CanvasBase *surface = canvas();
    if (!pressInProgress)
        return false;
    QWidget *active = surface->activeWidget;
    if (surface->isThemeWidget(active) && dragInProgress) {
        // Only a lone dragged widget is snapped or clamped; with snapping, (47,57) inside a
        // 400x300 parent lands at (50,60). A group stays where it was dragged.
        if (surface->selection->selectedWidgets().size() == 1) {
            QWidget *area = active->parentWidget();
            active->move(snapEnabled ? snapToGrid(active->pos(), area) : unsnappedDropPosition(active->pos(), area));
        }
        // The new positions become the start of the next drag or arrow move.
        updateRememberedPositions();
        emit surface->emitSelectedWidget(active);
    }
    dragInProgress = false;
    pressInProgress = false;
    return true;
}

bool Grid::keyPress(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Delete acts whatever the modifiers.
    if (key == Qt::Key_Delete) {
        deleteRemembered();
        return true;
    }
    if (exactly(modifiers, Qt::ControlModifier)) {
        switch (key) {
        case Qt::Key_X:
            return true;
        case Qt::Key_C:
            copyDocument();
            return true;
        case Qt::Key_V:
            paste();
            return true;
        default:
            break;
        }
    }
    if (exactly(modifiers, Qt::ControlModifier | Qt::ShiftModifier)) {
        switch (key) {
        case Qt::Key_L: align(Edge::left); break;
        case Qt::Key_R: align(Edge::right); break;
        case Qt::Key_T: align(Edge::top); break;
        case Qt::Key_B: align(Edge::bottom); break;
        case Qt::Key_H: align(Edge::horizontal); break;
        case Qt::Key_V: align(Edge::vertical); break;
        default: break;
        }
        // Alignment shortcuts return false, so the key also reaches the watched widget.
        return false;
    }
    // With snapping an arrow moves 10 pixels, otherwise 1, from the current position, which is not
    // snapped afterwards.
    const int step = snapEnabled ? 10 : 1;
    switch (key) {
    case Qt::Key_Left: moveRemembered(-step, 0); break;
    case Qt::Key_Right: moveRemembered(step, 0); break;
    case Qt::Key_Up: moveRemembered(0, -step); break;
    case Qt::Key_Down: moveRemembered(0, step); break;
    default: break;
    }
    return false;
}

void Grid::deleteRemembered()
{
    CanvasBase *surface = canvas();
    // Pruning first keeps a child from being deleted after its parent has already taken it with
    // it.
    pruneRememberedWidgets(draggedWidgets);
    // The loop runs over a copy, so changes to draggedWidgets during deletion do not disturb it.
    const QList<rememberedWidget> entries = draggedWidgets;
    for (const rememberedWidget &entry : entries) {
        surface->activeWidget = entry.widget.data();
        surface->deleteSelectedWidgets();
    }
    draggedWidgets.clear();
}

void Grid::moveRemembered(int dx, int dy)
{
    CanvasBase *surface = canvas();
    // Pruning keeps a nested widget from moving twice: once with its parent and once on its own.
    pruneRememberedWidgets(draggedWidgets);
    for (const rememberedWidget &entry : qAsConst(draggedWidgets)) {
        if (surface->isThemeWidget(entry.widget))
            entry.widget->move(entry.widget->pos() + QPoint(dx, dy));
    }
    // With one widget, the panel is refreshed to show its new position.
    if (draggedWidgets.size() == 1)
        emit surface->emitSelectedWidget(surface->activeWidget);
}
