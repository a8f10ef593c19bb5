// Writes the seed corpora of the fuzz targets with the project's own writers:
// theme documents from real widgets, config.ini files from the per-theme
// settings writers, information frames as the display simulator sends them.
// Usage: vistrel-fuzz-seeds <corpus folder>
#include "editor/canvas.h"
#include "theme/startuppic.h"
#include "editor/themedocument.h"
#include "tests/fuzz/fuzzsupport.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "tools/displaysim/displaysim.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Makes the folder first, so each corpus subfolder exists however the seeds are ordered, and
// truncates any older file of that name. Returns true only when the file opened and every byte was
// written; main folds the result into ok.
bool writeSeed(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Places one widget per type word on a fresh canvas and returns the canvas serialized as a theme
// document. An empty list gives the document of a bare canvas. The tab flag is passed because the
// call requires it, and its value is ignored.
QByteArray themeWith(const QStringList &typeWords)
{
    Canvas canvas(nullptr, false);
    int y = 0;
    for (const QString &word : typeWords) {
        bool tab = false;
        // The y += 30 runs before the call, so widgets land at (10, 30), (10, 60) and so on, one
        // row per word.
        createWidgetByTypeName(word, &canvas, QPoint(10, y += 30), &canvas, &tab);
    }
    return serializeThemeDocument(&canvas);
}

// Returns an empty array when the file cannot be opened, so a config.ini that was never written
// becomes an empty seed rather than a failure.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends every content with a NUL, the separator fuzz_sensorlib splits its input on. An empty
// content gives a lone NUL, which that target reads as a file left out of the tree.
QByteArray kernelTree(const QList<QByteArray> &contents)
{
    QByteArray joined;
    for (const QByteArray &content : contents)
        joined += content + '\0';
    return joined;
}
}

int main(int argc, char *argv[])
{
    // The exit code is 2 for a wrong argument count, 1 if any seed could not be written, and 0
    // otherwise.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vistrel-fuzz-seeds <corpus folder>\n");
        return 2;
    }
    // The application must exist before themeWith builds its first Canvas.
    fuzzsupport::ensureApplication();
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    const QString themes = out + QStringLiteral("/themedocument");
    ok &= writeSeed(themes, QStringLiteral("empty-canvas.xml"), themeWith({}));
    ok &= writeSeed(themes, QStringLiteral("every-kind.xml"),
                    themeWith({QStringLiteral("StaticText"), QStringLiteral("Number"), QStringLiteral("Image"),
                               QStringLiteral("ProgressBar"), QStringLiteral("DateTime"), QStringLiteral("Arc")}));
    ok &= writeSeed(themes, QStringLiteral("two-numbers.xml"),
                    themeWith({QStringLiteral("Number"), QStringLiteral("Number")}));

    // The three writers add their groups to one config.ini inside a temporary folder that is
    // removed when scratch goes out of scope. As a result, full holds all three groups.
    QTemporaryDir scratch;
    const QString settings = out + QStringLiteral("/themesettings");
    writeFastBgPath(scratch.path(), QStringLiteral("./images/sky.jpg"));
    writeFastFontColor(scratch.path(), qRgb(10, 20, 30));
    saveStartupPicSettings(scratch.path(), QStringLiteral("./images/boot_0.jpg"), 3, 40, QColor(255, 0, 0));
    const QByteArray full = readAll(scratch.path() + QStringLiteral("/config.ini"));
    ok &= writeSeed(settings, QStringLiteral("all-groups.ini"), full);
    // Appends a NUL and a text to the file, which is the input shape of fuzz_themesettings: the
    // config, then a text to store.
    ok &= writeSeed(settings, QStringLiteral("all-groups-and-text.ini"), full + '\0' + "say \"hi\", @me");
    // Re-reading the file after the clear gives the same config with the colour group cleared.
    clearFastFontColor(scratch.path());
    ok &= writeSeed(settings, QStringLiteral("cleared-colour.ini"), readAll(scratch.path() + QStringLiteral("/config.ini")));

    const QString frames = out + QStringLiteral("/infoframe");
    const QByteArray one = displaysim::infoFrame(80, 16);
    const QByteArray two = displaysim::infoFrame(5, 4);
    // Each frame seed puts a few leading bytes before the frames; the infoframe target reads them
    // as part of its input.
    ok &= writeSeed(frames, QStringLiteral("one-frame"), QByteArray(1, '\0') + one);
    ok &= writeSeed(frames, QStringLiteral("split-frames"), QByteArray("\x02\x02\x83", 3) + one + two);
    ok &= writeSeed(frames, QStringLiteral("noise-then-frame"), QByteArray("\x01\x10", 2) + "xxi\x00\x05ii" + two);
    QByteArray corrupt = one;
    // XORs the byte at index 5 with 0x55, so this seed holds an altered copy of the first frame
    // followed by an intact one.
    corrupt[5] = char(corrupt[5] ^ 0x55);
    ok &= writeSeed(frames, QStringLiteral("corrupt-then-frame"), QByteArray(1, '\0') + corrupt + one);

    const QString kernel = out + QStringLiteral("/sensorlib");
    // The contents must follow the order of kernelFiles in fuzz_sensorlib, 32 entries in all. The
    // empty string stands at the position of gt_act_freq_mhz, so that file is left out of the
    // tree.
    ok &= writeSeed(kernel, QStringLiteral("desktop"),
                    kernelTree({"processor\t: 0\nmodel name\t: Test CPU\ncpu MHz\t\t: 1000.5\n\n",
                                "cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 50 0 50 400 0 0 0 0 0 0\n",
                                "MemTotal:       16384000 kB\nMemAvailable:    4096000 kB\n",
                                "3000000\n", "3000000\n",
                                "coretemp\n", "Package id 0\n", "55000\n", "50000\n",
                                "nct6798\n", "CPU Fan\n", "800\n", "128\n",
                                "nvme\n", "41000\n", "Disk 1\n",
                                "0x1002\n", "0x73bf\n", "30\n", "1073741824\n", "8589934592\n",
                                "amdgpu\n", "60000\n", "1500000000\n", "sclk\n", "45000000\n", "",
                                "1\n", "1000\n", "2000\n",
                                "package-0\n", "123456\n"}));
    // Seeds that were written stay on disk; only the exit code reports the failure.
    if (!ok)
        std::fprintf(stderr, "could not write every seed\n");
    return ok ? 0 : 1;
}
