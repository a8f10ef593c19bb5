// zuDateTime's page of the editor's property panel: geometry, format, font,
// text colour and horizontal alignment, exactly what the device record carries.
#include "theme/zudatetime.h"

#include "editor/propertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"

// Geometry goes at the top level. The rest goes in a "Date Time" group. The vertical alignment,
// transparency and background colour properties get no row on this page.
void zuDateTime::fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget)
{
    browser->addVariantProperty(nullptr, widget, QStringLiteral("geometry"), QStringLiteral("Geometry"), false);
    QtVariantProperty *group = browser->addGroupProperty(QStringLiteral("Date Time"));
    // groupItem is the item of the format row, the first in the group, and it is the one handed to
    // collapseAll below.
    QtBrowserItem *groupItem = browser->addVariantProperty(group, widget, QStringLiteral("dateTimeFormat"),
                                                           QStringLiteral("Format"), false);
    browser->addVariantProperty(group, widget, QStringLiteral("font"), QStringLiteral("Font"), false);
    browser->addVariantProperty(group, widget, QStringLiteral("fontColor"), QStringLiteral("Text Color"), false);
    // The three labels follow enumAlignHType's key order, so the rows map to 0 for left, 1 for
    // centre and 2 for right.
    browser->addEnumProperty(group, widget, QStringLiteral("hAlign"), QStringLiteral("水平对齐"),
                             {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}, false);
    browser->collapseAll(groupItem);
}
