#include "legacy/mediaconversion.h"

#include "base/externaltool.h"
#include "compiler/diskuse.h"
#include "theme/picturereader.h"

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

// Another media file beside media whose frames would share its frame folder
// (a.gif and a.mp4, a.gif and a.GIF, a.b.gif and a.c.gif); empty when none.
// Names are compared, never made a pattern: "a[1]" is a name like any other.
QString mediaSharingTheFolder(const QFileInfo &media)
{
    const QFileInfoList siblings =
        media.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &sibling : siblings) {
        if (sibling.fileName() != media.fileName() && sibling.baseName() == media.baseName()
            && isMediaSuffix(sibling.suffix()))
            return sibling.fileName();
    }
    return QString();
}
}

FrameConversion convertMedia(const QString &suffix, const QString &mediaPath, int timeoutMs, qint64 diskBudget)
{
    if (!isMediaSuffix(suffix))
        return FrameConversion();

    const QFileInfo media(mediaPath);
    const QString base = media.baseName();
    const QString frameFolder = media.absolutePath() + QLatin1Char('/') + base;
    const ConversionScratch scratch(media, frameFolder);
    if (!scratch.ready())
        return scratch.refusal();
    // The folder's name is the older themes' format; which file its frames
    // came from is not told, so they are never replaced by another's.
    if (holdsFramesOf(frameFolder, base)) {
        const QString other = mediaSharingTheFolder(media);
        if (!other.isEmpty())
            return failed(LegacyMediaConversion::tr("%1 may hold the frames of %2; it was left as it is.")
                              .arg(QDir::toNativeSeparators(frameFolder), other));
    }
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
    // Its pictures are files, and the disk the scratch takes is looked at
    // about ten times a second while it runs; it is stopped a sixteenth
    // short of the budget, room for what it writes between two looks.
    bool overBudget = false;
    const ToolRun run = runTool(QStringLiteral("mplayer"), arguments, toolFolder, timeoutMs,
                                mediaToolLimits(diskBudget), [&](QProcess &) {
                                    overBudget = diskUsage(scratch.path()) > diskBudget - diskBudget / 16;
                                    return !overBudget;
                                });
    if (overBudget)
        return diskBudgetRefusal(media.fileName(), diskBudget);
    // Its exit code says nothing about the frames; the pictures do.
    if (run.status == ToolRun::Missing || run.status == ToolRun::FailedToStart
        || run.status == ToolRun::TimedOut)
        return failed(run.message);

    // Eight digits, counting from 1.
    static const QRegularExpression numbered(QStringLiteral("^(?=[0-9]{8}\\.jpg\\z)0*([1-9][0-9]*)\\.jpg\\z"));
    const QMap<int, QString> frames = numberedToolPictures(toolFolder, numbered);
    if (frames.isEmpty())
        return failed(LegacyMediaConversion::tr("mplayer found no pictures in %1.").arg(media.fileName()));
    // Moving a frame takes no more blocks of its own, but each name the
    // frame folder gains may.
    DiskTally disk(scratch.path(), outFolder, diskBudget);
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        if (!picturereader::checkedSize(it.value()).isValid())
            return pictureRefusal(it.key(), media.fileName());
        if (!QDir().rename(it.value(), outFolder + QLatin1Char('/') + frameFileName(base, it.key() - 1)))
            return failed(LegacyMediaConversion::tr("Picture %1 of %2 could not be stored.")
                              .arg(it.key()).arg(media.fileName()));
        if (!disk.count())
            return diskBudgetRefusal(media.fileName(), diskBudget);
    }
    return installFrames(outFolder, frameFolder, media);
}
}
