// Videos and animated GIFs become numbered JPEG picture sequences, the form in
// which the display plays moving pictures. The main window's quick background
// and startup picture, and the editor's background and startup dialogs, call
// this after copying the chosen file into the theme's images folder.
//
// clip.mp4 in F becomes F/clip_mp4/clip_0.jpg, clip_1.jpg, ...: every media
// file has a frame folder of its own (named after its whole file name, so
// clip.mp4 and clip.gif never share one), and the frames carry the file's base
// name, so the picture-sequence rule finds them from frame 0.
#pragma once

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

struct FrameConversion {
    enum Status { NotMedia, Converted, Failed };
    Status status = NotMedia;
    // Frame 0, theme-relative when inside the current theme; only when Converted.
    QString firstFrame;
    // Why, when Failed; for a box the caller shows.
    QString message;
};

// A failure with its message.
FrameConversion failedConversion(const QString &message);

// The tool may run this long; a video it could not finish is a failure.
constexpr int mediaConversionTimeoutMs = 30000;

// suffix is the chosen file's suffix ("mp4" or "gif", any case; anything else
// is NotMedia and nothing is touched). ffmpeg decodes every frame as the
// source has it into a private temporary folder; only the numbered pictures
// it wrote there become frames. The earlier frames of the same file are
// replaced only when the new conversion succeeded.
FrameConversion convertMedia(const QString &suffix, const QString &mediaPath,
                             int timeoutMs = mediaConversionTimeoutMs);

// Frame 0's path, or an empty text when the file is no media or its
// conversion failed.
QString convertMediaToFrames(const QString &suffix, const QString &mediaPath);

// Deletes folder and everything below it, hidden files included. Symbolic
// links are removed themselves, never followed; the folder's parents stay.
// False for an empty text; true when nothing is left at that path.
bool removeDirRecursively(const QString &folder);

// The pictures a converter wrote into its private folder: the regular files
// whose whole name numbered matches, keyed by its first capture (the
// picture's number, from 1). A link planted there is no picture.
QMap<int, QString> numberedToolPictures(const QString &folder, const QRegularExpression &numbered);

// What every conversion starts with: the media file must have a name before
// its suffix and exist, whatever stands at frameFolder must be the program's
// own frames of it (see installFrames), and two private folders are made
// beside it, hidden and removed with everything in them when this goes:
// toolFolder, where the tool writes, and outFolder, for the finished frames
// (beside the frame folder, so they move into place by a rename).
class ConversionScratch
{
public:
    ConversionScratch(const QFileInfo &media, const QString &frameFolder);
    // Failed with the reason, or NotMedia when the scratch is ready.
    FrameConversion refusal() const { return problem; }
    bool ready() const { return problem.status == FrameConversion::NotMedia; }
    QString toolFolder() const { return dir.filePath(QStringLiteral("tool")); }
    QString outFolder() const { return dir.filePath(QStringLiteral("frames")); }

private:
    QTemporaryDir dir;
    FrameConversion problem;
};

// "<baseName>_<number>.jpg": a frame of a picture sequence.
QString frameFileName(const QString &baseName, int number);

// Puts the finished frames (newFrames, on the same file system, named by
// frameFileName after media's base name) in place of frameFolder: Converted
// with frame 0's theme-relative path, or Failed when the old folder could not
// be removed or the rename failed. The frame folder's name may also be one
// the user chose for pictures of their own: what stands there is replaced
// only when it is a link (removed, never followed) or a folder holding
// nothing but the numbered frames and the backups the JPEG optimiser keeps
// beside them; anything else is refused, naming the folder, and stays as it is.
FrameConversion installFrames(const QString &newFrames, const QString &frameFolder, const QFileInfo &media);
