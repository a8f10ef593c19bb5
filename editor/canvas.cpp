#include "editor/canvas.h"

#include "theme/themepaths.h"
#include "theme/themesettings.h"

#include <QLabel>
#include <QPainter>

namespace {
// Stored numbers come from theme files; a bound keeps a damaged file from
// making a table allocate without limit.
constexpr int kMaxNumber = 65535;
}

Canvas::Canvas(QWidget *parent, bool previewMode)
    : Grid(parent)
    , previewMode(previewMode)
{
    widgetType = 1;
    backgroundColor = QColor(240, 240, 240);
    setObjectName(QStringLiteral("background"));
    setFocusPolicy(Qt::StrongFocus);
    resize(300, 300);
    setContainer(this);
    applyBackground();

    previewLabel = new QLabel(this);
    previewLabel->resize(0, 0);
    previewLabel->move(0, 0);
}

Canvas::~Canvas()
{
    clear();
}

void Canvas::setBackgroundColor(const QColor &color)
{
    backgroundColor = color;
    applyBackground();
    update();
}

void Canvas::applyBackground()
{
    if (previewMode)
        return;
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(backgroundColor));
    setPalette(palette);
}

void Canvas::paintEvent(QPaintEvent *)
{
    if (previewMode)
        return;
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    for (int x = 0; x < width(); x += 10) {
        for (int y = 0; y < height(); y += 10)
            painter.drawPoint(x, y);
    }
    // The outline of a round 480 x 480 screen.
    if (width() == 480 && height() == 480)
        painter.drawEllipse(QRect(QPoint(0, 0), QPoint(478, 478)));
}

Canvas::numberList &Canvas::tableFor(const QString &key)
{
    for (numberList &table : usedNumbers) {
        if (table.key == key)
            return table;
    }
    usedNumbers.push_back({key, {}});
    return usedNumbers.back();
}

void Canvas::markTaken(numberList &table, int number)
{
    while (table.used.size() < number)
        table.used.append(false);
    if (number < table.used.size())
        table.used[number] = true;
    else
        table.used.append(true);
}

int Canvas::allocSameTypeId(const QString &key)
{
    numberList &table = tableFor(key);
    int number = table.used.indexOf(false);
    if (number < 0)
        number = table.used.size();
    markTaken(table, number);
    return number;
}

void Canvas::markSameTypeIdUsed(const QString &key, int number)
{
    if (number < 0 || number > kMaxNumber)
        return;
    markTaken(tableFor(key), number);
}

void Canvas::slotAutoNumberDel(QString name, int num)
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

void Canvas::clear()
{
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->objectName().isEmpty())
            delete child;
    }
    usedNumbers.clear();
}

void writeFastBgPath(const QString &themeFolder, const QString &path)
{
    themesettings::setValues(themeFolder, QStringLiteral("FastBg"), {{QStringLiteral("path"), path}});
}

QString readFastBgPath(const QString &themeFolder)
{
    return themesettings::value(themeFolder, QStringLiteral("FastBg"), QStringLiteral("path"));
}
