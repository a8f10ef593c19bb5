// vistrel-imgcheck IMG.DAT: checks a device image; exit status 0 when sound,
// 1 with the first fault on standard error, 2 when the file cannot be read.
#include "tools/imgcheck/imgcheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: vistrel-imgcheck IMG.DAT\n";
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly)) {
        err << args.at(1) << ": " << file.errorString() << '\n';
        return 2;
    }
    const QString fault = imgcheck::check(file.readAll());
    if (!fault.isEmpty()) {
        err << args.at(1) << ": " << fault << '\n';
        return 1;
    }
    QTextStream(stdout) << args.at(1) << ": ok\n";
    return 0;
}
