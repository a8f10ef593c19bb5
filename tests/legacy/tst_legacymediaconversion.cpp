/*
 * Tests legacy::convertMedia, which turns a GIF or video in the current theme's images folder into
 * numbered JPEG frames in a folder named after the media's base name. The player is replaced
 * through seam::setToolPath by a shell script that records its arguments in the work folder's args
 * file and then writes files where it is started. Each test builds a fresh theme with
 * themeWithClip, installs a stub, converts, and checks the status, the message and the exact
 * folder listings. The listings catch frames left behind, user files that were removed and working
 * folders left beside the media.
 */
#include "base/externaltool.h"
#include "legacy/mediaconversion.h"
#include "tests/support/giffixtures.h"
#include "tests/support/manycpus.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/noisepicture.h"
#include "tests/support/testmain.h"
#include "theme/themepaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {
// Key under which the player's path is overridden; stubPlayer, cleanup and the many-CPU test all
// use it.
const QString mplayer = QStringLiteral("mplayer");

// Every helper file lives in the shared work folder: the stub, its args record, source JPEGs and
// the stray frame that the first test plants there.
QString work(const QString &name)
{
    return QDir(testsupport::workFolder()).filePath(name);
}

// A fresh current theme with images/clip.gif in it; returns the media path.
QString themeWithClip(const QString &fileName = QStringLiteral("clip.gif"))
{
    // Removing the whole theme first means every listing checked later holds only what the current
    // test made.
    const QString folder = work(QStringLiteral("theme_M"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/images"));
    // convertMedia works on the current theme, so the theme file is set before any media exists.
    setCurrentThemeFile(folder + QStringLiteral("/M.ui"));
    const QString media = folder + QStringLiteral("/images/") + fileName;
    QFile file(media);
    file.open(QIODevice::WriteOnly);
    // A bare header is enough because the stubs never read the media; picturesPastTheLimits
    // overwrites it when the bytes matter.
    file.write("GIF89a");
    return media;
}

// A stand-in for the player: a shell script that records its arguments and
// then runs body in its working folder.
void stubPlayer(const QByteArray &body)
{
    // The stub's body uses relative names, so its pictures land in whatever folder convertMedia
    // starts it in.
    const QString path = work(QStringLiteral("mplayer-stub"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Each argument is written on its own line, and > replaces the file on each run, so args
    // always reflects the latest call.
    file.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + work("args").toUtf8() + "\"\n" + body
               + "\n");
    file.close();
    // Without the owner execute bit the stub could not be launched, and every test would see an
    // uninstalled player.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    seam::setToolPath(mplayer, path);
}

// A shell line writing a real JPEG of the given grey as the player would.
QByteArray writesFrame(const QString &name, int grey, const QSize &size = QSize(8, 6))
{
    // The grey level and size go into the source name, so frames of different greys never share a
    // source; grey 120 at the default size gives grey120_8x6.jpg.
    const QString source = work(QStringLiteral("grey%1_%2x%3.jpg").arg(grey).arg(size.width()).arg(size.height()));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(grey, grey, grey));
    picture.save(source, "JPG");
    // The name is single-quoted, so the shell takes it literally.
    return "cp '" + source.toUtf8() + "' '" + name.toUtf8() + "'\n";
}

// A shell line writing a JPEG of about 150 KB (pixels no encoder makes small).
QByteArray writesNoise(const QString &name)
{
    // Random pixels at quality 90 leave about 150 KB per frame, so a 1 MB budget is passed after
    // roughly seven frames.
    const QString source = work(QStringLiteral("noise.jpg"));
    testsupport::noisePicture(QSize(256, 256)).save(source, "JPG", 90);
    // The target is double-quoted rather than single-quoted, so a name such as $(printf %08d
    // $i).jpg is expanded by the shell on each loop pass.
    return "cp '" + source.toUtf8() + "' \"" + name.toUtf8() + "\"\n";
}

// A shell line writing count small JPEGs (a few hundred bytes each) named
// as the player names its pictures, with one process.
QByteArray writesTinyFrames(int count)
{
    // One 8x8 JPEG is encoded in memory, and count copies of it are written back to back into a
    // single file.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(&buffer, "JPG", 90);
    const QString source = work(QStringLiteral("tiny-frames"));
    QFile file(source);
    // If the joined file is incomplete the stub writes nothing, and the test then fails on its
    // message rather than on a short split.
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg.repeated(count)) != jpeg.size() * count)
        return "exit 1";
    // split cuts the joined file at exactly one JPEG's length into files named 00000001.jpg,
    // 00000002.jpg and so on: eight digits counting from 1, an empty prefix and a .jpg suffix.
    // This is the player's naming, produced with a single process instead of one cp per frame.
    return "split -b " + QByteArray::number(jpeg.size()) + " -a 8 --numeric-suffixes=1 --additional-suffix=.jpg '"
           + source.toUtf8() + "' ''\n";
}

