// The core of our property-browser layer: properties, the managers that own
// their values, the editor factories and the abstract browser that shows them.
//
// This is our own implementation, written for this program, of the class and
// call names that the editor's property panel is built on. It covers what the
// panel and the theme pages use; it is not a complete framework.
//
// Ownership: a manager creates and owns its properties. Removing a property
// (clear() or deleting the manager) detaches it at once, but its memory is
// released only from the event loop, because the panel rebuilds itself from
// inside the value change of a property that is still on the call stack.
#pragma once

#include <QIcon>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QWidget>

class QtAbstractPropertyManager;
class QtAbstractPropertyBrowser;

class QtProperty
{
public:
    virtual ~QtProperty();

    QList<QtProperty *> subProperties() const { return m_subItems; }
    QtAbstractPropertyManager *propertyManager() const { return m_manager; }

    QString propertyName() const { return m_name; }

    bool hasValue() const;
    QIcon valueIcon() const;
    QString valueText() const;

    void addSubProperty(QtProperty *property);
    void insertSubProperty(QtProperty *property, QtProperty *afterProperty);
    void removeSubProperty(QtProperty *property);

protected:
    explicit QtProperty(QtAbstractPropertyManager *manager);

private:
    friend class QtAbstractPropertyManager;
    bool isAncestorOf(const QtProperty *property) const;

    QtAbstractPropertyManager *m_manager;
    QString m_name;
    QList<QtProperty *> m_subItems;
    QSet<QtProperty *> m_parentItems;
    bool m_detached = false;
};

class QtAbstractPropertyManager : public QObject
{
    Q_OBJECT
public:
    explicit QtAbstractPropertyManager(QObject *parent = nullptr);
    ~QtAbstractPropertyManager() override;

    QSet<QtProperty *> properties() const;
    // Removes every property; see the file comment for when memory goes.
    void clear();
    QtProperty *addProperty(const QString &name = QString());

signals:
    void propertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after);
    void propertyChanged(QtProperty *property);
    void propertyRemoved(QtProperty *property, QtProperty *parent);
    void propertyDestroyed(QtProperty *property);

protected:
    virtual bool hasValue(const QtProperty *property) const;
    virtual QIcon valueIcon(const QtProperty *property) const;
    virtual QString valueText(const QtProperty *property) const;
    virtual void initializeProperty(QtProperty *property) = 0;
    virtual void uninitializeProperty(QtProperty *property);
    virtual QtProperty *createProperty();

    // Detaches property now and releases it from the event loop.
    void retireProperty(QtProperty *property);

private:
    friend class QtProperty;
    friend class QtVariantPropertyManager;   // retires the items it wraps
    void detachProperty(QtProperty *property);
    void releaseRetired();

    QList<QtProperty *> m_properties;   // creation order, so clear() is deterministic
    QList<QtProperty *> m_retired;
    bool m_releaseScheduled = false;
};

class QtAbstractEditorFactoryBase : public QObject
{
    Q_OBJECT
public:
    virtual QWidget *createEditor(QtProperty *property, QWidget *parent) = 0;

protected:
    explicit QtAbstractEditorFactoryBase(QObject *parent = nullptr) : QObject(parent) {}
    virtual void breakConnection(QtAbstractPropertyManager *manager) = 0;

protected slots:
    virtual void managerDestroyed(QObject *manager) = 0;

    friend class QtAbstractPropertyBrowser;
};

template <class PropertyManager>
class QtAbstractEditorFactory : public QtAbstractEditorFactoryBase
{
public:
    explicit QtAbstractEditorFactory(QObject *parent) : QtAbstractEditorFactoryBase(parent) {}

    QWidget *createEditor(QtProperty *property, QWidget *parent) override
    {
        PropertyManager *manager = propertyManager(property);
        return manager ? createEditor(manager, property, parent) : nullptr;
    }

    void addPropertyManager(PropertyManager *manager)
    {
        if (!manager || m_managers.contains(manager))
            return;
        m_managers.insert(manager);
        connectPropertyManager(manager);
        connect(manager, SIGNAL(destroyed(QObject*)), this, SLOT(managerDestroyed(QObject*)));
    }

    void removePropertyManager(PropertyManager *manager)
    {
        if (!m_managers.contains(manager))
            return;
        disconnect(manager, SIGNAL(destroyed(QObject*)), this, SLOT(managerDestroyed(QObject*)));
        disconnectPropertyManager(manager);
        m_managers.remove(manager);
    }

    QSet<PropertyManager *> propertyManagers() const { return m_managers; }

