#include "compiler/mediaconversion.h"

#include "base/externaltool.h"
#include "compiler/jpegcheck.h"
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

#include <algorithm>

namespace {
// Named, so the translation tools file these messages under "MediaConversion".
struct MediaConversion {
    Q_DECLARE_TR_FUNCTIONS(MediaConversion)
};

FrameConversion failed(const QString &message)
{
    return failedConversion(message);
}

// True when removing whatever stands at frameFolder loses nothing but what a
// conversion of baseName wrote there (or the optimiser kept of it).
bool holdsOnlyFramesOf(const QString &frameFolder, const QString &baseName)
{
    const QFileInfo info(frameFolder);
    if (info.isSymLink() || !info.exists())
        return true;
    if (!info.isDir())
        return false;
    const QRegularExpression ours(QLatin1Char('^') + QRegularExpression::escape(baseName)
                                  + QStringLiteral("_(0|[1-9][0-9]*)\\.jpg(")
                                  + QRegularExpression::escape(QLatin1String(jpegtool::backupSuffix))
                                  + QStringLiteral(")?$"));
    const QFileInfoList entries = QDir(frameFolder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::all_of(entries.cbegin(), entries.cend(), [&ours](const QFileInfo &entry) {
        return entry.isFile() && !entry.isSymLink() && ours.match(entry.fileName()).hasMatch();
    });
}

// The screen size a GIF declares in its first ten bytes (Qt's reader tells
// the size of its first image instead); invalid for any other file.
QSize gifScreenSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    const QByteArray head = file.read(10);
    if (head.size() < 10 || (!head.startsWith("GIF87a") && !head.startsWith("GIF89a")))
        return QSize();
    const auto le16 = [&head](int at) { return int(quint8(head.at(at))) | int(quint8(head.at(at + 1))) << 8; };
    return QSize(le16(6), le16(8));
}

FrameConversion pictureRefusal(int number, const QString &media)
{
    return failed(MediaConversion::tr("Picture %1 of %2 could not be converted.").arg(number).arg(media));
}

FrameConversion frameFolderRefusal(const QString &frameFolder, const QString &media)
{
    return failed(MediaConversion::tr("%1 holds files that are not frames of %2; it was left as it is.")
                      .arg(QDir::toNativeSeparators(frameFolder), media));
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

ConversionScratch::ConversionScratch(const QFileInfo &media, const QString &frameFolder)
    : dir(media.absolutePath() + QStringLiteral("/.frames-XXXXXX"))
{
    // ".mp4" would name its frame folder after nothing, and the frames "_0.jpg".
    if (media.baseName().isEmpty() || media.fileName().isEmpty())
        problem = failed(MediaConversion::tr("A file without a name before its suffix cannot be converted."));
    else if (!media.isFile())
        problem = failed(MediaConversion::tr("The file to convert does not exist."));
    // Refused before the tool runs; installFrames looks again before it removes.
    else if (!holdsOnlyFramesOf(frameFolder, media.baseName()))
        problem = frameFolderRefusal(frameFolder, media.fileName());
    else if (!dir.isValid() || !QDir().mkdir(toolFolder()) || !QDir().mkdir(outFolder()))
        problem = failed(MediaConversion::tr("No temporary folder could be made beside %1.").arg(media.fileName()));
}

QString frameFileName(const QString &baseName, int number)
{
    return baseName + QLatin1Char('_') + QString::number(number) + QStringLiteral(".jpg");
}

FrameConversion installFrames(const QString &newFrames, const QString &frameFolder, const QFileInfo &media)
{
    const QString baseName = media.baseName();
    if (!holdsOnlyFramesOf(frameFolder, baseName))
        return frameFolderRefusal(frameFolder, media.fileName());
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
    const QString frameFolder = media.absolutePath() + QLatin1Char('/')
                                + media.fileName().replace(QLatin1Char('.'), QLatin1Char('_'));
    const ConversionScratch scratch(media, frameFolder);
    if (!scratch.ready())
        return scratch.refusal();
    const QString toolFolder = scratch.toolFolder();
    const QString outFolder = scratch.outFolder();

    // Every frame the tool writes of a GIF has its screen's size: one past
    // the limits every other picture keeps is refused before anything is
    // decoded, as its first frame would be.
    const QSize screen = gifScreenSize(media.absoluteFilePath());
    if (screen.isValid() && !picturereader::isSizeAcceptable(screen))
        return pictureRefusal(1, media.fileName());

    // "file:" keeps a name such as "pipe:x.mp4" a file; -max_pixels stops the
    // decoder at a picture larger than we would read (any container, before
    // it allocates one); -fps_mode passthrough keeps every frame as the
    // source has it (no frames doubled or dropped to meet a rate); -nostdin,
    // so the tool never waits for an answer.
    const QStringList arguments = {
        QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
        QStringLiteral("-max_pixels"), QString::number(picturereader::maxPixels),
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
            return pictureRefusal(it.key(), media.fileName());
    }

    return installFrames(outFolder, frameFolder, media);
}

QString convertMediaToFrames(const QString &suffix, const QString &mediaPath)
{
    return convertMedia(suffix, mediaPath).firstFrame;
}
