/*
 * Lays out a command bar from the geometry its widgets had when they were added. Strips span the
 * bar's full width at their designed height, and grouped widgets keep their designed places while
 * the bar is wide enough. When it is too narrow, the gaps before and between groups shrink by one
 * common factor so the groups slide left, and each group keeps its inner arrangement.
 */
#include "editor/commandbarlayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// Room kept between the last command and the bar's right edge.
constexpr int endMargin = 10;
}

CommandBarLayout::CommandBarLayout(QWidget *bar)
    : QLayout(bar)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

CommandBarLayout::~CommandBarLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void CommandBarLayout::add(QWidget *widget, int group)
{
    // The geometry at add time is the designed place that every later layout starts from.
    const QRect designed = widget->geometry();
    addChildWidget(widget);
    placed.append({new QWidgetItem(widget), designed, group});
    invalidate();
}

void CommandBarLayout::addStrip(QWidget *strip)
{
    add(strip, -1);
}

void CommandBarLayout::addGroup(const QList<QWidget *> &widgets)
{
    // All widgets of one call share the next group index.
    for (QWidget *widget : widgets)
        add(widget, groups);
    ++groups;
}

void CommandBarLayout::addItem(QLayoutItem *item)
{
    // Items added directly are laid out like strips.
    placed.append({item, item->geometry(), -1});
    invalidate();
}

QLayoutItem *CommandBarLayout::itemAt(int index) const
{
    return index >= 0 && index < placed.size() ? placed.at(index).item : nullptr;
}

QLayoutItem *CommandBarLayout::takeAt(int index)
{
    if (index < 0 || index >= placed.size())
        return nullptr;
    QLayoutItem *item = placed.takeAt(index).item;
    invalidate();
    return item;
}

int CommandBarLayout::count() const
{
    return placed.size();
}

QSize CommandBarLayout::sizeHint() const
{
    QSize size(0, 0);
    for (const Placed &p : placed) {
        size.setWidth(qMax(size.width(), p.designed.x() + p.designed.width()));
        size.setHeight(qMax(size.height(), p.designed.y() + p.designed.height()));
    }
    return size;
}

QSize CommandBarLayout::minimumSize() const
{
    // Width 0 lets the bar shrink below its designed width; setGeometry then closes the gaps.
    return QSize(0, sizeHint().height());
}

void CommandBarLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);

    // Each group's designed extent (right is one past), in the order the
    // groups run across the bar.
    struct Extent {
        int group;
        int left;
        int right;
    };
    QVector<Extent> extents;
    for (int g = 0; g < groups; ++g)
        extents.append({g, INT_MAX, INT_MIN});
    for (const Placed &p : qAsConst(placed)) {
        if (p.group < 0)
            continue;
        Extent &e = extents[p.group];
        e.left = qMin(e.left, p.designed.x());
        e.right = qMax(e.right, p.designed.x() + p.designed.width());
    }
    std::sort(extents.begin(), extents.end(), [](const Extent &a, const Extent &b) { return a.left < b.left; });

    QVector<int> shift(groups, 0);
    int contentRight = 0;
    int room = 0;   // the designed room before and between the groups
    for (const Extent &e : qAsConst(extents)) {
        room += qMax(0, e.left - contentRight);
        contentRight = qMax(contentRight, e.right);
    }
    // Example: groups at 20 to 100 and 140 to 200 give room 20 + 40 = 60 and contentRight 200; a
    // bar 170 wide misses 200 + 10 - 170 = 40, so kept is (60 - 40) / 60 = 1/3.
    const int missing = contentRight + endMargin - rect.width();
    if (missing > 0 && room > 0) {
        const double kept = qMax(0.0, double(room - missing) / room);
        int designedRight = 0;
        double right = 0;
        for (const Extent &e : qAsConst(extents)) {
            // Continuing the example: the first group starts at 20 / 3, about 7 (shift -13), and
            // ends near 86.67; the second starts at 86.67 + 40 / 3 = 100 (shift -40) and ends at
            // 160, which leaves the 10-pixel end margin. When missing reaches room, kept is 0 and
            // the groups touch.
            const double left = right + qMax(0, e.left - designedRight) * kept;
            shift[e.group] = int(std::lround(left)) - e.left;
            right = left + (e.right - e.left);
            designedRight = qMax(designedRight, e.right);
        }
    }

    for (const Placed &p : qAsConst(placed)) {
        const QRect r = p.group < 0
                            ? QRect(rect.x(), rect.y() + p.designed.y(), rect.width(), p.designed.height())
                            : p.designed.translated(rect.x() + shift.at(p.group), rect.y());
        // A widget gets exactly its place: an item would bound it by its size
        // policy's hint and centre it in the rest.
        if (QWidget *widget = p.item->widget())
            widget->setGeometry(r);
        else
            p.item->setGeometry(r);
    }
}
