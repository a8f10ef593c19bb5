#include "editor/grid.h"

#include "base/prompt.h"
#include "editor/canvasbase.h"
#include "editor/selection.h"
#include "theme/themedocumentreader.h"
#include "theme/themexml.h"
#include "theme/widgetbase.h"
#include "theme/widgetkinds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDataStream>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <climits>

const char *const widgetBoxMimeType = "application/x-dnditemdata";

QList<Grid::rememberedWidget> Grid::draggedWidgets;
QList<Grid::rememberedWidget> Grid::copiedWidgets;
bool Grid::dragInProgress = false;
bool Grid::pressInProgress = false;
bool Grid::pastePosPending = false;
QPoint Grid::pendingPastePos;

namespace {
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
    QApplication::setStartDragDistance(5);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &Grid::slotRightClicked);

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
    return qobject_cast<CanvasBase *>(container);
}

QPoint Grid::snapToGrid(QPoint p, const QSize &area)
{
    return QPoint(snapCoordinate(p.x(), area.width(), true), snapCoordinate(p.y(), area.height(), true));
}

QPoint Grid::snapToGrid(QPoint p, QWidget *area)
{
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
    return clampToArea(pos, area);
}

QWidget *Grid::createPastedWidget(int type, const QDomElement &element)
{
    return createWidgetFromXml(type, container, element, true, false);
}

void Grid::rememberWidgetPos(QWidget *widget, bool clearFirst)
{
    if (clearFirst)
        draggedWidgets.clear();
    if (widget)
        draggedWidgets.append({widget, widget->pos()});
}

void Grid::updateRememberedPositions()
{
    for (rememberedWidget &entry : draggedWidgets) {
        if (entry.widget)
            entry.pos = entry.widget->pos();
    }
}

void Grid::forgetRememberedOn(QWidget *canvas)
{
    auto placedThere = [canvas](const rememberedWidget &entry) {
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
    if (list.size() <= 1)
        return;
    QList<QWidget *> widgets;
    for (const rememberedWidget &entry : list)
        widgets.append(entry.widget);
    if (widgets.contains(container))
        return;
    QList<rememberedWidget> kept;
    for (QWidget *widget : widgets) {
        bool nested = false;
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
    return QObject::eventFilter(watched, event);
}

bool Grid::mousePress(QWidget *watched, QMouseEvent *event)
{
    CanvasBase *surface = canvas();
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
    const bool keep = exactly(event->modifiers(), Qt::ControlModifier)
                      || (selected.size() > 1 && selected.contains(watched));
    if (!keep) {
        surface->selection->clear();
        draggedWidgets.clear();
    }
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
    const QPoint d = event->globalPos() - surface->pressPos;
    if ((d.manhattanLength() < QApplication::startDragDistance() && !dragInProgress)
        || !surface->isThemeWidget(surface->activeWidget))
        return false;
    dragInProgress = true;
    for (QWidget *widget : surface->selection->selectedWidgets()) {
        for (const rememberedWidget &entry : qAsConst(draggedWidgets)) {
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
        if (surface->selection->selectedWidgets().size() == 1) {
            QWidget *area = active->parentWidget();
            active->move(snapEnabled ? snapToGrid(active->pos(), area) : unsnappedDropPosition(active->pos(), area));
        }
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
        return false;
    }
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
    pruneRememberedWidgets(draggedWidgets);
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
    pruneRememberedWidgets(draggedWidgets);
    for (const rememberedWidget &entry : qAsConst(draggedWidgets)) {
        if (surface->isThemeWidget(entry.widget))
            entry.widget->move(entry.widget->pos() + QPoint(dx, dy));
    }
    if (draggedWidgets.size() == 1)
        emit surface->emitSelectedWidget(surface->activeWidget);
}

QByteArray Grid::copyDocument()
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("copyUi"));
    pruneRememberedWidgets(draggedWidgets);
    copiedWidgets = draggedWidgets;
    QList<QWidget *> widgets;
    for (const rememberedWidget &entry : qAsConst(draggedWidgets))
        widgets.append(entry.widget);
    writeSelectionXml(widgets, doc, root);

    const QByteArray bytes = themexml::nodeText(root);

    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("text/xml"), bytes);
    QApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
    return bytes;
}

