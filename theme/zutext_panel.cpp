// zuText's page of the editor's property panel: only geometry, text, font and
// text colour are offered; the rest is kept from the theme file.
#include "theme/zutext.h"

#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"

void zuText::fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget)
{
    browser->addVariantProperty(nullptr, widget, QStringLiteral("geometry"), tr("Geometry"), false);
    QtVariantProperty *group = browser->addGroupProperty(tr("Text"));
    QtBrowserItem *groupItem =
        browser->addVariantProperty(group, widget, QStringLiteral("showText"), tr("Show Text"), false);
    browser->addVariantProperty(group, widget, QStringLiteral("font"), tr("Font"), false);
    browser->addVariantProperty(group, widget, QStringLiteral("fontColor"), tr("Text Color"), false);
    browser->collapseAll(groupItem);
}
