/*
 * Keeps properties as a graph in which one property may sit below several parents, and shows that
 * graph in a browser as a tree of items, one item per occurrence. A manager creates each property,
 * keeps it in creation order and retires it in two steps: detachProperty unlinks it and tells
 * listeners at once, and releaseRetired deletes it from a zero-delay timer. The browser follows
 * watched managers' insert, remove, destroy and change signals to keep m_topLevelItems and
 * m_propertyToItems in step, and calls the derived view's itemInserted, itemRemoved and
 * itemChanged hooks. Editors come from the factory registered for the property's manager.
 */
#include "propertybrowser/qtpropertybrowser.h"

#include <QTimer>

#include <functional>

// ---- QtProperty ----

QtProperty::QtProperty(QtAbstractPropertyManager *manager)
    : m_manager(manager)
{
}

// A property deleted directly, and not through retirement, still unlinks itself from its parents
// and listeners here; retired ones are already detached and skip this.
QtProperty::~QtProperty()
{
    if (!m_detached && m_manager)
        m_manager->detachProperty(this);
}

// Each of these three accessors answers with an empty result when the property has no manager.
bool QtProperty::hasValue() const
{
    return m_manager && m_manager->hasValue(this);
}

QIcon QtProperty::valueIcon() const
{
    return m_manager ? m_manager->valueIcon(this) : QIcon();
}

QString QtProperty::valueText() const
{
    return m_manager ? m_manager->valueText(this) : QString();
}

void QtProperty::addSubProperty(QtProperty *property)
{
    // Null as the anchor means the front, so an empty list uses that; otherwise the property goes
    // after the last child.
    insertSubProperty(property, m_subItems.isEmpty() ? nullptr : m_subItems.last());
}

// Depth-first search below this property. For example, if A holds B and B holds C,
// A->isAncestorOf(C) is true, so C->insertSubProperty(A) is refused and no cycle forms.
bool QtProperty::isAncestorOf(const QtProperty *property) const
{
    for (const QtProperty *child : m_subItems) {
        if (child == property || child->isAncestorOf(property))
            return true;
    }
    return false;
}

void QtProperty::insertSubProperty(QtProperty *property, QtProperty *afterProperty)
{
    // A property can sit below several parents, but never twice below one and
    // never below itself.
    if (!property || property == this || property->m_detached || m_detached
        || m_subItems.contains(property) || property->isAncestorOf(this)) {
        return;
    }
    // With children [X, Y] and afterProperty X, index 0 gives position 1 and the list becomes [X,
    // P, Y]; a null afterProperty puts P first.
    int position = 0;
    if (afterProperty) {
        const int index = m_subItems.indexOf(afterProperty);
        // An anchor that is not a child of this property leaves everything unchanged.
        if (index < 0)
            return;
        position = index + 1;
    }
    m_subItems.insert(position, property);
    property->m_parentItems.insert(this);
    emit m_manager->propertyInserted(property, this, afterProperty);
}

void QtProperty::removeSubProperty(QtProperty *property)
{
    // Nothing is emitted when property was not a child.
    if (!m_subItems.removeOne(property))
        return;
    property->m_parentItems.remove(this);
    emit m_manager->propertyRemoved(property, this);
}

// ---- QtAbstractPropertyManager ----

QtAbstractPropertyManager::QtAbstractPropertyManager(QObject *parent)
    : QObject(parent)
{
}

QtAbstractPropertyManager::~QtAbstractPropertyManager()
{
    // Derived managers clear in their own destructors, where their
    // uninitializeProperty still runs; this catches the rest.
    clear();
    // The pending release timer has this manager as its context, so it never fires once the
    // manager is gone; properties still waiting are deleted here instead.
    qDeleteAll(m_retired);
}

QSet<QtProperty *> QtAbstractPropertyManager::properties() const
{
    // The set keeps no order; m_properties itself keeps creation order.
    return QSet<QtProperty *>(m_properties.cbegin(), m_properties.cend());
}

void QtAbstractPropertyManager::clear()
{
    // The loop walks a copy because each retirement removes its entry from m_properties.
    const QList<QtProperty *> all = m_properties;
    for (QtProperty *property : all) {
        if (!property->m_detached)   // a compound takes its sub-properties along
            retireProperty(property);
    }
}