void Grid::paste()
{
    CanvasBase *surface = canvas();
    const QMimeData *mime = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    const QByteArray xml = mime ? mime->data(QStringLiteral("text/xml")) : QByteArray();
    QPoint global = QCursor::pos();
    if (pastePosPending) {
        global = pendingPastePos;
        pastePosPending = false;
    }
    QPoint pos = surface->mapFromGlobal(global);
    if (!surface->rect().contains(pos))
        pos = QPoint(0, 0);
    pasteDocument(xml, snapToGrid(pos, surface));
}

int Grid::pasteDocument(const QByteArray &xml, const QPoint &pos)
{
    CanvasBase *surface = canvas();
    if (!surface || getWidgetProperty(surface, QStringLiteral("widgetType")).toInt() != widgetkind::canvas)
        return 0;
    // The clipboard is outside input: the same bounded reader as theme files.
    QDomDocument doc;
    QString error;
    if (xml.size() > maxPastedBytes || !parseThemeDocument(xml, doc, &error)) {
        if (!xml.isEmpty())
            qDebug() << "clipboard document refused:" << (error.isEmpty() ? QStringLiteral("too large") : error);
        doc.clear();
    }
    surface->selection->clear();
    draggedWidgets.clear();

    const QDomElement root = doc.documentElement();
    if (root.isNull())
        return 0;
    QPoint origin(INT_MAX, INT_MAX);
    for (const rememberedWidget &entry : qAsConst(copiedWidgets)) {
        origin.setX(qMin(origin.x(), entry.pos.x()));
        origin.setY(qMin(origin.y(), entry.pos.y()));
    }
    const bool group = copiedWidgets.size() > 1;
    int placed = 0;
    for (QDomElement element = root.firstChildElement(QStringLiteral("widget"));
         !element.isNull() && placed < maxPastedWidgets;
         element = element.nextSiblingElement(QStringLiteral("widget"))) {
        QWidget *widget = createPastedWidget(element.attribute(QStringLiteral("type")).toInt(), element);
        if (!widget)
            continue;
        ++placed;
        if (group) {
            const QDomElement geometry = element.firstChildElement(QStringLiteral("geometry"));
            const QPoint stored(geometry.firstChildElement(QStringLiteral("x")).text().toInt(),
                                geometry.firstChildElement(QStringLiteral("y")).text().toInt());
            widget->move(pos + stored - origin);
        } else {
            widget->move(pos);
            emit emitRefreshRelation();
            emit surface->emitSelectedWidget(widget);
        }
        surface->selection->addWidget(widget);
        rememberWidgetPos(widget, false);
    }
    if (group)
        emit surface->emitSelectedWidget(nullptr);
    emit emitRefreshRelation();
    // New widgets are a change of the theme, wherever they came from.
    if (placed > 0)
        emit surface->emitNeedSave();
    return placed;
}

void Grid::sendKey(int key, Qt::KeyboardModifiers modifiers)
{
    CanvasBase *surface = canvas();
    if (!surface || !surface->activeWidget)
        return;
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), false, 1);
    QApplication::sendEvent(this, &event);
}

void Grid::slotDelKeyEvent()
{
    sendKey(Qt::Key_Delete, Qt::NoModifier);
}

void Grid::slotPasteKeyEvent()
{
    sendKey(Qt::Key_V, Qt::ControlModifier);
}

void Grid::slotCopyKeyEvent()
{
    sendKey(Qt::Key_C, Qt::ControlModifier);
}

void Grid::slotRightClicked(QPoint pos)
{
    CanvasBase *surface = canvas();
    if (!surface || !rect().contains(pos))
        return;
    // The theme widget under pos, or the canvas; over a handle or another
    // unnamed child the context menu does nothing.
    QWidget *w = childAt(pos);
    while (w && w->parentWidget() != surface)
        w = w->parentWidget();
    if (w && !surface->isThemeWidget(w))
        return;
    const bool onCanvas = !w;
    if (onCanvas)
        w = surface;
    pendingPastePos = mapToGlobal(pos);
    pastePosPending = true;

    if (!surface->selection->isWidgetSelected(w)) {
        surface->selection->clear();
        draggedWidgets.clear();
        if (!onCanvas) {
            surface->activeWidget = w;
            surface->selection->addWidget(w);
            rememberWidgetPos(w, false);
        }
        emit surface->emitSelectedWidget(w);
    }
    QMenu menu;
    menu.addAction(copyAction);
    menu.addAction(pasteAction);
    menu.addAction(deleteAction);
    if (!onCanvas) {
        menu.addAction(raiseAction);
        menu.addAction(lowerAction);
    }
    menu.activateWindow();
    seam::prompt().popup(menu, mapToGlobal(pos));
}

