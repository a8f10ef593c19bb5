/*
 * Registers the images resource bundle built into the static library.
 */
#include "base/resources.h"

#include <QtGlobal>

void initVistrelResources()
{
    Q_INIT_RESOURCE(images);
}
