#include "editor/canvasbase.h"

#include "editor/propertybrowser.h"
#include "editor/selection.h"
#include "editor/widgetboxtables.h"
#include "propertybrowser/qtpathproperty.h"
#include "propertybrowser/qtvariantproperty.h"
#include "theme/widgetbase.h"

#include <QPainter>

namespace {
// Stored numbers come from theme files; a bound keeps a damaged file from
// making a table allocate without limit.
constexpr int kMaxNumber = 65535;
}

CanvasBase::CanvasBase(QWidget *parent, bool previewMode)
    : Grid(parent)
    , previewMode(previewMode)
{
    selection = new Selection(this);
    connect(this, &Grid::emitRaise, this, &CanvasBase::slotRaise);
    connect(this, &Grid::emitLower, this, &CanvasBase::slotLower);
}

CanvasBase::~CanvasBase()
{
    clear();
    delete selection;
}

bool CanvasBase::isThemeWidget(const QWidget *widget) const
{
    return widget && widget != this && widget->parentWidget() == this && !widget->objectName().isEmpty();
}

CanvasBase::numberList &CanvasBase::tableFor(const QString &key)
{
    for (numberList &table : usedNumbers) {
        if (table.key == key)
            return table;
    }
    usedNumbers.push_back({key, {}});
    return usedNumbers.back();
}

void CanvasBase::markTaken(numberList &table, int number)
{
    while (table.used.size() < number)
        table.used.append(false);
    if (number < table.used.size())
        table.used[number] = true;
    else
        table.used.append(true);
}

int CanvasBase::allocSameTypeId(const QString &key)
{
    numberList &table = tableFor(key);
    int number = table.used.indexOf(false);
    if (number < 0)
        number = table.used.size();
    markTaken(table, number);
    return number;
}

void CanvasBase::markSameTypeIdUsed(const QString &key, int number)
{
    if (number < 0 || number > kMaxNumber)
        return;
    markTaken(tableFor(key), number);
}

void CanvasBase::slotAutoNumberDel(QString name, int num)
{
    for (numberList &table : usedNumbers) {
        if (table.key != name)
            continue;
        if (num < 0 || num >= table.used.size())
            return;
        // Releasing the highest number shortens the table, so a table never
        // ends in free entries that were once taken.
        if (num == table.used.size() - 1)
            table.used.removeLast();
        else
            table.used[num] = false;
        return;
    }
}

void CanvasBase::slotRaise()
{
    if (!activeWidget)
        return;
    activeWidget->raise();
    emit emitNeedSave();
}

void CanvasBase::slotLower()
{
    if (!activeWidget)
        return;
    activeWidget->lower();
    emit emitNeedSave();
}

void CanvasBase::deleteSelectedWidgets()
{
    QWidget *widget = activeWidget.data();
    if (!isThemeWidget(widget))
        return;
    const int type = getWidgetProperty(widget, QStringLiteral("widgetType")).toInt();
    slotAutoNumberDel(QStringLiteral("GLOBAL_ID"), getWidgetProperty(widget, QStringLiteral("globalID")).toInt());
    slotAutoNumberDel(typeWordMap.value(type), getWidgetProperty(widget, QStringLiteral("sameTypeID")).toInt());
    emit emitDeleteWidget(widget->objectName());
    selection->clear();
    // Hidden and unnamed at once, so nothing finds it before it goes.
    widget->hide();
    widget->setObjectName(QString());
    widget->deleteLater();
    activeWidget = nullptr;
    emit emitSelectedWidget(nullptr);
    emit emitNeedSave();
}

void CanvasBase::fillPropertyBrowser(PropertyBrowser *browser)
{
    browser->addVariantProperty(nullptr, this, QStringLiteral("geometry"), tr("Geometry"), true);
    browser->addEnumProperty(nullptr, this, QStringLiteral("backgroundType"), tr("Background Type"),
                             QStringList{QStringLiteral("Color"), QStringLiteral("Image")}, false);
    if (property("backgroundType").toInt() == 0) {
        QtProperty *group = browser->addGroupProperty(QStringLiteral("Background Color"));
        browser->collapseAll(browser->addVariantProperty(group, this, QStringLiteral("backgroundColor"),
                                                         tr("Background Color"), false));
        return;
    }
    QtProperty *group = browser->addGroupProperty(tr("Background Image"));
    QtBrowserItem *item = browser->addTypedProperty(group, this, QtPathPropertyManager::pathTypeId,
                                                    QStringLiteral("backgroundImagePath"), tr("Path"), false);
    browser->addVariantProperty(group, this, QStringLiteral("imageDelay"), tr("Image Delay(ms)"), false);
    browser->collapseAll(item);
}

void CanvasBase::clear()
{
    selection->clear();
    activeWidget = nullptr;
    forgetRememberedOn(this);
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->objectName().isEmpty())
            delete child;
    }
    usedNumbers.clear();
}

void CanvasBase::paintDotGrid(QPainter &painter, const QRect &exposed) const
{
    painter.setPen(QColor(160, 160, 160));
    // Only the exposed part: a canvas can be large, the exposed area is not.
    const QRect area = exposed & rect();
    const int firstX = (area.left() + 9) / 10 * 10;
    const int firstY = (area.top() + 9) / 10 * 10;
    for (int x = firstX; x <= area.right(); x += 10) {
        for (int y = firstY; y <= area.bottom(); y += 10)
            painter.drawPoint(x, y);
    }
}
