// The main window's view of the current theme.
#include "app/mainwindow.h"

#include "theme/themepaths.h"
#include "theme/themesensorlist.h"

void MainWindow::slotRefreshSensorList()
{
    // A theme file that went missing keeps the list of the last one read.
    rebuildThemeSensorList(currentThemeFile, themeSensorList);
}
