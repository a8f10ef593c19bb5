#include "propertybrowser/qttreepropertybrowser.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Only to reach the tree item of a model index from the delegate.
class PropertyTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;
    using QTreeWidget::itemFromIndex;
};
}

// Asks the browser's factories for the value editor. Editors write to their
// property as the user types, so there is no model data to commit; the view
// closes an editor with deleteLater, which keeps an editor that is still
// emitting alive when the panel rebuilds from inside its own signal.
class QtPropertyEditorDelegate : public QStyledItemDelegate
{
public:
    QtPropertyEditorDelegate(QtTreePropertyBrowser *browser, PropertyTree *tree)
        : QStyledItemDelegate(browser), m_browser(browser), m_tree(tree) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        if (index.column() != 1)
            return nullptr;
        QWidget *editor = m_browser->createValueEditor(m_tree->itemFromIndex(index), parent);
        if (editor) {
            editor->setAutoFillBackground(true);
            m_activeEditor = editor;
        }
        return editor;
    }

    // The whole cell: the editor shows its own sample of the value.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        editor->setGeometry(option.rect);
    }

    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    void closeActiveEditor()
    {
        if (m_activeEditor)
            emit closeEditor(m_activeEditor.data(), QAbstractItemDelegate::NoHint);
    }

private:
    QtTreePropertyBrowser *m_browser;
    PropertyTree *m_tree;
    mutable QPointer<QWidget> m_activeEditor;
};

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget *parent)
    : QtAbstractPropertyBrowser(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tree = new PropertyTree(this);
    m_tree = tree;
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Property"), tr("Value")});
    m_tree->setAlternatingRowColors(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_delegate = new QtPropertyEditorDelegate(this, tree);
    m_tree->setItemDelegate(m_delegate);
    layout->addWidget(m_tree);

    // Editors open on the user's click or Enter only: the current row also
    // moves while a page is being torn down, and no editor should open then.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        setCurrentItem(m_treeToItem.value(current));
    });
    const auto openEditor = [this](QTreeWidgetItem *item) {
        if (item->flags() & Qt::ItemIsEditable)
            m_tree->editItem(item, 1);
    };
    connect(m_tree, &QTreeWidget::itemClicked, this, openEditor);
    connect(m_tree, &QTreeWidget::itemActivated, this, openEditor);
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (QtBrowserItem *browserItem = m_treeToItem.value(item))
            emit expanded(browserItem);
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        if (QtBrowserItem *browserItem = m_treeToItem.value(item))
            emit collapsed(browserItem);
    });
    connect(this, &QtAbstractPropertyBrowser::currentItemChanged, this, [this](QtBrowserItem *item) {
        QTreeWidgetItem *treeItem = m_itemToTree.value(item);
        if (m_tree->currentItem() != treeItem)
            m_tree->setCurrentItem(treeItem);
    });
}

QtTreePropertyBrowser::~QtTreePropertyBrowser()
{
    // Close the editor while the factories that made it are still there.
    m_delegate->closeActiveEditor();
}

void QtTreePropertyBrowser::setExpanded(QtBrowserItem *item, bool expanded)
{
    if (QTreeWidgetItem *treeItem = m_itemToTree.value(item))
        treeItem->setExpanded(expanded);
}

bool QtTreePropertyBrowser::isExpanded(QtBrowserItem *item) const
{
    QTreeWidgetItem *treeItem = m_itemToTree.value(item);
    return treeItem && treeItem->isExpanded();
}

void QtTreePropertyBrowser::editItem(QtBrowserItem *item)
{
    QTreeWidgetItem *treeItem = m_itemToTree.value(item);
    if (!treeItem)
        return;
    if (m_tree->currentItem() != treeItem) {
        m_delegate->closeActiveEditor();
        m_tree->setCurrentItem(treeItem, 1);
    }
    if (treeItem->flags() & Qt::ItemIsEditable)
        m_tree->editItem(treeItem, 1);
}

void QtTreePropertyBrowser::itemInserted(QtBrowserItem *item, QtBrowserItem *afterItem)
{
    QTreeWidgetItem *after = m_itemToTree.value(afterItem);
    QTreeWidgetItem *treeItem;
    if (QTreeWidgetItem *parent = m_itemToTree.value(item->parent()))
        treeItem = new QTreeWidgetItem(parent, after);
    else
        treeItem = new QTreeWidgetItem(m_tree, after);
    m_itemToTree.insert(item, treeItem);
    m_treeToItem.insert(treeItem, item);
    updateItem(treeItem, item);
    treeItem->setExpanded(true);
}

void QtTreePropertyBrowser::itemRemoved(QtBrowserItem *item)
{
    // The base removes children first, so the tree item is a leaf here.
    QTreeWidgetItem *treeItem = m_itemToTree.take(item);
    if (!treeItem)
        return;
    m_treeToItem.remove(treeItem);
    delete treeItem;
}

void QtTreePropertyBrowser::itemChanged(QtBrowserItem *item)
{
    if (QTreeWidgetItem *treeItem = m_itemToTree.value(item))
        updateItem(treeItem, item);
}

void QtTreePropertyBrowser::updateItem(QTreeWidgetItem *treeItem, QtBrowserItem *item)
{
    QtProperty *property = item->property();
    const bool hasValue = property->hasValue();
    const QString valueText = hasValue ? property->valueText() : QString();
    treeItem->setText(0, property->propertyName());
    treeItem->setToolTip(0, property->propertyName());
    treeItem->setText(1, valueText);
    treeItem->setToolTip(1, valueText);
    treeItem->setIcon(1, hasValue ? property->valueIcon() : QIcon());
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (hasValue)
        flags |= Qt::ItemIsEditable;
    treeItem->setFlags(flags);
}

QWidget *QtTreePropertyBrowser::createValueEditor(const QTreeWidgetItem *treeItem, QWidget *parent)
{
    QtBrowserItem *item = m_treeToItem.value(treeItem);
    return item ? createEditor(item->property(), parent) : nullptr;
}
