// The sensor choices a property panel shows: the items of its "Data"
// group, as the number, progress bar and arc pages build it in both editors.
#pragma once

#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"

#include <QStringList>

inline QtBrowserItem *childTitled(QtBrowserItem *parent, const QString &title)
{
    for (QtBrowserItem *child : parent->children()) {
        if (child->property()->propertyName() == title)
            return child;
    }
    return nullptr;
}

inline QtBrowserItem *topTitled(PropertyBrowser &panel, const QString &title)
{
    for (QtBrowserItem *item : panel.topLevelItems()) {
        if (item->property()->propertyName() == title)
            return item;
    }
    return nullptr;
}

// The item titled title of the "Data" group; null when there is none.
inline QtVariantProperty *dataItem(PropertyBrowser &panel, const QString &title)
{
    QtBrowserItem *data = topTitled(panel, "Data");
    QtBrowserItem *item = data ? childTitled(data, title) : nullptr;
    return item ? static_cast<QtVariantProperty *>(item->property()) : nullptr;
}

// The choices of that item.
inline QStringList enumNames(PropertyBrowser &panel, const QString &title)
{
    QtVariantProperty *item = dataItem(panel, title);
    return item ? item->attributeValue("enumNames").toStringList() : QStringList{"<no item>"};
}
