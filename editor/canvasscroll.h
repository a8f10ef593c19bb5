// The canvas pane of both editor bodies sits in a scroll area: where the
// window leaves less room than the display's size, the canvas scrolls into
// view instead of being cut off, and the panels beside it keep their room.
#pragma once

class QScrollArea;
class QWidget;

// A scroll area holding pane, which never gets smaller than the widgets
// placed on it (the canvas) and fills the room when there is more.
QScrollArea *scrollingCanvasPane(QWidget *pane);
