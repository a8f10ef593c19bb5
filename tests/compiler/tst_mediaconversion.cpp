#include "base/externaltool.h"
#include "compiler/mediaconversion.h"
#include "tests/support/cappedtool.h"
#include "tests/support/giffixtures.h"
#include "tests/support/testmain.h"
#include "theme/picturesequence.h"
#include "theme/themepaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>

namespace {
const QString ffmpeg = QStringLiteral("ffmpeg");

QString work(const QString &name)
{
    return QDir(testsupport::workFolder()).filePath(name);
}

// A fresh theme folder, current, with an empty images folder.
QString freshTheme()
{
    const QString folder = work(QStringLiteral("theme_T"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/images"));
    setCurrentThemeFile(folder + QStringLiteral("/T.ui"));
    return folder;
}

// Media made by the real tool from its own test pattern.
bool makeMedia(const QString &path, const QStringList &encoding)
{
    QDir().mkpath(QFileInfo(path).path());
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(seam::toolPath(ffmpeg),
                  QStringList{"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                              "testsrc=size=32x24:rate=10"}
                      + encoding + QStringList{path});
    return process.waitForFinished(30000) && process.exitCode() == 0 && QFileInfo(path).isFile();
}

// A stand-in for the tool: a shell script run in place of ffmpeg.
void stubTool(const QByteArray &body)
{
    const QString path = work(QStringLiteral("ffmpeg-stub"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    seam::setToolPath(ffmpeg, path);
}

// The real tool, bounded (see cappedtool.h).
void capTheTool()
{
    stubTool(testsupport::cappedToolScript(seam::toolPath(ffmpeg)));
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
}

class TestMediaConversion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!seam::toolPath(ffmpeg).isEmpty(), "ffmpeg is needed (scripts/install-deps.sh)");
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(work(QStringLiteral("red.bmp"))));
    }
    void cleanup() { seam::setToolPath(ffmpeg, QString()); }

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
        QTest::newRow("GIF, suffix in any case") << "clip.gif" << gif3 << "Gif" << true << 3 << "clip_gif";
        QTest::newRow("mp4") << "clip.mp4" << mp4 << "MP4" << true << 4 << "clip_mp4";
        QTest::newRow("gif with uneven delays") << "slow.gif" << uneven << "gif" << true << 3 << "slow_gif";
        QTest::newRow("dots in the name") << "clip.part2.mp4" << mp4 << "mp4" << true << 4 << "clip_part2_mp4";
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
        const QString folder = inTheme ? theme + QStringLiteral("/images") : work(QStringLiteral("outside"));
        QDir(folder).removeRecursively();
        const QString media = folder + QLatin1Char('/') + fileName;
        QVERIFY(makeMedia(media, encoding));
        const QStringList workBefore = entriesOf(testsupport::workFolder());

        const FrameConversion result = convertMedia(suffix, media);
        QCOMPARE(result.status, FrameConversion::Converted);
        QVERIFY(result.message.isEmpty());

        const QString base = QFileInfo(fileName).baseName();
        const QString absoluteFirst = folder + QLatin1Char('/') + frameFolder + QLatin1Char('/') + base + "_0.jpg";
        QCOMPARE(result.firstFrame, inTheme ? "./images/" + frameFolder + "/" + base + "_0.jpg" : absoluteFirst);
        QCOMPARE(countImageFrames(result.firstFrame), frames);
        QCOMPARE(entriesOf(folder + QLatin1Char('/') + frameFolder).size(), frames);
        QCOMPARE(QImage(absoluteFirst).size(), QSize(32, 24));
        // The media stays; nothing is left in its folder or the working folder.
        QCOMPARE(entriesOf(folder), QStringList({fileName, frameFolder}));
        QCOMPARE(entriesOf(testsupport::workFolder()), workBefore);
    }

    // A folder at the frame folder's name is replaced only when it holds
    // nothing but the program's own frames of that file (and the backups the
    // optimiser keeps of them); a user's pictures there stay, and the
    // conversion is refused naming the folder, before the tool runs.
    void frameFolderOfTheUsersOwnStays_data()
    {
        QTest::addColumn<QStringList>("standing");   // in images/clip_gif; "/" ends a folder
        QTest::addColumn<bool>("replaced");
        QTest::newRow("earlier frames and their backups")
            << QStringList{"clip_0.jpg", "clip_12.jpg", "clip_0.jpg.backup"} << true;
        QTest::newRow("empty folder") << QStringList{"/"} << true;
        QTest::newRow("a picture of the user's") << QStringList{"clip_0.jpg", "sun.png"} << false;
        QTest::newRow("frames of another file") << QStringList{"other_0.jpg"} << false;
        QTest::newRow("a number written otherwise") << QStringList{"clip_01.jpg"} << false;
        QTest::newRow("a hidden file") << QStringList{".keep"} << false;
        QTest::newRow("a folder inside") << QStringList{"clip_0.jpg", "old/"} << false;
        QTest::newRow("a file at the folder's name") << QStringList() << false;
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
        for (const QString &entry : standing) {
            if (entry.endsWith('/'))
                QVERIFY(QDir().mkpath(frames + '/' + entry));
            else
                touch(frames + '/' + entry, "mine");
        }
        const QStringList before = entriesOf(frames);

        const FrameConversion result = convertMedia("gif", images + "/clip.gif");
        if (replaced) {
            QCOMPARE(result.status, FrameConversion::Converted);
            QCOMPARE(entriesOf(frames), QStringList({"clip_0.jpg", "clip_1.jpg"}));
            return;
        }
        QCOMPARE(result.status, FrameConversion::Failed);
        QCOMPARE(result.message, frames + " holds files that are not frames of clip.gif; it was left as it is.");
        QVERIFY(result.firstFrame.isEmpty());
        QCOMPARE(entriesOf(frames), before);
        if (standing.isEmpty()) {
            QFile file(frames);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("mine"));
        }
        QCOMPARE(entriesOf(images), QStringList({"clip.gif", "clip_gif"}));
    }

