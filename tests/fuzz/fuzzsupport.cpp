/*
 * Gives every fuzz target one offscreen QApplication for the whole process and one temporary
 * folder that also lasts for the whole process.
 */
#include "tests/fuzz/fuzzsupport.h"

#include <QApplication>
#include <QTemporaryDir>

namespace fuzzsupport {
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "vistrel-fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *app = nullptr;
    if (app)
        return;
    // Both variables are set before the QApplication is built, because construction is what reads
    // them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    app = new QApplication(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

QString workFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}
}
