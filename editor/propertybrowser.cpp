/*
 * Builds one property page for each shown element and writes edits back. slotShowProperty empties
 * the manager and calls the page filler, whose add operations all end in addBoundProperty. That
 * reads the element's current Qt property, creates a typed item and records its title and the
 * title's property name. An edit then goes from item to title to property name in
 * slotPropertyValueChanged and is set on the widget shown last; a new objectName is first checked
 * for uniqueness under the canvas.
 */
#include "editor/propertybrowser.h"

#include "propertybrowser/qtvariantproperty.h"
#include "theme/widgetkinds.h"

#include <QMetaProperty>

namespace {
const int anyValueType = -1;   // addVariantProperty: the type of the value read
}

PropertyBrowser::PropertyBrowser(QWidget *parent)
    : QtTreePropertyBrowser(parent)
    , variantManager(new QtVariantPropertyManager)
    , variantFactory(new QtVariantEditorFactory)
    , pageFiller(fillPropertyBrowserByType)
{
    // Without the factory the items show no editors. The destructor unsets the pair before freeing
    // either, so the browser never refers to a deleted factory.
    setFactoryForManager(variantManager, variantFactory);
    connect(variantManager, &QtVariantPropertyManager::valueChanged, this,
            &PropertyBrowser::slotPropertyValueChanged);
}

PropertyBrowser::~PropertyBrowser()
{
    unsetFactoryForManager(variantManager);
    delete variantFactory;
    delete variantManager;
}

void PropertyBrowser::setCanvas(QWidget *root)
{
    canvas = root;
}

void PropertyBrowser::setPageFiller(PageFiller filler)
{
    pageFiller = std::move(filler);
}

QtVariantProperty *PropertyBrowser::addGroupProperty(const QString &title)
{
    return variantManager->addProperty(QtVariantPropertyManager::groupTypeId(), title);
}

QtBrowserItem *PropertyBrowser::addVariantProperty(QtProperty *group, QObject *object, const QString &propertyName,
                                                   const QString &title, bool displayOnly)
{
    return addBoundProperty(group, object, anyValueType, propertyName, title, nullptr, displayOnly);
}

QtBrowserItem *PropertyBrowser::addEnumProperty(QtProperty *group, QObject *object, const QString &propertyName,
                                                const QString &title, const QStringList &enumNames,
                                                bool displayOnly)
{
    return addBoundProperty(group, object, QtVariantPropertyManager::enumTypeId(), propertyName, title, &enumNames,
                            displayOnly);
}

QtBrowserItem *PropertyBrowser::addTypedProperty(QtProperty *group, QObject *object, int propertyType,
                                                 const QString &propertyName, const QString &title,
                                                 bool displayOnly)
{
    return addBoundProperty(group, object, propertyType, propertyName, title, nullptr, displayOnly);
}

QtBrowserItem *PropertyBrowser::addBoundProperty(QtProperty *group, QObject *object, int propertyType,
                                                 const QString &propertyName, const QString &title,
                                                 const QStringList *enumNames, bool displayOnly)
{
    if (!object)
        return nullptr;
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(propertyName.toUtf8().constData());
    // Recorded even for display-only items and for names the element lacks. A later item with the
    // same title replaces the earlier property name.
    titlePropertyNames.insert(title, propertyName);
    // A name the element does not have reads as no value: the item keeps
    // its type's initial value.
    const QVariant value = index >= 0 ? object->property(meta->property(index).name()) : QVariant();

    // With anyValueType the item takes the type of the value read, so an int property gets an int
    // editor. When the manager makes no item for the type, null is returned and nothing is added.
    const int type = propertyType == anyValueType ? value.userType() : propertyType;
    QtVariantProperty *item = variantManager->addProperty(type, title);
    if (!item)
        return nullptr;
    if (enumNames)
        item->setAttribute(QStringLiteral("enumNames"), *enumNames);
    // Not bound yet, so building a page writes nothing back.
    item->setValue(value);
    // Display-only items stay out of propertyTitles, so slotPropertyValueChanged drops their
    // edits.
    if (!displayOnly)
        propertyTitles.insert(item, title);

    if (group) {
        group->addSubProperty(item);
        return addProperty(group);
    }
    return addProperty(item);
}

void PropertyBrowser::collapseAll(QtBrowserItem *item)
{
    if (!item)
        return;
    // Only direct children change; deeper levels keep their own expanded state.
    for (QtBrowserItem *child : item->children())
        setExpanded(child, false);
}

void PropertyBrowser::expandAll(QtBrowserItem *item)
{
    if (!item)
        return;
    for (QtBrowserItem *child : item->children())
        setExpanded(child, true);
}

void PropertyBrowser::slotShowProperty(QWidget *widget)
{
    currentWidget = widget;
    // Items that go here may belong to the edit that brought us here: the
    // manager detaches them now and frees them from the event loop, and the
    // view deletes their editors the same way.
    variantManager->clear();
    // Cleared with the items, since its keys are the items just freed.
    propertyTitles.clear();
    if (widget && pageFiller)
        pageFiller(this, widget);
}

void PropertyBrowser::slotPropertyValueChanged(QtProperty *property, const QVariant &value)
{
    const auto titleIt = propertyTitles.constFind(property);
    if (titleIt == propertyTitles.cend() || titleIt->isEmpty())
        return;
    const QString propertyName = titlePropertyNames.value(*titleIt);
    // The element may have gone since its page was built.
    QWidget *widget = currentWidget.data();
    if (propertyName.isEmpty() || !widget)
        return;

    // Any other name is written as is; Qt's setProperty on a name the widget lacks adds a dynamic
    // property.
    if (propertyName != QLatin1String("objectName")) {
        widget->setProperty(propertyName.toUtf8().constData(), value);
        emit emitPropertyChange();
        return;
    }

    const QString newName = value.toString();
    // The whole canvas tree is searched, the canvas included, and without a canvas nothing is
    // checked. On a clash the old name stays and the notice shows for 3000 ms; an accepted name
    // clears it with timeout 0.
    const bool taken = canvas && (hasObjectName(newName, canvas) || newName == canvas->objectName());
    if (taken) {
        emit emitSetStatusBar(tr("have two object with the same name"), 3000);
    } else {
        widget->setObjectName(newName);
        emit emitSetStatusBar(QString(), 0);
    }
    // Sent after either branch, even when the name was refused.
    emit emitPropertyChange();
}

bool PropertyBrowser::hasObjectName(const QString &name, QObject *root)
{
    if (!root)
        return false;
    // Unnamed objects never match, so an empty name is never reported as taken. The search is
    // depth first over every QObject child, not only widgets.
    if (!root->objectName().isEmpty() && root->objectName() == name)
        return true;
    for (QObject *child : root->children()) {
        if (hasObjectName(name, child))
            return true;
    }
    return false;
}
