// The six alignments of the remembered selection.
#include "editor/grid.h"

#include "editor/canvasbase.h"

#include <climits>

// Aligns to the bounding box of the remembered positions (entry.pos) and the current sizes, not to
// the live positions. Example: widgets at x=10 width 40 and x=100 width 20 give right = max(50,
// 120) = 120, so right alignment moves the first widget to x=80.
void Grid::align(Edge edge)
{
    CanvasBase *surface = canvas();
    pruneRememberedWidgets(draggedWidgets);
    QWidget *active = surface->activeWidget;
    // Nothing moves without an active widget, even for the four edge alignments that never read
    // it.
    if (draggedWidgets.isEmpty() || !active)
        return;
    // Extreme starting values let the first entry set all four bounds; the list is known not to be
    // empty here.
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
            // Centres on the active widget's middle, and the active widget itself stays put.
            // Example: active y=100, height 40, middle 120; a widget of height 10 goes to y=115.
            // Odd heights truncate.
            to.setY(active->y() + active->height() / 2 - widget->height() / 2);
            break;
        case Edge::vertical:
            if (widget == active)
                continue;
            to.setX(active->x() + active->width() / 2 - widget->width() / 2);
            break;
        }
        widget->move(to);
        // Keeps the remembered position equal to the new one, so the next alignment starts from
        // here.
        entry.pos = to;
    }
}

void Grid::slotSetSelectedWidgetPosTop() { align(Edge::top); }
void Grid::slotSetSelectedWidgetPosLeft() { align(Edge::left); }
void Grid::slotSetSelectedWidgetPosRight() { align(Edge::right); }
void Grid::slotSetSelectedWidgetPosBottom() { align(Edge::bottom); }
void Grid::slotSetSelectedWidgetPosHorizontal() { align(Edge::horizontal); }
void Grid::slotSetSelectedWidgetPosVertical() { align(Edge::vertical); }