QtProperty *QtAbstractPropertyManager::addProperty(const QString &name)
{
    QtProperty *property = createProperty();
    // A derived createProperty may refuse by returning null; nothing is recorded then.
    if (!property)
        return nullptr;
    property->m_name = name;
    m_properties.append(property);
    // The property is listed before initializeProperty runs, so the derived manager can find it
    // there.
    initializeProperty(property);
    return property;
}

bool QtAbstractPropertyManager::hasValue(const QtProperty *) const
{
    return true;
}

QIcon QtAbstractPropertyManager::valueIcon(const QtProperty *) const
{
    return QIcon();
}

QString QtAbstractPropertyManager::valueText(const QtProperty *) const
{
    return QString();
}

void QtAbstractPropertyManager::uninitializeProperty(QtProperty *)
{
}

QtProperty *QtAbstractPropertyManager::createProperty()
{
    return new QtProperty(this);
}

void QtAbstractPropertyManager::retireProperty(QtProperty *property)
{
    // Properties of another manager and ones already detached are ignored, so retiring twice never
    // queues a double delete.
    if (!property || property->m_manager != this || property->m_detached)
        return;
    detachProperty(property);
    m_retired.append(property);
    // One timer serves a whole batch: clear() over three properties schedules a single release
    // that deletes all three.
    if (!m_releaseScheduled) {
        m_releaseScheduled = true;
        QTimer::singleShot(0, this, [this] { releaseRetired(); });
    }
}

void QtAbstractPropertyManager::detachProperty(QtProperty *property)
{
    // Setting the flag first makes clear(), retireProperty and ~QtProperty ignore this property
    // from now on.
    property->m_detached = true;
    const QSet<QtProperty *> parents = property->m_parentItems;
    for (QtProperty *parent : parents) {
        parent->m_subItems.removeOne(property);
        property->m_parentItems.remove(parent);
        // propertyRemoved goes out per parent first, so browsers drop the nested occurrences
        // before propertyDestroyed removes the top-level one.
        emit parent->m_manager->propertyRemoved(property, parent);
    }
    emit propertyDestroyed(property);
    // Listeners hear propertyDestroyed while the manager's data still exists; uninitializeProperty
    // drops that data afterwards.
    uninitializeProperty(property);
    m_properties.removeOne(property);
    // The children stay alive and stay with their manager; they only lose this parent.
    for (QtProperty *child : qAsConst(property->m_subItems))
        child->m_parentItems.remove(property);
    property->m_subItems.clear();
}

void QtAbstractPropertyManager::releaseRetired()
{
    // The flag is reset and the list is taken before deleting, so any retirement during the
    // deletes queues a new pass rather than altering this one.
    m_releaseScheduled = false;
    const QList<QtProperty *> retired = m_retired;
    m_retired.clear();
    qDeleteAll(retired);
}

// ---- QtAbstractPropertyBrowser ----

QtAbstractPropertyBrowser::QtAbstractPropertyBrowser(QWidget *parent)
    : QWidget(parent)
{
}

QtAbstractPropertyBrowser::~QtAbstractPropertyBrowser()
{
    // The derived view is gone already; only our own bookkeeping is left.
    std::function<void(QtBrowserItem *)> release = [&release](QtBrowserItem *item) {
        for (QtBrowserItem *child : qAsConst(item->m_children))
            release(child);
        delete item;
    };
    for (QtBrowserItem *item : qAsConst(m_topLevelItems))
        release(item);
}

QList<QtProperty *> QtAbstractPropertyBrowser::properties() const
{
    QList<QtProperty *> result;
    for (QtBrowserItem *item : m_topLevelItems)
        result.append(item->property());
    return result;
}

QtBrowserItem *QtAbstractPropertyBrowser::topLevelItem(QtProperty *property) const
{
    for (QtBrowserItem *item : m_topLevelItems) {
        if (item->property() == property)
            return item;
    }
    return nullptr;
}

void QtAbstractPropertyBrowser::clear()
{
    // Removing from the end leaves the indexes of the remaining items unchanged.
    while (!m_topLevelItems.isEmpty())
        removeItem(m_topLevelItems.last());
}

