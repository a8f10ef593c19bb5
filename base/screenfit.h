// Keeps windows inside the part of the screen they may cover (the screen less
// its panels and docks). Our forms are drawn for large screens; on a smaller
// one a window placed as drawn leaves its title-bar buttons and panels out of
// reach. Both programs' main() turn it on for every window; tests set the
// area, since the headless platform's screen is a fixed 800 x 600.
#pragma once

#include <QRect>

class QWidget;

namespace seam {
// The available area of the screen window opens on: its parent's screen for
// a dialog, else its own (the primary screen before it has one).
QRect availableScreenArea(const QWidget *window);
// The area every window gets from now on (tests); an empty rectangle asks
// the screens again.
void setAvailableScreenArea(const QRect &area);
}

// Shrinks a top-level window to the area, frame included (never below its
// minimum size), and moves it inside when it lies partly outside: centred
// when the program never placed it, else just far enough. A frame the window
// system has not drawn yet counts as another framed window of ours has it,
// or as a typical title bar and border. Maximised, full-screen and minimised
// windows are the window system's to place.
void fitIntoScreenArea(QWidget *window);

// From now on every window and dialog of the application fits itself into
// the area each time the program shows it (a window the user restores is
// left where it was).
void keepWindowsOnScreen();
