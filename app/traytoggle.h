// How both programs' tray icons show and hide their window. StatusNotifier
// trays report a click only as Trigger, so a click toggles like a double
// click; a tray that reports a double click right after its click must not
// toggle twice.
#pragma once

#include <QSystemTrayIcon>

class QWidget;

class TrayToggle
{
public:
    // True when this activation shows or hides the window.
    bool accepts(QSystemTrayIcon::ActivationReason reason);

private:
    qint64 toggledAt = -1;
};

// Shows window, restored, raised and active.
void bringWindowToFront(QWidget *window);
