// The older build's widget-kind tables: six kinds, the arc included, with the
// older box pictures. Filled before the older widget box and canvas are
// built (filling them again gives the same tables).
#pragma once

namespace legacy {
void initWidgetBoxTables();
// The older editor's own pictures (box icons, alignment buttons).
void initLegacyResources();
}
