// vistrel-imgcheck-legacy IMG: checks an older img.dat; exit 0 when it is
// well-formed, 1 with the first fault otherwise.
#include "tools/imgcheck-legacy/legacyimagecheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Exactly one argument is accepted. The tool exits with 2 for usage, and with 1 for an
    // unreadable or malformed image.
    if (args.size() != 2) {
        err << "usage: vistrel-imgcheck-legacy IMG\n";
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly)) {
        err << args.at(1) << ": " << file.errorString() << "\n";
        return 1;
    }
    QString why;
    imgcheck::legacySummary summary;
    // The whole file is read at once; why names the record and field of the first fault only.
    if (!imgcheck::checkLegacyImage(file.readAll(), &why, &summary)) {
        err << args.at(1) << ": " << why << "\n";
        return 1;
    }
    out << args.at(1) << ": ok, " << summary.records << " records, " << file.size() << " bytes\n";
    return 0;
}
