// vistrel-compilebench [RUNS [IMAGE]]: builds a reference 480x320 theme (ten widgets
// of every kind, a JPEG background, a 30-frame JPEG startup sequence) in a
// temporary folder with the real widgets and writer, compiles it RUNS times
// (default 7) without the external JPEG optimiser and prints the median;
// with IMAGE, the last image built is also written there.
#include "compiler/deviceimagebuilder.h"
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "theme/startuppic.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"
#include "tools/bench/benchtheme.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {
using bench::gradient;
using bench::place;

// Writes a complete theme under root/theme_Bench: a 480x320 JPEG background, 30 startup frames,
// the widget pictures and the canvas elements, then saves it with the editor's writer; returns the
// .ui path, or an empty string when saving fails, which main reports as an error.
QString makeReferenceTheme(const QString &root)
{
    const QString folder = root + QStringLiteral("/theme_Bench/");
    const QString images = folder + QStringLiteral("images/");
    QDir().mkpath(images);
    const QString uiPath = folder + QStringLiteral("Bench.ui");
    setCurrentThemeFile(uiPath);

    gradient(QSize(480, 320), 200).save(images + QStringLiteral("bg.jpg"), "JPG", 90);
    // Frame hues step by 12, from 0 to 348, so each of the 30 startup frames differs.
    for (int i = 0; i < 30; ++i)
        gradient(QSize(480, 320), i * 12).save(images + QStringLiteral("boot_%1.jpg").arg(i), "JPG", 85);
    saveStartupPicSettings(QFileInfo(uiPath).path(), QStringLiteral("./images/boot_0.jpg"), 1, 40, Qt::black);
    bench::writeWidgetPictures(images);

    Canvas canvas(nullptr, false);
    bench::setPictureBackground(canvas, QSize(480, 320));
    const QStringList families = bench::fontFamilies();
    // Ten rows 30 pixels apart (y from 4 to 274), each with six elements across, so 60 elements in
    // all; fonts cycle through the three families at sizes 10 to 19.
    for (int i = 0; i < 10; ++i) {
        QFont font(families.at(i % families.size()));
        font.setPointSize(10 + i);
        auto *text = place<zuText>(canvas, "StaticText", QPoint(4, 4 + 30 * i));
        text->setShowText(QStringLiteral("CPU load %1").arg(i));
        text->setFont(font);
        place<QWidget>(canvas, "Number", QPoint(120, 4 + 30 * i))->setFont(font);
        auto *image = place<zuImage>(canvas, "Image", QPoint(200, 4 + 30 * i));
        image->setImagePath(images + QStringLiteral("icon%1.png").arg(i));
        auto *bar = place<zuProgressBar>(canvas, "ProgressBar", QPoint(260, 4 + 30 * i));
        bar->setShowType(1);
        bar->setBgImagePath(images + QStringLiteral("barbg%1.png").arg(i));
        bar->setFgImagePath(images + QStringLiteral("barfg%1.jpg").arg(i));
        place<zuDateTime>(canvas, "DateTime", QPoint(380, 4 + 30 * i))->setFont(font);
        place<QWidget>(canvas, "Arc", QPoint(420, 4 + 30 * i));
    }
    return saveThemeDocument(&canvas, uiPath) ? uiPath : QString();
}
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // At least one run: a missing count means 7, and a non-numeric, zero or negative one becomes
    // 1.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    QTemporaryDir root;
    const QString uiPath = root.isValid() ? makeReferenceTheme(root.path()) : QString();
    if (uiPath.isEmpty()) {
        QTextStream(stderr) << "cannot write the reference theme\n";
        return 1;
    }
    // Set only after the theme is written, so during the compiles a logged message keeps its text
    // only when it is a warning.
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}"));
    deviceImageOptions options;
    options.optimiseJpegs = false;
    QList<qint64> times;
    // Declared outside the loop so the last run's image remains for writing and for the record and
    // byte counts printed at the end.
    deviceImageBuild build;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Only the compile itself is timed; a failed run ends the tool at once with its error, and
        // later runs are not made.
        build = compileThemeFile(uiPath, options);
        times << timer.nsecsElapsed();
        if (!build.ok()) {
            QTextStream(stderr) << build.error << '\n';
            return 1;
        }
    }
    // The image is written after all timing, so writing it never counts in the figures.
    if (argc > 2 && !writeDeviceImage(QString::fromLocal8Bit(argv[2]), build.image))
        return 1;
    out << bench::timingSummary(times)
        << QStringLiteral("; %1 records, %2 bytes\n").arg(build.elementRecords).arg(build.image.size());
    return 0;
}
