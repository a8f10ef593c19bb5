// The JPEG check and the optimiser: which files need rewriting, and that a
// rewrite happens only with a complete, valid result of the tool, keeping
// the former file as .backup inside the theme and never touching a file
// outside it. The tool is a stub script that fails, hangs or writes nothing.
#include "base/externaltool.h"
#include "compiler/jpegcheck.h"
#include "tests/support/jpegfixtures.h"
#include "tests/support/testmain.h"
#include "theme/themepaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

namespace {
// A baseline JFIF JPEG as Qt writes it; noise makes sure its entropy-coded
// data holds stuffed FF 00 pairs.
QByteArray baselineJpeg(int seed = 1)
{
    // Every pixel is random noise with alpha forced opaque, so the coded data is full of FF bytes
    // that the encoder has to stuff; the seed fixes the noise, so seed 7 gives a different picture
    // from seed 1.
    QImage image(96, 64, QImage::Format_RGB32);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// A small picture of one colour: its coded data is so short that it holds
// no stuffed FF 00 pair, though it is baseline JFIF.
QByteArray smallJpeg()
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(qRgb(20, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// The same picture without its APP0 "JFIF" segment.
QByteArray withoutJfif(const QByteArray &jpeg)
{
    // Bytes 2-3 are the first segment's marker and bytes 4-5 its big-endian length, which counts
    // itself but not the marker; keeping the 2-byte start marker and resuming at 4 + length drops
    // that segment, e.g. length 16 resumes at byte 20.
    const int length = (quint8(jpeg.at(4)) << 8) | quint8(jpeg.at(5));
    return jpeg.left(2) + jpeg.mid(4 + length);
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // An empty path tells the caller that the file could not be opened.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    file.close();
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stub jpegtran: its arguments are -copy none -optimize -perfect -outfile OUT IN.
QString writeStub(const QByteArray &body)
{
    // With the arguments in that order, $6 is the output path the optimiser reads back; each stub
    // body writes there, or does not, to produce one outcome.
    const QString path = writeFile(testsupport::workFolder() + "/stub-jpegtran", "#!/bin/sh\n" + body + "\n");
    // Owner read, write and execute let the process launch the script.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
}

class TestJpegOptimiser : public QObject
{
    Q_OBJECT

    QString themeDir;

private slots:
    void init()
    {
        // Each test starts from an empty theme folder with an images subfolder; the theme file set
        // here decides which paths count as inside the theme.
        themeDir = testsupport::workFolder() + "/theme_Jpeg/";
        QDir(themeDir).removeRecursively();
        QDir().mkpath(themeDir + "images");
        setCurrentThemeFile(themeDir + "Jpeg.ui");
    }
    // Clearing the jpegtran path after each test keeps a stub from reaching the next one, above
    // all the test that looks for the installed tool.
    void cleanup() { seam::setToolPath("jpegtran", QString()); }

    void check_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("passes");
        const QByteArray good = baselineJpeg();
        QByteArray progressive = good;
        // replace swaps every FF C0 for FF C2, turning the baseline frame marker into a
        // progressive one; FF C1 below marks extended sequential.
        progressive.replace(QByteArray("\xff\xc0", 2), QByteArray("\xff\xc2", 2));
        QByteArray extended = good;
        extended.replace(QByteArray("\xff\xc0", 2), QByteArray("\xff\xc1", 2));
        // An empty array passes this check, while isBaselineJfif rejects it.
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("baseline JFIF") << good << true;
        QTest::newRow("progressive") << progressive << false;
        QTest::newRow("extended sequential") << extended << false;
        QTest::newRow("baseline without JFIF") << withoutJfif(good) << false;
        // These raw bytes hold an FF C0 but no FF 00 pair anywhere, and fail; in the next row the
        // FF C0 comes only after the first FF 00 pair, and they fail too.
        QTest::newRow("no stuffed byte") << QByteArray::fromHex("ffd8ffc04a46494600") << false;
        QTest::newRow("SOF0 only after the first FF 00")
            << QByteArray::fromHex("ff00ffc04a46494600") << false;
    }
    void check()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, passes);
        QCOMPARE(checkJpeg(data), passes);
    }

    void baselineByMarkers_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("baseline");
        const QByteArray good = baselineJpeg();
        const QByteArray small = smallJpeg();
        QByteArray progressive = good;
        progressive.replace(QByteArray("\xff\xc0", 2), QByteArray("\xff\xc2", 2));
        QByteArray extended = small;
        extended.replace(QByteArray("\xff\xc0", 2), QByteArray("\xff\xc1", 2));
        QTest::newRow("baseline JFIF") << good << true;
        QTest::newRow("small baseline JFIF without a stuffed byte") << small << true;
        QTest::newRow("progressive") << progressive << false;
        QTest::newRow("extended sequential") << extended << false;
        QTest::newRow("baseline without JFIF") << withoutJfif(small) << false;
        // Nine bytes short loses the end marker, and three zeros after it are refused as well, so
        // the markers must end exactly where the data ends.
        QTest::newRow("cut short") << small.left(small.size() - 9) << false;
        QTest::newRow("bytes after its end") << small + QByteArray(3, '\0') << false;
        // The segment after the start marker claims length 0xffff, far beyond the eight bytes
        // present.
        QTest::newRow("segment running past the end") << QByteArray::fromHex("ffd8ffe0ffffffd9") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no JPEG") << QByteArray("GIF89a\xff\xd9") << false;
        // Its markers ahead of the scan are sound; libjpeg reads FF FF 00 as data.
        QTest::newRow("fill byte before a stuffed byte in the coded data")
            << testsupport::lenientJpeg("fill byte before a stuffed byte", QSize(24, 16)) << false;
    }
    void baselineByMarkers()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, baseline);
        QCOMPARE(isBaselineJfif(data), baseline);
    }

    void toolThatCannotHelpLeavesTheFile_data()
    {
        QTest::addColumn<QByteArray>("script");   // empty: no tool at all
        QTest::addColumn<QString>("message");
        // Tools that end by themselves get all the time a loaded machine
        // needs to start them; only the hanging one is cut short.
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("missing") << QByteArray() << "jpegtran is not installed." << 60000;
        QTest::newRow("fails") << QByteArray("exit 3") << "jpegtran failed (exit code 3)." << 60000;
        QTest::newRow("hangs") << QByteArray("exec sleep 300") << "jpegtran did not finish in time." << 2000;
        QTest::newRow("writes nothing") << QByteArray("exit 0") << "jpegtran wrote no picture." << 60000;
        // `: >` truncates $6 to an empty file, which is reported like no file at all.
        QTest::newRow("writes an empty file") << QByteArray(": > \"$6\"") << "jpegtran wrote no picture."
                                              << 60000;
        QTest::newRow("writes no baseline JFIF")
            << QByteArray("printf 'not a picture' > \"$6\"")
            << "jpegtran could not make a baseline JFIF picture." << 60000;
    }
    void toolThatCannotHelpLeavesTheFile()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, message);
        QFETCH(int, timeoutMs);
        // An empty script makes the tool path name a file in the theme folder that does not exist.
        seam::setToolPath("jpegtran", script.isEmpty() ? themeDir + "no-such-tool" : writeStub(script));
        // Without its JFIF segment the picture fails the check, so the optimiser really hands it
        // to the tool.
        const QByteArray original = withoutJfif(baselineJpeg());
        const QString file = writeFile(themeDir + "images/a.jpg", original);

        QElapsedTimer timer;
        timer.start();
        const jpegOptimisation result = optimizeJpeg(file, original, timeoutMs);
        // The hanging stub sleeps 300 s; ending well under 120 s shows the 2 s timeout cuts the
        // wait short.
        QVERIFY(timer.elapsed() < 120000);   // never waits for the hanging tool to end
        QCOMPARE(int(result.outcome), int(jpegOptimisation::Failed));
        QCOMPARE(result.message, "a.jpg: " + message);
        // On each failure the returned bytes and the file stay the original, no backup is made and
        // no tool output is left among the images.
        QCOMPARE(result.bytes, original);
        QCOMPARE(readFile(file), original);
        QVERIFY(!QFileInfo::exists(file + ".backup"));
        QCOMPARE(QDir(themeDir + "images").entryList(QDir::Files), QStringList{"a.jpg"});
    }

    void goodResultReplacesTheFileInsideTheThemeOnly_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("backupTaken");
        QTest::newRow("inside the theme") << true << false;
        QTest::newRow("inside, backup name taken") << true << true;
        QTest::newRow("outside the theme") << false << false;
    }
    void goodResultReplacesTheFileInsideTheThemeOnly()
    {
        QFETCH(bool, inside);
        QFETCH(bool, backupTaken);
        const QByteArray transcoded = baselineJpeg(7);
        const QString good = writeFile(testsupport::workFolder() + "/good.jpg", transcoded);
        // The stub copies a known good baseline picture to the output path $6.
        seam::setToolPath("jpegtran", writeStub("cp '" + good.toUtf8() + "' \"$6\""));
        const QByteArray original = withoutJfif(baselineJpeg());
        const QString file = writeFile(inside ? themeDir + "images/a.jpg"
                                              : testsupport::workFolder() + "/mine/a.jpg",
                                       original);
        if (backupTaken)
            writeFile(file + ".backup", "older");

        const jpegOptimisation result = optimizeJpeg(file, original);
        QCOMPARE(int(result.outcome), int(jpegOptimisation::Rewritten));
        QCOMPARE(result.bytes, transcoded);
        // All three rows report Rewritten with the new bytes, but the file changes only inside the
        // theme while file.backup is free; a taken name keeps both the file and the older backup,
        // and a file outside the theme gets neither a rewrite nor a backup.
        const bool replaced = inside && !backupTaken;
        QCOMPARE(readFile(file), replaced ? transcoded : original);
        QCOMPARE(QFileInfo::exists(file + ".backup"), inside && (replaced || backupTaken));
        if (replaced)
            QCOMPARE(readFile(file + ".backup"), original);
    }

    // The check wants a stuffed byte, which the tool's output of a small
    // picture need not hold; its markers decide.
    void smallBaselineResultIsTaken()
    {
        const QByteArray transcoded = smallJpeg();
        // With no FF 00 pair, checkJpeg alone would refuse this output of the tool.
        QVERIFY(!transcoded.contains(QByteArray("\xff\x00", 2)));
        const QString good = writeFile(testsupport::workFolder() + "/small.jpg", transcoded);
        seam::setToolPath("jpegtran", writeStub("cp '" + good.toUtf8() + "' \"$6\""));
        QByteArray original = transcoded;
        // FF C2 makes the input progressive, so it fails the check and is handed to the tool.
        original.replace(QByteArray("\xff\xc0", 2), QByteArray("\xff\xc2", 2));
        const QString file = writeFile(themeDir + "images/p.jpg", original);

        const jpegOptimisation result = optimizeJpeg(file, original);
        QCOMPARE(int(result.outcome), int(jpegOptimisation::Rewritten));
        QCOMPARE(result.bytes, transcoded);
        QCOMPARE(readFile(file), transcoded);
    }

    void passingFilesAreNeverHandedToTheTool()
    {
        const QString marker = testsupport::workFolder() + "/tool-ran";
        // Any run of the tool leaves the marker file, so its absence proves no file was handed
        // over.
        seam::setToolPath("jpegtran", writeStub("touch '" + marker.toUtf8() + "'; exit 1"));
        const QByteArray good = baselineJpeg();
        writeFile(themeDir + "images/good.jpg", good);
        writeFile(themeDir + "images/empty.jpg", QByteArray());
        QDir().mkpath(themeDir + "images/folder.jpg");
        // The list mixes theme-relative paths, a passing file, an empty one, a folder named like a
        // picture, a missing file and the passing file again by absolute path; an empty result
        // means no message for any of them.
        QVERIFY(optimizeJpegs({"./images/good.jpg", "./images/empty.jpg", "./images/folder.jpg",
                               "./images/missing.jpg", themeDir + "images/good.jpg"})
                    .isEmpty());
        QVERIFY(!QFileInfo::exists(marker));
        QCOMPARE(readFile(themeDir + "images/good.jpg"), good);
        // Only files are listed, so the folder does not count; no .backup or tool output was
        // added.
        QCOMPARE(QDir(themeDir + "images").entryList(QDir::Files), (QStringList{"empty.jpg", "good.jpg"}));
    }

    void realToolMakesProgressiveAndExifOnlyFilesBaseline()
    {
        // The tool is found through the same path lookup the optimiser uses.
        if (seam::toolPath("jpegtran").isEmpty())
            QSKIP("jpegtran (libjpeg-turbo-progs) is not installed");
        const QString baseline = writeFile(themeDir + "images/p.jpg", baselineJpeg());
        // The real tool turns baseline copies into progressive ones, giving inputs that fail the
        // check.
        QVERIFY(runTool("jpegtran", {"-progressive", "-outfile", themeDir + "images/prog.jpg", baseline},
                        QString(), 30000).ok());
        const QString small = writeFile(themeDir + "images/s.jpg", smallJpeg());
        QVERIFY(runTool("jpegtran", {"-progressive", "-outfile", themeDir + "images/smallprog.jpg", small},
                        QString(), 30000).ok());
        writeFile(themeDir + "images/nojfif.jpg", withoutJfif(baselineJpeg(3)));
        const QByteArray progressive = readFile(themeDir + "images/prog.jpg");
        QVERIFY(!checkJpeg(progressive));

        QVERIFY(optimizeJpegs({"./images/prog.jpg", "./images/nojfif.jpg"}).isEmpty());
        for (const char *name : {"prog.jpg", "nojfif.jpg"}) {
            const QString file = themeDir + "images/" + name;
            QVERIFY2(checkJpeg(readFile(file)), name);
            // The rewrite keeps the 96 x 64 size, and each file keeps its former bytes in .backup.
            QVERIFY(QImage(file).size() == QSize(96, 64));
            QVERIFY(QFileInfo::exists(file + ".backup"));
        }
        QCOMPARE(readFile(themeDir + "images/prog.jpg.backup"), progressive);

        // Made baseline, the small picture holds no stuffed byte.
        const QString smallProgressive = themeDir + "images/smallprog.jpg";
        QVERIFY(optimizeJpegs({"./images/smallprog.jpg"}).isEmpty());
        const QByteArray smallBaseline = readFile(smallProgressive);
        QVERIFY(isBaselineJfif(smallBaseline));
        QVERIFY(!smallBaseline.contains(QByteArray("\xff\x00", 2)));
        QVERIFY(QImage(smallProgressive).size() == QSize(16, 12));
        QVERIFY(QFileInfo::exists(smallProgressive + ".backup"));
        // A second pass finds everything passing and changes nothing.
        const QStringList before = QDir(themeDir + "images").entryList(QDir::Files);
        // The rewritten files now pass, so nothing is handed to the tool and no further backups
        // appear.
        QVERIFY(optimizeJpegs({"./images/prog.jpg", "./images/nojfif.jpg"}).isEmpty());
        QCOMPARE(QDir(themeDir + "images").entryList(QDir::Files), before);
    }
};

VISTREL_TEST_MAIN(TestJpegOptimiser)
#include "tst_jpegoptimiser.moc"
