// This program's widget box rows: the six widget kinds, the arc included.
#pragma once

// Fills the widget-kind tables once; later calls change nothing.
void initWidgetBoxTables();
