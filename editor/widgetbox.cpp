/*
 * Builds the palette tree and the drag data of its entries. The constructor makes one category and
 * one child entry for each row of widgetKindTable that has a type word and an icon path.
 * widgetKindPixmap and widgetBoxMimeData give the picture and the data of a drag for a type word.
 */
#include "editor/widgetbox.h"

#include "editor/grid.h"
#include "editor/widgetboxtables.h"

#include <QDataStream>
#include <QHeaderView>
#include <QMimeData>
#include <QIcon>

WidgetBox::WidgetBox(QWidget *parent)
    : QTreeWidget(parent)
{
    setToolTip(tr("Click widget and drag to editing area"));
    setIndentation(0);
    header()->hide();
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setTextElideMode(Qt::ElideMiddle);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A click on any item comes here; only items with children react.
    connect(this, &QTreeWidget::itemClicked, this, &WidgetBox::slotExpandCollapse);

    QTreeWidgetItem *category = addCategoryItem(tr("Widget"));
    // Rows with fewer than two columns, no word or no icon, get no entry.
    for (const QStringList &row : qAsConst(widgetKindTable)) {
        if (row.size() >= 2)
            addWidgetItems(category, row.at(0), row.at(1));
    }
    setStyleSheet(QStringLiteral("QTreeWidget::item{height:50px}"));
    setIconSize(QSize(42, 43));
}

QTreeWidgetItem *WidgetBox::addCategoryItem(const QString &title)
{
    // Expanded shows "tree off", collapsed "tree on".
    QIcon icon;
    const QSize size(22, 22);
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected}) {
        icon.addFile(QStringLiteral("://images/DIY/tree on.png"), size, mode, QIcon::Off);
        icon.addFile(QStringLiteral("://images/DIY/tree off.png"), size, mode, QIcon::On);
    }
    auto *item = new QTreeWidgetItem(this);
    item->setText(0, title);
    item->setIcon(0, icon);
    item->setTextAlignment(0, Qt::AlignCenter);
    return item;
}

void WidgetBox::addWidgetItems(QTreeWidgetItem *parent, const QString &text, const QString &iconPath)
{
    QIcon icon(iconPath);
    // The Selected mode uses the same file, so a selected entry shows its own picture.
    icon.addFile(iconPath, QSize(22, 22), QIcon::Selected, QIcon::On);
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setIcon(0, icon);
    // Each added entry opens its category again.
    parent->setExpanded(true);
}

QTreeWidgetItem *WidgetBox::findTopLevelItem(const QString &text) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->text(0).compare(text, Qt::CaseInsensitive) == 0)
            return topLevelItem(i);
    }
    return nullptr;
}

void WidgetBox::slotExpandCollapse(QTreeWidgetItem *item, int)
{
    if (item && item->childCount() > 0)
        item->setExpanded(!item->isExpanded());
}

QPixmap widgetKindPixmap(const QString &typeWord)
{
    // Position in this list must match the row order of widgetKindTable, as initWidgetBoxTables
    // fills it: "Arc" at index 5 reads row 5.
    static const QStringList rows{QStringLiteral("StaticText"), QStringLiteral("Number"), QStringLiteral("Image"),
                                  QStringLiteral("ProgressBar"), QStringLiteral("DateTime"), QStringLiteral("Arc")};
    const int row = rows.indexOf(typeWord);
    // The third column of a row is the drag picture; a short or missing row gives a null pixmap.
    if (row < 0 || row >= widgetKindTable.size() || widgetKindTable.at(row).size() < 3)
        return QPixmap();
    return QPixmap(widgetKindTable.at(row).at(2));
}

QMimeData *widgetBoxMimeData(const QString &typeWord)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // Written as a serialised QString, so the drop side must read one QString from the data.
    stream << typeWord;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(widgetBoxMimeType), data);
    return mime;
}
