// vistrel-legacy: the older program. It starts in the tray and feeds the
// display from its loop; the tray menu's "exit" ends it.
#include "app/quitsignals.h"
#include "app/singleapp.h"
#include "base/resources.h"
#include "legacy/linkcontrol.h"
#include "sensors/sensorinfo.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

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
    QApplication::setQuitOnLastWindowClosed(false);

    fillSensorTypeNames();
    legacy::LinkControl control;
    control.start();

    QSystemTrayIcon tray(QIcon(QStringLiteral("://images/ruvud.png")));
    QMenu menu;
    QAction *exitAction = menu.addAction(QObject::tr("exit"));
    tray.setContextMenu(&menu);
    tray.show();

    auto exitProgram = [&control] {
        control.stop();
        QCoreApplication::exit(0);
    };
    QObject::connect(exitAction, &QAction::triggered, &app, exitProgram);
    QObject::connect(&quitSignals, &QuitSignals::emitQuitRequested, &app, exitProgram);
    return app.exec();
}
