// The clipboard, the context menu and drops from the widget box: how
// widgets come onto the canvas besides the theme file.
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

#include <climits>

// Writes the remembered selection as XML under a copyUi root and puts it on the system clipboard
// as text/xml. It also returns the same bytes. The remembered list is kept in copiedWidgets, which
// pasteDocument later uses for the group origin and the single-or-group choice.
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

    // QClipboard takes ownership of the mime data, so it is never deleted here.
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
    // A right-click position is used once, for the next paste only, instead of the cursor.
    if (pastePosPending) {
        global = pendingPastePos;
        pastePosPending = false;
    }
    QPoint pos = surface->mapFromGlobal(global);
    // A point outside the canvas pastes at the top-left corner.
    if (!surface->rect().contains(pos))
        pos = QPoint(0, 0);
    pasteDocument(xml, snapToGrid(pos, surface));
}

// Returns how many widgets were placed, at most maxPastedWidgets. An oversized or unparsable
// document is cleared rather than rejected early.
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
    // The selection is emptied before the root is checked, so even a refused paste leaves nothing
    // selected.
    surface->selection->clear();
    draggedWidgets.clear();

    const QDomElement root = doc.documentElement();
    if (root.isNull())
        return 0;
    // The origin is the smallest x and y of the copied positions. Example: copies at (20,30) and
    // (60,10) give an origin of (20,10). Pasting at (100,100) then puts the XML geometry (60,10)
    // at (140,100).
    QPoint origin(INT_MAX, INT_MAX);
    for (const rememberedWidget &entry : qAsConst(copiedWidgets)) {
        origin.setX(qMin(origin.x(), entry.pos.x()));
        origin.setY(qMin(origin.y(), entry.pos.y()));
    }
    // Single or group is decided by the copied list, not by how many widget elements the XML
    // holds.
    const bool group = copiedWidgets.size() > 1;
    int placed = 0;
    for (QDomElement element = root.firstChildElement(QStringLiteral("widget"));
         !element.isNull() && placed < maxPastedWidgets;
         element = element.nextSiblingElement(QStringLiteral("widget"))) {
        QWidget *widget = createPastedWidget(element.attribute(QStringLiteral("type")).toInt(), element);
        // An element that makes no widget is skipped and does not count towards the limit.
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

// Sends a synthetic key press to the grid itself, so menu commands take the same path as the
// keyboard. Without an active widget no key is sent.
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
    // Climbs to the canvas's direct child, so a click on a part of a widget counts for the whole
    // widget.
    while (w && w->parentWidget() != surface)
        w = w->parentWidget();
    if (w && !surface->isThemeWidget(w))
        return;
    const bool onCanvas = !w;
    if (onCanvas)
        w = surface;
    // Stored so that Paste from this menu lands where the right-click was, not where the cursor is
    // when the action runs.
    pendingPastePos = mapToGlobal(pos);
    pastePosPending = true;

    // Right-clicking inside an existing selection keeps the whole group. A click elsewhere
    // replaces the selection, and on the bare canvas leaves it empty.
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
    // A drag that starts on the grid itself becomes a move; others take the proposed action.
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
    // Drags from the grid itself are accepted but create nothing here.
    if (!acceptsWidgetBoxDrag(event) || event->source() == this)
        return;
    QByteArray data = event->mimeData()->data(QString::fromLatin1(widgetBoxMimeType));
    QDataStream stream(&data, QIODevice::ReadOnly);
    QString typeWord;
    // The widget box data holds a single serialised QString, the type word.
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
    // The save mark is raised before creation, so it stays raised even when no widget is made.
    emit surface->emitNeedSave();
    surface->setFocus(Qt::OtherFocusReason);
    // The drop point is converted into container coordinates and snapped before creation.
    const QPoint p = snapToGrid(container->mapFromGlobal(globalPos), container);
    bool tab = true;
    QWidget *widget = createDroppedWidget(typeWord, p, &tab);
    if (!widget)
        return nullptr;
    surface->selection->clear();
    surface->selection->addWidget(widget);
    surface->activeWidget = widget;
    rememberWidgetPos(widget, true);
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    widget->setFont(font);
    // createDroppedWidget may clear tab; that picks tab page 0 instead of 1.
    emit emitSetTabPage(tab ? 1 : 0);
    return widget;
}
