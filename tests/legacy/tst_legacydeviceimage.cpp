/*
 * Exercises the older-layout device image build from end to end. Each test writes a theme folder
 * through the real writers (writeTheme), builds it with legacy::buildDeviceImage or the compile
 * command, and reads img.dat back. The image starts with a 4096-byte header of 64 slots of 64
 * bytes, one record per slot, followed by the data area the records point into. Tests read record
 * fields at fixed offsets with be32 and be16. They compare the stored blocks against bytes made
 * independently by storedFrame, imageToDevicePixels or ringMask. built() also runs the checker on
 * every image it returns, and the globals legacy::startupJpegSize and legacy::jpegDuplicateFlag
 * are checked after builds that must reset them.
 */
#include "compiler/jpegcheck.h"
#include "compiler/jpegdecode.h"
#include "legacy/canvaselement.h"
#include "legacy/deviceimage.h"
#include "legacy/startuppicsettings.h"
#include "legacy/zudatetime.h"
#include "legacy/zutext.h"
#include "tests/legacy/legacyfixtures.h"
#include "tests/support/jpegfixtures.h"
#include "tests/support/testmain.h"
#include "tests/support/topdownbmp.h"
#include "tests/support/unfinishedbmp.h"
#include "theme/themefile.h"
#include "theme/devicepixels.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zuarc.h"
#include "theme/zuimage.h"
#include "theme/zuprogressbar.h"
#include "tools/imgcheck-legacy/legacyimagecheck.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QImage>
#include <QProcess>
#include <QtEndian>
#include <functional>

