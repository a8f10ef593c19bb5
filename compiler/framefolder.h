// The folders a media conversion works in: the private scratch beside the
// media file, and the frame folder its frames end in, which may also be a
// name the user chose for pictures of their own. Shared by the current
// conversion and the older build's.
#pragma once

#include "compiler/frameconversion.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// "<baseName>_<number>.jpg": a frame of a picture sequence.
QString frameFileName(const QString &baseName, int number);

// Deletes folder and everything below it, hidden files included. Symbolic
// links are removed themselves, never followed; the folder's parents stay.
// False for an empty text; true when nothing is left at that path.
bool removeDirRecursively(const QString &folder);

// Every name in folder into names; false when the folder cannot be listed or
// holds a name that does not decode (Qt's own listing leaves those out).
bool listEveryEntry(const QString &folder, QStringList &names);

// True when frameFolder is a folder holding at least one frame of baseName.
bool holdsFramesOf(const QString &frameFolder, const QString &baseName);

// The pictures a converter wrote into its private folder: the regular files
// whose whole name numbered matches, keyed by its first capture (the
// picture's number, from 1). A link planted there is no picture.
QMap<int, QString> numberedToolPictures(const QString &folder, const QRegularExpression &numbered);

// What every conversion starts with: the media file must have a name before
// its suffix and exist, a GIF must not declare a screen past the picture
// limits (every frame a tool decodes of it has that size), whatever stands
// at frameFolder must be the program's own frames of it (see installFrames),
// and two private folders are made beside it, hidden and removed with
// everything in them when this goes: toolFolder, where the tool writes, and
// outFolder, for the finished frames (beside the frame folder, so they move
// into place by a rename).
class ConversionScratch
{
public:
    ConversionScratch(const QFileInfo &media, const QString &frameFolder);
    // Failed with the reason, or NotMedia when the scratch is ready.
    FrameConversion refusal() const { return problem; }
    bool ready() const { return problem.status == FrameConversion::NotMedia; }
    QString path() const { return dir.path(); }
    QString toolFolder() const { return dir.filePath(QStringLiteral("tool")); }
    QString outFolder() const { return dir.filePath(QStringLiteral("frames")); }

private:
    QTemporaryDir dir;
    FrameConversion problem;
};

// Puts the finished frames (newFrames, a ConversionScratch's outFolder, named
// by frameFileName after media's base name) in place of frameFolder:
// Converted with frame 0's theme-relative path, or Failed. What stands at the
// frame folder's name is replaced only when it is a link (removed, never
// followed) or a folder holding nothing but the numbered frames and the
// backups the JPEG optimiser keeps beside them, every name of it readable;
// anything else is refused, naming the folder, and stays as it is. All or
// nothing: the earlier frames stay as they were until the new ones are in
// place, and after any failure; should they not go back, they are kept
// beside the scratch (never in it, which goes) and the message names them.
FrameConversion installFrames(const QString &newFrames, const QString &frameFolder, const QFileInfo &media);