bool Grid::acceptsWidgetBoxDrag(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(widgetBoxMimeType))) {
        event->ignore();
        return false;
    }
    if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
    return true;
}

void Grid::dragEnterEvent(QDragEnterEvent *event)
{
    acceptsWidgetBoxDrag(event);
}

void Grid::dragMoveEvent(QDragMoveEvent *event)
{
    acceptsWidgetBoxDrag(event);
}

void Grid::dropEvent(QDropEvent *event)
{
    if (!acceptsWidgetBoxDrag(event) || event->source() == this)
        return;
    QByteArray data = event->mimeData()->data(QString::fromLatin1(widgetBoxMimeType));
    QDataStream stream(&data, QIODevice::ReadOnly);
    QString typeWord;
    stream >> typeWord;
    // The drop's own position: the window system need not tell the cursor's.
    if (QWidget *widget = createWidgetAtDrop(typeWord, mapToGlobal(event->pos()))) {
        emit emitRefreshRelation();
        emit canvas()->emitSelectedWidget(widget);
    }
}

QWidget *Grid::createWidgetAtDrop(const QString &typeWord, const QPoint &globalPos)
{
    CanvasBase *surface = canvas();
    if (!surface)
        return nullptr;
    emit surface->emitNeedSave();
    surface->setFocus(Qt::OtherFocusReason);
    const QPoint p = snapToGrid(container->mapFromGlobal(globalPos), container);
    bool tab = true;
    QWidget *widget = createWidgetByTypeName(typeWord, surface, p, container, &tab);
    if (!widget)
        return nullptr;
    surface->selection->clear();
    surface->selection->addWidget(widget);
    surface->activeWidget = widget;
    rememberWidgetPos(widget, true);
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    widget->setFont(font);
    emit emitSetTabPage(tab ? 1 : 0);
    return widget;
}

void Grid::align(Edge edge)
{
    CanvasBase *surface = canvas();
    pruneRememberedWidgets(draggedWidgets);
    QWidget *active = surface->activeWidget;
    if (draggedWidgets.isEmpty() || !active)
        return;
    int top = INT_MAX;
    int left = INT_MAX;
    int bottom = INT_MIN;
    int right = INT_MIN;
    for (const rememberedWidget &entry : qAsConst(draggedWidgets)) {
        top = qMin(top, entry.pos.y());
        left = qMin(left, entry.pos.x());
        bottom = qMax(bottom, entry.pos.y() + entry.widget->height());
        right = qMax(right, entry.pos.x() + entry.widget->width());
    }
    for (rememberedWidget &entry : draggedWidgets) {
        QWidget *widget = entry.widget;
        QPoint to = widget->pos();
        switch (edge) {
        case Edge::top: to.setY(top); break;
        case Edge::left: to.setX(left); break;
        case Edge::bottom: to.setY(bottom - widget->height()); break;
        case Edge::right: to.setX(right - widget->width()); break;
        case Edge::horizontal:
            if (widget == active)
                continue;
            to.setY(active->y() + active->height() / 2 - widget->height() / 2);
            break;
        case Edge::vertical:
            if (widget == active)
                continue;
            to.setX(active->x() + active->width() / 2 - widget->width() / 2);
            break;
        }
        widget->move(to);
        entry.pos = to;
    }
}

void Grid::slotSetSelectedWidgetPosTop() { align(Edge::top); }
void Grid::slotSetSelectedWidgetPosLeft() { align(Edge::left); }
void Grid::slotSetSelectedWidgetPosRight() { align(Edge::right); }
void Grid::slotSetSelectedWidgetPosBottom() { align(Edge::bottom); }
void Grid::slotSetSelectedWidgetPosHorizontal() { align(Edge::horizontal); }
void Grid::slotSetSelectedWidgetPosVertical() { align(Edge::vertical); }