namespace {
// Writes a solid RGB32 picture; QImage::save picks the format from the path's suffix, so "x.jpg"
// becomes a JPEG and "x.bmp" a BMP. A failed QVERIFY here returns from this helper only, after
// recording the failure.
void picture(const QString &path, QSize size = QSize(4, 3), QColor colour = Qt::red)
{
    // QImage::save does not create folders, so the parent (usually the theme's images/) is made
    // first.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

// The theme's folder, written by the real writers: the older canvas element,
// then every widget fill placed on the canvas, in stacking order.
QString writeTheme(const QString &name, const legacy::canvasElement &background,
                   const std::function<void(legacy::Canvas &, const QString &)> &fill = {})
{
    // The returned folder ends in a separator: every path below is built by appending "images/..."
    // or the theme name directly.
    const QString folder = freshThemeFolder(name);
    legacy::Canvas canvas;
    // The fill runs before the XML is written, so the pictures it creates exist and the widgets it
    // places are already children of the canvas.
    if (fill)
        fill(canvas, folder);
    QDomDocument doc;
    QDomElement root = doc.createElement("ui");
    doc.appendChild(root);
    // The background element goes in first, ahead of every widget, and carries the canvas's object
    // name.
    legacy::writeCanvasElement(doc, root, canvas.objectName(), background);
    for (QObject *child : canvas.children()) {
        // Only named children are written; any unnamed QObject the canvas holds is left out of the
        // theme.
        if (!child->objectName().isEmpty())
            writeWidgetXmlByType(child, doc, root);
    }
    // Serialised with an indent of 4; handEditTheme later edits these bytes by plain text search,
    // e.g. "<arcD>65</arcD>".
    QByteArray bytes = doc.toByteArray(4);
    const QString path = folder + name + ".ui";
    // The .ui file sits inside the theme folder under the theme's own name, e.g. "All.ui".
    writeThemeFile(path, bytes);
    return path;
}

// A 320 x 240 canvas with a plain blue background. colourOnly expects these sides in its header as
// 0x0140 and 0x00f0.
legacy::canvasElement colourBackground()
{
    legacy::canvasElement canvas;
    canvas.geometry = QRect(0, 0, 320, 240);
    // The colour's bytes land in the background record; colourOnly's expected header holds the
    // value this colour produces.
    canvas.backgroundColor = QColor(0, 0, 255);
    return canvas;
}

// The same canvas, switched to a picture background. The path is relative to the theme folder, as
// themes store it, e.g. "./images/bg_0.jpg".
legacy::canvasElement pictureBackground(const QString &path)
{
    legacy::canvasElement canvas = colourBackground();
    // Type 1 selects the picture; with the colour background's default type, the path would not be
    // used.
    canvas.backgroundType = 1;
    canvas.backgroundImagePath = path;
    // Stored as the background's frame delay; everyOlderKind reads the startup delay, not this
    // one.
    canvas.imageDelay = 100;
    return canvas;
}

// Header fields are big-endian. The offset must leave four bytes inside the image; this helper
// does not check it.
quint32 be32(const QByteArray &image, int at)
{
    // E.g. bytes 00 00 10 00 at the offset read as 0x1000, the start of the data area.
    return qFromBigEndian<quint32>(image.constData() + at);
}

// Two-byte big-endian field, used for sides, frame counts and durations in the records.
quint16 be16(const QByteArray &image, int at)
{
    return qFromBigEndian<quint16>(image.constData() + at);
}

QString outFolder()
{
    // Every build writes into this one folder, so each test's img.dat replaces the previous one,
    // and refusal tests can plant a stale img.dat there first.
    const QString folder = testsupport::workFolder() + "/out";
    QDir().mkpath(folder);
    return folder;
}

// Builds into the out folder; the image, already through the checker.
QByteArray built(const QString &uiPath)
{
    // On any refusal this returns an empty array; callers test isEmpty rather than the build
    // result.
    QString why;
    // The reason is printed only as a warning; tests that need the exact wording call
    // buildDeviceImage themselves.
    if (!legacy::buildDeviceImage(uiPath, outFolder(), &why)) {
        qWarning() << "build refused:" << why;
        return QByteArray();
    }
    // The build names its output img.dat inside the folder it was given.
    QFile file(outFolder() + "/img.dat");
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray image = file.readAll();
    QString fault;
    // Every image that reaches a test has passed the checker, so each passing test also shows that
    // the checker accepts the build's output.
    if (!imgcheck::checkLegacyImage(image, &fault)) {
        qWarning() << "checker:" << fault;
        return QByteArray();
    }
    return image;
}

// A frame as the image stores it: converted pixels, or a JPEG file behind
// its length (low byte first).
QByteArray storedFrame(const QString &file, bool jpeg)
{
    // Pictures are converted the way the build stores them, at 16 bits; the width and height it
    // reports are not needed here.
    if (!jpeg) {
        quint16 width = 0, height = 0;
        // For a PNG this is 3 bytes per pixel and for a BMP 2, as hostilePictures and
        // imageRecordGivesTheStoredSize count them.
        return imageToDevicePixels(file, 16, width, height);
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray content = in.readAll();
    // Four-byte length, low byte first, then the file unchanged; a 1000-byte file is stored as e8
    // 03 00 00 followed by its 1000 bytes.
    QByteArray length(4, '\0');
    qToLittleEndian(quint32(content.size()), length.data());
    return length + content;
}

// A file no one would make on purpose: a JPEG of testsupport::hostileJpeg,
// a BMP of testsupport::unfinishedBmp, a "JPEG" under another name, an
// "empty" file, "text", or a red "picture W x H" in the suffix's format.
QByteArray hostileBytes(const QString &kind, const QString &suffix)
{
    // The kinds are tried in this order; anything not matched here or among the BMP kinds falls
    // through to hostileJpeg.
    if (kind == QLatin1String("empty"))
        return QByteArray();
    if (kind == QLatin1String("text"))
        return QByteArray("this is no picture at all");
    if (kind == QLatin1String("JPEG"))
        return testsupport::qtJpeg(testsupport::stripes(QSize(40, 30)));
    // E.g. "picture 16 x 16": mid(8) skips "picture ", the rest splits on " x " into 16 and 16,
    // and a red 16 x 16 picture is saved in the suffix's format.
    if (kind.startsWith(QLatin1String("picture "))) {
        const QStringList sides = kind.mid(8).split(QStringLiteral(" x "));
        QImage picture(sides.at(0).toInt(), sides.at(1).toInt(), QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The suffix names the format, so "png" gives PNG bytes and "bmp" BMP bytes; the file name
        // in the test keeps that suffix.
        picture.save(&buffer, suffix.toLatin1().constData());
        return bytes;
    }
    // Only these damaged-BMP kinds go to unfinishedBmp; "RLE8 ..." and "DIB ..." match by prefix,
    // so each variant of those names reaches it.
    if (kind == QLatin1String("cut short") || kind == QLatin1String("pixels past the end") || kind.startsWith("RLE8")
        || kind.startsWith("DIB ") || kind == QLatin1String("colour table cut short"))
        return testsupport::unfinishedBmp(kind);
    // E.g. "12-bit", "0 x 0" or "bad Huffman table": a damaged JPEG of a 24 x 16 picture.
    return testsupport::hostileJpeg(kind, QSize(24, 16));
}

// Places one widget of every older kind, in the order their records appear after the startup and
// background records: text, number, date/time, image, progress bar, ring.
void everyKind(legacy::Canvas &canvas, const QString &folder)
{
    // The text needs content, otherwise there is nothing to render into its record.
    auto *text = placeOlder<legacy::zuText>(canvas);
    text->setShowText("Hi");
    auto *number = placeOlder<legacy::zuNumber>(canvas);
    number->setIFastSensor(1);
    placeOlder<legacy::zuDateTime>(canvas);
    // Three frames a_0..a_2 of 8 x 4; the image widget is given a_0 and its record counts three
    // frames, so the numbered files that follow form its sequence.
    for (int k = 0; k < 3; ++k)
        picture(folder + QString("images/a_%1.png").arg(k), QSize(8, 4));
    // Created before the bar's pictures, so its frames come first in the data area (everyOlderKind
    // relies on this).
    placeOlder<::zuImage>(canvas)->setImagePath(folder + "images/a_0.png");
    picture(folder + "images/track.bmp", QSize(10, 2));
    picture(folder + "images/fill.bmp", QSize(10, 2), Qt::green);
    auto *bar = placeOlder<::zuProgressBar>(canvas);
    // Show type 1 is the bar drawn from its two pictures; hostilePictures sets the same through
    // ::zuProgressBar::image.
    bar->setShowType(1);
    bar->setBgImagePath(folder + "images/track.bmp");
    bar->setFgImagePath(folder + "images/fill.bmp");
    // The ring is placed last and ends up in slot 7; checkerCatches corrupts that record's mask
    // offset.
    placeOlder<::zuArc>(canvas);
}
}

// Each private slot is one test; a slot with a _data twin runs once per row, reading the columns
// with QFETCH.
class TestLegacyDeviceImage : public QObject
{
    Q_OBJECT

private slots:
    // A theme of every older kind with a JPEG background sequence and a
    // startup animation: the checker accepts it and the records say what
    // the data area holds.
    void everyOlderKind()
    {
        // Two startup frames s_0, s_1 and three background frames bg_0..bg_2, all JPEG, ahead of
        // every older widget kind.
        const QString ui = writeTheme("All", pictureBackground("./images/bg_0.jpg"), [](legacy::Canvas &canvas, const QString &folder) {
            for (int k = 0; k < 2; ++k)
                picture(folder + QString("images/s_%1.jpg").arg(k), QSize(32, 24));
            for (int k = 0; k < 3; ++k)
                picture(folder + QString("images/bg_%1.jpg").arg(k), QSize(32, 24), Qt::blue);
            // Startup from s_0 with duration 2000; the record's field at 17 later reads back as
            // 2000.
            legacy::saveStartupPicSettings(folder, "./images/s_0.jpg", 2000, 50, Qt::white);
            everyKind(canvas, folder);
        });
        // writeTheme leaves the new theme's folder in currentThemeDir; it is kept to find the
        // files and to check the build sets it back.
        const QString folder = currentThemeDir;
        // Pointing currentThemeDir elsewhere shows the build does not rely on a caller having made
        // the theme current.
        currentThemeDir = "/elsewhere/";   // the compile makes the theme current itself
        const QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        // After the build, currentThemeDir again names the theme's own folder.
        QCOMPARE(currentThemeDir, folder);

        imgcheck::legacySummary summary;
        // The summary pass counts records; eight slots are used.
        QVERIFY(imgcheck::checkLegacyImage(image, nullptr, &summary));
        QStringList kinds;
        // The first byte of each slot is its record kind, printed in hex.
        for (int slot = 0; slot < 8; ++slot)
            kinds << QString::number(quint8(image.at(slot * 64)), 16);
        // Startup 94, background 81, then text 93, number 92, date/time 8e, image 84, bar 8b, ring
        // 95.
        QCOMPARE(kinds, (QStringList{"94", "81", "93", "92", "8e", "84", "8b", "95"}));
        QCOMPARE(summary.records, 8);

        // Converted pictures come first: the image's three PNG frames, each
        // with its alpha plane, then the bar's two pictures.
        const int frame = 8 * 4 * 3;
        // Slot 5 is the image record: its data starts at 0x1000, with a count of 3 frames at 15
        // and the flag at 16 set. Each 8 x 4 PNG frame is 8 * 4 * 3 = 96 bytes.
        QCOMPARE(be32(image, 5 * 64 + 11), 0x1000u);
        QCOMPARE(quint8(image.at(5 * 64 + 15)), quint8(3));
        QCOMPARE(quint8(image.at(5 * 64 + 16)), quint8(1));
        // Slot 6 is the bar: its track follows the three frames at 0x1000 + 288, and its fill
        // follows the 10 x 2 track (10 * 2 * 2 = 40 bytes) at 0x1000 + 328.
        QCOMPARE(be32(image, 6 * 64 + 22), quint32(0x1000 + 3 * frame));
        QCOMPARE(be32(image, 6 * 64 + 30), quint32(0x1000 + 3 * frame + 10 * 2 * 2));
        // Then the JPEG files: the startup frames, then the background's.
        const quint32 firstJpeg = 0x1000 + 3 * frame + 2 * 40;
        // The JPEGs follow the two bar pictures (2 * 40 bytes): 0x1000 + 288 + 80 = 0x1170 for the
        // first startup frame.
        QCOMPARE(be32(image, 11), firstJpeg);
        // The startup record's byte 23 is set, like the background's at 64 + 23.
        QCOMPARE(quint8(image.at(23)), quint8(1));
        // Two startup frames and a duration of 2000, as passed to saveStartupPicSettings.
        QCOMPARE(be16(image, 15), quint16(2));
        QCOMPARE(be16(image, 17), quint16(2000));
        QCOMPARE(quint8(image.at(24)), quint8(0));
        // Both the startup record at 25 and the background record at 64 + 24 carry the image's
        // total size.
        QCOMPARE(be32(image, 25), quint32(image.size()));
        QCOMPARE(be32(image, 64 + 24), quint32(image.size()));
        // Three background frames; the first follows both startup frames with their 4-byte length
        // prefixes: firstJpeg + 8 + s0 + s1.
        QCOMPARE(be16(image, 64 + 18), quint16(3));
        QCOMPARE(quint8(image.at(64 + 23)), quint8(1));
        // The JPEGs are stored as written, so their file sizes give the stored lengths.
        const quint32 s0 = quint32(QFileInfo(folder + "images/s_0.jpg").size());
        const quint32 s1 = quint32(QFileInfo(folder + "images/s_1.jpg").size());
        QCOMPARE(be32(image, 64 + 14), firstJpeg + 8 + s0 + s1);
        // The global holds the two startup frames' JPEG bytes without their prefixes; the
        // duplicate flag stays 0 because no frame is shared.
        QCOMPARE(legacy::startupJpegSize, s0 + s1);
        QCOMPARE(legacy::jpegDuplicateFlag, quint8(0));
    }

    // A background colour alone: one record, the header alone.
    void colourOnly()
    {
        // Without startup, widgets or pictures, only the background record exists and the data
        // area is empty.
        const QByteArray image = built(writeTheme("C", colourBackground()));
        QCOMPARE(image.size(), 4096);
        QByteArray expected(4096, '\0');
        // The first 28 header bytes: kind 81, the 320 and 240 sides (0140, 00f0), the colour and
        // other fields, ending with 00001000.
        expected.replace(0, 28, QByteArray::fromHex("81 00 0000000000 0140 00f0 01 001f 00000000 0001 00 0000 00 00001000"));
        QCOMPARE(image.left(28).toHex(' '), expected.left(28).toHex(' '));
        // Everything after those 28 bytes is zero, including the other 63 slots.
        QCOMPARE(image.mid(28).count('\0'), 4096 - 28);
    }

    // A JPEG file is stored with its length low byte first, and the next
    // asset follows it directly.
    void jpegLength()
    {
        // A single JPEG background with a ring placed after it, so the ring's mask is the next
        // asset stored.
        const QString ui = writeTheme("J", pictureBackground("./images/photo.jpg"), [](legacy::Canvas &canvas, const QString &folder) {
            picture(folder + "images/photo.jpg", QSize(60, 40));
            placeOlder<::zuArc>(canvas);
        });
        // The file on disk is unchanged by the build, so its size is the stored length.
        const quint32 size = quint32(QFileInfo(currentThemeDir + "images/photo.jpg").size());
        const QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        // Without a startup record the background is record 0, whose picture offset sits at byte
        // 14.
        const quint32 offset = be32(image, 14);
        QCOMPARE(offset, 0x1000u);
        // The length prefix is little-endian, unlike the header's fields.
        QCOMPARE(qFromLittleEndian<quint32>(image.constData() + offset), size);
        // ff d8 is the JPEG start-of-image marker: the file begins right after its four length
        // bytes.
        QCOMPARE(image.mid(int(offset) + 4, 2).toHex(), QByteArray("ffd8"));
        // The ring's mask starts directly after the JPEG, at offset + 4 + size, with no padding.
        QCOMPARE(be32(image, 64 + 11), offset + 4 + size);
    }

    // Background and startup share their JPEG frames: stored once, flagged,
    // both records point at the same frames. A later build without repeats
    // or without startup resets both results.
    void sharedJpegFrames()
    {
        // The startup animation starts at f_0, the background's first frame, so both refer to the
        // same two-frame run f_0, f_1.
        const QString ui = writeTheme("D", pictureBackground("./images/f_0.jpg"), [](legacy::Canvas &, const QString &folder) {
            picture(folder + "images/f_0.jpg");
            picture(folder + "images/f_1.jpg");
            // Duration 500 and delay 20 with a black fill; only the sharing matters here.
            legacy::saveStartupPicSettings(folder, "./images/f_0.jpg", 500, 20, Qt::black);
        });
        const QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        // The shared run sets the global flag and the startup record's byte 24.
        QCOMPARE(legacy::jpegDuplicateFlag, quint8(1));
        QCOMPARE(quint8(image.at(24)), quint8(1));
        // The startup offset at 11 and the background offset at 64 + 14 point at the same stored
        // frames.
        QCOMPARE(be32(image, 11), be32(image, 64 + 14));
        QVERIFY(legacy::startupJpegSize > 0);

        // A second build of a plain colour theme must clear both globals; leftover values from the
        // first build would show up here.
        QVERIFY(!built(writeTheme("E", colourBackground())).isEmpty());
        QCOMPARE(legacy::jpegDuplicateFlag, quint8(0));
        QCOMPARE(legacy::startupJpegSize, 0u);
    }

    // Equal masks and equal texts are stored once per record; every record
    // points at the first copy.
    void repeatedAssets()
    {
        // Two default rings give equal masks, and two texts with equal content give equal
        // renderings.
        const QString ui = writeTheme("R", colourBackground(), [](legacy::Canvas &canvas, const QString &) {
            placeOlder<::zuArc>(canvas);
            placeOlder<::zuArc>(canvas);
            placeOlder<legacy::zuText>(canvas)->setShowText("same");
            placeOlder<legacy::zuText>(canvas)->setShowText("same");
        });
        const QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        // Both rings' records give the same mask offset, the first copy's.
        const quint32 mask = be32(image, 64 + 11);
        QCOMPARE(be32(image, 2 * 64 + 11), mask);
        // A ring's side q is at 7; its mask is q * q bytes.
        const quint32 q = be16(image, 64 + 7);
        // Two identical masks are stored back to back, so the same bytes start q * q later.
        QCOMPARE(image.mid(int(mask), int(q * q)), image.mid(int(mask + q * q), int(q * q)));
        // Both text records point at the same first copy, which follows the two masks at mask + 2
        // * q * q.
        const quint32 lattice = be32(image, 3 * 64 + 11);
        QCOMPARE(be32(image, 4 * 64 + 11), lattice);
        QCOMPARE(lattice, mask + 2 * q * q);
        // A text block is width * height bytes from the record's fields at 7 and 9.
        const int latticeBytes = be16(image, 3 * 64 + 7) * be16(image, 3 * 64 + 9);
        QVERIFY(latticeBytes > 0);
        // The image ends after the second text copy; nothing else was stored.
        QCOMPARE(image.size(), int(lattice) + 2 * latticeBytes);
    }

    // A sequence lies frame after frame behind its record's offset, also
    // when one of its frames is used alone by another record: a run stored
    // whole is shared, otherwise the whole sequence is stored again.
    void sequencesStayWhole_data()
    {
        // jpeg: the sequence belongs to the startup and background; otherwise to two image
        // widgets. aloneFirst: the record using a_1 alone comes before the one using the a_0..
        // sequence.
        QTest::addColumn<bool>("jpeg");
        QTest::addColumn<bool>("aloneFirst");
        QTest::newRow("picture used alone before its sequence") << false << true;
        QTest::newRow("picture used alone after its sequence") << false << false;
        QTest::newRow("JPEG used alone before its sequence") << true << true;
        QTest::newRow("JPEG used alone after its sequence") << true << false;
    }

    // A sequence is read from its record's offset as one contiguous run of all four frames,
    // whichever record is built first.
    void sequencesStayWhole()
    {
        QFETCH(bool, jpeg);
        QFETCH(bool, aloneFirst);
        const QString suffix = jpeg ? "jpg" : "png";
        // a_0 starts the four-frame sequence; a_1 is also the second frame of that sequence.
        const QString sequence = "./images/a_0." + suffix;
        const QString alone = "./images/a_1." + suffix;
        // JPEG sequences belong to the startup animation (always the first
        // record) and the background; pictures to two image widgets.
        const QString first = aloneFirst ? alone : sequence;
        const QString second = aloneFirst ? sequence : alone;
        // For JPEG the background takes the second path and the startup the first (below); for
        // pictures the background is a plain colour and the two paths go to image widgets.
        const legacy::canvasElement background = jpeg ? pictureBackground(second) : colourBackground();
        const QString ui = writeTheme("S", background, [&](legacy::Canvas &canvas, const QString &folder) {
            // Four colours keep the frames distinct, so a frame stored in the wrong place would
            // not compare equal.
            const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
            for (int k = 0; k < 4; ++k)
                picture(folder + QString("images/a_%1.%2").arg(k).arg(suffix), QSize(16, 8), colours.at(k));
            if (jpeg) {
                legacy::saveStartupPicSettings(folder, first, 400, 100, Qt::black);
            } else {
                // first.mid(2) drops the leading "./" so the widget gets the file's full path.
                placeOlder<::zuImage>(canvas)->setImagePath(folder + first.mid(2));
                placeOlder<::zuImage>(canvas)->setImagePath(folder + second.mid(2));
            }
        });
        const QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        // Where each record's frames begin.
        const quint32 firstAt = jpeg ? be32(image, 11) : be32(image, 64 + 11);
        // Startup offset at 11 and background offset at 64 + 14 for JPEG; otherwise the image
        // widgets' records 1 and 2, offset at 11.
        const quint32 secondAt = jpeg ? be32(image, 64 + 14) : be32(image, 2 * 64 + 11);
        // The record holding the sequence is the second one when the lone frame came first.
        const quint32 sequenceAt = aloneFirst ? secondAt : firstAt;
        const quint32 aloneAt = aloneFirst ? firstAt : secondAt;

        // The expected bytes of each frame as stored (converted pixels, or length plus JPEG), then
        // all four joined in order.
        QList<QByteArray> each;
        QByteArray frames;
        for (int k = 0; k < 4; ++k) {
            // Each frame is converted the same way the build converts it, from the file on disk.
            each << storedFrame(currentThemeDir + QString("images/a_%1.%2").arg(k).arg(suffix), jpeg);
            frames += each.last();
        }
        const QByteArray &frame1 = each.at(1);
        // Both offsets lie in the data area, past the 0x1000-byte header.
        QVERIFY(sequenceAt >= 0x1000 && aloneAt >= 0x1000);
        // The four frames sit back to back at the sequence's offset.
        QCOMPARE(image.mid(int(sequenceAt), frames.size()).toHex(), frames.toHex());
        QCOMPARE(image.mid(int(aloneAt), frame1.size()).toHex(), frame1.toHex());
        if (!aloneFirst) {
            // The frame used alone is the sequence's own, stored once.
            QCOMPARE(aloneAt, sequenceAt + quint32(each.at(0).size()));
            // When the sequence comes first, the lone frame points inside it, one frame past its
            // start, and the image holds the header plus exactly four frames.
            QCOMPARE(image.size(), 4096 + frames.size());
        }
    }

    // A widget's device id is the low byte of its globalID plus one, in one
    // byte: a low byte of 255 is refused, naming the number as stored.
    void deviceIdsThatDoNotFit_data()
    {
        // globalID and whether the build accepts it; name, when set, replaces the canvas's default
        // name.
        QTest::addColumn<QString>("name");   // empty: the name the canvas gives
        QTest::addColumn<int>("globalID");
        QTest::addColumn<bool>("accepted");
        // 254 gives device id 255, the largest that fits in one byte.
        QTest::newRow("254") << QString() << 254 << true;
        // 255 + 1 does not fit in the byte.
        QTest::newRow("255") << QString() << 255 << false;
        // 511's low byte is also 255, so it is refused the same way.
        QTest::newRow("511") << QString() << 511 << false;
        // A name containing %2 must come out literally in the message, not be replaced by a later
        // argument.
        QTest::newRow("511, name holding %2") << "w%2" << 511 << false;
    }

    // A text widget is given the globalID directly after placing; the message must name both the
    // widget and the number as stored.
    void deviceIdsThatDoNotFit()
    {
        QFETCH(QString, name);
        QFETCH(int, globalID);
        QFETCH(bool, accepted);
        QString shown;
        const QString ui = writeTheme("N", colourBackground(), [&](legacy::Canvas &canvas, const QString &) {
            auto *text = placeOlder<legacy::zuText>(canvas);
            text->setShowText("x");
            // The number is set after placing, so the widget is written with it as given.
            text->globalID = globalID;
            if (!name.isEmpty())
                text->setObjectName(name);
            // Kept after any rename, to check the message names the widget as it stands.
            shown = text->objectName();
        });
        QString why;
        // The build's result must match the row: accepted or refused.
        QCOMPARE(legacy::buildDeviceImage(ui, outFolder(), &why), accepted);
        if (accepted) {
            // The text is record 1, and its byte 1 holds the device id: 254 + 1 = 255.
            QCOMPARE(quint8(built(ui).at(64 + 1)), quint8(255));
        } else {
            // The message gives the stored number, e.g. "(globalID) 511,", not its low byte.
            QVERIFY2(why.contains(QString("(globalID) %1,").arg(globalID)), qPrintable(why));
            // Without a rename the canvas names the widget starting "StaticText".
            QVERIFY2(shown.startsWith(name.isEmpty() ? "StaticText" : name), qPrintable(shown));
            // Built in one arg call, so a %2 inside the name stays as written.
            const QString named = QString("widget %1 has the number (globalID) %2,").arg(shown, QString::number(globalID));
            QVERIFY2(why.contains(named), qPrintable(why));
            // A refused build leaves no img.dat.
            QVERIFY(!QFile::exists(outFolder() + "/img.dat"));
        }
    }

    // A JPEG frame is sent to the display as it is: a file that is not a
    // JPEG is refused by name instead of being stored as one.
    void notAJpeg_data()
    {
        // Each row writes these bytes under a .jpg name as the background's only frame.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture");
        // The eight-byte PNG signature alone, under a JPEG name.
        QTest::newRow("PNG under a JPEG name") << QByteArray("\x89PNG\r\n\x1a\n");
    }

    // The file is written raw, bypassing picture(), so the content is exactly the row's bytes.
    void notAJpeg()
    {
        QFETCH(QByteArray, content);
        // The element names odd_0.jpg while the file holds something else; QVERIFY in the lambda
        // fails the test if the file cannot be opened.
        const QString ui = writeTheme("P", pictureBackground("./images/odd_0.jpg"), [&content](legacy::Canvas &, const QString &folder) {
            QDir().mkpath(folder + "images");
            QFile file(folder + "images/odd_0.jpg");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        });
        QString why;
        // Refused rather than stored as a JPEG frame.
        QVERIFY(!legacy::buildDeviceImage(ui, outFolder(), &why));
        // The message names the path as the theme holds it, relative.
        QVERIFY2(why.contains("./images/odd_0.jpg"), qPrintable(why));
        QVERIFY(!QFile::exists(outFolder() + "/img.dat"));
    }

    // A whole JPEG the display cannot decode (CMYK, progressive, damaged
    // inside) is stored as Qt's baseline JPEG of the picture, the file
    // untouched; one that cannot be read refuses the build by name.
    void jpegsTheDisplayCannotDecode_data()
    {
        // kind picks the fixture; startup puts it behind the startup animation, else behind the
        // background; readable says whether the build can still convert it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("startup");   // else the background
        QTest::addColumn<bool>("readable");
        // CMYK and progressive JPEGs are readable and are replaced in the image by a baseline
        // copy.
        QTest::newRow("CMYK background") << "cmyk" << false << true;
        QTest::newRow("CMYK startup picture") << "cmyk" << true << true;
        QTest::newRow("progressive background") << "progressive" << false << true;
        // These damaged ones cannot be read at all and must refuse the build.
        QTest::newRow("bogus Huffman table as startup picture") << "bogus Huffman table" << true << false;
        QTest::newRow("no frame marker as background") << "no frame marker" << false << false;
        QTest::newRow("lossless background") << "lossless" << false << false;
    }

    // Checks the stored copy, or the refusal, and that the file on disk keeps its original bytes
    // either way.
    void jpegsTheDisplayCannotDecode()
    {
        QFETCH(QString, kind);
        QFETCH(bool, startup);
        QFETCH(bool, readable);
        const QSize size(24, 16);
        // CMYK from cmykJpeg, progressive from Qt's encoder with the progressive option, the rest
        // from damagedJpeg.
        const QByteArray original = kind == "cmyk"          ? testsupport::cmykJpeg(size)
                                    : kind == "progressive" ? testsupport::qtJpeg(testsupport::stripes(size), true)
                                                            : testsupport::damagedJpeg(kind, size);
        // Guards the fixture: a baseline JFIF or cut-off file here would make the test pass
        // without exercising the conversion.
        QVERIFY(isWholeJpeg(original) && !isBaselineJfif(original));
        const QString path = "./images/pic.jpg";
        // For the startup case the background is plain colour, so the startup record is the only
        // one holding the picture.
        const QString ui = writeTheme("C", startup ? colourBackground() : pictureBackground(path),
                                      [&](legacy::Canvas &, const QString &folder) {
                                          QDir().mkpath(folder + "images");
                                          QFile file(folder + "images/pic.jpg");
                                          QVERIFY(file.open(QIODevice::WriteOnly));
                                          file.write(original);
                                          if (startup)
                                              legacy::saveStartupPicSettings(folder, path, 1, 1, Qt::black);
                                      });
        // Kept to compare the file's bytes after the build.
        const QString file = currentThemeDir + "images/pic.jpg";
        // An unreadable picture must refuse both the library call and the command.
        if (!readable) {
            QString why;
            QVERIFY(!legacy::buildDeviceImage(ui, outFolder(), &why));
            QVERIFY2(why.contains(path), qPrintable(why));
            QVERIFY(!QFile::exists(outFolder() + "/img.dat"));
            // The compile command is run too, to check that it exits with 1 and prints the path on
            // stderr.
            QProcess compile;   // the same from outside
            // VISTREL_COMPILE names the command; --legacy selects the older layout.
            compile.start(VISTREL_COMPILE, {QStringLiteral("--legacy"), ui, outFolder()});
            QVERIFY(compile.waitForFinished(60000));
            QCOMPARE(compile.exitCode(), 1);
            QVERIFY(compile.readAllStandardError().contains(path.toUtf8()));
        } else {
            // A readable picture builds and the stored frame is re-encoded.
            const QByteArray image = built(ui);
            QVERIFY(!image.isEmpty());
            // Startup offset at 11; with only a background it is record 0 and its offset is at 14.
            const quint32 offset = be32(image, startup ? 11 : 14);
            QCOMPARE(offset, 0x1000u);
            // The stored copy's length from its little-endian prefix.
            const quint32 length = qFromLittleEndian<quint32>(image.constData() + offset);
            const QByteArray stored = image.mid(int(offset) + 4, int(length));
            // The stored bytes are a baseline JFIF of the same 24 x 16 picture.
            QVERIFY(isBaselineJfif(stored));
            QCOMPARE(QImage::fromData(stored, "JPG").size(), size);
            // The global counts only startup JPEG bytes, so a background-only build leaves it at
            // 0.
            QCOMPARE(legacy::startupJpegSize, startup ? length : 0u);
        }
        // The source file keeps its original bytes after the build, in every row.
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), original);
    }

    // A ring of no size has no mask: its record points at nothing.
    void ringWithoutSize()
    {
        // A zero-sized ring is placed before a normal one.
        const QString ui = writeTheme("Z", colourBackground(), [](legacy::Canvas &canvas, const QString &) {
            // resize(0, 0) leaves the first ring with nothing to mask.
            placeOlder<::zuArc>(canvas)->resize(0, 0);
            placeOlder<::zuArc>(canvas);
        });
        const QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        // The empty ring's offset is 0: no data.
        QCOMPARE(be32(image, 64 + 11), 0u);
        // The second ring's mask is the first asset stored, at 0x1000.
        QCOMPARE(be32(image, 2 * 64 + 11), 0x1000u);
    }

    // A ring whose stored diameter is even (a hand edit; the editor writes odd
    // ones) is built as the odd one below: a mask as wide as the record's side
    // is stored, where it used to be left out and the ring not drawn.
    void evenRingDiameter_data()
    {
        // The hand-edited diameter; the editor itself writes it as even - 1.
        QTest::addColumn<int>("even");
        QTest::newRow("66") << 66;
        QTest::newRow("10") << 10;
        QTest::newRow("2") << 2;
    }

    // Builds first as written, then with arcD raised by one, and expects identical images.
    void evenRingDiameter()
    {
        QFETCH(int, even);
        // Resizing to an even size makes the editor write even - 1, e.g. 65 for 66.
        const QString ui = writeTheme("V", colourBackground(), [even](legacy::Canvas &canvas, const QString &) {
            placeOlder<::zuArc>(canvas)->resize(even, even);
        });
        // The reference image built from the editor's odd diameter.
        const QByteArray asWritten = built(ui);
        QVERIFY(!asWritten.isEmpty());
        // The text edit replaces the odd value with the even one; it fails if the odd tag is not
        // found.
        QVERIFY(handEditTheme(ui, QString("<arcD>%1</arcD>").arg(even - 1).toUtf8(),
                              QString("<arcD>%1</arcD>").arg(even).toUtf8()));

        const QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        // The side is half the even diameter: 66 gives 33, 10 gives 5, 2 gives 1.
        const quint32 side = be16(image, 64 + 7);
        QCOMPARE(side, quint32(even / 2));
        QCOMPARE(be32(image, 64 + 11), 0x1000u);
        // One byte per mask pixel: 33 * 33 bytes after the header for 66.
        QCOMPARE(image.size(), int(0x1000 + side * side));
        // The edited theme builds byte for byte the same as the one the editor wrote.
        QCOMPARE(image.toHex(), asWritten.toHex());
    }

    // An element whose picture was replaced by one of another size (or a
    // hand-edited theme): the record gives the size of the pixels stored,
    // which the display reads at that stride.
    void imageRecordGivesTheStoredSize_data()
    {
        // The widget is laid out at 40 x 30, then its file is replaced at one of these sizes.
        QTest::addColumn<QSize>("replacement");
        QTest::newRow("larger picture") << QSize(64, 48);
        QTest::newRow("smaller picture") << QSize(8, 6);
    }

    // The record must describe the pixels actually stored, not the widget's size from the theme.
    void imageRecordGivesTheStoredSize()
    {
        QFETCH(QSize, replacement);
        // The editor sets the widget to the picture's size, as checked in the lambda below.
        const QString ui = writeTheme("I", colourBackground(), [](legacy::Canvas &canvas, const QString &folder) {
            picture(folder + "images/p.png", QSize(40, 30));
            auto *image = placeOlder<::zuImage>(canvas);
            image->setImagePath(folder + "images/p.png");
            // Confirms the theme records 40 x 30 before the file is swapped.
            QCOMPARE(image->size(), QSize(40, 30));
        });
        // Replaced after the theme is written, so the theme still says 40 x 30.
        picture(currentThemeDir + "images/p.png", replacement, Qt::blue);

        const QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        // Record 1's sides at 7 and 9 follow the replacement.
        QCOMPARE(QSize(be16(image, 64 + 7), be16(image, 64 + 9)), replacement);
        QCOMPARE(be32(image, 64 + 11), 0x1000u);
        // The expected pixels come from the file now on disk.
        const QByteArray pixels = storedFrame(currentThemeDir + "images/p.png", false);
        // Three bytes per PNG pixel: 64 * 48 * 3 for the larger one.
        QCOMPARE(pixels.size(), 3 * replacement.width() * replacement.height());
        QCOMPARE(image.mid(0x1000).toHex(), pixels.toHex());
    }

    // A BMP stored top row first (negative height) is stored like any other
    // picture, at its decoded size, rows in their order.
    void topDownBmp()
    {
        // Distinct stripes make the row order visible in the stored pixels.
        const QImage striped = testsupport::stripedPicture(QSize(6, 5));
        const QString ui = writeTheme("B", colourBackground(), [&striped](legacy::Canvas &canvas, const QString &folder) {
            QDir().mkpath(folder + "images");
            QFile file(folder + "images/down.bmp");
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The same picture with its rows top first and a negative height.
            file.write(testsupport::topDownBmp(striped));
            file.close();
            placeOlder<::zuImage>(canvas)->setImagePath(folder + "images/down.bmp");
            // An ordinary BMP of the same picture, saved by Qt, as the reference.
            QVERIFY(striped.save(folder + "upright.bmp"));
        });
        const QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        QCOMPARE(QSize(be16(image, 64 + 7), be16(image, 64 + 9)), QSize(6, 5));
        QCOMPARE(be32(image, 64 + 11), 0x1000u);
        // Stored as the upright reference converts, rows in picture order.
        QCOMPARE(image.mid(0x1000).toHex(), storedFrame(currentThemeDir + "upright.bmp", false).toHex());
    }

    // Files no one would make on purpose, in each place a picture is stored,
    // alone or as frame 1 of three: each is stored as the display decodes it
    // (whole JPEGs that decode without a warning, pixels at the size the
    // record gives, unwritten BMP pixels black), the same every build, or
    // the build is refused naming the file and no img.dat is left.
    void hostilePictures_data()
    {
        // place says which element shows the file, with " frame" meaning frame 1 of three; file is
        // its name under images/; refusal is the text expected after the name, empty when the
        // build must succeed.
        QTest::addColumn<QString>("place");   // background, startup, image, bar background or bar
                                              // foreground; "frame": frame 1 of 3
        QTest::addColumn<QString>("file");    // name in images/
        QTest::addColumn<QString>("kind");    // see hostileBytes; "missing": no file
        QTest::addColumn<QString>("refusal"); // empty: stored
        const QString undecodable("is not a JPEG the display can show");
        const QString tooLarge("is too large for the display");
        QTest::newRow("12-bit background") << "background" << "pic.jpg" << "12-bit" << undecodable;
        // A zero-sized JPEG as the middle startup frame is refused by the display check.
        QTest::newRow("0 x 0 startup frame") << "startup frame" << "seq_1.jpg" << "0 x 0" << undecodable;
        QTest::newRow("bad Huffman table background frame") << "background frame" << "seq_1.jpg"
                                                            << "bad Huffman table" << undecodable;
        // These damaged or unusual JPEGs are still read and stored as a displayable copy.
        QTest::newRow("CMYK behind JFIF startup") << "startup" << "pic.jpg" << "CMYK behind JFIF" << "";
        QTest::newRow("scan cut short background") << "background" << "pic.jpg" << "scan cut short" << "";
        // A JPEG declaring 60000 x 60000 is refused for its size.
        QTest::newRow("60000 x 60000 startup") << "startup" << "pic.jpg" << "60000 x 60000" << tooLarge;
        // Baseline by their first markers and decoded cleanly by libjpeg, yet
        // not by the baseline rules: stored converted.
        QTest::newRow("no Huffman tables startup frame") << "startup frame" << "seq_1.jpg" << "no Huffman tables"
                                                         << "";
        QTest::newRow("16-bit quantisation table background") << "background" << "pic.jpg"
                                                              << "16-bit quantisation table" << "";
        QTest::newRow("component in two scans startup") << "startup" << "pic.jpg" << "component in two scans" << "";
        QTest::newRow("DNL background frame") << "background frame" << "seq_1.jpg" << "DNL" << "";
        // Each damaged-BMP kind as an image widget's only picture; each is stored, with black
        // where the file gives no pixel.
        for (const char *bmp : {"cut short", "pixels past the end", "RLE8 early end", "RLE8 delta past the picture",
                                "RLE8 run past the row"})
            QTest::newRow(qPrintable(QString("BMP %1 as image").arg(bmp))) << "image" << "pic.bmp" << bmp << "";
        QTest::newRow("BMP cut short as background") << "background" << "pic.bmp" << "cut short" << "";
        QTest::newRow("DIB cut short as startup frame") << "startup frame" << "seq_1.dib" << "DIB cut short" << "";
        QTest::newRow("DIB RLE8 early end as background") << "background" << "pic.dib" << "DIB RLE8 early end" << "";
        QTest::newRow("colour table cut short as background") << "background" << "pic.bmp" << "colour table cut short"
                                                              << "";
        QTest::newRow("colour table cut short as background frame") << "background frame" << "seq_1.bmp"
                                                                    << "colour table cut short" << "";
        // A middle frame of a different size than frame 0 refuses the whole sequence.
        QTest::newRow("frames in two sizes, image") << "image frame" << "seq_1.png" << "picture 16 x 16"
                                                    << "differs in size from the first picture";
        QTest::newRow("frames in two sizes, startup") << "startup frame" << "seq_1.bmp" << "picture 8 x 9"
                                                      << "differs in size from the first picture";
        QTest::newRow("PNG background") << "background" << "pic.png" << "picture 40 x 30" << "";
        QTest::newRow("BMP background frame") << "background frame" << "seq_1.bmp" << "picture 8 x 4" << "";
        QTest::newRow("JPEG named .png as background") << "background" << "pic.png" << "JPEG" << "";
        QTest::newRow("1 x 10000 image") << "image" << "pic.png" << "picture 1 x 10000" << tooLarge;
        QTest::newRow("10000 x 1 image") << "image" << "pic.bmp" << "picture 10000 x 1" << tooLarge;
        // An empty middle frame: pictures say the sequence cannot be read, JPEG frames that the
        // file is not a JPEG.
        QTest::newRow("empty image frame") << "image frame" << "seq_1.png" << "empty" << "of a sequence cannot be read";
        QTest::newRow("empty startup frame") << "startup frame" << "seq_1.bmp" << "empty"
                                             << "of a sequence cannot be read";
        QTest::newRow("empty background frame") << "background frame" << "seq_1.jpg" << "empty" << "is not a JPEG";
        // A 100 MB file is refused for its size alone.
        QTest::newRow("100 MB background") << "background" << "pic.jpg" << "100 MB" << tooLarge;
        // A single picture the theme shows that is missing or cannot be read.
        const QString cannotRead("cannot be read");
        QTest::newRow("text named .png as startup") << "startup" << "pic.png" << "text" << cannotRead;
        QTest::newRow("missing startup picture") << "startup" << "gone.jpg" << "missing" << cannotRead;
        QTest::newRow("text named .bmp as background") << "background" << "pic.bmp" << "text" << cannotRead;
        QTest::newRow("background sequence without frame 0") << "background" << "zz_0.bmp" << "missing"
                                                             << cannotRead;
        QTest::newRow("text named .png as image") << "image" << "pic.png" << "text" << cannotRead;
        QTest::newRow("empty image picture") << "image" << "pic.png" << "empty" << cannotRead;
        QTest::newRow("missing image picture") << "image" << "gone.png" << "missing" << cannotRead;
        QTest::newRow("text named .png as bar background") << "bar background" << "pic.png" << "text"
                                                           << cannotRead;
        QTest::newRow("missing bar foreground") << "bar foreground" << "gone.png" << "missing" << cannotRead;
    }

    // Builds twice, expecting the same bytes each time, or the named refusal with no img.dat left.
    void hostilePictures()
    {
        QFETCH(QString, place);
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        // The suffix decides how frames are written and how stored frames are counted.
        const QString suffix = QFileInfo(file).suffix();
        // Frames are seq_0..seq_2 and the row's file is seq_1; otherwise the element takes the
        // file itself.
        const bool sequence = place.endsWith(QLatin1String(" frame"));
        // The element always refers to the first frame or the single file, as a theme would.
        const QString first = sequence ? QString("./images/seq_0.%1").arg(suffix) : "./images/" + file;
        // Background places ("background", "background frame") put the picture behind the canvas;
        // the rest keep a plain colour.
        const bool background = place.startsWith(QLatin1String("background"));
        // The editor takes no such picture: the element is given a good one,
        // which is then spoilt or removed.
        const bool spoilt = kind == QLatin1String("text") || kind == QLatin1String("empty")
                            || kind == QLatin1String("missing");
        // text, empty and missing are the spoilt kinds: a good picture is written first, then
        // overwritten or removed below.
        const QString ui = writeTheme("H", background ? pictureBackground(first) : colourBackground(),
                                      [&](legacy::Canvas &canvas, const QString &folder) {
            // For sequences, three good frames; seq_1 is then overwritten with the row's bytes.
            for (int k = 0; sequence && k < 3; ++k) {
                const QString frame = folder + QString("images/seq_%1.%2").arg(k).arg(suffix);
                // JPEG frames are Qt encodings of 24 x 16 stripes; the others are green 8 x 4
                // pictures.
                if (suffix == QLatin1String("jpg")) {
                    QDir().mkpath(folder + "images");
                    QFile out(frame);
                    QVERIFY(out.open(QIODevice::WriteOnly));
                    out.write(testsupport::qtJpeg(testsupport::stripes(QSize(24, 16))));
                } else {
                    picture(frame, QSize(8, 4), Qt::green);
                }
            }
            // images/ must exist before the row's file is written, also when no sequence or good
            // picture made it.
            QDir().mkpath(folder + "images");
            // A good picture in place for the spoilt kinds, so the widgets below are given a real
            // one.
            if (spoilt)
                picture(folder + "images/" + file, QSize(8, 4), Qt::green);
            // The startup animation starts at the first frame or the single file.
            if (place.startsWith(QLatin1String("startup")))
                legacy::saveStartupPicSettings(folder, first, 1, 1, Qt::black);
            // The bar shows the row's file on one side and a good track.bmp on the other.
            if (place.startsWith(QLatin1String("bar"))) {
                picture(folder + "images/track.bmp", QSize(8, 4), Qt::green);
                const bool foreground = place.endsWith(QLatin1String("foreground"));
                auto *bar = placeOlder<::zuProgressBar>(canvas);
                bar->setShowType(::zuProgressBar::image);
                // The background side takes the row's file unless the row is about the foreground.
                bar->setBgImagePath(folder + (foreground ? "images/track.bmp" : first.mid(2)));
                bar->setFgImagePath(folder + (foreground ? first.mid(2) : "images/track.bmp"));
            }
            // Spoilt files: the image widget is placed while its picture is still good.
            if (place.startsWith(QLatin1String("image")) && spoilt)
                placeOlder<::zuImage>(canvas)->setImagePath(folder + first.mid(2));
            // missing: the good picture is removed, so the theme names a file that no longer
            // exists.
            if (kind == QLatin1String("missing")) {
                QVERIFY(QFile::remove(folder + "images/" + file));
            } else {
                QFile out(folder + "images/" + file);
                QVERIFY(out.open(QIODevice::WriteOnly));
                // 100 MB: a small JPEG, then the file is extended; the extension is never written.
                if (kind == QLatin1String("100 MB")) {   // a sparse file: nothing is read
                    out.write(testsupport::qtJpeg(testsupport::stripes(QSize(24, 16))));
                    // The file's size is what makes the build refuse it.
                    QVERIFY(out.resize(100 * 1000 * 1000));
                } else {
                    // Every other kind gets its bytes from hostileBytes, in the suffix's format.
                    out.write(hostileBytes(kind, suffix));
                }
                out.close();
            }
            // Other kinds: the image widget is placed after the row's bytes are written.
            if (place.startsWith(QLatin1String("image")) && !spoilt)
                placeOlder<::zuImage>(canvas)->setImagePath(folder + first.mid(2));
        });

        // A stale img.dat that a refusal must remove.
        QFile stale(outFolder() + "/img.dat");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("an earlier image");
        stale.close();
        // Twice, each time over memory left full of another pattern.
        testsupport::scribbleHeap('\x5a');
        // The heap is filled with 0x5a before the first build and 0xa5 before the second, so a
        // byte taken from unwritten memory would make the two images differ.
        const QByteArray image = built(ui);
        testsupport::scribbleHeap('\xa5');
        QString why;
        // The second build's result and message decide the row.
        const bool again = legacy::buildDeviceImage(ui, outFolder(), &why);
        // A refusal must name the file and the reason, and remove the stale img.dat.
        if (!refusal.isEmpty()) {
            QVERIFY(!again);
            // E.g. "images/pic.jpg is too large for the display".
            QVERIFY2(why.contains("images/" + file + " " + refusal), qPrintable(why));
            QVERIFY(!QFile::exists(outFolder() + "/img.dat"));
            return;
        }
        // Both builds succeeded.
        QVERIFY2(again && !image.isEmpty(), qPrintable(why));
        QFile second(outFolder() + "/img.dat");
        QVERIFY(second.open(QIODevice::ReadOnly));
        // The second build wrote the same bytes as the first.
        QCOMPARE(second.readAll(), image);
        // Image places use record 1 (record 0 is the colour background); the others use record 0.
        const int record = 64 * (place.startsWith(QLatin1String("image")) ? 1 : 0);
        // Background offsets are at 14, the others at 11.
        const quint32 offset = be32(image, record + (background ? 14 : 11));
        QVERIFY(offset != 0);
        // JPEGs are checked frame by frame rather than byte for byte.
        if (suffix == QLatin1String("jpg")) {
            quint32 at = offset;
            // For a sequence, each of the three frames is stored as length plus bytes and must
            // decode for the display.
            for (int k = 0; k < (sequence ? 3 : 1); ++k) {
                // Each frame's little-endian length gives where the next frame starts.
                const quint32 length = qFromLittleEndian<quint32>(image.constData() + at);
                const QByteArray stored = image.mid(int(at) + 4, int(length));
                QVERIFY2(isDisplayableJpeg(stored), qPrintable(decodeJpeg(stored).problem));
                // Skips the four prefix bytes and the frame to the next one.
                at += 4 + length;
            }
            return;
        }
        // Pictures: the record's size decides the frame size.
        const QSize size(be16(image, record + 7), be16(image, record + 9));
        // Frame 1 of a sequence follows frame 0.
        const int frameBytes = (suffix == QLatin1String("png") ? 3 : 2) * size.width() * size.height();
        // Three bytes per PNG pixel, two otherwise; for a sequence, frame 1 starts one frame past
        // the offset.
        const int at = int(offset) + (sequence ? frameBytes : 0);
        // A background is stored at the canvas size, not the picture's: 320 x 240.
        if (background) {
            // At the canvas size the record gives, tiled as the editor shows it.
            QCOMPARE(size, QSize(320, 240));
            // The picture as the editor reads it.
            const QImage shown = picturereader::read(currentThemeDir + "images/" + file);
            QImage tiled(size, QImage::Format_ARGB32);
            tiled.fill(Qt::transparent);
            // fillRect with a picture brush repeats it across the canvas, as the editor does.
            QPainter(&tiled).fillRect(tiled.rect(), QBrush(shown));
            // Converted with alpha for PNG (the second argument), to match the stored frame.
            const QByteArray frame = imageToDevicePixels(tiled, suffix == QLatin1String("png"));
            // The stored frame equals the tiled conversion.
            QCOMPARE(image.mid(at, frame.size()), frame);
        }
        // Damaged BMPs leave their first pixel black: two zero bytes for the 16-bit frame.
        if (kind.contains(QLatin1String("RLE8")) || kind.contains(QLatin1String(" short"))
            || kind.contains(QLatin1String("past the end")))
            // The top left pixel is never written, or its index has no
            // colour in the table: black.
            QCOMPARE(image.mid(at, 2), QByteArray(2, '\0'));
    }

    // The checker finds what a faulty compiler could write.
    void checkerCatches_data()
    {
        // Where to write the bytes, the bytes, and the text the checker must report. Negative
        // positions are resolved in checkerCatches.
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");
        // The background record's total size is made wrong.
        QTest::newRow("wrong total size") << 64 + 24 << QByteArray::fromHex("00000001") << "total size";
        QTest::newRow("unknown kind") << 2 * 64 << QByteArray::fromHex("99") << "unknown kind";
        // Slot 63 gets an image record while the slots before it are empty.
        QTest::newRow("record after a gap") << 63 * 64 << QByteArray::fromHex("84") << "follows an empty";
        QTest::newRow("startup not first") << 2 * 64 << QByteArray::fromHex("94") << "not the first";
        // -1: the startup frame's length prefix, made far too long.
        QTest::newRow("JPEG length too long") << -1 << QByteArray::fromHex("ffffff7f") << "outside the data area";
        QTest::newRow("stray byte") << 5 * 64 + 40 << QByteArray::fromHex("01") << "byte 40 is not 0";
        // -2: the image is cut to 4000 bytes, inside its header.
        QTest::newRow("short file") << -2 << QByteArray() << "shorter than";
        // The ring's mask offset is cleared; the default ring has side 50.
        QTest::newRow("ring without its mask") << 7 * 64 + 11 << QByteArray(4, '\0') << "of side 50 without its mask";
        // The image record's three PNG frames of 8 x 4 (96 bytes each).
        QTest::newRow("image record wider than its frames")
            << 5 * 64 + 7 << QByteArray::fromHex("0009") << "begins inside a frame of 108 bytes";
        // A width of 9 makes a frame 9 * 4 * 3 = 108 bytes, and the offset no longer falls on a
        // frame boundary; a width of 7 gives 84-byte frames.
        QTest::newRow("image record narrower than its frames")
            << 5 * 64 + 7 << QByteArray::fromHex("0007") << "3 frame(s) of 84 bytes";
        // -3, -4 and -5 point into the first startup JPEG: its frame header's precision, its
        // component count, and its first quantisation table's precision.
        QTest::newRow("12-bit startup JPEG") << -3 << QByteArray::fromHex("0c") << "JPEG frame 0 has 12-bit samples";
        // Four components marks the frame as CMYK.
        QTest::newRow("CMYK startup JPEG") << -4 << QByteArray::fromHex("04") << "JPEG frame 0 has 4 components";
        QTest::newRow("startup JPEG with a 16-bit quantisation table")
            << -5 << QByteArray::fromHex("10") << "JPEG frame 0 has a 16-bit quantisation table";
        // A glyph's width past the first: the set then runs past the file.
        QTest::newRow("date/time glyph set past the file")
            << -6 << QByteArray::fromHex("ffff") << "(+1249288) lies outside the data area";
    }

    // Builds a full theme, resolves the row's position, spoils one spot, and expects the checker
    // to name the fault.
    void checkerCatches()
    {
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        // Startup and background JPEGs plus every widget kind, so each record type exists.
        const QString ui = writeTheme("K", pictureBackground("./images/bg.jpg"), [](legacy::Canvas &canvas, const QString &folder) {
            picture(folder + "images/s_0.jpg");
            picture(folder + "images/bg.jpg");
            legacy::saveStartupPicSettings(folder, "./images/s_0.jpg", 1, 1, Qt::black);
            everyKind(canvas, folder);
        });
        // The unspoilt image has already passed the checker inside built().
        QByteArray image = built(ui);
        QVERIFY(!image.isEmpty());
        // The startup offset points at the frame's length prefix.
        if (at == -1)
            at = int(be32(image, 11));   // the startup frame's length
        // The date/time record's second glyph width after the digits'.
        for (int slot = 0; at == -6 && slot < 64; ++slot) {
            // Finds the date/time record by its kind; byte 27 is the second glyph width.
            if (quint8(image.at(slot * 64)) == 0x8e)
                at = slot * 64 + 27;
        }
        // The frame header's precision sits 4 bytes and its component count 9 bytes past the SOF0
        // segment; the DQT's precision and table byte sits 4 bytes past its segment.
        if (at <= -3) {   // its frame header's precision or components, or its first DQT's precision
            // The JPEG starts after its 4-byte length prefix.
            const int jpeg = int(be32(image, 11)) + 4;
            // Segment positions are found within the stored JPEG and shifted to image positions.
            const int frame = jpeg + testsupport::jpegSegmentAt(image.mid(jpeg), 0xc0);
            const int table = jpeg + testsupport::jpegSegmentAt(image.mid(jpeg), 0xdb);
            at = at == -3 ? frame + 4 : at == -4 ? frame + 9 : table + 4;
        }
        // -2 shortens the image; every other row overwrites bytes in place.
        if (at == -2)
            image.truncate(4000);
        else
            image.replace(at, bytes.size(), bytes);
        QString why;
        // The spoilt image is refused, with a message containing the row's text.
        QVERIFY(!imgcheck::checkLegacyImage(image, &why));
        QVERIFY2(why.contains(fault), qPrintable(why));
    }

    // Paths from the theme lead nowhere outside its folder: such a picture
    // is never read, so the build is refused naming it, as for any picture
    // the theme shows that cannot be read, and no image is left.
    void pathsStayInside_data()
    {
        // Both paths lead out of the theme folder to a file that exists.
        QTest::addColumn<QString>("path");
        QTest::newRow("climbing out") << "./../outside_0.jpg";
        // An absolute path straight to the same file.
        QTest::newRow("absolute") << testsupport::workFolder() + "/outside_0.jpg";
    }

    // The outside file is real and readable, so the refusal comes from the path alone.
    void pathsStayInside()
    {
        QFETCH(QString, path);
        // Written outside every theme folder, in the work folder.
        picture(testsupport::workFolder() + "/outside_0.jpg");
        // Used as both the background and the startup picture.
        const QString ui = writeTheme("O", pictureBackground(path), [path](legacy::Canvas &, const QString &folder) {
            legacy::saveStartupPicSettings(folder, path, 1, 1, Qt::black);
        });
        // A stale image that the refusal must remove.
        QFile stale(outFolder() + "/img.dat");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("an earlier image");
        stale.close();
        QString why;
        // The build is refused.
        QVERIFY(!legacy::buildDeviceImage(ui, outFolder(), &why));
        // The same exact message as for any unreadable picture.
        QCOMPARE(why, "The picture " + path + " cannot be read.");
        QVERIFY(!QFile::exists(outFolder() + "/img.dat"));
        // A refused build leaves the startup byte count at 0.
        QCOMPARE(legacy::startupJpegSize, 0u);
    }

    // The header has room for 64 records, the background included.
    void recordLimit_data()
    {
        QTest::addColumn<int>("widgets");
        QTest::addColumn<bool>("accepted");
        // 63 widgets plus the background fill all 64 slots.
        QTest::newRow("64 records fill the header") << 63 << true;
        // One more widget needs a 65th slot.
        QTest::newRow("65 records") << 64 << false;
    }

    // Image widgets without a picture add one record each and store no data.
    void recordLimit()
    {
        QFETCH(int, widgets);
        QFETCH(bool, accepted);
        // Each placeOlder adds one record.
        const QString ui = writeTheme("M", colourBackground(), [widgets](legacy::Canvas &canvas, const QString &) {
            for (int i = 0; i < widgets; ++i)
                placeOlder<::zuImage>(canvas);
        });
        QString why;
        // The result matches the row.
        QCOMPARE(legacy::buildDeviceImage(ui, outFolder(), &why), accepted);
        if (accepted) {
            const QByteArray image = built(ui);
            // No data was stored: only the header.
            QCOMPARE(image.size(), 4096);
            // The last slot holds an image record.
            QCOMPARE(quint8(image.at(63 * 64)), quint8(0x84));
        } else {
            // The message gives the limit of 64.
            QVERIFY(why.contains("64"));
        }
    }

    // stem is the frame files' prefix; a stem holding %3 must appear literally in the message.
    void frameLimit_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("accepted");
        // 255 is the most the one-byte count holds.
        QTest::newRow("255 frames") << "m" << 255 << true;
        QTest::newRow("256 frames") << "m" << 256 << false;
        // The message is formatted with two arguments, so a stray %3 in the path would be replaced
        // if formatting were chained.
        QTest::newRow("256 frames, path holding %3") << "m%3" << 256 << false;
    }

