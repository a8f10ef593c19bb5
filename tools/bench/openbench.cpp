// vistrel-openbench [RUNS [ELEMENTS]]: writes a reference 480x480 theme of
// ELEMENTS widgets (default 1,000; the six kinds in turn, with fonts and
// pictures, over a picture background) in a temporary folder with the real
// widgets and writer, opens it RUNS times (default 5) in the theme editor's
// body as the editor does, and prints the median CPU time of one open. CPU
// time (all threads of the process), not wall time, so that a busy machine
// changes the figure less.
#include "editor/canvas.h"
#include "editor/designer.h"
#include "editor/themedocument.h"
#include "theme/startuppic.h"
#include "theme/themepaths.h"
#include "theme/zuarc.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"
#include "tools/bench/benchtheme.h"

#include <QApplication>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace {
using bench::gradient;
using bench::place;

qint64 processCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QString makeReferenceTheme(const QString &root, int elements)
{
    const QString folder = root + QStringLiteral("/theme_OpenBench/");
    const QString images = folder + QStringLiteral("images/");
    QDir().mkpath(images);
    const QString uiPath = folder + QStringLiteral("OpenBench.ui");
    setCurrentThemeFile(uiPath);

    gradient(QSize(480, 480), 200).save(images + QStringLiteral("bg.jpg"), "JPG", 90);
    saveStartupPicSettings(QFileInfo(uiPath).path(), QStringLiteral("./images/bg.jpg"), 1, 40, Qt::black);
    constexpr int pictures = 10;
    bench::writeWidgetPictures(images);

    Canvas canvas(nullptr, false);
    bench::setPictureBackground(canvas, QSize(480, 480));
    const QStringList families = bench::fontFamilies();
    for (int i = 0; i < elements; ++i) {
        const QPoint pos((i * 37) % 400, (i * 13) % 440);
        const int picture = i % pictures;
        QFont font(families.at(i % families.size()));
        font.setPointSize(9 + i % 12);
        switch (i % 6) {
        case 0: {
            auto *text = place<zuText>(canvas, "StaticText", pos);
            text->setShowText(QStringLiteral("Label %1").arg(i));
            text->setFont(font);
            break;
        }
        case 1:
            place<zuNumber>(canvas, "Number", pos)->setFont(font);
            break;
        case 2:
            place<zuImage>(canvas, "Image", pos)->setImagePath(images + QStringLiteral("icon%1.png").arg(picture));
            break;
        case 3: {
            auto *bar = place<zuProgressBar>(canvas, "ProgressBar", pos);
            bar->setShowType(1);
            bar->setBgImagePath(images + QStringLiteral("barbg%1.png").arg(picture));
            bar->setFgImagePath(images + QStringLiteral("barfg%1.jpg").arg(picture));
            break;
        }
        case 4:
            place<zuDateTime>(canvas, "DateTime", pos)->setFont(font);
            break;
        default:
            place<zuArc>(canvas, "Arc", pos);
            break;
        }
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
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const int elements = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 1000;
    QTemporaryDir root;
    const QString uiPath = root.isValid() ? makeReferenceTheme(root.path(), elements) : QString();
    if (uiPath.isEmpty()) {
        QTextStream(stderr) << "cannot write the reference theme\n";
        return 1;
    }
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}"));

    // The editor window holds its body the same way: a parent that is not shown.
    QWidget window;
    auto *designer = new Designer(&window);
    QList<qint64> times;
    int opened = 0;
    for (int i = 0; i < runs; ++i) {
        // Emptying the canvas of the previous run is not part of an open.
        designer->canvas->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 start = processCpuNs();
        if (!designer->slotOpenFile(uiPath)) {
            QTextStream(stderr) << "the reference theme did not open\n";
            return 1;
        }
        times << processCpuNs() - start;
        opened = designer->canvas->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size();
    }
    out << QStringLiteral("open: CPU ") << bench::timingSummary(times)
        << QStringLiteral("; %1 elements, %2 widgets on the canvas\n").arg(elements).arg(opened);
    return 0;
}
