#include "app/traytoggle.h"

#include "base/clock.h"

#include <QApplication>
#include <QWidget>

bool TrayToggle::accepts(QSystemTrayIcon::ActivationReason reason)
{
    const qint64 now = seam::clock().monotonicMs();
    if (reason == QSystemTrayIcon::DoubleClick) {
        if (toggledAt >= 0 && now - toggledAt <= QApplication::doubleClickInterval())
            return false;
    } else if (reason != QSystemTrayIcon::Trigger) {
        return false;
    }
    toggledAt = reason == QSystemTrayIcon::Trigger ? now : -1;
    return true;
}

void bringWindowToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
