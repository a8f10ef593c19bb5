#include "app/mainwindow.h"
#include "app/quitsignals.h"
#include "base/resources.h"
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
    // Closing the window only hides it; the tray menu ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    MainWindow window;
    QObject::connect(&quitSignals, &QuitSignals::emitQuitRequested, &window, &MainWindow::slotExit);
    return app.exec();
}
