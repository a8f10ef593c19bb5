// vistrel-send: compiles a theme and downloads it, or downloads a firmware
// file, to the display on a given serial port, through the program's own
// download engine. For scripts and tests; see the README.
#include "app/quitsignals.h"
#include "compiler/deviceimagebuilder.h"
#include "device/downloadsize.h"
#include "device/downloadtick.h"
#include "device/portcandidates.h"
#include "device/usbcdcconn.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {
// The one port the user named, presented as the display.
class GivenPort : public PortCandidates
{
public:
    explicit GivenPort(const QString &name) : name(name) { seam::setPortCandidates(this); }
    ~GivenPort() override { seam::setPortCandidates(nullptr); }
    QList<PortCandidate> list() const override
    {
        return {{name, currentLinkProfile.vendorId, currentLinkProfile.productIds[0]}};
    }

private:
    QString name;
};

// How often the progress line may change.
constexpr qint64 progressIntervalMs = 250;

int fail(const QString &message)
{
    std::fprintf(stderr, "vistrel-send: %s\n", qPrintable(message));
    return 1;
}

// Ended from outside: the shell's status for a signal, after the cleanup.
int stopped(int signalNumber)
{
    fail(QStringLiteral("stopped by signal %1").arg(signalNumber));
    return 128 + signalNumber;
}
}

int main(int argc, char *argv[])
{
    // Ended from outside, the tool still stops the download, closes the port
    // (which drops its lock file) and removes its temporary folder.
    QuitSignals::deferUntilHandled();
    // Compiling renders text and pictures; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("vistrel-send");
    QuitSignals quitSignals;
    int stoppedBy = 0;
    QObject::connect(&quitSignals, &QuitSignals::emitQuitRequested, &app, [&stoppedBy](int signalNumber) {
        stoppedBy = signalNumber;
        QCoreApplication::quit();
    });

    QCommandLineParser parser;
    parser.setApplicationDescription("Downloads a theme (compiled first) or a firmware file to the display.");
    parser.addHelpOption();
    const QCommandLineOption portOpt("port", "The display's serial port (a device path).", "path");
    const QCommandLineOption themeOpt("theme", "Theme file (.ui) to compile and download.", "file");
    const QCommandLineOption firmwareOpt("firmware", "Firmware file to download (display in boot mode).", "file");
    parser.addOptions({portOpt, themeOpt, firmwareOpt});
    parser.process(app);
    if (!parser.isSet(portOpt) || parser.isSet(themeOpt) == parser.isSet(firmwareOpt)) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }

    download::Kind kind = download::Kind::Firmware;
    QString path = parser.value(firmwareOpt);
    QTemporaryDir imageFolder;
    if (parser.isSet(themeOpt)) {
        kind = download::Kind::Theme;
        const QString uiPath = QFileInfo(parser.value(themeOpt)).absoluteFilePath();
        if (!imageFolder.isValid())
            return fail("cannot create a temporary folder");
        // Built into a private folder: the program folder may not be writable.
        const deviceImageBuild build = compileThemeFile(uiPath, deviceImageOptions());
        if (!build.ok())
            return fail(build.error);
        path = imageFolder.filePath("img.dat");
        QString error;
        if (!writeDeviceImage(path, build.image, &error))
            return fail(error);
        const download::SizeRefusal refusal = download::checkThemeSize(QFileInfo(path).size(), build.startupJpegSize,
                                                                        build.duplicateFlag != 0);
        if (refusal.refused)
            return fail(refusal.title + ": " + QString(refusal.text).replace('\n', ' '));
    }
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("not a file: ") + path);
    // A signal that came during the compile ends the tool before it opens the port.
    QCoreApplication::processEvents();
    if (stoppedBy)
        return stopped(stoppedBy);

    GivenPort port(parser.value(portOpt));
    usbCdcConn link;
    if (!link.connectDevice())
        return fail(QStringLiteral("cannot open ") + parser.value(portOpt));

    DownloadTick tick;
    QObject::connect(&tick, &DownloadTick::tick, &link, &usbCdcConn::slotTick1ms);
    // The engine reports progress with every packet; the line changes a few
    // times a second at most, and always shows how the download ended.
    QString status;
    QElapsedTimer sinceShown;
    const auto show = [&status] { std::fprintf(stderr, "\r%-60s", qPrintable(status)); };
    QObject::connect(&link, &usbCdcConn::emitSetStatusBar, [&](const QString &text, int) {
        status = text;
        if (!sinceShown.isValid() || sinceShown.elapsed() >= progressIntervalMs) {
            show();
            sinceShown.start();
        }
    });
    QObject::connect(&link, &usbCdcConn::emitError, &link, [&link] {
        link.close();
        link.abortDownload();
    });
    QObject::connect(&link, &usbCdcConn::emitUpdateEnd, &app, [&] {
        tick.stop();
        show();
        std::fprintf(stderr, "\n");
        QCoreApplication::quit();
    });
    QTimer::singleShot(0, &link, [&] {
        if (stoppedBy)
            return;
        tick.start(1);
        link.startDownload(path, kind);
    });
    app.exec();
    tick.stop();
    if (stoppedBy) {
        // The engine's own ending would blame the display; the reason here is the signal.
        QObject::disconnect(&link, &usbCdcConn::emitSetStatusBar, nullptr, nullptr);
        link.abortDownload();
        link.close();
        status = QStringLiteral("interrupted");
        show();
        std::fprintf(stderr, "\n");
        return stopped(stoppedBy);
    }
    link.close();
    if (link.downloadSucceeded())
        return 0;
    // The engine's last status says why; the ones that do not say it failed are prefixed.
    const QString failed = QStringLiteral("download failed");
    return fail(status.startsWith(failed) ? status : status.isEmpty() ? failed : failed + ": " + status);
}