    // A GIF's screen size bounds every frame the tool would write: one past
    // the limits of every other picture is refused before anything is
    // decoded, and the tool itself stops at such a picture in any container.
    void pictureSizeBoundsTheTool_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("converts");
        QTest::newRow("16000 x 16000") << QSize(16000, 16000) << 1 << false;
        QTest::newRow("16000 x 16000, three frames") << QSize(16000, 16000) << 3 << false;
        QTest::newRow("wider than any side") << QSize(8193, 16) << 1 << false;
        QTest::newRow("4000 x 4000") << QSize(4000, 4000) << 1 << true;
    }
    void pictureSizeBoundsTheTool()
    {
        QFETCH(QSize, screen);
        QFETCH(int, frames);
        QFETCH(bool, converts);
        const QString images = freshTheme() + QStringLiteral("/images");
        touch(images + "/clip.gif", testsupport::gifDeclaring(screen, frames));
        capTheTool();

        const FrameConversion result = convertMedia("gif", images + "/clip.gif");
        if (converts) {
            QCOMPARE(result.status, FrameConversion::Converted);
            QCOMPARE(QImageReader(images + "/clip_gif/clip_0.jpg").size(), screen);
            return;
        }
        QCOMPARE(result.status, FrameConversion::Failed);
        QCOMPARE(result.message, QStringLiteral("Picture 1 of clip.gif could not be converted."));
        QCOMPARE(entriesOf(images), QStringList({"clip.gif"}));
    }

    // Where the container tells no size up front, the tool's own bound
    // stops it at the first picture past the limit.
    void theToolStopsAtAPictureTooLarge()
    {
        const QString images = freshTheme() + QStringLiteral("/images");
        QVERIFY(makeMedia(images + "/wide.mp4", {"-frames:v", "1", "-vf", "scale=4100:4100", "-c:v", "mpeg4"}));
        capTheTool();
        const FrameConversion result = convertMedia("mp4", images + "/wide.mp4");
        QCOMPARE(result.status, FrameConversion::Failed);
        QCOMPARE(result.message, QStringLiteral("ffmpeg failed (exit code 1)."));
        QCOMPARE(entriesOf(images), QStringList({"wide.mp4"}));
    }

    void clipMp4AndGifKeepTheirOwnFrames()
    {
        const QString images = freshTheme() + QStringLiteral("/images");
        QVERIFY(makeMedia(images + "/clip.gif", {"-frames:v", "3"}));
        QVERIFY(makeMedia(images + "/clip.mp4", {"-frames:v", "5", "-c:v", "mpeg4"}));
        const QString gif = convertMediaToFrames("gif", images + "/clip.gif");
        const QString mp4 = convertMediaToFrames("mp4", images + "/clip.mp4");
        QVERIFY(gif != mp4);
        QCOMPARE(countImageFrames(gif), 3);
        QCOMPARE(countImageFrames(mp4), 5);

        // A second, shorter conversion of the same file leaves no stale frames.
        QVERIFY(makeMedia(images + "/clip.mp4", {"-frames:v", "2", "-c:v", "mpeg4"}));
        QCOMPARE(convertMediaToFrames("mp4", images + "/clip.mp4"), mp4);
        QCOMPARE(entriesOf(images + "/clip_mp4"), QStringList({"clip_0.jpg", "clip_1.jpg"}));
    }

    void otherSuffixesTouchNothing_data()
    {
        QTest::addColumn<QString>("suffix");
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
        QCOMPARE(result.status, FrameConversion::NotMedia);
        QVERIFY(result.firstFrame.isEmpty());
        QCOMPARE(entriesOf(images).size(), 1);
        QVERIFY(!QFileInfo::exists(work("ran")));
    }

    // The tool runs in a private folder with a fixed argument list and no
    // input; only numbered pictures that are its own files become frames.
    void takesOnlyTheToolsNumberedPictures()
    {
        const QString images = freshTheme() + QStringLiteral("/images");
        touch(images + "/clip.mp4");
        const QByteArray red = work("red.bmp").toUtf8();
        const QByteArray log = work("tool.log").toUtf8();
        stubTool("pwd > " + log + "\nprintf '%s|' \"$@\" >> " + log + "\nread answer && echo answered >> " + log
                 + "\ncp " + red + " 1.bmp\ncp " + red + " notes.bmp\ncp " + red + " .3.bmp\ncp " + red
                 + " 02.bmp\nln -s " + red + " 2.bmp\nexit 0");

        const FrameConversion result = convertMedia("mp4", images + "/clip.mp4");
        QCOMPARE(result.status, FrameConversion::Converted);
        QCOMPARE(entriesOf(images + "/clip_mp4"), QStringList({"clip_0.jpg"}));
        QVERIFY(QFileInfo(work("red.bmp")).isFile());

        QFile file(work("tool.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        QVERIFY(lines.at(0).startsWith(images + "/.frames-"));
        QCOMPARE(lines.at(1), "-nostdin|-hide_banner|-max_pixels|16777216|-i|file:" + images + "/clip.mp4|-qscale:v|2|-fps_mode|passthrough|-f|image2|./%d.bmp|");
        QVERIFY(!lines.contains("answered"));
    }

    void failuresKeepEarlierFrames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("stub");
        QTest::addColumn<int>("timeoutMs");
        const QByteArray red = work("red.bmp").toUtf8();
        QTest::newRow("empty base name") << ".mp4" << QByteArray("cp " + red + " 1.bmp") << 5000;
        QTest::newRow("tool fails") << "clip.mp4" << QByteArray("cp " + red + " 1.bmp; exit 1") << 5000;
        QTest::newRow("tool times out") << "clip.mp4" << QByteArray("cp " + red + " 1.bmp; exec sleep 30") << 300;
        QTest::newRow("tool missing") << "clip.mp4" << QByteArray() << 5000;
        QTest::newRow("no pictures") << "clip.mp4" << QByteArray("exit 0") << 5000;
        QTest::newRow("a picture left out") << "clip.mp4" << QByteArray("cp " + red + " 1.bmp; cp " + red + " 3.bmp") << 5000;
        QTest::newRow("a picture that does not load") << "clip.mp4" << QByteArray("echo x > 1.bmp") << 5000;
    }
    void failuresKeepEarlierFrames()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, stub);
        QFETCH(int, timeoutMs);
        const QString images = freshTheme() + QStringLiteral("/images");
        touch(images + "/" + fileName);
        touch(images + "/sun.jpg");
        touch(images + "/clip_mp4/clip_0.jpg");
        if (stub.isEmpty())
            seam::setToolPath(ffmpeg, work("no-such-tool"));
        else
            stubTool(stub);

        const FrameConversion result = convertMedia("mp4", images + "/" + fileName, timeoutMs);
        QCOMPARE(result.status, FrameConversion::Failed);
        QVERIFY(result.firstFrame.isEmpty());
        QVERIFY(!result.message.isEmpty());
        if (timeoutMs >= mediaConversionTimeoutMs / 10)
            QVERIFY(convertMediaToFrames("mp4", images + "/" + fileName).isEmpty());
        QCOMPARE(entriesOf(images), QStringList({fileName, "clip_mp4", "sun.jpg"}));
        QCOMPARE(entriesOf(images + "/clip_mp4"), QStringList({"clip_0.jpg"}));
    }

    void removeDirRecursively_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("result");
        QTest::newRow("empty text") << QString() << false;
        QTest::newRow("missing") << "gone/frames" << true;
        QTest::newRow("full folder") << "parent/frames" << true;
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
        QVERIFY(QFile::link(work("outside"), work("parent/frames/linkdir")));
        QVERIFY(QFile::link(work("outside/keep.jpg"), work("parent/frames/linkfile.jpg")));
        QVERIFY(QFile::link(work("outside"), work("parent/link")));

        const QString path = folder.isEmpty() ? QString() : work(folder);
        QCOMPARE(::removeDirRecursively(path), result);
        if (!path.isEmpty()) {
            QVERIFY(!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
        }
        // Links were removed, never followed; parents stay even when empty.
        QCOMPARE(entriesOf(work("outside")), QStringList({"keep.jpg"}));
        QVERIFY(QFileInfo(work("parent")).isDir());
    }
};

VISTREL_TEST_MAIN(TestMediaConversion)
#include "tst_mediaconversion.moc"
