// The main window's view of the current theme.
#include "app/mainwindow.h"

#include "theme/themepaths.h"
#include "theme/themesensorlist.h"

void MainWindow::slotRefreshSensorList()
{
    // A theme file that went missing keeps the list of the last one read; a
    // damaged one streams nothing and says so.
    QString error;
    rebuildThemeSensorList(currentThemeFile, themeSensorList, &error);
    if (!error.isEmpty())
        slotSetStatusBar(error, 5000);
}
