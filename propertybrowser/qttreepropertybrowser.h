// A property browser that shows its items as a two-column tree (name, value)
// and opens the value's editor in place, one editor at a time. Part of our
// property-browser layer; the editor's property panel derives from it.
#pragma once

#include "propertybrowser/qtpropertybrowser.h"

#include <QMap>

class QTreeWidget;
class QTreeWidgetItem;
class QtPropertyEditorDelegate;

class QtTreePropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT
public:
    explicit QtTreePropertyBrowser(QWidget *parent = nullptr);
    ~QtTreePropertyBrowser() override;

    void setExpanded(QtBrowserItem *item, bool expanded);
    bool isExpanded(QtBrowserItem *item) const;
    // Opens the editor of item's value (closing any other) and makes it current.
    void editItem(QtBrowserItem *item);

signals:
    void collapsed(QtBrowserItem *item);
    void expanded(QtBrowserItem *item);

protected:
    void itemInserted(QtBrowserItem *item, QtBrowserItem *afterItem) override;
    void itemRemoved(QtBrowserItem *item) override;
    void itemChanged(QtBrowserItem *item) override;

private:
    friend class QtPropertyEditorDelegate;
    void updateItem(QTreeWidgetItem *treeItem, QtBrowserItem *item);
    QWidget *createValueEditor(const QTreeWidgetItem *treeItem, QWidget *parent);

    QTreeWidget *m_tree;
    QtPropertyEditorDelegate *m_delegate;
    QMap<QtBrowserItem *, QTreeWidgetItem *> m_itemToTree;
    QMap<const QTreeWidgetItem *, QtBrowserItem *> m_treeToItem;
};
