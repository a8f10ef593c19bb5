#include "editor/canvasbase.h"

namespace {
// Stored numbers come from theme files; a bound keeps a damaged file from
// making a table allocate without limit.
constexpr int kMaxNumber = 65535;
}

CanvasBase::CanvasBase(QWidget *parent, bool previewMode)
    : Grid(parent)
    , previewMode(previewMode)
{
}

CanvasBase::~CanvasBase() = default;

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

void CanvasBase::clear()
{
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->objectName().isEmpty())
            delete child;
    }
    usedNumbers.clear();
}
