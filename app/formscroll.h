// The main window's form is drawn at a fixed size, larger than some screens.
// It sits in a scroll area that shows it whole where the window has the
// form's size and scrolls it where the window had to be made smaller, while
// the title strip (the window's handle and close button) stays over the top
// of the view, reaching to its right edge.
#pragma once

class QMainWindow;
class QScrollArea;
class QWidget;
class widgetTitleBar;

// Moves window's central widget, form, into a scroll area that becomes the
// central widget, and the title strip from the form onto the window. The
// form keeps the window's present size.
QScrollArea *scrollFormUnderTitle(QMainWindow *window, QWidget *form, widgetTitleBar *title);
