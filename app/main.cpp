#include "app/mainwindow.h"
#include "app/quitsignals.h"
#include "base/resources.h"
#include "base/screenfit.h"
#include "app/singleapp.h"

int main(int argc, char *argv[])
{
    QuitSignals::deferUntilHandled();
    SingleApp app(argc, argv);
    QuitSignals quitSignals;
    if (app.isRunning()) {
        // Ending the refusal box's loop ends the second start too.
        QObject::connect(&quitSignals, &QuitSignals::emitQuitRequested, &app, [] { QCoreApplication::exit(0); });
        return refuseSecondStart();
    }

    initVistrelResources();
    // Every window opens inside the screen, however small.
    keepWindowsOnScreen();
    // The window decides what closing it means: hiding it into the tray, or
    // ending the program where the desktop has no tray.
    QApplication::setQuitOnLastWindowClosed(false);

    MainWindow window;
    QObject::connect(&quitSignals, &QuitSignals::emitQuitRequested, &window, &MainWindow::slotExit);
    return app.exec();
}