bool QtAbstractPropertyBrowser::registerFactory(QtAbstractPropertyManager *manager,
                                                QtAbstractEditorFactoryBase *factory)
{
    if (!manager || !factory)
        return false;
    // Registering the same pair again returns false, so setFactoryForManager does not add the
    // manager a second time; a different factory is unhooked first.
    if (QtAbstractEditorFactoryBase *old = m_managerToFactory.value(manager)) {
        if (old == factory)
            return false;
        unsetFactoryForManager(manager);
    }
    m_managerToFactory.insert(manager, factory);
    connect(manager, &QObject::destroyed, this, &QtAbstractPropertyBrowser::slotManagerDestroyed,
            Qt::UniqueConnection);
    connect(factory, &QObject::destroyed, this, &QtAbstractPropertyBrowser::slotFactoryDestroyed,
            Qt::UniqueConnection);
    return true;
}

void QtAbstractPropertyBrowser::unsetFactoryForManager(QtAbstractPropertyManager *manager)
{
    QtAbstractEditorFactoryBase *factory = m_managerToFactory.take(manager);
    if (!factory)
        return;
    // Through breakConnection the factory removes the manager and disconnects its signals.
    factory->breakConnection(manager);
}

void QtAbstractPropertyBrowser::setCurrentItem(QtBrowserItem *item)
{
    // No signal when the item is already current.
    if (m_currentItem == item)
        return;
    m_currentItem = item;
    emit currentItemChanged(item);
}

QtBrowserItem *QtAbstractPropertyBrowser::addProperty(QtProperty *property)
{
    return insertProperty(property, m_topLevelItems.isEmpty() ? nullptr : m_topLevelItems.last()->property());
}

QtBrowserItem *QtAbstractPropertyBrowser::insertProperty(QtProperty *property, QtProperty *afterProperty)
{
    // A property appears at the top level at most once; null comes back for a duplicate or for an
    // anchor that is not shown at the top level.
    if (!property || topLevelItem(property))
        return nullptr;
    QtBrowserItem *after = afterProperty ? topLevelItem(afterProperty) : nullptr;
    if (afterProperty && !after)
        return nullptr;
    watchManagers(property);
    return createItem(property, nullptr, after);
}

void QtAbstractPropertyBrowser::removeProperty(QtProperty *property)
{
    if (QtBrowserItem *item = topLevelItem(property))
        removeItem(item);
}

QWidget *QtAbstractPropertyBrowser::createEditor(QtProperty *property, QWidget *parent)
{
    QtAbstractEditorFactoryBase *factory = m_managerToFactory.value(property->propertyManager());
    return factory ? factory->createEditor(property, parent) : nullptr;
}

void QtAbstractPropertyBrowser::watchManagers(QtProperty *property)
{
    QtAbstractPropertyManager *manager = property->propertyManager();
    // Each manager is connected once, however many of its properties are shown.
    if (!m_watchedManagers.contains(manager)) {
        m_watchedManagers.insert(manager);
        connect(manager, &QtAbstractPropertyManager::propertyInserted, this,
                &QtAbstractPropertyBrowser::slotPropertyInserted);
        connect(manager, &QtAbstractPropertyManager::propertyRemoved, this,
                &QtAbstractPropertyBrowser::slotPropertyRemoved);
        connect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
                &QtAbstractPropertyBrowser::slotPropertyDestroyed);
        connect(manager, &QtAbstractPropertyManager::propertyChanged, this,
                &QtAbstractPropertyBrowser::slotPropertyDataChanged);
        connect(manager, &QObject::destroyed, this, &QtAbstractPropertyBrowser::slotManagerDestroyed,
                Qt::UniqueConnection);
    }
    // Sub-properties can belong to other managers, so the whole subtree is walked.
    for (QtProperty *child : property->subProperties())
        watchManagers(child);
}

