// The older build's widget-kind tables: six kinds, the arc included, with the
// older box pictures. Filled once, before the first older canvas exists.
#pragma once

namespace legacy {
void initWidgetBoxTables();
// The older editor's own pictures (box icons, alignment buttons).
void initLegacyResources();
}
