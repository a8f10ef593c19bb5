/*
 * Tests how GIF and MP4 media are turned into numbered JPEG frames in a folder beside the media,
 * through convertMedia, convertMediaToFrames, installFrames and removeDirRecursively, each time
 * against a fresh theme folder. Most tests set the tool's path to a generated shell script, which
 * either wraps the real ffmpeg or writes fixed output, so the test can check what the tool is
 * given and what it writes. cleanup clears that path after each test. initTestCase must run first,
 * because it writes the PPM and BMP fixtures that the scripts replay. The checks cover the frame
 * folder's name and contents, the failure messages, and that nothing else is left in the media
 * folder or the working folder.
 */
#include "base/externaltool.h"
#include "compiler/mediaconversion.h"
#include "tests/support/cappedtool.h"
#include "tests/support/giffixtures.h"
#include "tests/support/manycpus.h"
#include "tests/support/mediafixtures.h"
#include "tests/support/noisepicture.h"
#include "tests/support/testmain.h"
#include "theme/picturesequence.h"
#include "theme/themepaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

using testsupport::makeMedia;

namespace {
// Key used to read and set the tool's path through seam. Any test that sets it relies on cleanup
// to set it back to an empty path.
const QString ffmpeg = QStringLiteral("ffmpeg");

// Every fixture, script, log and marker file lives under the shared working folder.
// convertsEveryFrame checks that this folder ends with the same entries it started with.
QString work(const QString &name)
{
    return QDir(testsupport::workFolder()).filePath(name);
}

// A fresh theme folder, current, with an empty images folder.
QString freshTheme()
{
    const QString folder = work(QStringLiteral("theme_T"));
    // Removing the folder first drops frames and files left by an earlier row, so each row starts
    // with an empty images folder.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/images"));
    // The theme file is made current so that frames inside the theme are reported relative to it,
    // as "./images/...", which convertsEveryFrame checks.
    setCurrentThemeFile(folder + QStringLiteral("/T.ui"));
    return folder;
}

// A stand-in for the tool: a shell script run in place of ffmpeg.
void stubTool(const QByteArray &body)
{
    const QString path = work(QStringLiteral("ffmpeg-stub"));
    QFile file(path);
    // Truncate keeps the tail of a longer script from an earlier test out of a shorter one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    // Without the owner's execute bit the script could not be run as a program.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    // From here on, convertMedia runs this script until cleanup resets the path.
    seam::setToolPath(ffmpeg, path);
}

// The real tool, bounded (see cappedtool.h).
void capTheTool()
{
    // toolPath is read before stubTool replaces it, so the script wraps the real ffmpeg and not
    // itself.
    stubTool(testsupport::cappedToolScript(seam::toolPath(ffmpeg)));
}

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are listed too, so a leftover dot-folder such as a private
    // ".frames-" folder shows up in the comparisons. Sorting by name lets the lists be compared
    // with QCOMPARE.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void touch(const QString &path, const QByteArray &bytes = "x")
{
    // Parent folders are made first, so a fixture such as images/clip_mp4/clip_0.jpg takes a
    // single call.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file by the bytes of its name, which need not decode.
bool touchRaw(const QByteArray &path)
{
    // POSIX open takes the name as raw bytes with no conversion from QString, so names that do not
    // decode, or that end in a newline, can still be created.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // True only when the open, the four-byte write and the close all succeed. Short-circuiting
    // skips write and close when open failed.
    return fd >= 0 && ::write(fd, "mine", 4) == 4 && ::close(fd) == 0;
}

// A picture as the tool hands it over: binary PPM.
QByteArray ppm(const QImage &picture)
{
    // RGB888 holds three bytes per pixel in R, G, B order, which matches P6 samples with a maximum
    // of 255.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // For the 8 x 6 red picture the header is "P6\n8 6\n255\n", 11 bytes, followed by 8*6*3 = 144
    // pixel bytes.
    QByteArray bytes = "P6\n" + QByteArray::number(rgb.width()) + ' ' + QByteArray::number(rgb.height()) + "\n255\n";
    // Rows are copied one by one, width*3 bytes each, because a QImage scan line can be padded
    // past that to a 4-byte boundary.
    for (int y = 0; y < rgb.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    return bytes;
}

}

// Each slot with a _data partner runs once per row of its table. initTestCase runs once before
// everything, and cleanup runs after each test.
class TestMediaConversion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Stops the whole run early when ffmpeg is not found, since most tests either encode their
        // media with it or wrap the real tool.
        QVERIFY2(!seam::toolPath(ffmpeg).isEmpty(), "ffmpeg is needed (scripts/install-deps.sh)");
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The script in takesTheToolsPicturesFromItsOutput copies red.bmp into the tool's folder,
        // and the test then checks that it did not become a frame.
        QVERIFY(picture.save(work(QStringLiteral("red.bmp"))));
        touch(work(QStringLiteral("red.ppm")), ppm(picture));
        // The "past the disk budget" row writes noise.ppm to the tool's output over and over,
        // until the budget ends the conversion.
        touch(work(QStringLiteral("noise.ppm")), ppm(testsupport::noisePicture(QSize(256, 256))));
        QImage tiny(8, 8, QImage::Format_RGB32);
        tiny.fill(Qt::blue);
        // 1000 separate 8 x 8 P6 pictures back to back: (11 header bytes + 192 pixel bytes) * 1000
        // = 203,000 bytes of input, but 1000 files on disk.
        touch(work(QStringLiteral("tiny.ppm")), ppm(tiny).repeated(1000));
    }
    // Runs after every test, so a script set by one test cannot be run by the next.
    void cleanup() { seam::setToolPath(ffmpeg, QString()); }

