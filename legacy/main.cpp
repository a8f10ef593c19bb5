// vistrel-legacy: the older program. It starts in the tray and feeds the
// display from its loop; the tray menu's "exit" ends it. Where no system
// tray exists it starts in its window, and closing the window ends it.
#include "app/quitsignals.h"
#include "app/singleapp.h"
#include "base/resources.h"
#include "base/screenfit.h"
#include "legacy/mainwindow.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    QuitSignals::deferUntilHandled();
    // Debug texts appear at once.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SingleApp app(argc, argv);
    QuitSignals quitSignals;
    if (app.isRunning()) {
        QObject::connect(&quitSignals, &QuitSignals::emitQuitRequested, &app, [] { QCoreApplication::exit(0); });
        return refuseSecondStart();
    }

    initVistrelResources();
    // Every window opens inside the screen, however small.
    keepWindowsOnScreen();
    QApplication::setQuitOnLastWindowClosed(false);

    legacy::MainWindow window;
    QObject::connect(&quitSignals, &QuitSignals::emitQuitRequested, &window, &legacy::MainWindow::slotExit);
    return app.exec();
}