QtBrowserItem *QtAbstractPropertyBrowser::createItem(QtProperty *property, QtBrowserItem *parent,
                                                     QtBrowserItem *after)
{
    auto *item = new QtBrowserItem(this, property, parent);
    QList<QtBrowserItem *> &siblings = parent ? parent->m_children : m_topLevelItems;
    // A null anchor inserts at the front; otherwise the item goes right after its anchor among the
    // siblings.
    siblings.insert(after ? siblings.indexOf(after) + 1 : 0, item);
    m_propertyToItems[property].append(item);
    // The view hears of the parent before its children exist, and each child is then chained after
    // the previous one so the children keep the property's order.
    itemInserted(item, after);

    QtBrowserItem *previous = nullptr;
    for (QtProperty *child : property->subProperties())
        previous = createItem(child, item, previous);
    return item;
}

void QtAbstractPropertyBrowser::removeItem(QtBrowserItem *item)
{
    // Children go first, last to first, so the view never sees a parent removed while it still has
    // children.
    while (!item->m_children.isEmpty())
        removeItem(item->m_children.last());

    // The current item is cleared before the view forgets the item, so no signal refers to a
    // deleted item.
    if (m_currentItem == item)
        setCurrentItem(nullptr);
    itemRemoved(item);

    QList<QtBrowserItem *> &siblings = item->m_parent ? item->m_parent->m_children : m_topLevelItems;
    siblings.removeOne(item);
    auto it = m_propertyToItems.find(item->m_property);
    if (it != m_propertyToItems.end()) {
        it->removeOne(item);
        // Entries are dropped when their last occurrence goes, so m_propertyToItems holds only
        // shown properties.
        if (it->isEmpty())
            m_propertyToItems.erase(it);
    }
    delete item;
}

void QtAbstractPropertyBrowser::slotPropertyInserted(QtProperty *property, QtProperty *parent,
                                                     QtProperty *after)
{
    const QList<QtBrowserItem *> parentItems = m_propertyToItems.value(parent);
    // A parent that is not shown needs no new items, and its managers are not watched for it.
    if (parentItems.isEmpty())
        return;
    watchManagers(property);
    for (QtBrowserItem *parentItem : parentItems) {
        QtBrowserItem *afterItem = nullptr;
        if (after) {
            // If the anchor occurs more than once, the last match wins; with no match the child
            // goes first.
            for (QtBrowserItem *child : qAsConst(parentItem->m_children)) {
                if (child->property() == after)
                    afterItem = child;
            }
        }
        createItem(property, parentItem, afterItem);
    }
}

void QtAbstractPropertyBrowser::slotPropertyRemoved(QtProperty *property, QtProperty *parent)
{
    const QList<QtBrowserItem *> parentItems = m_propertyToItems.value(parent);
    for (QtBrowserItem *parentItem : parentItems) {
        // A copy is walked because removeItem changes m_children.
        const QList<QtBrowserItem *> children = parentItem->m_children;
        for (QtBrowserItem *child : children) {
            if (child->property() == property)
                removeItem(child);
        }
    }
}

void QtAbstractPropertyBrowser::slotPropertyDestroyed(QtProperty *property)
{
    // Only the top-level occurrence is left by now: detachProperty has already emitted
    // propertyRemoved for each parent.
    removeProperty(property);
}

void QtAbstractPropertyBrowser::slotPropertyDataChanged(QtProperty *property)
{
    // Every occurrence of the property is refreshed.
    const QList<QtBrowserItem *> shown = m_propertyToItems.value(property);
    for (QtBrowserItem *item : shown)
        itemChanged(item);
}

void QtAbstractPropertyBrowser::slotManagerDestroyed(QObject *manager)
{
    // Compared as QObject: the manager is half destroyed, no downcast is valid.
    for (auto it = m_watchedManagers.begin(); it != m_watchedManagers.end();) {
        if (static_cast<QObject *>(*it) == manager)
            it = m_watchedManagers.erase(it);
        else
            ++it;
    }
    for (auto it = m_managerToFactory.begin(); it != m_managerToFactory.end();) {
        if (static_cast<QObject *>(it.key()) == manager)
            it = m_managerToFactory.erase(it);
        else
            ++it;
    }
}

void QtAbstractPropertyBrowser::slotFactoryDestroyed(QObject *factory)
{
    for (auto it = m_managerToFactory.begin(); it != m_managerToFactory.end();) {
        if (static_cast<QObject *>(it.value()) == factory)
            it = m_managerToFactory.erase(it);
        else
            ++it;
    }
}
