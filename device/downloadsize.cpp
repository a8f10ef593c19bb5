/*
 * Applies the size rules and turns a breach into a translated title and a message giving the
 * offending size in MiB.
 */
#include "device/downloadsize.h"

#include <QCoreApplication>

namespace download {

namespace {
// The main window shows these texts; they are translated in its context.
QString tr(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

const char *const themeSizeTitle = QT_TRANSLATE_NOOP("MainWindow", "Theme Size");
const char *const startupSizeTitle = QT_TRANSLATE_NOOP("MainWindow", "Startup Size");
const char *const themeTooLarge = QT_TRANSLATE_NOOP("MainWindow", "theme size is greater than 4MB.");
const char *const startupTooLarge = QT_TRANSLATE_NOOP("MainWindow", "startup size is greater than 4MB.");
const char *const sizeLabel = QT_TRANSLATE_NOOP("MainWindow", "Size: ");

SizeRefusal refusal(const char *title, qint64 bytes, const char *message)
{
    SizeRefusal r;
    r.refused = true;
    r.title = tr(title);
    // Six significant digits: a startup part of 4194305 bytes, one past the limit, still shows as
    // 4MB.
    r.text = tr(sizeLabel) + QString::number(double(bytes) / 1048576.0, 'g', 6)
        + QStringLiteral("MB\n") + tr(message);
    return r;
}
}

SizeRefusal checkThemeSize(qint64 fileSize, qint64 startupSize, bool duplicateFlag)
{
    // With duplicateFlag the whole file is held to maxThemeData and startupSize is not checked.
    if (duplicateFlag) {
        if (fileSize > maxThemeData)
            return refusal(themeSizeTitle, fileSize, themeTooLarge);
        return {};
    }
    if (startupSize > maxStartupData)
        return refusal(startupSizeTitle, startupSize, startupTooLarge);
    // Otherwise the startup part is checked first and then the rest, so at most one refusal is
    // reported.
    if (fileSize - startupSize > maxThemeData)
        return refusal(themeSizeTitle, fileSize - startupSize, themeTooLarge);
    return {};
}

}
