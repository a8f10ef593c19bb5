/*
 * Checks, builds and replaces the folder where a media file's frames live. ConversionScratch runs
 * first. It refuses bad media, an oversized GIF screen and a frame folder holding anything but the
 * program's frames, then makes a hidden temporary folder with a tool and a frames subfolder. After
 * a converter fills it, numberedToolPictures collects the numbered output. installFrames checks
 * the frame folder again and swaps the finished frames in by renames, so the old frames are
 * removed only once the new ones stand. FrameNames and listEveryEntry support both folder checks.
 */
#include "compiler/framefolder.h"

#include "compiler/jpegcheck.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>

#include <dirent.h>

namespace {
QString translated(const char *text)
{
    return QCoreApplication::translate("MediaConversion", text);
}

// The names the program writes for baseName's frames, and the backups the
// JPEG optimiser keeps of them: anchored at the true end ("clip_0.jpg\n" is
// none), numbers within int. Built once per folder looked at.
class FrameNames
{
public:
    // Group 1 is the number, with no leading zero and at most ten digits; group 2 is the optional
    // backup suffix. Both names are escaped, so a base name such as "a.b" matches only literally.
    explicit FrameNames(const QString &baseName)
        : pattern(QLatin1Char('^') + QRegularExpression::escape(baseName)
                  + QStringLiteral("_(0|[1-9][0-9]{0,9})\\.jpg(")
                  + QRegularExpression::escape(QLatin1String(jpegtool::backupSuffix)) + QStringLiteral(")?\\z"))
    {
    }

    bool matches(const QString &name, bool backupToo) const
    {
        const QRegularExpressionMatch match = pattern.match(name);
        bool ok = false;
        // Ten digits can still exceed int: "clip_9999999999.jpg" fits the pattern, but toInt
        // fails, so it is no frame.
        match.captured(1).toInt(&ok);
        return match.hasMatch() && ok && (backupToo || match.captured(2).isEmpty());
    }

private:
    const QRegularExpression pattern;
};

// True when removing whatever stands at frameFolder loses nothing but what a
// conversion of baseName wrote there (or the optimiser kept of it).
bool holdsOnlyFramesOf(const QString &frameFolder, const QString &baseName)
{
    const QFileInfo info(frameFolder);
    // A link, or nothing at that name, loses no frames: installFrames renames a link aside and
    // removes only the link.
    if (info.isSymLink() || !info.exists())
        return true;
    QStringList names;
    // A plain file, an unlistable folder or a name that does not decode is refused. An empty
    // folder passes.
    if (!info.isDir() || !listEveryEntry(frameFolder, names))
        return false;
    const FrameNames frames(baseName);
    return std::all_of(names.cbegin(), names.cend(), [&](const QString &name) {
        const QFileInfo entry(frameFolder + QLatin1Char('/') + name);
        // Backups count here, since they belong to the frames and go with them.
        return entry.isFile() && !entry.isSymLink() && frames.matches(name, true);
    });
}

// The screen size a GIF declares in its first bytes, past any ID3 tags the
// decoders skip (Qt's reader tells the size of its first image instead);
// invalid for any other file.
QSize gifScreenSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    QByteArray head = file.read(10);
    // At most 16 ID3 tags are skipped, and only while a full 10-byte header was read.
    for (int tags = 0; tags < 16 && head.size() == 10 && head.startsWith("ID3"); ++tags) {
        qint64 length = 0;
        for (int i = 6; i < 10; ++i)
            length = length * 128 + (quint8(head.at(i)) & 0x7f);
        // Its header, and the footer that follows it when flagged.
        length += (quint8(head.at(5)) & 0x10) ? 20 : 10;
        if (!file.seek(file.pos() - 10 + length))
            return QSize();
        head = file.read(10);
    }
    if (head.size() < 10 || (!head.startsWith("GIF87a") && !head.startsWith("GIF89a")))
        return QSize();
    // A GIF stores width and height little-endian at bytes 6 to 9, right after the signature.
    const auto le16 = [&head](int at) { return int(quint8(head.at(at))) | int(quint8(head.at(at + 1))) << 8; };
    return QSize(le16(6), le16(8));
}
}

QString frameFileName(const QString &baseName, int number)
{
    return baseName + QLatin1Char('_') + QString::number(number) + QStringLiteral(".jpg");
}