    // A sequence of 1 x 1 BMPs whose length the frame count byte must hold.
    void frameLimit()
    {
        QFETCH(QString, stem);
        QFETCH(int, frames);
        QFETCH(bool, accepted);
        const QString ui = writeTheme("F", colourBackground(), [&](legacy::Canvas &canvas, const QString &folder) {
            // Frames stem_0 to stem_(frames - 1), each one pixel.
            for (int k = 0; k < frames; ++k)
                picture(folder + QString("images/%1_%2.bmp").arg(stem, QString::number(k)), QSize(1, 1));
            // The widget names frame 0 and picks up the rest.
            placeOlder<::zuImage>(canvas)->setImagePath(folder + "images/" + stem + "_0.bmp");
        });
        QString why;
        // The result matches the row.
        QCOMPARE(legacy::buildDeviceImage(ui, outFolder(), &why), accepted);
        if (accepted) {
            // Record 1's byte 15 holds the frame count.
            QCOMPARE(quint8(built(ui).at(64 + 15)), quint8(255));
        } else {
            // The message gives the count and the limit.
            QVERIFY(why.contains("256"));
            // E.g. "images/m%3_0.bmp has 256 frames; the display plays at most 255."
            QVERIFY2(why.contains(QString("images/%1_0.bmp has 256 frames; the display plays at most 255.").arg(stem)),
                     qPrintable(why));
        }
    }

