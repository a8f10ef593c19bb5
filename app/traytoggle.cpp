/*
 * Decides which tray activations toggle the window, hides rather than closes a window while a tray
 * exists, and brings a window back restored and focused.
 */
#include "app/traytoggle.h"

#include "base/clock.h"
#include "base/systemtray.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

bool TrayToggle::accepts(QSystemTrayIcon::ActivationReason reason)
{
    const qint64 now = seam::clock().monotonicMs();
    if (reason == QSystemTrayIcon::DoubleClick) {
        // Trigger at 1000 ms, then DoubleClick at 1300 ms with a 400 ms interval: 300 ≤ 400, so it
        // is ignored.
        if (toggledAt >= 0 && now - toggledAt <= QApplication::doubleClickInterval())
            return false;
    } else if (reason != QSystemTrayIcon::Trigger) {
        return false;
    }
    // An accepted DoubleClick clears the stamp, so two separate double clicks each toggle.
    toggledAt = reason == QSystemTrayIcon::Trigger ? now : -1;
    return true;
}

bool closeEndsProgram(QWidget *window, QCloseEvent *event)
{
    if (seam::systemTrayAvailable()) {
        event->ignore();
        window->hide();
        return false;
    }
    event->accept();
    return true;
}

void bringWindowToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