    // The manager, among those added, that owns property.
    PropertyManager *propertyManager(QtProperty *property) const
    {
        if (!property)
            return nullptr;
        for (PropertyManager *manager : m_managers) {
            if (static_cast<QtAbstractPropertyManager *>(manager) == property->propertyManager())
                return manager;
        }
        return nullptr;
    }

protected:
    virtual void connectPropertyManager(PropertyManager *manager) = 0;
    virtual QWidget *createEditor(PropertyManager *manager, QtProperty *property, QWidget *parent) = 0;
    virtual void disconnectPropertyManager(PropertyManager *manager) = 0;

    void managerDestroyed(QObject *object) override
    {
        // Only the address is compared: the manager is half destroyed.
        for (PropertyManager *manager : m_managers) {
            if (static_cast<QObject *>(manager) == object) {
                m_managers.remove(manager);
                return;
            }
        }
    }

private:
    void breakConnection(QtAbstractPropertyManager *object) override
    {
        for (PropertyManager *manager : m_managers) {
            if (static_cast<QtAbstractPropertyManager *>(manager) == object) {
                removePropertyManager(manager);
                return;
            }
        }
    }

    QSet<PropertyManager *> m_managers;
};

// One shown occurrence of a property; a property can be shown more than once.
class QtBrowserItem
{
public:
    QtProperty *property() const { return m_property; }
    QtBrowserItem *parent() const { return m_parent; }
    QList<QtBrowserItem *> children() const { return m_children; }
    QtAbstractPropertyBrowser *browser() const { return m_browser; }

private:
    friend class QtAbstractPropertyBrowser;
    QtBrowserItem(QtAbstractPropertyBrowser *browser, QtProperty *property, QtBrowserItem *parent)
        : m_browser(browser), m_property(property), m_parent(parent) {}

    QtAbstractPropertyBrowser *m_browser;
    QtProperty *m_property;
    QtBrowserItem *m_parent;
    QList<QtBrowserItem *> m_children;
};

class QtAbstractPropertyBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit QtAbstractPropertyBrowser(QWidget *parent = nullptr);
    ~QtAbstractPropertyBrowser() override;

    QList<QtProperty *> properties() const;
    QList<QtBrowserItem *> items(QtProperty *property) const { return m_propertyToItems.value(property); }
    QtBrowserItem *topLevelItem(QtProperty *property) const;
    QList<QtBrowserItem *> topLevelItems() const { return m_topLevelItems; }
    void clear();

    template <class PropertyManager>
    void setFactoryForManager(PropertyManager *manager, QtAbstractEditorFactory<PropertyManager> *factory)
    {
        if (registerFactory(manager, factory))
            factory->addPropertyManager(manager);
    }
    void unsetFactoryForManager(QtAbstractPropertyManager *manager);

    QtBrowserItem *currentItem() const { return m_currentItem; }
    void setCurrentItem(QtBrowserItem *item);

signals:
    void currentItemChanged(QtBrowserItem *current);

public slots:
    // Shows property at the top level; null when it is shown there already.
    QtBrowserItem *addProperty(QtProperty *property);
    QtBrowserItem *insertProperty(QtProperty *property, QtProperty *afterProperty);
    void removeProperty(QtProperty *property);

protected:
    virtual void itemInserted(QtBrowserItem *item, QtBrowserItem *afterItem) = 0;
    virtual void itemRemoved(QtBrowserItem *item) = 0;
    virtual void itemChanged(QtBrowserItem *item) = 0;
    virtual QWidget *createEditor(QtProperty *property, QWidget *parent);

private slots:
    void slotPropertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after);
    void slotPropertyRemoved(QtProperty *property, QtProperty *parent);
    void slotPropertyDestroyed(QtProperty *property);
    void slotPropertyDataChanged(QtProperty *property);
    void slotManagerDestroyed(QObject *manager);
    void slotFactoryDestroyed(QObject *factory);

private:
    bool registerFactory(QtAbstractPropertyManager *manager, QtAbstractEditorFactoryBase *factory);
    void watchManagers(QtProperty *property);
    QtBrowserItem *createItem(QtProperty *property, QtBrowserItem *parent, QtBrowserItem *after);
    void removeItem(QtBrowserItem *item);

    QList<QtBrowserItem *> m_topLevelItems;
    QMap<QtProperty *, QList<QtBrowserItem *>> m_propertyToItems;
    QSet<QtAbstractPropertyManager *> m_watchedManagers;
    QMap<QtAbstractPropertyManager *, QtAbstractEditorFactoryBase *> m_managerToFactory;
    QtBrowserItem *m_currentItem = nullptr;
};
