// How both programs' tray icons show and hide their window. StatusNotifier
// trays report a click only as Trigger, so a click toggles like a double
// click; a tray that reports a double click right after its click must not
// toggle twice.
#pragma once

#include <QSystemTrayIcon>

class QCloseEvent;
class QWidget;

class TrayToggle
{
public:
    // True when this activation shows or hides the window.
    bool accepts(QSystemTrayIcon::ActivationReason reason);

private:
    qint64 toggledAt = -1;
};

// Closing a main window: with a tray the program lives on there, so the
// window only hides and this returns false. Without one a hidden window
// could never be brought back: the close is accepted and this returns true,
// and the caller ends the program as the tray menu's exit does.
bool closeEndsProgram(QWidget *window, QCloseEvent *event);

// Shows window, restored, raised and active.
void bringWindowToFront(QWidget *window);