    // Each row gives the media file name, the arguments handed to makeMedia, the suffix given to
    // convertMedia, whether the media sits in the theme's images folder, the frame count expected,
    // and the frame folder's name.
    void convertsEveryFrame_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("encoding");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("inTheme");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("frameFolder");

        const QStringList gif3 = {"-frames:v", "3"};
        const QStringList mp4 = {"-frames:v", "4", "-c:v", "mpeg4", "-pix_fmt", "yuv420p"};
        // Shown at 0, 0.1 and 1.0 s: resampled to a steady rate it would come
        // out as ten pictures.
        const QStringList uneven = {"-frames:v", "3", "-vf", "setpts='if(eq(N,2),10,N)/(10*TB)'"};
        QTest::newRow("gif") << "clip.gif" << gif3 << "gif" << true << 3 << "clip_gif";
        // The suffix is passed separately from the file name, and "Gif" must be taken as gif.
        QTest::newRow("GIF, suffix in any case") << "clip.gif" << gif3 << "Gif" << true << 3 << "clip_gif";
        QTest::newRow("mp4") << "clip.mp4" << mp4 << "MP4" << true << 4 << "clip_mp4";
        // The expected count stays 3, so any conversion that resamples to a steady rate fails this
        // row.
        QTest::newRow("gif with uneven delays") << "slow.gif" << uneven << "gif" << true << 3 << "slow_gif";
        // Every dot of the file name becomes an underscore in the folder name, but the frames take
        // QFileInfo::baseName, which stops at the first dot: clip_part2_mp4/clip_0.jpg.
        QTest::newRow("dots in the name") << "clip.part2.mp4" << mp4 << "mp4" << true << 4 << "clip_part2_mp4";
        // Outside the theme, the first frame is reported as an absolute path instead of
        // "./images/...".
        QTest::newRow("outside the theme") << "clip.gif" << gif3 << "gif" << false << 3 << "clip_gif";
    }
    void convertsEveryFrame()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, encoding);
        QFETCH(QString, suffix);
        QFETCH(bool, inTheme);
        QFETCH(int, frames);
        QFETCH(QString, frameFolder);

        const QString theme = freshTheme();
        // The outside folder is cleared first, because rows reuse it.
        const QString folder = inTheme ? theme + QStringLiteral("/images") : work(QStringLiteral("outside"));
        QDir(folder).removeRecursively();
        const QString media = folder + QLatin1Char('/') + fileName;
        QVERIFY(makeMedia(media, encoding));
        // Taken after makeMedia, so only what the conversion leaves behind can make the final
        // comparison differ.
        const QStringList workBefore = entriesOf(testsupport::workFolder());

        const FrameConversion result = convertMedia(suffix, media);
        QCOMPARE(result.status, FrameConversion::Converted);
        QVERIFY(result.message.isEmpty());

        const QString base = QFileInfo(fileName).baseName();
        const QString absoluteFirst = folder + QLatin1Char('/') + frameFolder + QLatin1Char('/') + base + "_0.jpg";
        // For the "mp4" row this is "./images/clip_mp4/clip_0.jpg". For the outside row it equals
        // absoluteFirst.
        QCOMPARE(result.firstFrame, inTheme ? "./images/" + frameFolder + "/" + base + "_0.jpg" : absoluteFirst);
        // Counted from the first frame in whatever form it was reported, relative or absolute.
        QCOMPARE(countImageFrames(result.firstFrame), frames);
        // One entry per frame, so no other file may stay in the frame folder.
        QCOMPARE(entriesOf(folder + QLatin1Char('/') + frameFolder).size(), frames);
        // Every row's frames come out at 32 x 24.
        QCOMPARE(QImage(absoluteFirst).size(), QSize(32, 24));
        // The media stays; nothing is left in its folder or the working folder.
        QCOMPARE(entriesOf(folder), QStringList({fileName, frameFolder}));
        QCOMPARE(entriesOf(testsupport::workFolder()), workBefore);
    }

    // The tool sizes its thread pools by the machine's CPUs unless told, and
    // every thread's stack counts against its memory: as on a large machine,
    // it must still convert within the same bounds.
    void convertsAsOnAMachineOfManyCpus_data()
    {
        QTest::addColumn<int>("cpus");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("encoding");
        const QStringList h264 = {"-frames:v", "3", "-c:v", "libx264", "-pix_fmt", "yuv420p"};
        // H.264 is encoded with libx264, and GIF with ffmpeg's default GIF encoder.
        QTest::newRow("64 CPUs, H.264") << 64 << "clip.mp4" << h264;
        QTest::newRow("64 CPUs, GIF") << 64 << "clip.gif" << QStringList{"-frames:v", "3"};
        QTest::newRow("256 CPUs, H.264") << 256 << "clip.mp4" << h264;
    }
    void convertsAsOnAMachineOfManyCpus()
    {
        QFETCH(int, cpus);
        QFETCH(QString, fileName);
        QFETCH(QStringList, encoding);
        // If the count shown does not match, the row would not reproduce a large machine, so it
        // fails here.
        QCOMPARE(testsupport::cpusShownTo(cpus), cpus);
        const QString images = freshTheme() + QStringLiteral("/images");
        QVERIFY(makeMedia(images + '/' + fileName, encoding));
        // The script takes the real tool's path before stubTool replaces it, as capTheTool does.
        stubTool(testsupport::onManyCpusScript(seam::toolPath(ffmpeg), cpus));

        const QFileInfo media(images + '/' + fileName);
        const FrameConversion result = convertMedia(media.suffix(), media.filePath());
        // The message is compared before the status, so a failure shows the tool's error and not
        // just a status value.
        QCOMPARE(result.message, QString());
        QCOMPARE(result.status, FrameConversion::Converted);
        QCOMPARE(countImageFrames(result.firstFrame), 3);
    }

    // A folder at the frame folder's name is replaced only when it holds
    // nothing but the program's own frames of that file (and the backups the
    // optimiser keeps of them); a user's pictures there stay, and the
    // conversion is refused naming the folder, before the tool runs.
    void frameFolderOfTheUsersOwnStays_data()
    {
        // Entries written into the frame folder before conversion: an entry ending in "/" makes a
        // folder, "%" marks raw bytes, and "-r" removes read permission.
        QTest::addColumn<QStringList>("standing");   // in images/clip_gif; "/" ends a folder
        QTest::addColumn<bool>("replaced");
        QTest::newRow("earlier frames and their backups")
            << QStringList{"clip_0.jpg", "clip_12.jpg", "clip_0.jpg.backup"} << true;
        // "/" alone makes the frame folder itself, empty.
        QTest::newRow("empty folder") << QStringList{"/"} << true;
        QTest::newRow("a picture of the user's") << QStringList{"clip_0.jpg", "sun.png"} << false;
        QTest::newRow("frames of another file") << QStringList{"other_0.jpg"} << false;
        // clip_01.jpg does not count as a frame: the number must be written with no leading zero.
        QTest::newRow("a number written otherwise") << QStringList{"clip_01.jpg"} << false;
        QTest::newRow("a hidden file") << QStringList{".keep"} << false;
        QTest::newRow("a folder inside") << QStringList{"clip_0.jpg", "old/"} << false;
        // With no entries, a plain file stands at the frame folder's path instead of a folder.
        QTest::newRow("a file at the folder's name") << QStringList() << false;
        // "%" escapes the bytes of a name (see touchRaw).
        QTest::newRow("a name ending in a newline") << QStringList{"clip_0.jpg", "clip_0.jpg%0A"} << false;
        // 2147483648 is one past the largest 32-bit int, so a name whose number only fits by
        // overflowing is not taken as a frame.
        QTest::newRow("a number past int") << QStringList{"clip_0.jpg", "clip_2147483648.jpg"} << false;
        QTest::newRow("a name that does not decode") << QStringList{"clip_0.jpg", "caf%E9.png"} << false;
        // The folder can still be entered but not listed, so its contents cannot be checked and it
        // must stay.
        QTest::newRow("a folder that cannot be read") << QStringList{"clip_0.jpg", "-r"} << false;
    }
    void frameFolderOfTheUsersOwnStays()
    {
        QFETCH(QStringList, standing);
        QFETCH(bool, replaced);
        const QString images = freshTheme() + QStringLiteral("/images");
        QVERIFY(makeMedia(images + "/clip.gif", {"-frames:v", "2"}));
        const QString frames = images + "/clip_gif";
        if (standing.isEmpty())
            touch(frames, "mine");
        // Qt cannot remove what its listing leaves out: the row does.
        struct RawFiles {
            QList<QByteArray> paths;
            // The destructor also runs when a QVERIFY fails or QSKIP returns, so the raw-named
            // files are gone before the next row's freshTheme.
            ~RawFiles()
            {
                for (const QByteArray &path : paths)
                    ::unlink(path.constData());
            }
        } raw;
        for (const QString &entry : standing) {
            if (entry.endsWith('/')) {
                QVERIFY(QDir().mkpath(frames + '/' + entry));
            } else if (entry == "-r") {
                // Root gets past the permission check, so the unreadable-folder row could not show
                // a refusal.
                if (::geteuid() == 0)
                    QSKIP("root reads any folder");
                // Keeps write and execute for the owner but drops read.
                QVERIFY(QFile::setPermissions(frames, QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            } else if (entry.contains('%')) {
                // The path is built as bytes, the folder in the local file-name encoding plus the
                // unescaped name, so no QString conversion alters it.
                raw.paths << QFile::encodeName(frames + '/') + QByteArray::fromPercentEncoding(entry.toUtf8());
                QVERIFY(touchRaw(raw.paths.last()));
            } else {
                touch(frames + '/' + entry, "mine");
            }
        }
        const QStringList before = entriesOf(frames);

        // The script leaves a marker before running the real tool, so a refusal can be shown to
        // happen before the tool starts.
        stubTool("touch " + work("ran").toUtf8() + "; exec '" + seam::toolPath(ffmpeg).toUtf8() + "' \"$@\"");
        // Removed after stubTool and just before converting, so a marker from an earlier row
        // cannot count.
        QFile::remove(work("ran"));
        const FrameConversion result = convertMedia("gif", images + "/clip.gif");
        // Read permission comes back before any check, so the listings below work and the next
        // freshTheme can remove the folder.
        QFile::setPermissions(frames, QFile::permissions(frames) | QFileDevice::ReadOwner);
        for (const QByteArray &path : raw.paths)
            QVERIFY(::access(path.constData(), F_OK) == 0);
        if (replaced) {
            QCOMPARE(result.status, FrameConversion::Converted);
            // The two frames of the two-frame GIF replace everything that stood there, including
            // clip_12.jpg and the backup.
            QCOMPARE(entriesOf(frames), QStringList({"clip_0.jpg", "clip_1.jpg"}));
            return;
        }
        QCOMPARE(result.status, FrameConversion::Failed);
        QCOMPARE(result.message, frames + " holds files that are not frames of clip.gif; it was left as it is.");
        QVERIFY(result.firstFrame.isEmpty());
        QVERIFY(!QFileInfo::exists(work("ran")));   // refused before the tool
        QCOMPARE(entriesOf(frames), before);
        // When a plain file stood at the folder's name, its bytes are unchanged.
        if (standing.isEmpty()) {
            QFile file(frames);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("mine"));
        }
        // Nothing new appears beside the media, not even a private working folder.
        QCOMPARE(entriesOf(images), QStringList({"clip.gif", "clip_gif"}));
    }

    // A GIF's screen size bounds every frame the tool would write: one past
    // the limits of every other picture is refused before the tool starts,
    // also behind the ID3 tag the tool skips; one within them converts.
    void pictureSizeBoundsTheTool_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<bool>("converts");
        const QByteArray id3 = testsupport::id3Tag();
        // The GIF bytes come from gifDeclaring with the given screen size and frame count. 16000
        // is past the side limit of 8192 that 8193 overruns.
        QTest::newRow("16000 x 16000") << QSize(16000, 16000) << 1 << QByteArray() << false;
        QTest::newRow("16000 x 16000, three frames") << QSize(16000, 16000) << 3 << QByteArray() << false;
        QTest::newRow("wider than any side") << QSize(8193, 16) << 1 << QByteArray() << false;
        // 16384 * 1024 = 16,777,216 pixels, with 16384 also past the side limit. The ID3 tag in
        // front means the size has to be found behind it.
        QTest::newRow("16384 x 1024 behind an ID3 tag") << QSize(16384, 1024) << 24 << id3 << false;
        // 4000 * 4000 = 16,000,000 pixels converts. The row after it, 4097 * 4095 = 16,777,215
        // pixels, is the one its comment puts one short of the limit.
        QTest::newRow("4000 x 4000") << QSize(4000, 4000) << 1 << QByteArray() << true;
        // One pixel short of the limit, its rows padded by the decoder.
        QTest::newRow("4097 x 4095") << QSize(4097, 4095) << 1 << QByteArray() << true;
    }
    void pictureSizeBoundsTheTool()
    {
        QFETCH(QSize, screen);
        QFETCH(int, frames);
        QFETCH(QByteArray, prefix);
        QFETCH(bool, converts);
        const QString images = freshTheme() + QStringLiteral("/images");
        // The prefix, empty or an ID3 tag, goes in front of the GIF bytes.
        touch(images + "/clip.gif", prefix + testsupport::gifDeclaring(screen, frames));
        QFile::remove(work("ran"));
        // Rows that convert wrap the real tool with its bound. Rows that must be refused get a
        // script that only leaves the marker and fails, so reaching the tool would be seen.
        if (converts)
            capTheTool();
        else
            stubTool("touch " + work("ran").toUtf8() + "; exit 1");

        const FrameConversion result = convertMedia("gif", images + "/clip.gif");
        if (converts) {
            QCOMPARE(result.status, FrameConversion::Converted);
            // QImageReader reads the size from the JPEG header without decoding every pixel of a
            // large frame.
            QCOMPARE(QImageReader(images + "/clip_gif/clip_0.jpg").size(), screen);
            return;
        }
        QCOMPARE(result.status, FrameConversion::Failed);
        // A refusal before the tool is reported the same way as a picture refused from the tool's
        // output: picture 1 failed.
        QCOMPARE(result.message, QStringLiteral("Picture 1 of clip.gif could not be converted."));
        // No frame folder was made.
        QCOMPARE(entriesOf(images), QStringList({"clip.gif"}));
        QVERIFY(!QFileInfo::exists(work("ran")));
    }

    // Where the container tells no size up front, the tool's own bound stops
    // it at a picture far past the limit, and the first picture it hands over
    // past the limits ends the conversion: nothing of either is stored.
    void theToolsPicturesPassTheLimits_data()
    {
        QTest::addColumn<QStringList>("encoding");
        QTest::addColumn<QString>("message");
        QTest::newRow("4400 x 4400, stopped by the tool")
            << QStringList{"-frames:v", "1", "-vf", "scale=4400:4400", "-c:v", "mpeg4"}
            << "ffmpeg failed (exit code 1).";
        QTest::newRow("16384 x 1024 MJPEG, refused at its first picture")
            << QStringList{"-frames:v", "3", "-vf", "scale=16384:1024", "-c:v", "mjpeg", "-pix_fmt", "yuvj420p"}
            << "Picture 1 of wide.mp4 could not be converted.";
    }
    void theToolsPicturesPassTheLimits()
    {
        QFETCH(QStringList, encoding);
        QFETCH(QString, message);
        const QString images = freshTheme() + QStringLiteral("/images");
        QVERIFY(makeMedia(images + "/wide.mp4", encoding));
        capTheTool();
        const FrameConversion result = convertMedia("mp4", images + "/wide.mp4");
        QCOMPARE(result.status, FrameConversion::Failed);
        QCOMPARE(result.message, message);
        // Neither case leaves a frame folder or a private folder beside the media.
        QCOMPARE(entriesOf(images), QStringList({"wide.mp4"}));
    }

    void clipMp4AndGifKeepTheirOwnFrames()
    {
        const QString images = freshTheme() + QStringLiteral("/images");
        QVERIFY(makeMedia(images + "/clip.gif", {"-frames:v", "3"}));
        QVERIFY(makeMedia(images + "/clip.mp4", {"-frames:v", "5", "-c:v", "mpeg4"}));
        // Same base name, different suffix, so the frames go to clip_gif and clip_mp4.
        const QString gif = convertMediaToFrames("gif", images + "/clip.gif");
        const QString mp4 = convertMediaToFrames("mp4", images + "/clip.mp4");
        QVERIFY(gif != mp4);
        QCOMPARE(countImageFrames(gif), 3);
        QCOMPARE(countImageFrames(mp4), 5);

        // A second, shorter conversion of the same file leaves no stale frames.
        QVERIFY(makeMedia(images + "/clip.mp4", {"-frames:v", "2", "-c:v", "mpeg4"}));
        // Converting the same file again gives the same first-frame path, and its two frames
        // replace the five earlier ones.
        QCOMPARE(convertMediaToFrames("mp4", images + "/clip.mp4"), mp4);
        QCOMPARE(entriesOf(images + "/clip_mp4"), QStringList({"clip_0.jpg", "clip_1.jpg"}));
        // The earlier frames went once the new ones were in place.
        QCOMPARE(entriesOf(images), QStringList({"clip.gif", "clip.mp4", "clip_gif", "clip_mp4"}));
    }

    void otherSuffixesTouchNothing_data()
    {
        QTest::addColumn<QString>("suffix");
        // The empty suffix makes the file "clip.", with nothing after the dot.
        for (const char *suffix : {"avi", "jpg", "bmp", "png", ""})
            QTest::newRow(suffix) << QString::fromLatin1(suffix);
    }
    void otherSuffixesTouchNothing()
    {
        QFETCH(QString, suffix);
        const QString images = freshTheme() + QStringLiteral("/images");
        touch(images + "/clip." + suffix);
        stubTool("touch " + work("ran").toUtf8());
        const FrameConversion result = convertMedia(suffix, images + "/clip." + suffix);
        // Other suffixes report NotMedia rather than Failed, without running the tool.
        QCOMPARE(result.status, FrameConversion::NotMedia);
        QVERIFY(result.firstFrame.isEmpty());
        // Only the touched file, with no frame folder.
        QCOMPARE(entriesOf(images).size(), 1);
        QVERIFY(!QFileInfo::exists(work("ran")));
    }

    // The tool runs in a private folder with a fixed argument list and no
    // input; its pictures come over its output, and nothing it leaves in
    // its folder becomes a frame.
    void takesTheToolsPicturesFromItsOutput()
    {
        const QString images = freshTheme() + QStringLiteral("/images");
        touch(images + "/clip.mp4");
        const QByteArray red = work("red.ppm").toUtf8();
        const QByteArray log = work("tool.log").toUtf8();
        // The script logs its working folder and arguments, tries to read a line of input, drops a
        // picture file into its own folder, and writes red.ppm twice to its output.
        stubTool("pwd > " + log + "\nprintf '%s|' \"$@\" >> " + log + "\nread answer && echo answered >> " + log
                 + "\ncp " + work("red.bmp").toUtf8() + " 1.bmp\ncat " + red + " " + red + "\nexit 0");

        const FrameConversion result = convertMedia("mp4", images + "/clip.mp4");
        QCOMPARE(result.status, FrameConversion::Converted);
        // The two PPM pictures from the output became two frames. 1.bmp in the tool's folder did
        // not.
        QCOMPARE(entriesOf(images + "/clip_mp4"), QStringList({"clip_0.jpg", "clip_1.jpg"}));
        const QImage frame(images + "/clip_mp4/clip_1.jpg");
        QCOMPARE(frame.size(), QSize(8, 6));
        // Tolerances allow for JPEG loss on a red pixel.
        QVERIFY(qRed(frame.pixel(4, 3)) > 240 && qGreen(frame.pixel(4, 3)) < 16);
        QCOMPARE(entriesOf(images), QStringList({"clip.mp4", "clip_mp4"}));

        QFile file(work("tool.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        // The tool ran in a ".frames-" folder inside images, next to the media.
        QVERIFY(lines.at(0).startsWith(images + "/.frames-"));
        // The media is passed with ffmpeg's "file:" protocol prefix, and output goes to pipe:1 as
        // rgb24 PPM pictures, one per decoded frame with no rate change.
        QCOMPARE(lines.at(1), "-nostdin|-hide_banner|-loglevel|error|-filter_threads|2|-threads|2|-max_pixels|17825792|-i|"
                              "file:" + images
                                  + "/clip.mp4|-fps_mode|passthrough|-f|image2pipe|-c:v|ppm|-pix_fmt|rgb24|pipe:1|");
        // read got no line, so the tool was given no input.
        QVERIFY(!lines.contains("answered"));
    }

    void failuresKeepEarlierFrames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("stub");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QString>("message");
        const QByteArray red = "cat " + work("red.ppm").toUtf8();
        const int t = 60000;
        const qint64 gib = mediaConversionDiskBudget;
        // ".mp4" has an empty QFileInfo::baseName.
        QTest::newRow("empty base name") << ".mp4" << red << t << gib
                                         << "A file without a name before its suffix cannot be converted.";
        QTest::newRow("tool fails") << "clip.mp4" << QByteArray(red + "; exit 1") << t << gib
                                    << "ffmpeg failed (exit code 1).";
        // A 300 ms time-out against a 30 s sleep. exec makes the sleep the tool's own process, so
        // ending the tool ends the sleep.
        QTest::newRow("tool times out") << "clip.mp4" << QByteArray(red + "; exec sleep 30") << 300 << gib
                                        << "ffmpeg did not finish in time.";
        // An empty script makes the test point the tool's path at a file that does not exist.
        QTest::newRow("tool missing") << "clip.mp4" << QByteArray() << t << gib << "ffmpeg is not installed.";
        QTest::newRow("no pictures") << "clip.mp4" << QByteArray("exit 0") << t << gib
                                     << "ffmpeg found no pictures in clip.mp4.";
        // One whole picture, then the first 40 of red.ppm's 155 bytes, so the second picture is
        // cut short.
        QTest::newRow("a picture cut short") << "clip.mp4" << QByteArray(red + "; head -c 40 " + work("red.ppm").toUtf8())
                                             << t << gib << "Picture 2 of clip.mp4 could not be converted.";
        // "x\n" is no PPM header, so the first picture fails.
        QTest::newRow("no picture at all") << "clip.mp4" << QByteArray("echo x") << t << gib
                                           << "Picture 1 of clip.mp4 could not be converted.";
        // The second header declares 8193 columns, past the side limit. The sleep shows that the
        // conversion ends at that header instead of waiting for the tool.
        QTest::newRow("a picture past the limits")
            << "clip.mp4" << QByteArray(red + "; printf 'P6\\n8193 1\\n255\\n'; exec sleep 30") << t << gib
            << "Picture 2 of clip.mp4 could not be converted.";
        // Stopped at the budget, not at the time-out: it would never end.
        QTest::newRow("past the disk budget")
            << "clip.mp4" << QByteArray("while :; do cat " + work("noise.ppm").toUtf8() + " || exit 1; done") << 120000
            << (qint64(1) << 20) << "The frames of clip.mp4 would take more than 1 MB on disk; the conversion was stopped.";
        // Well under 1 MB of bytes, but each frame takes a block on disk.
        QTest::newRow("tiny frames past the disk budget")
            << "clip.mp4" << QByteArray("cat " + work("tiny.ppm").toUtf8()) << t << (qint64(1) << 20)
            << "The frames of clip.mp4 would take more than 1 MB on disk; the conversion was stopped.";
        // (qint64(1) << 20) is 1,048,576 bytes, reported as 1 MB. The "%1" in the name must appear
        // as written in the message.
        QTest::newRow("a name holding %1, past the disk budget")
            << "a%1.mp4" << QByteArray("cat " + work("tiny.ppm").toUtf8()) << t << (qint64(1) << 20)
            << "The frames of a%1.mp4 would take more than 1 MB on disk; the conversion was stopped.";
    }
    void failuresKeepEarlierFrames()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, stub);
        QFETCH(int, timeoutMs);
        QFETCH(qint64, budget);
        QFETCH(QString, message);
        const QString images = freshTheme() + QStringLiteral("/images");
        // sun.jpg and the earlier clip_mp4 frame are what every failure must leave untouched.
        touch(images + "/" + fileName);
        touch(images + "/sun.jpg");
        touch(images + "/clip_mp4/clip_0.jpg");
        if (stub.isEmpty())
            seam::setToolPath(ffmpeg, work("no-such-tool"));
        else
            stubTool(stub);

        // The time-out and disk budget of each row are passed explicitly.
        const FrameConversion result = convertMedia("mp4", images + "/" + fileName, timeoutMs, budget);
        QCOMPARE(result.status, FrameConversion::Failed);
        QVERIFY(result.firstFrame.isEmpty());
        QCOMPARE(result.message, message);
        // convertMediaToFrames takes no time-out or budget, so rows that shortened either are
        // skipped. For the others it must give an empty path when conversion fails.
        if (timeoutMs >= mediaConversionTimeoutMs / 10 && budget == mediaConversionDiskBudget)
            QVERIFY(convertMediaToFrames("mp4", images + "/" + fileName).isEmpty());
        // The private folder went with everything in it.
        QCOMPARE(entriesOf(images), QStringList({fileName, "clip_mp4", "sun.jpg"}));
        // The earlier frame is still the only one in its folder.
        QCOMPARE(entriesOf(images + "/clip_mp4"), QStringList({"clip_0.jpg"}));
    }

    // The earlier frames stay until the new ones are in place: when these
    // cannot take their place, the earlier ones are back as they were.
    void earlierFramesStayWhenTheNewCannotGoInPlace()
    {
        const QString images = freshTheme() + QStringLiteral("/images");
        touch(images + "/clip.gif");
        touch(images + "/clip_gif/clip_0.jpg", "earlier");
        // A private folder named the way conversions name theirs. QTemporaryDir removes it when
        // the test ends.
        QTemporaryDir scratch(images + "/.frames-XXXXXX");
        // The new frames' folder was never made: the rename fails.
        const FrameConversion result =
            installFrames(scratch.filePath("frames"), images + "/clip_gif", QFileInfo(images + "/clip.gif"));
        // installFrames is given the new frames' folder, the frame folder to replace, and the
        // media.
        QCOMPARE(result.status, FrameConversion::Failed);
        QCOMPARE(result.message, "The frames could not be stored in " + images + "/clip_gif.");
        QCOMPARE(entriesOf(images + "/clip_gif"), QStringList{"clip_0.jpg"});
        QFile frame(images + "/clip_gif/clip_0.jpg");
        QVERIFY(frame.open(QIODevice::ReadOnly));
        // The earlier frame is back with its own bytes, not just its name.
        QCOMPARE(frame.readAll(), QByteArray("earlier"));
    }

    void removeDirRecursively_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("result");
        // An empty path reports false.
        QTest::newRow("empty text") << QString() << false;
        // A path that does not exist counts as removed.
        QTest::newRow("missing") << "gone/frames" << true;
        QTest::newRow("full folder") << "parent/frames" << true;
        // The link itself goes, and the folder it points to stays.
        QTest::newRow("a link to a folder") << "parent/link" << true;
    }
    void removeDirRecursively()
    {
        QFETCH(QString, folder);
        QFETCH(bool, result);
        QDir(work("parent")).removeRecursively();
        QDir(work("outside")).removeRecursively();
        touch(work("outside/keep.jpg"));
        touch(work("parent/frames/a_0.jpg"));
        touch(work("parent/frames/.hidden"));
        touch(work("parent/frames/sub/.deeper"));
        // Links to a folder and to a file inside the folder being removed, both pointing into
        // outside.
        QVERIFY(QFile::link(work("outside"), work("parent/frames/linkdir")));
        QVERIFY(QFile::link(work("outside/keep.jpg"), work("parent/frames/linkfile.jpg")));
        QVERIFY(QFile::link(work("outside"), work("parent/link")));

        const QString path = folder.isEmpty() ? QString() : work(folder);
        // "::" picks the free function, not this slot of the same name.
        QCOMPARE(::removeDirRecursively(path), result);
        if (!path.isEmpty()) {
            // QFileInfo::exists follows links, so isSymLink catches a link that was left dangling.
            QVERIFY(!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
        }
        // Links were removed, never followed; parents stay even when empty.
        QCOMPARE(entriesOf(work("outside")), QStringList({"keep.jpg"}));
        QVERIFY(QFileInfo(work("parent")).isDir());
    }
};

// Defines main for this test class. The moc include below is needed because Q_OBJECT sits in a
// .cpp file.
VISTREL_TEST_MAIN(TestMediaConversion)
#include "tst_mediaconversion.moc"