    // Every refusal says why and leaves no image behind, not even the one
    // an earlier build wrote.
    void refusals_data()
    {
        // theme picks the broken input; writable says whether the output folder can be made.
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("writable");
        QTest::newRow("missing theme") << "missing" << true;
        // XML cut off inside its widget element.
        QTest::newRow("unparsable theme") << "garbage" << true;
        // A good theme written to a folder that cannot be made.
        QTest::newRow("image cannot be written") << "good" << false;
    }

    // Every row must refuse with a message and remove any earlier img.dat.
    void refusals()
    {
        QFETCH(QString, theme);
        QFETCH(bool, writable);
        // A valid theme, then broken per row.
        QString ui = writeTheme("G", colourBackground());
        // missing: the .ui file is deleted.
        if (theme == "missing") {
            QFile::remove(ui);
        } else if (theme == "garbage") {
            // An unclosed element, so the theme cannot be parsed.
            QByteArray junk("<ui><widgetParent type=\"1\">");
            writeThemeFile(ui, junk);
        }
        // The output folder; changed below for the unwritable row.
        QString out = outFolder();
        // A stale 4096-byte image from an earlier build.
        QFile stale(out + "/img.dat");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(4096, '\0'));
        stale.close();
        // The output path is moved beneath a regular file, so no folder can be made there.
        if (!writable) {
            // A folder that cannot be made: its parent is a file.
            QFile blocker(out + "/file");
            // The blocker file is created empty.
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            // The build writes to out/file/sub.
            out += "/file/sub";
        }
        QString why;
        // The build is refused with a reason.
        QVERIFY(!legacy::buildDeviceImage(ui, out, &why));
        QVERIFY(!why.isEmpty());
        // In the unwritable row the stale image sits in a folder the build was not given, so it
        // may remain.
        QVERIFY(!QFile::exists(outFolder() + "/img.dat") || !writable);
        // Nothing was written where the build was sent.
        QVERIFY(!QFile::exists(out + "/img.dat"));
        // Refusals leave both globals at their defaults.
        QCOMPARE(legacy::startupJpegSize, 0u);
        QCOMPARE(legacy::jpegDuplicateFlag, quint8(0));
    }

    // The two commands: compile a theme, check the result; a damaged image
    // is refused by the checker.
    void commands()
    {
        // A JPEG background and every widget kind, built by the command.
        const QString ui = writeTheme("T", pictureBackground("./images/bg_0.jpg"), [](legacy::Canvas &canvas, const QString &folder) {
            picture(folder + "images/bg_0.jpg");
            everyKind(canvas, folder);
        });
        // A separate cmd folder for this test's output.
        const QString out = outFolder() + "/cmd";
        QDir().mkpath(out);
        QProcess compile;
        // The compile command in the older layout.
        compile.start(VISTREL_COMPILE, {QStringLiteral("--legacy"), ui, out});
        QVERIFY(compile.waitForFinished(60000));
        QCOMPARE(compile.exitCode(), 0);
        // On success the command prints a size in bytes.
        QVERIFY(compile.readAllStandardOutput().contains("bytes"));

        QProcess check;
        // The older checker command accepts the image.
        check.start(VISTREL_IMGCHECK_LEGACY, {out + "/img.dat"});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.exitCode(), 0);

        QFile file(out + "/img.dat");
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The offset is set to 0x7fffffff, far outside the data area.
        file.seek(3 * 64 + 16);   // the number record's glyph offset
        // Big-endian, like every header field.
        file.write(QByteArray::fromHex("7fffffff"));
        file.close();
        check.start(VISTREL_IMGCHECK_LEGACY, {out + "/img.dat"});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.exitCode(), 1);
        // The checker exits 1 and names record 3 on stderr.
        QVERIFY(check.readAllStandardError().contains("record 3"));

        // A .ui path that does not exist makes the command exit with 1.
        compile.start(VISTREL_COMPILE, {QStringLiteral("--legacy"), ui + ".none", out});
        QVERIFY(compile.waitForFinished(60000));
        QCOMPARE(compile.exitCode(), 1);
    }

    // From outside, in both layouts: a shared theme whose ring diameter was
    // edited to an even one, whose picture was replaced by one of another
    // size, and which shows a top-down BMP. Each command builds an image its
    // checker accepts, and every record gives the size of the block behind it.
    void handEditedThemeThroughTheCommands_data()
    {
        // older runs the --legacy command and the older checker; the current layout runs without
        // the flag and checks with VISTREL_IMGCHECK.
        QTest::addColumn<bool>("older");
        QTest::newRow("older layout") << true;
        QTest::newRow("current layout") << false;
    }

    // Runs the three hand-edit cases through the commands in one theme, in both layouts.
    void handEditedThemeThroughTheCommands()
    {
        QFETCH(bool, older);
        const QImage striped = testsupport::stripedPicture(QSize(6, 5));
        const QString ui = writeTheme("H", colourBackground(), [&striped](legacy::Canvas &canvas, const QString &folder) {
            placeOlder<::zuArc>(canvas)->resize(66, 66);
            picture(folder + "images/p.png", QSize(40, 30));
            placeOlder<::zuImage>(canvas)->setImagePath(folder + "images/p.png");
            QFile bmp(folder + "images/down.bmp");
            QVERIFY(bmp.open(QIODevice::WriteOnly));
            bmp.write(testsupport::topDownBmp(striped));
            bmp.close();
            placeOlder<::zuImage>(canvas)->setImagePath(folder + "images/down.bmp");
        });
        // The editor wrote diameter 65 for the 66 x 66 ring; the edit makes it 66.
        QVERIFY(handEditTheme(ui, "<arcD>65</arcD>", "<arcD>66</arcD>"));
        // The picture is replaced after the theme records 40 x 30.
        picture(currentThemeDir + "images/p.png", QSize(64, 48), Qt::blue);
        // The upright copy of the top-down BMP, as the reference.
        QVERIFY(striped.save(currentThemeDir + "upright.bmp"));

        const QString out = outFolder() + "/outside";
        QProcess compile;
        // The older layout with --legacy, the current one without.
        compile.start(VISTREL_COMPILE, older ? QStringList{"--legacy", ui, out} : QStringList{ui, out});
        QVERIFY(compile.waitForFinished(60000));
        QVERIFY2(compile.exitCode() == 0, compile.readAllStandardError().constData());
        // Each layout's own checker command must accept the result.
        QCOMPARE(QProcess::execute(older ? VISTREL_IMGCHECK_LEGACY : VISTREL_IMGCHECK, {out + "/img.dat"}), 0);
        QFile file(out + "/img.dat");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray image = file.readAll();

        // Ring, replaced picture, top-down picture; the current layout has a
        // head record in front. Both place size and offset alike.
        const QList<QSize> sizes{QSize(33, 33), QSize(64, 48), QSize(6, 5)};
        quint16 w = 0, h = 0;
        // Expected blocks: the ring's mask for diameter 65, the replaced picture converted, and
        // the upright BMP converted.
        const QList<QByteArray> blocks{::zuArc::ringMask(65, 10, QColor(85, 170, 255)),
                                       storedFrame(currentThemeDir + "images/p.png", false),
                                       imageToDevicePixels(currentThemeDir + "upright.bmp", 0, w, h)};
        // Adds up the three blocks to check that nothing else is stored.
        int stored = 0;
        for (int i = 0; i < 3; ++i) {
            // The older layout puts the ring in record 1; the current layout has a head record
            // first, so the ring is record 2.
            const int record = (older ? 1 + i : 2 + i) * 64;
            QCOMPARE(QSize(be16(image, record + 7), be16(image, record + 9)), sizes.at(i));
            // Each record's offset leads to its expected block.
            QCOMPARE(image.mid(int(be32(image, record + 11)), blocks.at(i).size()).toHex(), blocks.at(i).toHex());
            stored += blocks.at(i).size();
        }
        // The header plus the three blocks, and nothing more.
        QCOMPARE(image.size(), 4096 + stored);
    }

    // A format character above U+00FF is stored as a 0 byte inside the
    // format's codes, in both layouts, and each layout's checker takes it.
    void dateTimeFormatBeyondLatin1ThroughTheCommands_data()
    {
        // older chooses the layout; format is the date/time format; codes are the bytes expected
        // in the record.
        QTest::addColumn<bool>("older");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("codes");
        // A euro sign inside hh:nn and yyyy.
        const QString euro = QStringLiteral("hh:nn\u20acyyyy");
        const QString week = QStringLiteral("\u661f\u671f hh:nn");
        // 4 for hh, ':', 5 for nn, 0 for the euro sign, 1 for yyyy: five bytes.
        const QByteArray euroCodes = QByteArray("4:5\0" "1", 5);
        // Two CJK characters give two 0 bytes, then " 4:5".
        const QByteArray weekCodes = QByteArray("\0\0 4:5", 6);
        QTest::newRow("older layout, euro sign") << true << euro << euroCodes;
        QTest::newRow("older layout, week sign") << true << week << weekCodes;
        QTest::newRow("current layout, euro sign") << false << euro << euroCodes;
        QTest::newRow("current layout, week sign") << false << week << weekCodes;
    }

    // Builds one date/time widget through the command, checks it, and reads its format codes.
    void dateTimeFormatBeyondLatin1ThroughTheCommands()
    {
        QFETCH(bool, older);
        QFETCH(QString, format);
        QFETCH(QByteArray, codes);
        const QString ui = writeTheme("D", colourBackground(), [&format](legacy::Canvas &canvas, const QString &) {
            // The format comes straight from the row.
            placeOlder<legacy::zuDateTime>(canvas)->setDateTimeFormat(format);
        });
        const QString out = outFolder() + "/datetime";
        QDir().mkpath(out);
        QProcess compile;
        // The older layout with --legacy, the current one without.
        compile.start(VISTREL_COMPILE, older ? QStringList{"--legacy", ui, out} : QStringList{ui, out});
        QVERIFY(compile.waitForFinished(60000));
        QVERIFY2(compile.exitCode() == 0, compile.readAllStandardError().constData());
        QProcess check;
        check.start(older ? VISTREL_IMGCHECK_LEGACY : VISTREL_IMGCHECK, {out + "/img.dat"});
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardError().constData());

        QFile file(out + "/img.dat");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Older layout: record 1; current layout: record 2, behind the head record.
        const QByteArray record = file.readAll().mid((older ? 1 : 2) * 64, 64);
        QCOMPARE(quint8(record.at(0)), quint8(0x8e));
        // The format codes fill bytes 45 to 63, 19 bytes, zero-padded after the codes.
        QCOMPARE(record.mid(45).toHex(), (codes + QByteArray(19 - codes.size(), '\0')).toHex());
    }

    // Like the current mode, the older one makes its output folder.
    void commandMakesTheFolder()
    {
        // A plain colour theme is enough here.
        const QString ui = writeTheme("U", colourBackground());
        const QString out = outFolder() + "/made/here";
        // Removes made/ so made/here does not exist when the command runs.
        QDir(outFolder() + "/made").removeRecursively();
        QProcess compile;
        compile.start(VISTREL_COMPILE, {QStringLiteral("--legacy"), ui, out});
        QVERIFY(compile.waitForFinished(60000));
        QVERIFY2(compile.exitCode() == 0, compile.readAllStandardError().constData());
        QFile file(out + "/img.dat");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The image written into the newly made folder passes the checker.
        QVERIFY(imgcheck::checkLegacyImage(file.readAll()));
    }
};

// Because the test class is declared in this .cpp file, the moc output is included at the end.
VISTREL_TEST_MAIN(TestLegacyDeviceImage)
#include "tst_legacydeviceimage.moc"