bool removeDirRecursively(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    // A link is removed, not followed, even when it points to a folder.
    if (info.isSymLink())
        return QFile::remove(folder);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Subfolders are emptied first, and their results go unchecked: anything left behind makes
        // the final rmdir fail.
        if (entry.isDir() && !entry.isSymLink())
            removeDirRecursively(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
    // A folder that is gone by other means still counts as removed.
    return QDir().rmdir(info.absoluteFilePath()) || !QFileInfo::exists(folder);
}

bool listEveryEntry(const QString &folder, QStringList &names)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    bool complete = true;
    for (;;) {
        // readdir returns null both at the end and on error. Setting errno to 0 before each call
        // tells the two apart.
        errno = 0;
        const dirent *entry = readdir(dir);
        if (!entry) {
            complete = complete && errno == 0;
            break;
        }
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QString decoded = QFile::decodeName(name);
        // A name that does not come back unchanged from decoding and encoding could not be reached
        // through its decoded form. It is left out and the listing is marked incomplete.
        if (QFile::encodeName(decoded) == name)
            names << decoded;
        else
            complete = false;
    }
    closedir(dir);
    return complete;
}

bool holdsFramesOf(const QString &frameFolder, const QString &baseName)
{
    const QFileInfo info(frameFolder);
    if (!info.isDir() || info.isSymLink())
        return false;
    // Backups alone do not count: at least one plain frame name must match.
    const QStringList names = QDir(frameFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const FrameNames frames(baseName);
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return frames.matches(name, false); });
}

QMap<int, QString> numberedToolPictures(const QString &folder, const QRegularExpression &numbered)
{
    QMap<int, QString> frames;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = numbered.match(entry.fileName());
        bool ok = false;
        const int number = match.captured(1).toInt(&ok);
        // A name whose number does not fit an int is skipped, and so is a link.
        if (match.hasMatch() && ok && !entry.isSymLink())
            frames.insert(number, entry.absoluteFilePath());
    }
    return frames;
}

// The QTemporaryDir is made here, before any check runs, with its X's replaced. It goes, with
// everything in it, when the object does.
ConversionScratch::ConversionScratch(const QFileInfo &media, const QString &frameFolder)
    : dir(media.absolutePath() + QStringLiteral("/.frames-XXXXXX"))
{
    // ".mp4" would name its frame folder after nothing, and the frames "_0.jpg".
    if (media.baseName().isEmpty() || media.fileName().isEmpty())
        problem = failedConversion(translated(
            QT_TRANSLATE_NOOP("MediaConversion", "A file without a name before its suffix cannot be converted.")));
    else if (!media.isFile())
        problem = failedConversion(
            translated(QT_TRANSLATE_NOOP("MediaConversion", "The file to convert does not exist.")));
    // Refused before the tool runs; installFrames looks again before it removes.
    else if (!holdsOnlyFramesOf(frameFolder, media.baseName()))
        problem = frameFolderRefusal(frameFolder, media.fileName());
    else if (const QSize screen = gifScreenSize(media.absoluteFilePath());
             screen.isValid() && !picturereader::isSizeAcceptable(screen))
        problem = pictureRefusal(1, media.fileName());
    else if (!dir.isValid() || !QDir().mkdir(toolFolder()) || !QDir().mkdir(outFolder()))
        problem = failedConversion(
            translated(QT_TRANSLATE_NOOP("MediaConversion", "No temporary folder could be made beside %1."))
                .arg(media.fileName()));
}

FrameConversion installFrames(const QString &newFrames, const QString &frameFolder, const QFileInfo &media)
{
    const QString baseName = media.baseName();
    if (!holdsOnlyFramesOf(frameFolder, baseName))
        return frameFolderRefusal(frameFolder, media.fileName());
    // The earlier frames move aside beside the scratch, not into it: the
    // scratch goes with everything in it, and they must outlive a failure.
    const QString earlier = QFileInfo(newFrames).path() + QStringLiteral("-earlier");
    // A dangling link does not exist, yet it still stands at the name and must be moved.
    const bool standing = QFileInfo::exists(frameFolder) || QFileInfo(frameFolder).isSymLink();
    const bool moved = !standing || QDir().rename(frameFolder, earlier);
    if (!moved || !QDir().rename(newFrames, frameFolder)) {
        // If nothing was moved, nothing stood there, or the old frames went back, the folder is as
        // it was. Only when they could not return does the message name the backup.
        if (!moved || !standing || QDir().rename(earlier, frameFolder))
            return failedConversion(
                translated(QT_TRANSLATE_NOOP("MediaConversion", "The frames could not be stored in %1."))
                    .arg(frameFolder));
        return failedConversion(translated(QT_TRANSLATE_NOOP(
                                               "MediaConversion",
                                               "The frames could not be stored in %1; its earlier frames are kept in %2."))
                                    .arg(frameFolder, QDir::toNativeSeparators(earlier)));
    }
    // Only the old content goes; for a link, that is the link itself.
    if (standing)
        removeDirRecursively(earlier);
    FrameConversion result;
    result.status = FrameConversion::Converted;
    result.firstFrame = toThemeRelativePath(frameFolder + QLatin1Char('/') + frameFileName(baseName, 0));
    return result;
}
