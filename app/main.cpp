#include "app/mainwindow.h"
#include "app/quitsignals.h"
#include "app/resources.h"
#include "app/singleapp.h"

int main(int argc, char *argv[])
{
    SingleApp app(argc, argv);
    if (app.isRunning())
        return refuseSecondStart();

    initVistrelResources();
    // Closing the window only hides it; the tray menu ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QuitSignals quitSignals;
    MainWindow window;
    QObject::connect(&quitSignals, &QuitSignals::emitQuitRequested, &window, &MainWindow::slotExit);
    return app.exec();
}
