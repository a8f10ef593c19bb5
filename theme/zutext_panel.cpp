// zuText's page of the editor's property panel.
#include "theme/zutext.h"

// Filled in once the property panel exists.
void zuText::fillPropertyBrowser(PropertyBrowser *, QWidget *)
{
}
