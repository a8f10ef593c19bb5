// vistrel-mediabench current|legacy MEDIA: converts MEDIA (a .mp4 or .gif)
// into frames as the chosen build does, in a copy inside a fresh theme, and
// prints the outcome, the time taken, the most the conversion held on disk
// under the theme (as du counts it, sampled every 10 ms) and the peak memory
// of the program and of the tool.
#include "compiler/diskuse.h"
#include "compiler/mediaconversion.h"
#include "legacy/mediaconversion.h"
#include "theme/themepaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <thread>

#include <sys/resource.h>

namespace {
double peakMegabytes(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
}
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args.at(1) != QLatin1String("current") && args.at(1) != QLatin1String("legacy"))) {
        QTextStream(stderr) << "usage: vistrel-mediabench current|legacy MEDIA\n";
        return 2;
    }
    const QFileInfo source(args.at(2));
    QTemporaryDir theme;
    const QString images = theme.filePath(QStringLiteral("images"));
    const QString media = images + QLatin1Char('/') + source.fileName();
    if (!theme.isValid() || !QDir().mkpath(images) || !QFile::copy(source.absoluteFilePath(), media)) {
        QTextStream(stderr) << "cannot copy " << source.filePath() << " into a theme\n";
        return 1;
    }
    setCurrentThemeFile(theme.filePath(QStringLiteral("bench.ui")));
    const qint64 mediaBytes = diskUsage(media);

    std::atomic<bool> done{false};
    std::atomic<qint64> peakDisk{0};
    std::thread sampler([&] {
        while (!done) {
            const qint64 bytes = diskUsage(images) - mediaBytes;
            if (bytes > peakDisk)
                peakDisk = bytes;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    QElapsedTimer timer;
    timer.start();
    const FrameConversion result = args.at(1) == QLatin1String("current")
                                       ? convertMedia(source.suffix(), media)
                                       : legacy::convertMedia(source.suffix(), media);
    const qint64 elapsed = timer.elapsed();
    done = true;
    sampler.join();

    const QStringList frames = QDir(QFileInfo(theme.filePath(result.firstFrame.mid(2))).path())
                                   .entryList(QStringList{QStringLiteral("*.jpg")}, QDir::Files);
    out << args.at(1) << ' ' << source.fileName() << ": "
        << (result.status == FrameConversion::Converted ? QStringLiteral("%1 frames").arg(frames.size())
                                                         : result.message)
        << '\n'
        << QStringLiteral("time %1 s, peak disk %2 MB, peak memory: program %3 MB, tool %4 MB\n")
               .arg(elapsed / 1000.0, 0, 'f', 1)
               .arg(double(peakDisk) / (1 << 20), 0, 'f', 0)
               .arg(peakMegabytes(RUSAGE_SELF), 0, 'f', 0)
               .arg(peakMegabytes(RUSAGE_CHILDREN), 0, 'f', 0);
    return result.status == FrameConversion::Converted ? 0 : 1;
}
