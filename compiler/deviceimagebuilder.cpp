/*
 * Compiles a theme file into a device image and stores it as img.dat in the program folder.
 * compileThemeFile checks and parses the theme, makes it current, gathers its device records with
 * their origins and hands them to the image compiler. buildDeviceImage then writes the result
 * through writeDeviceImage and keeps the startup size and duplicate flag of the image written.
 */
#include "compiler/deviceimagebuilder.h"
#include "base/savefile.h"

#include "base/programfolder.h"
#include "sensors/settings.h"
#include "theme/themedocumentreader.h"
#include "theme/themepaths.h"
#include "theme/themesettings.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

quint32 startupJpegSize = 0;
quint8 jpegDuplicateFlag = 0;

namespace {
// Named, so the translation tools file these messages under "DeviceImage".
struct DeviceImage {
    Q_DECLARE_TR_FUNCTIONS(DeviceImage)
};
}

deviceImageBuild compileThemeFile(const QString &uiPath, const deviceImageOptions &options)
{
    deviceImageBuild refused;
    if (!QFileInfo(uiPath).isFile()) {
        refused.error = DeviceImage::tr("The theme file %1 does not exist.").arg(uiPath);
        return refused;
    }
    // Made current before parsing and gathering, so code that reads the current theme sees this
    // one; a file that then fails to parse has still been made current.
    setCurrentThemeFile(uiPath);
    QDomDocument theme;
    QString why;
    if (!loadThemeDocument(uiPath, theme, &why)) {
        refused.error = DeviceImage::tr("The theme file %1 cannot be read: %2").arg(uiPath, why);
        return refused;
    }
    // The theme's config.ini is read once, not once per text element.
    const themesettings::ReadScope settings;
    QList<recordOrigin> origins;
    const QList<deviceRecord> records = themeDeviceRecords(theme, QFileInfo(uiPath).path(), &origins);
    return compileDeviceImage(records, options, origins);
}

bool writeDeviceImage(const QString &path, const QByteArray &image, QString *error)
{
    QSaveFile file(path);
    // Each step runs only when the one before succeeded, so errorString reports why the step that
    // stopped the chain failed.
    if (file.open(QIODevice::WriteOnly) && file.write(image) == image.size() && commitWhole(file))
        return true;
    QFile::remove(path);
    if (error)
        *error = DeviceImage::tr("The device image %1 cannot be written: %2").arg(path, file.errorString());
    return false;
}

bool buildDeviceImage(const QString &uiPath, const QString &outputFolder, QString *error)
{
    Q_UNUSED(outputFolder)
    const QString target = seam::programFolder() + QStringLiteral("/img.dat");
    deviceImageOptions options;
    options.displayDir = displayDir;
    const deviceImageBuild build = compileThemeFile(uiPath, options);
    // Cleared before the result is checked, so after a failed build both read 0 rather than the
    // previous image's values.
    startupJpegSize = 0;
    jpegDuplicateFlag = 0;
    if (!build.ok()) {
        QFile::remove(target);
        if (error)
            *error = build.error;
        return false;
    }
    if (!writeDeviceImage(target, build.image, error))
        return false;
    startupJpegSize = build.startupJpegSize;
    jpegDuplicateFlag = build.duplicateFlag;
    return true;
}
