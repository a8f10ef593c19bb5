// vistrel-compile [--legacy | --direction N] THEME.ui OUTDIR: builds
// OUTDIR/img.dat from a theme with the program's own compiler (--legacy: the
// older program's image format), prints a one-line summary and exits non-zero
// when the theme could not be compiled.
#include "compiler/deviceimagebuilder.h"
#include "legacy/deviceimage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
int compileLegacy(const QString &theme, const QString &outDir)
{
    QString why;
    if (!legacy::buildDeviceImage(QFileInfo(theme).absoluteFilePath(), outDir, &why)) {
        QTextStream(stderr) << theme << ": " << why << '\n';
        return 1;
    }
    const QString image = QDir(outDir).filePath(QStringLiteral("img.dat"));
    QTextStream(stdout) << image << ": " << QFileInfo(image).size() << " bytes, startup "
                        << legacy::startupJpegSize << " bytes, duplicate flag "
                        << legacy::jpegDuplicateFlag << '\n';
    return 0;
}
}

int main(int argc, char *argv[])
{
    // A compiler never shows a window; it must also run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    deviceImageOptions options;
    const bool legacyMode = args.size() == 3 && args.at(0) == QLatin1String("--legacy");
    if (legacyMode) {
        args.removeFirst();
    } else if (args.size() == 4 && args.at(0) == QLatin1String("--direction")) {
        bool ok = false;
        options.displayDir = args.at(1).toInt(&ok);
        if (!ok || options.displayDir < 0 || options.displayDir > 3)
            args.clear();
        args = args.mid(2);
    }
    if (args.size() != 2) {
        err << "usage: vistrel-compile [--legacy | --direction 0-3] THEME.ui OUTDIR\n";
        return 2;
    }
    const QString outDir = args.at(1);
    if (!QDir().mkpath(outDir)) {
        err << outDir << ": cannot create the folder\n";
        return 1;
    }
    if (legacyMode)
        return compileLegacy(args.at(0), outDir);
    // Whatever happens below, an image of an earlier build is never taken
    // for this one's.
    const QString target = QDir(outDir).filePath(QStringLiteral("img.dat"));
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        err << target << ": cannot remove the earlier image\n";
        return 1;
    }
    const deviceImageBuild build = compileThemeFile(QFileInfo(args.at(0)).absoluteFilePath(), options);
    for (const QString &warning : build.warnings)
        err << "warning: " << warning << '\n';
    if (!build.ok()) {
        err << "error: " << build.error << '\n';
        return 1;
    }
    QString error;
    if (!writeDeviceImage(target, build.image, &error)) {
        err << "error: " << error << '\n';
        return 1;
    }
    QTextStream(stdout) << target << ": " << build.elementRecords << " records, "
                        << build.image.size() << " bytes, startup " << build.startupJpegSize
                        << " bytes, duplicate flag " << int(build.duplicateFlag) << '\n';
    return 0;
}
