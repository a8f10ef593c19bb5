// A main window connected to the simulated display, for the download and
// device-command tests: the simulator as the only display port, prompts
// answered by script, and accessors for the widgets the tests look at.
#pragma once

#include "app/mainwindow.h"
#include "base/programfolder.h"
#include "compiler/deviceimagebuilder.h"
#include "device/downloadstate.h"
#include "device/fakeportcandidates.h"
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "tests/support/currenttheme.h"
#include "tests/support/filefixtures.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "theme/themepaths.h"
#include "tools/displaysim/displaysim.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

// Runs a helper that checks with QtTest macros and ends the test when it failed.
#define CHECKED(call)                      \
    do {                                   \
        call;                              \
        if (QTest::currentTestFailed())    \
            return;                        \
    } while (0)

namespace windowdisplay {

inline void resetProgramState()
{
    QFile::remove("config.ini");
    settings::saveBrightness(80);
    sensorList.clear();
    isDownloading = false;
    seam::setProgramFolder(testsupport::workFolder());
}

inline displaysim::Simulator::Options quietOptions()
{
    displaysim::Simulator::Options options;
    options.linkPath = testsupport::workFolder() + "/display";
    options.infoIntervalMs = 0;
    return options;
}

inline QByteArray pattern(int size)
{
    return testsupport::patternBytes(size);
}

inline QString writeProgramFile(const QString &name, const QByteArray &bytes)
{
    return testsupport::writeFile(name, bytes, seam::programFolder());
}

// A theme file at path, written by the editor's own writer: a 320 x 240
// canvas of one colour. The current theme stays as it was.
inline bool writeColouredTheme(const QString &path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).path() + QStringLiteral("/images"));
    const QString before = currentThemeFile;
    setCurrentThemeFile(path);
    QDomDocument doc;
    doc.setContent(QStringLiteral("<widgetParent objectName=\"background\" type=\"1\"><geometry><x>0</x><y>0</y>"
                                  "<width>320</width><height>240</height></geometry><backgroundType>0</backgroundType>"
                                  "<backgroundColor>%1</backgroundColor></widgetParent>")
                       .arg(QString::number(colour.rgba(), 16)));
    bool saved = false;
    {
        Canvas canvas(nullptr, false);
        canvas.readXml(doc.documentElement());
        saved = saveThemeDocument(&canvas, path);
    }
    restoreCurrentTheme(before);
    return saved;
}

// The device image of a theme as the window's download builds it, compiled
// without writing img.dat; the current theme stays as it was.
inline QByteArray builtImage(const QString &uiPath)
{
    const QString before = currentThemeFile;
    deviceImageOptions options;
    options.displayDir = displayDir;
    const deviceImageBuild build = compileThemeFile(uiPath, options);
    restoreCurrentTheme(before);
    return build.image;
}

struct Rig {
    displaysim::Simulator sim;
    FakePortCandidates ports;
    ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QSignalSpy> status;
    bool plugged = false;

    explicit Rig(const displaysim::Simulator::Options &options = quietOptions(), bool plug = true)
        : sim(options)
    {
        plugged = plug && sim.plug();
        ports.ports = {{options.linkPath, 0x1A86, 0x5722}};
        window.reset(new MainWindow);
        status.reset(new QSignalSpy(window.get(), &MainWindow::emitSetStatusBar));
    }

    QString usbStatus() const { return label("label_usb_status")->text(); }
    QLabel *label(const char *name) const { return window->findChild<QLabel *>(name); }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(name); }
    int frames() const { return sim.count('n') + sim.count('f'); }
    QStringList statusTexts() const
    {
        QStringList texts;
        for (const QList<QVariant> &args : *status)
            texts << args.at(0).toString();
        return texts;
    }
    // Nothing owns the display: no download, every button that starts a job enabled.
    bool idle() const
    {
        for (const char *name : {"pushButton_download", "pushButton_update", "pushButton_connect",
                                 "pushButton_boot", "pushButton_reset"}) {
            if (!button(name)->isEnabled())
                return false;
        }
        return !isDownloading;
    }
    bool linkButtonsDisabled() const
    {
        for (const char *name : {"pushButton_download", "pushButton_update", "pushButton_connect",
                                 "pushButton_boot", "pushButton_reset"}) {
            if (button(name)->isEnabled())
                return false;
        }
        return true;
    }
};

// The display is connected and the window streams to it (the status in the
// window's language).
inline void connected(Rig &rig)
{
    QTRY_COMPARE_WITH_TIMEOUT(rig.usbStatus(), MainWindow::tr("connect"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(rig.frames() > 0, 30000);
}

// The download has ended: 5 s for the display, then the loop reconnects.
inline void endedAndStreamingAgain(Rig &rig, int timeoutMs = 30000)
{
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), timeoutMs);
    const int before = rig.frames();
    QTRY_COMPARE_WITH_TIMEOUT(rig.usbStatus(), MainWindow::tr("connect"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(rig.frames() > before + 1, 30000);
}

}
