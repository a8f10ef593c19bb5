// zuImage's page of the editor's property panel: geometry, the picture's path
// (with a file chooser) and the delay per frame.
#include "theme/zuimage.h"

#include "editor/propertybrowser.h"
#include "propertybrowser/qtpathproperty.h"

void zuImage::fillPropertyBrowser(PropertyBrowser *browser, QWidget *widget)
{
    browser->addVariantProperty(nullptr, widget, QStringLiteral("geometry"), tr("Geometry"), false);
    browser->addTypedProperty(nullptr, widget, QtPathPropertyManager::pathTypeId, QStringLiteral("imagePath"),
                              tr("Path"), false);
    browser->addVariantProperty(nullptr, widget, QStringLiteral("imageDelay"), tr("Image Delay(ms)"), false);
}
