#include "compiler/mediaconversion.h"

#include "base/externaltool.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Named, so the translation tools file these messages under "MediaConversion".
struct MediaConversion {
    Q_DECLARE_TR_FUNCTIONS(MediaConversion)
};

FrameConversion failed(const QString &message)
{
    return failedConversion(message);
}
}

FrameConversion failedConversion(const QString &message)
{
    FrameConversion result;
    result.status = FrameConversion::Failed;
    result.message = message;
    return result;
}

QMap<int, QString> numberedToolPictures(const QString &folder, const QRegularExpression &numbered)
{
    QMap<int, QString> frames;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = numbered.match(entry.fileName());
        if (match.hasMatch() && !entry.isSymLink())
            frames.insert(match.captured(1).toInt(), entry.absoluteFilePath());
    }
    return frames;
}

ConversionScratch::ConversionScratch(const QFileInfo &media)
    : dir(media.absolutePath() + QStringLiteral("/.frames-XXXXXX"))
{
    // ".mp4" would name its frame folder after nothing, and the frames "_0.jpg".
    if (media.baseName().isEmpty() || media.fileName().isEmpty())
        problem = failed(MediaConversion::tr("A file without a name before its suffix cannot be converted."));
    else if (!media.isFile())
        problem = failed(MediaConversion::tr("The file to convert does not exist."));
    else if (!dir.isValid() || !QDir().mkdir(toolFolder()) || !QDir().mkdir(outFolder()))
        problem = failed(MediaConversion::tr("No temporary folder could be made beside %1.").arg(media.fileName()));
}

QString frameFileName(const QString &baseName, int number)
{
    return baseName + QLatin1Char('_') + QString::number(number) + QStringLiteral(".jpg");
}

FrameConversion installFrames(const QString &newFrames, const QString &frameFolder, const QString &baseName)
{
    removeDirRecursively(frameFolder);
    if (QFileInfo::exists(frameFolder) || QFileInfo(frameFolder).isSymLink()
        || !QDir().rename(newFrames, frameFolder))
        return failed(MediaConversion::tr("The frames could not be stored in %1.").arg(frameFolder));
    FrameConversion result;
    result.status = FrameConversion::Converted;
    result.firstFrame = toThemeRelativePath(frameFolder + QLatin1Char('/') + frameFileName(baseName, 0));
    return result;
}

bool removeDirRecursively(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QFile::remove(folder);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            removeDirRecursively(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
    return QDir().rmdir(info.absoluteFilePath()) || !QFileInfo::exists(folder);
}

FrameConversion convertMedia(const QString &suffix, const QString &mediaPath, int timeoutMs)
{
    const QString kind = suffix.toLower();
    if (kind != QLatin1String("mp4") && kind != QLatin1String("gif"))
        return FrameConversion();

    const QFileInfo media(mediaPath);
    const QString base = media.baseName();
    const ConversionScratch scratch(media);
    if (!scratch.ready())
        return scratch.refusal();
    const QString frameFolder = media.absolutePath() + QLatin1Char('/')
                                + media.fileName().replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString toolFolder = scratch.toolFolder();
    const QString outFolder = scratch.outFolder();

    // "file:" keeps a name such as "pipe:x.mp4" a file; -fps_mode passthrough
    // keeps every frame as the source has it (no frames doubled or dropped to
    // meet a rate); -nostdin, so the tool never waits for an answer.
    const QStringList arguments = {
        QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
        QStringLiteral("-i"), QStringLiteral("file:") + media.absoluteFilePath(),
        QStringLiteral("-qscale:v"), QStringLiteral("2"),
        QStringLiteral("-fps_mode"), QStringLiteral("passthrough"),
        QStringLiteral("-f"), QStringLiteral("image2"), QStringLiteral("./%d.bmp")};
    const ToolRun run = runTool(QStringLiteral("ffmpeg"), arguments, toolFolder, timeoutMs);
    if (!run.ok())
        return failed(run.message);

    static const QRegularExpression numbered(QStringLiteral("^([1-9][0-9]{0,8})\\.bmp$"));
    const QMap<int, QString> frames = numberedToolPictures(toolFolder, numbered);
    if (frames.isEmpty())
        return failed(MediaConversion::tr("ffmpeg found no pictures in %1.").arg(media.fileName()));
    int expected = 1;
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it, ++expected) {
        if (it.key() != expected)
            return failed(MediaConversion::tr("ffmpeg left out picture %1 of %2.").arg(expected).arg(media.fileName()));
        const QImage picture = picturereader::read(it.value());
        const QString target = outFolder + QLatin1Char('/') + frameFileName(base, it.key() - 1);
        if (picture.isNull() || !picture.save(target, "JPG", 90))
            return failed(MediaConversion::tr("Picture %1 of %2 could not be converted.")
                              .arg(it.key())
                              .arg(media.fileName()));
    }

    return installFrames(outFolder, frameFolder, base);
}

QString convertMediaToFrames(const QString &suffix, const QString &mediaPath)
{
    return convertMedia(suffix, mediaPath).firstFrame;
}
