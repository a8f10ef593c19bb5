// vistrel-downloadbench: the download engine's own pace. Sends an image to the
// display simulator in this process, which acknowledges at once, and prints
// the wall time. Not a test; run it from a release build:
//   build/bin/vistrel-downloadbench [MiB]      (default 4)
#include "device/downloadtick.h"
#include "device/fakeportcandidates.h"
#include "device/usbcdcconn.h"
#include "tools/displaysim/displaysim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int mebibytes = argc > 1 ? QByteArray(argv[1]).toInt() : 4;
    if (mebibytes <= 0 || mebibytes > 64) {
        std::fprintf(stderr, "usage: vistrel-downloadbench [MiB, 1 to 64]\n");
        return 2;
    }
    QTemporaryDir folder;
    QByteArray image(mebibytes << 20, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 7 + i / 4093) & 0xff);
    const QString path = folder.filePath("img.dat");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return 2;
    file.close();

    displaysim::Simulator::Options options;
    options.infoIntervalMs = 0;
    options.linkPath = folder.filePath("display");
    displaysim::Simulator sim(options);
    if (!sim.plug())
        return 2;
    FakePortCandidates ports;
    ports.ports = {{sim.portPath(), currentLinkProfile.vendorId, currentLinkProfile.productIds[0]}};
    usbCdcConn link;
    if (!link.connectDevice())
        return 2;

    // The engine prints its checksum trace; only the figure matters here.
    std::FILE *quiet = std::freopen("/dev/null", "w", stdout);
    DownloadTick tick;
    QObject::connect(&tick, &DownloadTick::tick, &link, &usbCdcConn::slotTick1ms);
    QObject::connect(&link, &usbCdcConn::emitUpdateEnd, &app, &QCoreApplication::quit);
    QElapsedTimer wall;
    QTimer::singleShot(0, &link, [&] {
        wall.start();
        tick.start(1);
        link.startDownload(path, download::Kind::Theme);
    });
    app.exec();
    const qint64 ms = wall.elapsed();
    const bool intact = sim.lastDownloadData() == image && !sim.downloads().isEmpty() && sim.downloads().last().crcOk;
    std::fprintf(stderr, "%d MiB: %lld ms, %s, %s\n", mebibytes, static_cast<long long>(ms),
                 link.downloadSucceeded() ? "acknowledged" : "failed", intact ? "image intact" : "image differs");
    (void)quiet;
    return link.downloadSucceeded() && intact ? 0 : 1;
}
