#include "legacy/mediaconversion.h"

#include "base/externaltool.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace legacy {
namespace {
// Named, so the translation tools file these messages under "LegacyMediaConversion".
struct LegacyMediaConversion {
    Q_DECLARE_TR_FUNCTIONS(LegacyMediaConversion)
};

FrameConversion failed(const QString &message)
{
    return failedConversion(message);
}
}

FrameConversion convertMedia(const QString &suffix, const QString &mediaPath, int timeoutMs)
{
    const QString kind = suffix.toLower();
    if (kind != QLatin1String("mp4") && kind != QLatin1String("gif"))
        return FrameConversion();

    const QFileInfo media(mediaPath);
    const QString base = media.baseName();
    const QString frameFolder = media.absolutePath() + QLatin1Char('/') + base;
    const ConversionScratch scratch(media, frameFolder);
    if (!scratch.ready())
        return scratch.refusal();
    const QString toolFolder = scratch.toolFolder();
    const QString outFolder = scratch.outFolder();

    // The player writes 00000001.jpg, 00000002.jpg, ... into its working
    // folder. The path is absolute, so it can never read as an option; no
    // configuration file of the user's changes what it writes.
    const QStringList arguments = {
        QStringLiteral("-noconfig"), QStringLiteral("all"), QStringLiteral("-really-quiet"),
        QStringLiteral("-nolirc"), QStringLiteral("-nosound"), QStringLiteral("-benchmark"),
        QStringLiteral("-vo"), QStringLiteral("jpeg"), media.absoluteFilePath()};
    qDebug() << "mplayer" << arguments;
    const ToolRun run = runTool(QStringLiteral("mplayer"), arguments, toolFolder, timeoutMs);
    // Its exit code says nothing about the frames; the pictures do.
    if (run.status == ToolRun::Missing || run.status == ToolRun::FailedToStart
        || run.status == ToolRun::TimedOut)
        return failed(run.message);

    // Eight digits, counting from 1.
    static const QRegularExpression numbered(QStringLiteral("^(?=[0-9]{8}\\.jpg$)0*([1-9][0-9]*)\\.jpg$"));
    const QMap<int, QString> frames = numberedToolPictures(toolFolder, numbered);
    if (frames.isEmpty())
        return failed(LegacyMediaConversion::tr("mplayer found no pictures in %1.").arg(media.fileName()));
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        if (!QDir().rename(it.value(), outFolder + QLatin1Char('/') + frameFileName(base, it.key() - 1)))
            return failed(LegacyMediaConversion::tr("Picture %1 of %2 could not be stored.")
                              .arg(it.key()).arg(media.fileName()));
    }
    return installFrames(outFolder, frameFolder, media);
}
}
