// vistrel-compile-legacy THEME.ui OUTDIR: compiles a theme into the older
// device image OUTDIR/img.dat with the older build's own compiler and prints
// a one-line summary; exit 1 with the reason when the build is refused.
#include "legacy/deviceimage.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: vistrel-compile-legacy THEME.ui OUTDIR\n";
        return 2;
    }
    QString why;
    if (!legacy::buildDeviceImage(args.at(1), args.at(2), &why)) {
        err << args.at(1) << ": " << why << "\n";
        return 1;
    }
    const QString image = QDir(args.at(2)).filePath(QStringLiteral("img.dat"));
    out << image << ": " << QFileInfo(image).size() << " bytes, startup " << legacy::startupJpegSize
        << " bytes, duplicate flag " << legacy::jpegDuplicateFlag << "\n";
    return 0;
}
