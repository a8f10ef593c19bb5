/*
 * Builds each test executable's private world: a temporary folder holding home, config and runtime
 * folders. The environment and current directory are pointed there before the application starts,
 * and the seams are aimed at it afterwards.
 */
#include "tests/support/testmain.h"

#include "base/externaltool.h"
#include "base/programfolder.h"
#include "base/resources.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

namespace testsupport {
namespace {
QTemporaryDir *folder = nullptr;
}

void enterTemporaryWorkFolder()
{
    // The XXXXXX becomes a unique suffix, so separate test processes get separate folders.
    folder = new QTemporaryDir(QDir::tempPath() + "/vistrel-test-XXXXXX");
    if (!folder->isValid())
        qFatal("cannot create a temporary folder");
    const QString root = folder->path();
    for (const char *sub : {"home", "config", "runtime"})
        QDir(root).mkpath(sub);
    // Owner-only access, as the XDG base directory rules require of a runtime folder.
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(root + "/home"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    QDir::setCurrent(root);
    // Deleting the QTemporaryDir at exit removes the folder and its contents.
    std::atexit([] {
        delete folder;
        folder = nullptr;
    });
}

void finishSetup()
{
    initVistrelResources();
    seam::setProgramFolder(workFolder());
    // No test reaches the network: curl stays missing unless a test points
    // it back at the system's and the weather service at its own server.
    seam::setToolPath(QStringLiteral("curl"), workFolder() + QStringLiteral("/curl-is-off"));
}

QString workFolder()
{
    // Before enterTemporaryWorkFolder runs, this falls back to the current directory.
    return folder ? folder->path() : QDir::currentPath();
}

void keepWeatherOffline(const QString &folder)
{
    QSettings file(folder + QStringLiteral("/config.ini"), QSettings::IniFormat);
    file.setValue(QStringLiteral("weather/endpoint"), QStringLiteral("http://127.0.0.1:9"));
}
}