// Hidden and system entries and links are listed too, sorted by name, so leftover temporary
// folders or dangling links show up; a missing folder gives an empty list.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
}

class LegacyMediaConversionTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function, so a stub from one test is never used by the
    // next.
    void cleanup()
    {
        seam::setToolPath(mplayer, QString());
    }

    // Only eight-digit .jpg names from 00000001 up become frames, renumbered from 0. The .txt and
    // .png files, 4.jpg, 00000000.jpg and the link to a system file must all be ignored.
    void numberedFramesBecomeTheSequence()
    {
        const QString media = themeWithClip();
        // The player's numbers count from 1; anything else it leaves is no frame.
        stubPlayer(writesFrame("00000001.jpg", 10) + writesFrame("00000002.jpg", 120) + writesFrame("00000003.jpg", 240)
                   + "echo x > notes.txt\necho x > 00000004.png\necho x > 4.jpg\necho x > 00000000.jpg\n"
                     "ln -s /etc/passwd 00000005.jpg");
        // A JPEG of the user's where the program runs stays untouched.
        QFile stray(work(QStringLiteral("00000001.jpg")));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("mine");
        stray.close();

        // "GIF" in capitals is passed here and "gif" elsewhere, so the suffix is matched
        // regardless of case.
        const FrameConversion result = legacy::convertMedia(QStringLiteral("GIF"), media);
        QCOMPARE(result.status, FrameConversion::Converted);
        // firstFrame is relative to the theme folder, not an absolute path.
        QCOMPARE(result.firstFrame, QStringLiteral("./images/clip/clip_0.jpg"));
        const QString frames = QFileInfo(media).path() + QStringLiteral("/clip");
        QCOMPARE(entriesOf(frames), (QStringList{"clip_0.jpg", "clip_1.jpg", "clip_2.jpg"}));
        // Grey 120 was written as 00000002.jpg, so finding it in clip_1 proves the frames keep the
        // player's order.
        QCOMPARE(QImage(frames + "/clip_1.jpg").pixelColor(3, 3).green(), 120);
        // Nothing of the private folder stays beside the video.
        QCOMPARE(entriesOf(QFileInfo(media).path()), (QStringList{"clip", "clip.gif"}));
        // The stub's 00000001.jpg went to the player's own working folder, so the file of the same
        // name in the work folder must still read "mine".
        QFile kept(work(QStringLiteral("00000001.jpg")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("mine"));

        QFile args(work(QStringLiteral("args")));
        QVERIFY(args.open(QIODevice::ReadOnly));
        const QStringList arguments = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(arguments.contains("-nosound"));
        QVERIFY(arguments.contains("-benchmark"));
        // -vo must be followed directly by jpeg; each of the other options only has to appear
        // somewhere.
        QCOMPARE(arguments.mid(arguments.indexOf("-vo"), 2), (QStringList{"-vo", "jpeg"}));
        // The media is passed last and as an absolute path, so it resolves whatever folder the
        // player is started in.
        QCOMPARE(arguments.last(), QFileInfo(media).absoluteFilePath());
    }

    // Frames with numbers past the new count and the optimiser's .backup files are removed too,
    // leaving only the new clip_0.jpg.
    void aNewConversionReplacesTheOldFrames()
    {
        const QString media = themeWithClip();
        const QString frames = QFileInfo(media).path() + QStringLiteral("/clip");
        QDir().mkpath(frames);
        // Its earlier frames, and the backup the optimiser kept of one.
        for (const char *name : {"clip_0.jpg", "clip_7.jpg", "clip_7.jpg.backup"})
            QFile(frames + '/' + name).open(QIODevice::WriteOnly);
        stubPlayer(writesFrame("00000001.jpg", 50));
        QCOMPARE(legacy::convertMedia(QStringLiteral("gif"), media).status, FrameConversion::Converted);
        QCOMPARE(entriesOf(frames), QStringList{"clip_0.jpg"});
    }

    void failuresKeepTheEarlierFrames_data()
    {
        // For the empty case the path is pointed at a file that does not exist rather than
        // cleared.
        QTest::addColumn<QByteArray>("player");   // empty: not installed
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("standing");   // in images/clip
        QTest::addColumn<QString>("message");   // %1: the images folder
        const QStringList frame{"clip_0.jpg"};
        QTest::newRow("not installed") << QByteArray() << "clip.gif" << frame << "mplayer is not installed.";
        QTest::newRow("writes nothing") << QByteArray("exit 1") << "clip.gif" << frame
                                        << "mplayer found no pictures in clip.gif.";
        QTest::newRow("only other files") << QByteArray("echo x > 1.bmp\necho x > frame1.jpg") << "clip.gif" << frame
                                          << "mplayer found no pictures in clip.gif.";
        // exec replaces the shell with sleep 30, so the started process itself outlasts the 1500
        // passed below.
        QTest::newRow("never ends") << QByteArray("echo x > 00000001.jpg\nexec sleep 30") << "clip.gif" << frame
                                    << "mplayer did not finish in time.";
        // The base name of ".gif" is empty; the clip folder the test makes beside it still keeps
        // its frame.
        QTest::newRow("no base name") << QByteArray("echo x > 00000001.jpg") << ".gif" << frame
                                      << "A file without a name before its suffix cannot be converted.";
        // images/clip is also where a theme may keep pictures of its own.
        const QByteArray writes = "echo x > 00000001.jpg";
        // A name that is not a frame of this media, here sun.png or logo.jpg, makes the whole
        // folder off limits, even when it holds no frames at all.
        QTest::newRow("a picture of the user's in the frame folder")
            << writes << "clip.gif" << QStringList{"clip_0.jpg", "sun.png"}
            << "%1/clip holds files that are not frames of clip.gif; it was left as it is.";
        QTest::newRow("only pictures of the user's") << writes << "clip.gif" << QStringList{"logo.jpg"}
                                                     << "%1/clip holds files that are not frames of clip.gif; it was left as it is.";
    }

    void failuresKeepTheEarlierFrames()
    {
        QFETCH(QByteArray, player);
        QFETCH(QString, fileName);
        QFETCH(QStringList, standing);
        QFETCH(QString, message);
        const QString media = themeWithClip(fileName);
        const QString images = QFileInfo(media).path();
        QDir().mkpath(images + "/clip");
        for (const QString &name : standing)
            QFile(images + "/clip/" + name).open(QIODevice::WriteOnly);
        if (player.isEmpty())
            seam::setToolPath(mplayer, work(QStringLiteral("no-such-player")));
        else
            stubPlayer(player);

        // 1500 is the time limit that the never-ends row's sleep 30 outlasts.
        const FrameConversion result = legacy::convertMedia(QStringLiteral("gif"), media, 1500);
        QCOMPARE(result.status, FrameConversion::Failed);
        // Only the rows naming a folder carry %1, which is filled with the images path.
        QCOMPARE(result.message, message.contains("%1") ? message.arg(images) : message);
        QVERIFY(result.firstFrame.isEmpty());
        QCOMPARE(entriesOf(images + "/clip"), standing);
        // Sorting matters for the no-base-name row, where ".gif" comes before "clip"; no working
        // folder may be left beside the media.
        QStringList expected{"clip", fileName};
        expected.sort();
        QCOMPARE(entriesOf(images), expected);
    }

    // A GIF declaring a screen past the picture limits (also behind an ID3
    // tag) is refused before the player starts: it would allocate that
    // screen. A picture the player wrote past the limits is refused by its
    // number, and nothing is stored.
    void picturesPastTheLimits_data()
    {
        QTest::addColumn<QByteArray>("media");
        QTest::addColumn<QByteArray>("player");
        QTest::addColumn<bool>("playerRuns");
        QTest::addColumn<QString>("message");
        const QByteArray id3 = testsupport::id3Tag();
        const QByteArray writes = writesFrame("00000001.jpg", 50);
        // Rows with playerRuns false must be refused from the file's declared size alone, before
        // the player starts.
        QTest::newRow("a screen of 30000 x 30000") << testsupport::gifDeclaring(QSize(30000, 30000)) << writes << false
                                                 << "Picture 1 of clip.gif could not be converted.";
        QTest::newRow("16384 x 1024 behind an ID3 tag") << id3 + testsupport::gifDeclaring(QSize(16384, 1024), 24)
                                                        << writes << false
                                                        << "Picture 1 of clip.gif could not be converted.";
        // The first frame is fine; the second, 8193 pixels wide, is what names picture 2 in the
        // message.
        QTest::newRow("a picture wider than any side")
            << QByteArray("GIF89a") << QByteArray(writes + writesFrame("00000002.jpg", 50, QSize(8193, 2))) << true
            << "Picture 2 of clip.gif could not be converted.";
        // The loop never stops by itself, so only the disk budget can end the conversion.
        QTest::newRow("past the disk budget")
            << QByteArray("GIF89a")
            << QByteArray("i=1\nwhile :; do " + writesNoise("$(printf %08d $i).jpg") + "i=$((i+1)); done") << true
            << "The frames of clip.gif would take more than 1 MB on disk; the conversion was stopped.";
        // Well under 1 MB of bytes, but each frame takes a block on disk.
        QTest::newRow("tiny frames past the disk budget")
            << QByteArray("GIF89a") << writesTinyFrames(1000) << true
            << "The frames of clip.gif would take more than 1 MB on disk; the conversion was stopped.";
    }
    void picturesPastTheLimits()
    {
        QFETCH(QByteArray, media);
        QFETCH(QByteArray, player);
        QFETCH(bool, playerRuns);
        QFETCH(QString, message);
        const QString path = themeWithClip();
        QFile gif(path);
        QVERIFY(gif.open(QIODevice::WriteOnly | QIODevice::Truncate));
        gif.write(media);
        gif.close();
        // The args file is removed first, so its presence afterwards shows whether the player was
        // started.
        QFile::remove(work("args"));
        stubPlayer(player);

        // The time limit of 120000 is long enough that the disk budget, 1 << 20 = 1048576 bytes
        // (the 1 MB of the message), is what stops the loop.
        const FrameConversion result = legacy::convertMedia(QStringLiteral("gif"), path, 120000, qint64(1) << 20);
        QCOMPARE(result.status, FrameConversion::Failed);
        QCOMPARE(result.message, message);
        QCOMPARE(QFileInfo::exists(work("args")), playerRuns);
        // No frame folder may be left at all, not even an empty one.
        QCOMPARE(entriesOf(QFileInfo(path).path()), QStringList{"clip.gif"});
    }

    // clip.gif and clip.mp4 (or clip.GIF, or clip.a.gif) would share the
    // frame folder clip/ and its frame names: while it holds frames, one
    // never replaces the other's. Brackets in a name are no pattern.
    void mediaSharingTheFrameFolder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("beside");
        QTest::addColumn<int>("standing");   // frames in the frame folder
        QTest::addColumn<bool>("converts");
        QTest::newRow("clip.gif beside clip.mp4") << "clip.gif" << "clip.mp4" << 2 << false;
        QTest::newRow("clip.gif beside clip.GIF") << "clip.gif" << "clip.GIF" << 2 << false;
        QTest::newRow("clip.b.gif beside clip.a.mp4") << "clip.b.gif" << "clip.a.mp4" << 2 << false;
        QTest::newRow("a[1].gif beside a[1].mp4") << "a[1].gif" << "a[1].mp4" << 2 << false;
        QTest::newRow("v [HD].gif beside v [HD].mp4") << "v [HD].gif" << "v [HD].mp4" << 2 << false;
        // a[1] read as a pattern would match a1.mp4, so converting here shows the brackets are
        // taken literally.
        QTest::newRow("a[1].gif beside a1.mp4") << "a[1].gif" << "a1.mp4" << 2 << true;
        // An empty frame folder holds nothing to protect, so a sibling medium does not block the
        // conversion.
        QTest::newRow("no frames yet") << "clip.gif" << "clip.mp4" << 0 << true;
        // clip.jpg is not media, so it claims no frames.
        QTest::newRow("beside a picture") << "clip.gif" << "clip.jpg" << 2 << true;
        QTest::newRow("beside nothing") << "clip.gif" << QString() << 2 << true;
    }
    void mediaSharingTheFrameFolder()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, beside);
        QFETCH(int, standing);
        QFETCH(bool, converts);
        const QString media = themeWithClip(fileName);
        const QString images = QFileInfo(media).path();
        // baseName stops at the first dot, so clip.b.gif and clip.a.mp4 both give clip and share
        // one frame folder.
        const QString base = QFileInfo(media).baseName();
        const QString frames = images + '/' + base;
        if (!beside.isEmpty())
            QFile(images + '/' + beside).open(QIODevice::WriteOnly);
        QDir().mkpath(frames);
        QStringList before;
        for (int i = 0; i < standing; ++i) {
            before << base + QStringLiteral("_%1.jpg").arg(i);
            QFile(frames + '/' + before.last()).open(QIODevice::WriteOnly);
        }
        stubPlayer(writesFrame("00000001.jpg", 50));

        const FrameConversion result = legacy::convertMedia(QStringLiteral("gif"), media);
        if (converts) {
            QCOMPARE(result.status, FrameConversion::Converted);
            QCOMPARE(entriesOf(frames), QStringList{base + "_0.jpg"});
            return;
        }
        QCOMPARE(result.status, FrameConversion::Failed);
        // The refusal names the sibling that may own the frames, and the existing frames stay
        // exactly as they were.
        QCOMPARE(result.message, frames + " may hold the frames of " + beside + "; it was left as it is.");
        QCOMPARE(entriesOf(frames), before);
    }

    // The player sizes no thread pool by the machine's CPUs: as on a large
    // machine, it still converts within its memory.
    void convertsAsOnAMachineOfManyCpus_data()
    {
        QTest::addColumn<int>("cpus");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("encoding");
        QTest::newRow("64 CPUs, H.264")
            << 64 << "clip.mp4" << QStringList{"-frames:v", "3", "-c:v", "libx264", "-pix_fmt", "yuv420p"};
        QTest::newRow("256 CPUs, GIF") << 256 << "clip.gif" << QStringList{"-frames:v", "3"};
    }
    void convertsAsOnAMachineOfManyCpus()
    {
        QFETCH(int, cpus);
        QFETCH(QString, fileName);
        QFETCH(QStringList, encoding);
        // The support code must really make the stub see this CPU count, or the test would prove
        // nothing.
        QCOMPARE(testsupport::cpusShownTo(cpus), cpus);
        const QString media = themeWithClip(fileName);
        // "-frames:v 3" gives a three-frame medium, matching the three frames expected below.
        QVERIFY(testsupport::makeMedia(media, encoding));
        // toolPath is read before stubPlayer replaces it, so the wrapping script starts the player
        // that was in effect before the stub.
        stubPlayer(testsupport::onManyCpusScript(seam::toolPath(mplayer), cpus));

        const FrameConversion result = legacy::convertMedia(QFileInfo(media).suffix(), media);
        // The message is compared first, so a failure reports the player's complaint rather than
        // only a status.
        QCOMPARE(result.message, QString());
        QCOMPARE(result.status, FrameConversion::Converted);
        QCOMPARE(entriesOf(QFileInfo(media).path() + "/clip"), (QStringList{"clip_0.jpg", "clip_1.jpg", "clip_2.jpg"}));
    }

    void otherSuffixesAreNoMedia()
    {
        const QString media = themeWithClip(QStringLiteral("clip.jpg"));
        stubPlayer("echo x > 00000001.jpg");
        QCOMPARE(legacy::convertMedia(QStringLiteral("jpg"), media).status, FrameConversion::NotMedia);
        // Clears any args file here, so a later test starts without one.
        QVERIFY(!QFile::exists(work("args")) || QFile::remove(work("args")));
        // A non-media suffix creates no frame folder.
        QCOMPARE(entriesOf(QFileInfo(media).path()), QStringList{"clip.jpg"});
    }

    // A frame folder that is a link is replaced by a real folder instead of being followed, so the
    // file in the linked folder survives. A real folder holding precious.jpg would instead be left
    // alone as a folder of user files.
    void aLinkedFrameFolderIsRemovedNotFollowed()
    {
        const QString media = themeWithClip();
        const QString outside = work(QStringLiteral("outside"));
        QDir().mkpath(outside);
        QFile(outside + "/precious.jpg").open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(outside, QFileInfo(media).path() + "/clip"));
        stubPlayer(writesFrame("00000001.jpg", 50));

        QCOMPARE(legacy::convertMedia(QStringLiteral("gif"), media).status, FrameConversion::Converted);
        QCOMPARE(entriesOf(outside), QStringList{"precious.jpg"});
        QVERIFY(!QFileInfo(QFileInfo(media).path() + "/clip").isSymLink());
        QCOMPARE(entriesOf(QFileInfo(media).path() + "/clip"), QStringList{"clip_0.jpg"});
    }
};

VISTREL_TEST_MAIN(LegacyMediaConversionTest)
#include "tst_legacymediaconversion.moc"
