/*
 * Builds the failures a media conversion reports and the resource limits the decoding tool runs
 * under. Its messages are translated under one context. Every refusal goes through
 * failedConversion, so each one leaves firstFrame empty.
 */
#include "compiler/frameconversion.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// Named, so the translation tools file these messages under "MediaConversion".
struct MediaConversion {
    Q_DECLARE_TR_FUNCTIONS(MediaConversion)
};
}

bool isMediaSuffix(const QString &suffix)
{
    return suffix.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0
           || suffix.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
}

FrameConversion failedConversion(const QString &message)
{
    FrameConversion result;
    result.status = FrameConversion::Failed;
    result.message = message;
    return result;
}

ToolLimits mediaToolLimits(qint64 diskBudget)
{
    ToolLimits limits;
    limits.memoryBytes = mediaToolMemoryBytes;
    // No single file the tool writes may exceed the whole disk budget; memory gets the fixed
    // constant.
    limits.fileBytes = diskBudget;
    return limits;
}

FrameConversion pictureRefusal(int number, const QString &mediaName)
{
    return failedConversion(
        MediaConversion::tr("Picture %1 of %2 could not be converted.").arg(number).arg(mediaName));
}

FrameConversion diskBudgetRefusal(const QString &mediaName, qint64 diskBudget)
{
    return failedConversion(
        MediaConversion::tr("The frames of %1 would take more than %2 MB on disk; the conversion was stopped.")
            .arg(mediaName, QString::number(diskBudget >> 20)));
}

FrameConversion frameFolderRefusal(const QString &frameFolder, const QString &mediaName)
{
    return failedConversion(MediaConversion::tr("%1 holds files that are not frames of %2; it was left as it is.")
                                .arg(QDir::toNativeSeparators(frameFolder), mediaName));
}
