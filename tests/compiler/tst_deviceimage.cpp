// Whole device images built from themes written by the real widgets and
// writer: byte for byte with a fake lattice renderer, every kind through the
// independent checker and the command-line tools, the duplicate flag, the
// padding rule, shared and contiguous frame sequences, hand-made themes, and
// the refusals.
#include "compiler/deviceimagebuilder.h"
#include "compiler/imagerecords.h"
#include "compiler/jpegdecode.h"
#include "base/externaltool.h"
#include "base/programfolder.h"
#include "sensors/settings.h"
#include "tests/compiler/compilerfixtures.h"
#include "tests/support/jpegfixtures.h"
#include "tests/support/topdownbmp.h"
#include "tests/support/unfinishedbmp.h"
#include "tests/theme/themefixtures.h"
#include "theme/devicepixels.h"
#include "theme/startuppic.h"
#include "theme/themefile.h"
#include "theme/zuarc.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"
#include "tools/imgcheck/imgcheck.h"

#include <QBuffer>
#include <QProcess>

using namespace fixtures;

namespace {
// Compiles and runs the result through the checker.
deviceImageBuild compileChecked(const QString &uiPath, QString &fault,
                                const deviceImageOptions &options = deviceImageOptions())
{
    // Compiles the theme with the given options. The checker only sees images of successful
    // builds.
    const deviceImageBuild build = compileThemeFile(uiPath, options);
    // fault stays empty for a failed build, so callers that expect success also check build.ok().
    fault = build.ok() ? imgcheck::check(build.image) : QString();
    return build;
}

QFont dejaVu(bool bold = false)
{
    // DejaVu Sans 12 pt gives the same real lattices on every run. With the fake renderer the font
    // is ignored and only the text counts.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    font.setBold(bold);
    return font;
}

// An expected record, field by field.
struct expected
{
    // One 64-byte header slot, all zeros until fields are set. slot() cuts the image into slots of
    // the same size.
    QByteArray bytes = QByteArray(64, '\0');
    expected &u8(int at, quint32 v) { bytes[at] = char(v & 0xff); return *this; }
    // Big-endian: u16(7, 320) puts 0x01 at byte 7 and 0x40 at byte 8.
    expected &u16(int at, quint32 v) { return u8(at, v >> 8).u8(at + 1, v); }
    expected &u32(int at, quint32 v) { return u16(at, v >> 16).u16(at + 2, v); }
    // Two bytes at the given offset, as rgb565RecordBytes makes them from the colour.
    expected &colour(int at, const QColor &c) { bytes.replace(at, 2, rgb565RecordBytes(c.rgb())); return *this; }
    // Byte 0 is the record mark and byte 1 is globalID + 1. The widget's x and y go as 16-bit
    // values at `at` and at + 2, at 3 and 5 by default.
    expected &widget(int mark, QWidget *w, int at = 3)
    {
        u8(0, quint32(mark)).u8(1, quint32(w->property("globalID").toInt() + 1));
        return u16(at, quint32(w->x())).u16(at + 2, quint32(w->y()));
    }
};

// The lattice is width * height bytes, one per pixel, so its data length is the block length.
int lengthOf(const latticeGlyph &glyph)
{
    return glyph.data.size();
}

// The width-fitting the display needs for date/time digits, written out for
// lattices wider than the digit width: the middle columns are kept.
latticeGlyph cropped(const latticeGlyph &glyph, int width)
{
    latticeGlyph out;
    out.width = width;
    out.height = glyph.height;
    // The crop keeps the middle columns. For '2' (code 50) the fake lattice is 2 + 50 % 3 = 4
    // wide, and with a digit width of 2, left is 1, so columns 1 and 2 are kept from each row.
    const int left = (glyph.width - width) / 2;
    for (int y = 0; y < glyph.height; ++y)
        out.data += glyph.data.mid(y * glyph.width + left, width);
    return out;
}

// A JPEG whose stored block (length field and file) ends at remainder mod 4.
QByteArray jpegEndingAt(int remainder, int seed)
{
    // The hue depends on the seed, so each remainder gets a different picture.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 40 % 360, 200, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    // A comment segment (FF FE, length, text) tunes the size.
    const int extra = ((remainder - (4 + bytes.size() + 4)) % 4 + 4) % 4;
    QByteArray comment("\xff\xfe", 2);
    comment += char(0);
    // A segment length counts its own two bytes plus the text. extra is below 4, so the high byte
    // is 0.
    comment += char(2 + extra);
    comment += QByteArray(extra, 'c');
    // The comment goes right after the two start-of-image bytes, before every other segment.
    return bytes.left(2) + comment + bytes.mid(2);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // The folder is made first, so paths in new subfolders can be written.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Bytes of a 16 x 12 picture of one colour, of the kind named: a format Qt
// writes, "gif" (written out, as Qt writes none), a JPEG cut short or one
// with bytes after its end, "empty" or "garbage".
QByteArray pictureBytes(const QString &kind);

// A file no one would make on purpose: a JPEG of testsupport::hostileJpeg,
// a BMP of testsupport::unfinishedBmp, one with "two start markers", or a
// kind of pictureBytes.
QByteArray hostileBytes(const QString &kind)
{
    // A second start-of-image marker in front of a complete JPEG.
    if (kind == QLatin1String("two start markers"))
        return QByteArray::fromHex("ffd8") + testsupport::qtJpeg(testsupport::stripes(QSize(24, 16)));
    // These two kinds are shared with pictureBytes.
    if (kind == QLatin1String("empty") || kind == QLatin1String("garbage"))
        return pictureBytes(kind);
    // The BMP and DIB kinds come from unfinishedBmp. Every other name is a hostile JPEG kind.
    if (kind == QLatin1String("cut short") || kind == QLatin1String("pixels past the end") || kind.startsWith("RLE8")
        || kind.startsWith("DIB "))
        return testsupport::unfinishedBmp(kind);
    return testsupport::hostileJpeg(kind, QSize(24, 16));
}

QByteArray pictureBytes(const QString &kind)
{
    if (kind == QLatin1String("empty"))
        return QByteArray();
    if (kind == QLatin1String("garbage"))
        return QByteArray("this is no picture at all");
    if (kind == QLatin1String("gif")) {
        // Two colours, red first; the coder restarts every two pixels, so
        // that every code keeps its first width of 3 bits.
        QByteArray gif = "GIF89a" + QByteArray::fromHex("10000c00800000ff0000000000"
                                                        "2c0000000010000c000002");
        QByteArray coded;
        quint32 bits = 0;
        int count = 0;
        // Appends a 3-bit code to the bit buffer, least significant bit first, and writes out each
        // whole byte as soon as 8 bits are waiting.
        const auto put = [&](quint32 code) {
            bits |= code << count;
            for (count += 3; count >= 8; count -= 8, bits >>= 8)
                coded += char(bits & 0xff);
        };
        // 16 * 12 = 192 pixels in steps of two gives 96 groups of clear plus two pixels of colour
        // 0, 288 codes in all.
        for (int pixel = 0; pixel < 16 * 12; pixel += 2) {
            put(4);   // clear
            put(0);
            put(0);
        }
        // With the end code there are 289 codes of 3 bits, 867 bits. That makes 108 whole bytes
        // from put and a last byte holding the 3 leftover bits.
        put(5);   // end
        coded += char(bits & 0xff);
        // The 109 coded bytes fit one data sub-block, whose length byte allows 255. The
        // zero-length block and ';' end the image data and the file.
        return gif + char(coded.size()) + coded + char(0) + ';';
    }
    // Every other kind is a red 16 x 12 picture saved by Qt. Kinds starting with "jpeg" are saved
    // as JPG, the rest in the format the kind names.
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool jpeg = kind.startsWith(QLatin1String("jpeg"));
    image.save(&buffer, jpeg ? "JPG" : kind.toLatin1().constData(), 90);
    // Dropping the last 4 bytes removes the end of the file, end marker included.
    if (kind == QLatin1String("jpeg cut short"))
        bytes.chop(4);
    else if (kind == QLatin1String("jpeg with a tail"))
        bytes += QByteArray(7, '\0');
    return bytes;
}
}

class TestDeviceImage : public QObject
{
    Q_OBJECT

    QString themeDir;
    QString uiPath;

    // Writes the startup picture settings for path beside the theme file, with fixed numbers and a
    // red colour.
    void saveStartup(const QString &path)
    {
        saveStartupPicSettings(QFileInfo(uiPath).path(), path, 2, 100, QColor(255, 0, 0));
    }

    // An image element that names path as it stands (the panel would import it).
    static QWidget *imageElement(Canvas &canvas, const QString &path)
    {
        QDomDocument doc;
        doc.setContent(QString("<widget objectName=\"Image 9\" type=\"4\" globalID=\"0\" sameTypeID=\"0\">"
                               "<geometry><x>0</x><y>0</y><width>4</width><height>3</height></geometry>"
                               "<imagePath>%1</imagePath><isEnable>1</isEnable><imageDelay>10</imageDelay>"
                               "</widget>").arg(path));
        return createWidgetFromXml(4, &canvas, doc.documentElement(), true, false);
    }

    // A progress bar that names its pictures as they stand, drawn in them
    // or (showType 0) in colours.
    static QWidget *barElement(Canvas &canvas, int showType, const QString &background, const QString &foreground)
    {
        // The bar is 8 x 4 with fixed colours. With showType 0 its two picture paths are written
        // but not shown.
        QDomDocument doc;
        doc.setContent(QString("<widget objectName=\"ProgressBar 9\" type=\"3\" globalID=\"0\" sameTypeID=\"0\">"
                               "<geometry><x>0</x><y>0</y><width>8</width><height>4</height></geometry>"
                               "<style><showType>%1</showType><bgColor>ff0a0b0c</bgColor><fgColor>ff112233</fgColor>"
                               "<frameColor>ff445566</frameColor><bgImagePath>%2</bgImagePath>"
                               "<fgImagePath>%3</fgImagePath></style></widget>")
                           .arg(showType).arg(background, foreground));
        return createWidgetFromXml(3, &canvas, doc.documentElement(), true, false);
    }

private slots:
    void init()
    {
        // Every test starts from an empty "Clock" theme folder with an images subfolder, made
        // current.
        themeDir = freshTheme(QStringLiteral("Clock"));
        uiPath = themeDir + QStringLiteral("Clock.ui");
    }
    void cleanup()
    {
        // Tests override jpegtran and change displayDir. Both are restored so the next test sees
        // the defaults.
        seam::setToolPath(QStringLiteral("jpegtran"), QString());
        displayDir = 0;
    }

    void wholeImageIsExact()
    {
        // With the fake renderer every lattice byte follows from the text, so the whole image can
        // be built by hand below.
        rendererScope fake;
        Canvas canvas(nullptr, false);
        // A colour background of 320 x 240 with no picture: no JPEG block, so element data starts
        // at 0x1000.
        setBackground(canvas, QSize(320, 240), 0, QString());
        auto *hi = drop<zuText>(canvas, "StaticText", QPoint(5, 6));
        // A second element with the same text, to see how the lattice is stored and pointed at.
        auto *hiAgain = drop<zuText>(canvas, "StaticText", QPoint(40, 6));
        // An empty text gets a record with no lattice.
        auto *empty = drop<zuText>(canvas, "StaticText", QPoint(70, 6));
        auto *number = drop<zuNumber>(canvas, "Number", QPoint(7, 80));
        auto *boldNumber = drop<zuNumber>(canvas, "Number", QPoint(7, 120));
        auto *clock = drop<zuDateTime>(canvas, "DateTime", QPoint(100, 160));
        QVERIFY(hi && hiAgain && empty && number && boldNumber && clock);
        hi->setShowText(QStringLiteral("Hi"));
        hiAgain->setShowText(QStringLiteral("Hi"));
        empty->setShowText(QString());
        for (QWidget *w : QList<QWidget *>{hi, hiAgain, empty, number, clock})
            w->setFont(dejaVu());
        // Bold differs only for the real renderer. The fake ignores the font, so both numbers
        // expect the same lattices.
        boldNumber->setFont(dejaVu(true));
        clock->setDateTimeFormat(QString::fromUtf8("hh:nn yyyy年"));
        // Alpha 0x80 goes to its own byte next to the 565 colour.
        hi->setFontColor(QColor(0x12, 0x34, 0x56, 0x80));
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(build.ok(), qPrintable(build.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        const QFont font = dejaVu();
        const latticeGlyph hiLattice = fakeLattice(font, QStringLiteral("Hi"));
        // The data holds the "Hi" lattice twice, once for each text element.
        QByteArray data = hiLattice.data + hiLattice.data;
        // The header takes 4096 bytes, so the first data block is at 0x1000.
        const quint32 hiOffset = 0x1000;
        // The number glyphs follow both copies of the "Hi" lattice.
        const quint32 numberOffset = hiOffset + 2 * quint32(lengthOf(hiLattice));
        QList<latticeGlyph> numberLattices;
        // One glyph set in numberGlyphs order, used by both number records.
        for (const QString &g : numberGlyphs())
            numberLattices << fakeLattice(font, g);
        quint32 clockOffset = numberOffset;
        for (const latticeGlyph &g : numberLattices) {
            data += g.data;
            clockOffset += quint32(lengthOf(g));
        }
        QList<latticeGlyph> clockGlyphs;
        // The fake lattice of "0" (code 48) is 2 * 1 + 48 % 3 = 2 wide. Wider digits are cropped
        // to it.
        const int digitWidth = fakeLattice(font, QStringLiteral("0")).width;
        for (const QString &g : dateTimeGlyphs()) {
            const bool digit = g.at(0).isDigit();
            // Digits are cropped to the digit width, and every other glyph is kept at its rendered
            // width.
            clockGlyphs << (digit ? cropped(fakeLattice(font, g), digitWidth) : fakeLattice(font, g));
            data += clockGlyphs.last().data;
        }

        // The head slot is the first two bytes of imgHeadRecord(0), padded with zeros to 64.
        QByteArray header = imgHeadRecord(0).left(2) + QByteArray(62, '\0');
        // The total size of the image, header included, goes into the background record at byte
        // 24.
        const quint32 total = 4096 + quint32(data.size());
        // Background record: mark 0x81, size 320 x 240, the 565 colour of 0x102030 at 12, and a
        // total size at 24.
        header += expected().u8(0, 0x81).u16(7, 320).u16(9, 240).u8(11, 1).colour(12, QColor(0x102030))
                      .u16(18, 1).u16(21, 50).u32(24, total).bytes;
        // Both "Hi" records give the lattice size 2 * 2 + 'H' % 3 by 5, and the same offset,
        // hiOffset.
        for (zuText *text : {hi, hiAgain})
            header += expected().widget(0x93, text).u16(7, quint32(hiLattice.width)).u16(9, 5)
                          .u32(11, hiOffset).colour(15, text->getFontColor())
                          .u8(17, quint32(text->getFontColor().alpha())).bytes;
        // The empty text gets a position and colour only. Its size and offset stay zero.
        header += expected().widget(0x93, empty).colour(15, empty->getFontColor())
                      .u8(17, quint32(empty->getFontColor().alpha())).bytes;
        for (zuNumber *n : {number, boldNumber}) {
            expected record;
            // Each number record gives the widget's size and alignment, the shared glyph offset,
            // height 5 at byte 20, and twelve widths.
            record.widget(0x92, n).u16(7, quint32(n->width())).u16(9, quint32(n->height()))
                .u8(11, quint32(n->getHAlign())).colour(12, n->getFontColor())
                .u8(15, quint32(n->getFontColor().alpha())).u32(16, numberOffset).u16(20, 5);
            // The twelve glyph widths are 16-bit values at bytes 22 to 45.
            for (int i = 0; i < 12; ++i)
                record.u16(22 + 2 * i, quint32(numberLattices.at(i).width));
            header += record.bytes;
        }
        expected clockRecord;
        // Clock record: byte 2 is 21, the lattice height 5 is at 19, and the common digit width is
        // at 21.
        clockRecord.widget(0x8e, clock).u8(2, 21).u16(7, quint32(clock->width()))
            .u16(9, quint32(clock->height())).u8(11, quint32(clock->getHAlign()))
            .colour(12, clock->getFontColor()).u8(14, quint32(clock->getFontColor().alpha()))
            .u32(15, clockOffset).u16(19, 5).u16(21, quint32(digitWidth));
        // Glyphs 10 to 20 each get their own 16-bit width from byte 23 on.
        for (int i = 0; i < 11; ++i)
            clockRecord.u16(23 + 2 * i, quint32(clockGlyphs.at(10 + i).width));
        // Bytes 45 to 53 are expected to hold this fixed nine-byte value, the last three zero.
        clockRecord.bytes.replace(45, 9, QByteArray("4:5 17\0\0\0", 9));
        header += clockRecord.bytes;
        // The header is padded with zeros to 4096 bytes.
        header.append(QByteArray(4096 - header.size(), '\0'));

        QCOMPARE(build.image.size(), header.size() + data.size());
        // Prints every differing slot among the first eight before the whole comparison, so a
        // failure shows which record is wrong.
        for (int n = 0; n < 8; ++n) {
            if (slot(build.image, n) != slot(header, n))
                qDebug() << "slot" << n << slot(build.image, n).toHex(' ') << "\n  want" << slot(header, n).toHex(' ');
        }
        QCOMPARE(build.image, header + data);
        // Seven element records: the background, three texts, two numbers and the clock.
        QCOMPARE(build.elementRecords, 7);
        // Without startup settings no startup JPEG is stored, and the duplicate flag is 0.
        QCOMPARE(build.startupJpegSize, 0u);
        QCOMPARE(int(build.duplicateFlag), 0);
    }

    void everyKindThroughTheCheckerAndTheTools()
    {
        Canvas canvas(nullptr, false);
        // A 480 x 320 JPEG background, stored as a JPEG block.
        const QString bg = picture(themeDir + "images/bg.jpg", QSize(480, 320), 0xff3366ccu);
        setBackground(canvas, QSize(480, 320), 1, QStringLiteral("./images/bg.jpg"));
        // Three startup frames boot_0 to boot_2 make a sequence from its frame 0.
        for (int i = 0; i < 3; ++i)
            picture(themeDir + QString("images/boot_%1.jpg").arg(i), QSize(480, 320), qRgb(10 * i, 200, 30));
        saveStartup(QStringLiteral("./images/boot_0.jpg"));
        for (int i = 0; i < 3; ++i)
            picture(themeDir + QString("images/sun_%1.png").arg(i), QSize(40, 30), qRgba(255, 200, 0, 100 + i));
        // The bar's pictures lie outside the theme folder and are named by absolute path.
        picture(testsupport::workFolder() + "/art/barbg.png", QSize(100, 12), 0xff202020u);
        picture(testsupport::workFolder() + "/art/barfg.jpg", QSize(100, 12), 0xff20ff20u);

        auto *text = drop<zuText>(canvas, "StaticText", QPoint(10, 10));
        auto *number = drop<zuNumber>(canvas, "Number", QPoint(10, 60));
        auto *image = drop<zuImage>(canvas, "Image", QPoint(200, 10));
        auto *bar = drop<zuProgressBar>(canvas, "ProgressBar", QPoint(10, 200));
        auto *clock = drop<zuDateTime>(canvas, "DateTime", QPoint(200, 200));
        auto *ring = drop<zuArc>(canvas, "Arc", QPoint(350, 100));
        QVERIFY(text && number && image && bar && clock && ring);
        text->setShowText(QStringLiteral("Temperature"));
        text->setFont(dejaVu());
        number->setFont(dejaVu(true));
        clock->setFont(dejaVu());
        image->setImagePath(themeDir + "images/sun_0.png");
        // A picture inside the theme folder is kept as a path relative to it.
        QCOMPARE(image->getImagePath(), QStringLiteral("./images/sun_0.png"));
        bar->setShowType(1);
        bar->setBgImagePath(testsupport::workFolder() + "/art/barbg.png");
        bar->setFgImagePath(testsupport::workFolder() + "/art/barfg.jpg");
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(build.ok(), qPrintable(build.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Eight records: startup, background, text, number, image, bar, clock and ring.
        QCOMPARE(build.elementRecords, 8);
        // The frames as stored: the optimiser may have rewritten them.
        QByteArray startupBytes;
        for (int i = 0; i < 3; ++i)
            startupBytes += readAll(themeDir + QString("images/boot_%1.jpg").arg(i));
        QByteArray marks;
        for (int n = 1; n <= 8; ++n)
            marks += build.image.at(64 * n);
        QCOMPARE(marks.toHex(), QByteArray("9481939284" "8b8e95"));
        // Startup frames first, then the background's frame.
        QCOMPARE(u32(slot(build.image, 1), 11), 0x1000u);
        // The background block follows the three startup frames. 12 is three 4-byte length fields,
        // one per frame.
        QCOMPARE(u32(slot(build.image, 2), 14), 0x1000u + 12u + quint32(startupBytes.size()));
        // The startup size counts the length fields as well as the JPEG bytes.
        QCOMPARE(build.startupJpegSize, 12u + quint32(startupBytes.size()));
        QCOMPARE(int(build.image.at(64 + 23)), 1);
        QCOMPARE(int(build.image.at(128 + 23)), 1);
        QCOMPARE(u16(slot(build.image, 5), 15), 3u);   // image frames
        // The image record's frames offset is at byte 11.
        const quint32 frames = u32(slot(build.image, 5), 11);
        quint16 w = 0, h = 0;
        // 3 * 40 * 30 bytes is one 40 x 30 frame at the 3 bytes per pixel imageToDevicePixels
        // gives for this picture.
        QCOMPARE(build.image.mid(int(frames), 3 * 40 * 30),
                 imageToDevicePixels(themeDir + "images/sun_0.png", 0, w, h));

        // The same theme through the command-line compiler and checker.
        const QString out = testsupport::workFolder() + "/out";
        QProcess compile;
        // The command-line compiler builds the same theme into out.
        compile.start(QStringLiteral(VISTREL_COMPILE_TOOL), {uiPath, out});
        QVERIFY(compile.waitForFinished(60000));
        QCOMPARE(compile.exitCode(), 0);
        const QByteArray summary = compile.readAllStandardOutput();
        // The summary line must give the same record count, size, startup size and duplicate flag
        // as the build in this process.
        QVERIFY2(summary.contains(QString(": 8 records, %1 bytes, startup %2 bytes, duplicate flag 0\n")
                                      .arg(build.image.size()).arg(build.startupJpegSize).toUtf8()),
                 summary.constData());
        // Both compilers give the same bytes.
        QCOMPARE(readAll(out + "/img.dat"), build.image);
        QCOMPARE(QProcess::execute(QStringLiteral(VISTREL_IMGCHECK_TOOL), {out + "/img.dat"}), 0);
        QByteArray damaged = build.image;
        // Flips the lowest bit of byte 28 of slot 1. The checker must notice and exit with 1.
        damaged[64 + 28] = char(damaged.at(64 + 28) ^ 1);
        writeBytes(out + "/damaged.dat", damaged);
        QCOMPARE(QProcess::execute(QStringLiteral(VISTREL_IMGCHECK_TOOL), {out + "/damaged.dat"}), 1);
        // A theme file that does not exist makes the compiler exit with 1.
        QCOMPARE(QProcess::execute(QStringLiteral(VISTREL_COMPILE_TOOL), {themeDir + "none.ui", out}), 1);
    }

    void duplicateFlag_data()
    {
        QTest::addColumn<QString>("startup");      // empty: none
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("sameOffset");
        // The only startup picture is the background's file: flag 1, and both records point at one
        // block.
        QTest::newRow("single startup picture is the background")
            << "./images/still.jpg" << "./images/still.jpg" << 1 << true;
        // "@" becomes the theme folder, so the startup path is absolute and the background's
        // relative. Both still name the same file.
        QTest::newRow("absolute startup path, relative background")
            << "@images/still.jpg" << "./images/still.jpg" << 1 << true;
        // boot_0 has siblings boot_1 and boot_2, so the startup is a sequence. The flag stays 0,
        // yet the background still points at frame 0's block.
        QTest::newRow("three-frame startup whose first frame is the background")
            << "./images/boot_0.jpg" << "./images/boot_0.jpg" << 0 << true;
        // A different background file is stored on its own.
        QTest::newRow("other background") << "./images/still.jpg" << "./images/other.jpg" << 0 << false;
        QTest::newRow("no startup") << QString() << "./images/still.jpg" << 0 << false;
    }
    void duplicateFlag()
    {
        QFETCH(QString, startup);
        QFETCH(QString, background);
        QFETCH(int, flag);
        QFETCH(bool, sameOffset);
        // "still.jpg" and "other.jpg" both have nine characters, so they get the same colour and
        // size. The "other background" row thus shows that sharing goes by file, not by content.
        for (const char *name : {"still.jpg", "other.jpg", "boot_0.jpg", "boot_1.jpg", "boot_2.jpg"})
            picture(themeDir + "images/" + name, QSize(16, 16), qRgb(int(qstrlen(name)) * 9, 20, 30));
        if (!startup.isEmpty())
            saveStartup(startup.replace("@", themeDir));
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(16, 16), 1, background);
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(int(build.duplicateFlag), flag);
        // The startup record takes slot 1 when present, which moves the background to slot 2.
        const int bgSlot = startup.isEmpty() ? 1 : 2;
        QCOMPARE(quint8(build.image.at(64 * bgSlot)), quint8(0x81));
        const quint32 bgOffset = u32(slot(build.image, bgSlot), 14);
        QVERIFY(bgOffset != 0);
        if (!startup.isEmpty()) {
            // The startup record carries the duplicate flag at byte 24.
            QCOMPARE(int(build.image.at(64 + 24)), flag);
            QCOMPARE(u32(slot(build.image, 1), 11) == bgOffset, sameOffset);
        }
        if (sameOffset)   // stored once
            QCOMPARE(quint32(build.image.size()), 4096u + build.startupJpegSize + (build.startupJpegSize % 4));
    }

    void paddingFollowsTheJpegBlocks_data()
    {
        QTest::addColumn<int>("remainder");
        QTest::newRow("4k") << 0;
        QTest::newRow("4k+1") << 1;
        QTest::newRow("4k+2") << 2;
        QTest::newRow("4k+3") << 3;
    }
    // Each row makes a background block whose length, with its 4-byte length field, leaves
    // remainder 0 to 3 mod 4.
    void paddingFollowsTheJpegBlocks()
    {
        QFETCH(int, remainder);
        rendererScope fake;
        // The seed also varies the picture from row to row.
        const QByteArray jpeg = jpegEndingAt(remainder, remainder);
        // Confirms jpegEndingAt produced the block end the row needs.
        QCOMPARE((4 + jpeg.size()) % 4, remainder);
        writeBytes(themeDir + "images/bg.jpg", jpeg);
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(8, 8), 1, QStringLiteral("./images/bg.jpg"));
        auto *text = drop<zuText>(canvas, "StaticText", QPoint(0, 0));
        text->setShowText(QStringLiteral("x"));
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        // The optimiser would drop the comment that sets the size.
        deviceImageOptions asItIs;
        // With the optimiser off, the block is stored as written.
        asItIs.optimiseJpegs = false;
        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault, asItIs);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The remainder itself is added, not what would round up to 4.
        const quint32 afterJpeg = 0x1000u + 4u + quint32(jpeg.size());
        // The text lattice's offset is the end of the JPEG block plus remainder. If 4 +
        // jpeg.size() were 1003, then with remainder 3 the lattice starts 3 bytes further on, not
        // 1 byte further at the next multiple of 4.
        QCOMPARE(u32(slot(build.image, 2), 11), afterJpeg + quint32(remainder));
        // The added bytes are zeros.
        QCOMPARE(build.image.mid(int(afterJpeg), remainder), QByteArray(remainder, '\0'));
    }

    void assetsAreFoundByFileAndKind()
    {
        // Sequence s_0..s_2 and its middle frame alone: the single picture comes
        // first, yet the sequence is stored whole, frame after frame.
        for (int i = 0; i < 3; ++i)
            picture(themeDir + QString("images/s_%1.png").arg(i), QSize(4, 3), qRgba(50 * i, 0, 0, 255));
        // The background JPEG, which one image element also uses as a picture.
        picture(themeDir + "images/bg.jpg", QSize(4, 3), 0xff0000ffu);
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(4, 3), 1, QStringLiteral("./images/bg.jpg"));
        auto imageOf = [&](const QString &path) { return imageElement(canvas, path); };
        // s_1 alone comes first and takes slot 2.
        QVERIFY(imageOf("./images/s_1.png"));
        // s_0 names the whole sequence s_0 to s_2, in slot 3.
        QVERIFY(imageOf("./images/s_0.png"));
        QVERIFY(imageOf(themeDir + "images/s_0.png"));   // absolute form of the same file
        // The same file as the background, here stored as pixels for the image element.
        QVERIFY(imageOf("./images/bg.jpg"));             // the background's JPEG, as pixels
        QVERIFY(imageOf(QString()));                     // no picture
        // A new bar from the palette, with no pictures set.
        auto *bar = drop<zuProgressBar>(canvas, "ProgressBar", QPoint(0, 0));
        QVERIFY(bar);
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        auto offsetOf = [&](int n) { return u32(slot(build.image, n), 11); };
        quint16 w = 0, h = 0;
        const QByteArray s0 = imageToDevicePixels(themeDir + "images/s_0.png", 0, w, h);
        const QByteArray s1 = imageToDevicePixels(themeDir + "images/s_1.png", 0, w, h);
        const QByteArray s2 = imageToDevicePixels(themeDir + "images/s_2.png", 0, w, h);
        // s_1 alone has its own block of pixels.
        QCOMPARE(build.image.mid(int(offsetOf(2)), s1.size()), s1);
        QCOMPARE(u16(slot(build.image, 3), 15), 3u);
        // The sequence is stored whole, frame after frame. s_1 appears again inside it instead of
        // pointing back at slot 2's block.
        QCOMPARE(build.image.mid(int(offsetOf(3)), 3 * s0.size()), s0 + s1 + s2);
        // The absolute and relative paths of s_0 share one block.
        QCOMPARE(offsetOf(4), offsetOf(3));
        const QByteArray bgPixels = imageToDevicePixels(themeDir + "images/bg.jpg", 0, w, h);
        // The background file is also stored as pixels, in a block of its own for the image
        // element.
        QCOMPARE(build.image.mid(int(offsetOf(5)), bgPixels.size()), bgPixels);
        // The background record's JPEG offset is at byte 14, and its block is first at 0x1000.
        QCOMPARE(u32(slot(build.image, 1), 14), 0x1000u);   // the background keeps its JPEG block
        // The image element with no picture gives offset 0.
        QCOMPARE(slot(build.image, 6).mid(11, 4), QByteArray(4, '\0'));    // no image picture
        // Bytes 18 to 33 of the bar record are all zero.
        QCOMPARE(slot(build.image, 7).mid(18, 16), QByteArray(16, '\0'));   // no bar pictures
    }

    void startupSizeCountsWhatIsStored()
    {
        // A startup frame that needs rewriting, and a tool that rewrites it.
        QByteArray original = readAll(noisyJpeg(themeDir + "images/boot.jpg", QSize(64, 48), 1));
        // Replacing the JFIF identifier makes the file not baseline JFIF, so the build hands it to
        // the optimiser.
        original.replace(QByteArray("JFIF", 4), QByteArray("JFXX", 4));
        writeBytes(themeDir + "images/boot.jpg", original);
        // A different noisy JPEG, seed 2, stands for the tool's output.
        const QByteArray rewritten = readAll(noisyJpeg(testsupport::workFolder() + "/good.jpg", QSize(64, 48), 2));
        const QString stub = testsupport::workFolder() + "/jpegtran-stub";
        // The script ignores its input and copies good.jpg to its sixth argument, the place the
        // build reads the optimised file from.
        writeBytes(stub, "#!/bin/sh\ncp '" + testsupport::workFolder().toUtf8() + "/good.jpg' \"$6\"\n");
        QFile(stub).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        seam::setToolPath(QStringLiteral("jpegtran"), stub);
        saveStartup(QStringLiteral("./images/boot.jpg"));
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(64, 48), 0, QString());
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The startup size counts the 4-byte length plus the rewritten file, not the original.
        QCOMPARE(build.startupJpegSize, 4u + quint32(rewritten.size()));
        // The stored bytes follow the length field at 0x1000.
        QCOMPARE(build.image.mid(0x1004, rewritten.size()), rewritten);
        // The theme's file is replaced by the rewritten one, and the original is kept beside it as
        // .backup.
        QCOMPARE(readAll(themeDir + "images/boot.jpg"), rewritten);
        QCOMPARE(readAll(themeDir + "images/boot.jpg.backup"), original);

        // Without the optimiser the file is stored as it is, which the
        // checker finds the display cannot decode.
        QCOMPARE(readAll(themeDir + "images/boot.jpg.backup"), original);
        // The original goes back on disk for the build without the optimiser.
        writeBytes(themeDir + "images/boot.jpg", original);
        deviceImageOptions plain;
        plain.optimiseJpegs = false;
        const deviceImageBuild unoptimised = compileChecked(uiPath, fault, plain);
        // The checker only runs on builds that succeed, so this fault also shows the build itself
        // was not refused.
        QVERIFY2(fault.contains("not baseline JFIF"), qPrintable(fault));
        // Stored as it is: the startup size is 4 plus the original's length.
        QCOMPARE(unoptimised.startupJpegSize, 4u + quint32(original.size()));
    }

    // Hand-made and damaged themes that still build: a sequence with a gap
    // is the frames before it, a JPEG cut short is stored as Qt reads it; no
    // picture at all, or one its element does not show (a progress bar drawn
    // in colours), points at nothing. The command-line compiler ends normally
    // and its image passes the checker. (A picture the theme shows that is
    // missing or cannot be read refuses the build: hostilePictures.)
    void picturesThatStillBuild_data()
    {
        QTest::addColumn<QString>("place");     // background, image, or bar (drawn in colours)
        QTest::addColumn<QString>("path");      // as the theme names it
        QTest::addColumn<QStringList>("files"); // name=kind in images/ (pictureBytes)
        QTest::addColumn<bool>("stored");       // the record points at a block
        // s_1 is missing, so the sequence ends after frame 0 even though s_2 exists.
        QTest::newRow("image sequence with a gap: frame 0 alone")
            << "image" << "./images/s_0.png" << QStringList{"s_0.png=png", "s_2.png=png"} << true;
        // The cut-short JPEG is stored as the pixels Qt reads from it.
        QTest::newRow("JPEG cut short as an image picture")
            << "image" << "./images/z.jpg" << QStringList{"z.jpg=jpeg cut short"} << true;
        QTest::newRow("image without a picture") << "image" << "" << QStringList() << false;
        QTest::newRow("picture background without a picture") << "background" << "" << QStringList() << false;
        // The bar draws in colours, so its missing pictures do not stop the build.
        QTest::newRow("missing picture of a bar drawn in colours")
            << "bar" << "./images/gone.png" << QStringList() << false;
        QTest::newRow("unreadable picture of a bar drawn in colours")
            << "bar" << "./images/z.png" << QStringList{"z.png=garbage"} << false;
    }
    void picturesThatStillBuild()
    {
        QFETCH(QString, place);
        QFETCH(QString, path);
        QFETCH(QStringList, files);
        QFETCH(bool, stored);
        for (const QString &file : files)
            writeBytes(themeDir + "images/" + file.section('=', 0, 0), pictureBytes(file.section('=', 1)));
        const bool background = place == QLatin1String("background");
        Canvas canvas(nullptr, false);
        // Only background rows use a picture background. The others use a colour background with
        // no picture.
        setBackground(canvas, QSize(16, 12), background ? 1 : 0, background ? path : QString());
        if (place == QLatin1String("image"))
            QVERIFY(imageElement(canvas, path));
        if (place == QLatin1String("bar"))
            QVERIFY(barElement(canvas, 0, path, path));
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(build.ok(), qPrintable(build.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The background record is in slot 1. Image and bar records come after it, in slot 2.
        const QByteArray record = slot(build.image, background ? 1 : 2);
        // The offset sits at byte 14 for the background, 22 for the bar and 11 for the image. It
        // is nonzero exactly when a block was stored.
        QCOMPARE(u32(record, background ? 14 : place == QLatin1String("bar") ? 22 : 11) != 0, stored);

        const QString out = testsupport::workFolder() + "/out";
        // Removes an earlier output, so the comparison sees only this run's file.
        QFile::remove(out + "/img.dat");
        QProcess compile;
        compile.start(QStringLiteral(VISTREL_COMPILE_TOOL), {uiPath, out});
        QVERIFY(compile.waitForFinished(60000));
        // The compiler must end by itself, not by a crash.
        QCOMPARE(compile.exitStatus(), QProcess::NormalExit);
        QCOMPARE(compile.exitCode(), 0);
        QCOMPARE(readAll(out + "/img.dat"), build.image);
        QCOMPARE(QProcess::execute(QStringLiteral(VISTREL_IMGCHECK_TOOL), {out + "/img.dat"}), 0);
    }

    // A ring element of no size has no diameter: its mask is empty, yet its
    // record gives a side of 1, so it must point at nothing.
    void ringWithoutDiameterPointsAtNothing()
    {
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(16, 12), 0, QString());
        QDomDocument doc;
        doc.setContent(QString("<widget objectName=\"Arc 9\" type=\"7\" globalID=\"0\" sameTypeID=\"0\">"
                               "<geometry><x>0</x><y>0</y><width>0</width><height>0</height></geometry>"
                               "<bgColor>ff283040</bgColor><fgColor>ff5adcc8</fgColor><arcWidth>4</arcWidth>"
                               "<arcD>-1</arcD></widget>"));
        // The XML gives width and height 0 and arcD -1.
        QVERIFY(createWidgetFromXml(7, &canvas, doc.documentElement(), true, false));
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(build.ok(), qPrintable(build.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QByteArray record = slot(build.image, 2);
        // 0x95 marks the ring's record.
        QCOMPARE(quint8(record.at(0)), quint8(0x95));
        // The record's side is 1 even though there is no diameter.
        QCOMPARE(u16(record, 7), 1u);
        // Offset 0: no mask block is stored.
        QCOMPARE(u32(record, 11), 0u);
    }

    // A ring whose stored diameter is even (the editor writes odd ones; a hand
    // edit need not) compiles as the odd one below: the mask stored behind the
    // record is as wide as the side the record gives.
    void evenRingDiameterCompilesAsTheOddBelow_data()
    {
        QTest::addColumn<int>("even");
        QTest::newRow("66") << 66;
        QTest::newRow("10") << 10;
        QTest::newRow("2") << 2;
    }
    void evenRingDiameterCompilesAsTheOddBelow()
    {
        QFETCH(int, even);
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(16, 12), 0, QString());
        // The editor stores the diameter of an even-sized arc as even - 1, which the hand edit
        // below replaces with even.
        drop<zuArc>(canvas, "Arc", QPoint(2, 3))->resize(even, even);
        QVERIFY(saveThemeDocument(&canvas, uiPath));
        QString fault;
        const deviceImageBuild asWritten = compileChecked(uiPath, fault);
        QVERIFY2(asWritten.ok() && fault.isEmpty(), qPrintable(asWritten.error + fault));
        // Swaps the editor's odd arcD for the even one in the saved file.
        QVERIFY(handEditTheme(uiPath, QString("<arcD>%1</arcD>").arg(even - 1).toUtf8(),
                              QString("<arcD>%1</arcD>").arg(even).toUtf8()));

        const deviceImageBuild edited = compileChecked(uiPath, fault);
        QVERIFY2(edited.ok(), qPrintable(edited.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QByteArray ring = slot(edited.image, 2);
        const quint32 side = u16(ring, 7);
        // The side is half the even diameter: 66 gives 33, the same as for the editor's 65.
        QCOMPARE(side, quint32(even / 2));
        QCOMPARE(u32(ring, 11), 0x1000u);
        // The mask is side * side bytes at 0x1000. For 66 that is 33 * 33 = 1089.
        QCOMPARE(edited.image.size(), int(0x1000 + side * side));
        // The edited theme compiles to exactly the image of the editor's odd diameter.
        QCOMPARE(edited.image.toHex(), asWritten.image.toHex());
    }

    // A picture replaced on disk by one of another size: the display reads the
    // block at the size the record gives, so the record gives the stored size.
    void imageRecordGivesTheStoredSize_data()
    {
        QTest::addColumn<QSize>("replacement");
        QTest::newRow("smaller picture") << QSize(4, 3);
        QTest::newRow("larger picture") << QSize(40, 30);
    }
    void imageRecordGivesTheStoredSize()
    {
        QFETCH(QSize, replacement);
        // The element takes its 16 x 12 size from the picture when it is built.
        picture(themeDir + "images/p.png", QSize(16, 12), 0xff00ff00u);
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(16, 12), 0, QString());
        QWidget *element = imageElement(canvas, "./images/p.png");
        QVERIFY(element);
        QCOMPARE(element->size(), QSize(16, 12));
        QVERIFY(saveThemeDocument(&canvas, uiPath));
        // The picture is replaced after the theme is saved, so the theme still gives the old size.
        picture(themeDir + "images/p.png", replacement, 0xff0000ffu);

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(build.ok(), qPrintable(build.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QByteArray record = slot(build.image, 2);
        // The record gives the size of the file on disk now, not the size saved in the theme.
        QCOMPARE(QSize(int(u16(record, 7)), int(u16(record, 9))), replacement);
        quint16 w = 0, h = 0;
        const QByteArray pixels = imageToDevicePixels(themeDir + "images/p.png", 0, w, h);
        // The block runs to the end of the image and holds the new picture's pixels.
        QCOMPARE(build.image.mid(int(u32(record, 11))), pixels);
    }

    // A BMP stored top row first (negative height) is a picture like any
    // other: stored at its decoded size, rows in their order.
    void topDownBmpIsStored_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("4 x 4") << QSize(4, 4);
        QTest::newRow("6 x 5") << QSize(6, 5);
    }
    void topDownBmpIsStored()
    {
        QFETCH(QSize, size);
        const QImage striped = testsupport::stripedPicture(size);
        // The same stripes written as a top-down BMP.
        writeBytes(themeDir + "images/down.bmp", testsupport::topDownBmp(striped));
        // Qt's own upright BMP of the stripes is the reference.
        QVERIFY(striped.save(themeDir + "upright.bmp"));
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(16, 12), 0, QString());
        QVERIFY(imageElement(canvas, "./images/down.bmp"));
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(build.ok(), qPrintable(build.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QByteArray record = slot(build.image, 2);
        QCOMPARE(QSize(int(u16(record, 7)), int(u16(record, 9))), size);
        QCOMPARE(u32(record, 11), 0x1000u);
        quint16 w = 0, h = 0;
        // The stored pixels match the upright file's, so the rows keep their top-first order.
        QCOMPARE(build.image.mid(0x1000).toHex(), imageToDevicePixels(themeDir + "upright.bmp", 0, w, h).toHex());
    }

    // A background or startup file named .jpg that is no whole JPEG is stored
    // as a baseline JPEG of the picture it holds; the file stays as it is.
    void picturesNamedJpegAreStoredAsJpeg_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("startup");   // else the background
        QTest::newRow("GIF as background") << "gif" << false;
        QTest::newRow("GIF as startup picture") << "gif" << true;
        QTest::newRow("PNG as background") << "png" << false;
        QTest::newRow("BMP as startup picture") << "bmp" << true;
        QTest::newRow("JPEG cut short as background") << "jpeg cut short" << false;
        QTest::newRow("JPEG with bytes after its end as startup picture") << "jpeg with a tail" << true;
    }
    void picturesNamedJpegAreStoredAsJpeg()
    {
        QFETCH(QString, kind);
        QFETCH(bool, startup);
        const QByteArray original = pictureBytes(kind);
        // Qt decodes every row's bytes to 16 x 12, the cut-short JPEG included.
        QCOMPARE(QImage::fromData(original).size(), QSize(16, 12));
        writeBytes(themeDir + "images/pic.jpg", original);
        Canvas canvas(nullptr, false);
        // Startup rows keep a colour background, so the file appears only in the startup record.
        setBackground(canvas, QSize(16, 12), startup ? 0 : 1, startup ? QString() : "./images/pic.jpg");
        if (startup)
            saveStartup(QStringLiteral("./images/pic.jpg"));
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(build.ok(), qPrintable(build.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QByteArray record = slot(build.image, 1);
        // Slot 1 holds the startup record (0x94) or the background record (0x81).
        QCOMPARE(quint8(record.at(0)), quint8(startup ? 0x94 : 0x81));
        QCOMPARE(int(record.at(23)), 1);
        const quint32 offset = u32(record, startup ? 11 : 14);
        QCOMPARE(offset, 0x1000u);
        // A JPEG block is a 4-byte big-endian length followed by that many bytes.
        const QByteArray stored = build.image.mid(int(offset) + 4, int(u32(build.image, int(offset))));
        // The stored block starts with a start-of-image marker and holds a JFIF identifier.
        QVERIFY(stored.startsWith("\xff\xd8") && stored.contains(QByteArray("JFIF\0", 5)));
        // No progressive frame marker.
        QVERIFY(!stored.contains("\xff\xc2"));
        const QImage shown = QImage::fromData(stored, "JPG");
        QCOMPARE(shown.size(), QSize(16, 12));
        if (kind != QLatin1String("jpeg cut short"))   // else what its decoder makes of the rest
            QVERIFY(qRed(shown.pixel(8, 2)) > 200 && qGreen(shown.pixel(8, 2)) < 60);
        if (startup)
            QCOMPARE(build.startupJpegSize, 4u + quint32(stored.size()));
        // The theme's file is left exactly as it was.
        QCOMPARE(readAll(themeDir + "images/pic.jpg"), original);
    }

    // The optimiser's baseline output of a small progressive picture holds no
    // stuffed byte; it is stored all the same.
    void smallProgressiveBackgroundIsStoredBaseline()
    {
        // This test needs the real jpegtran to make a progressive file.
        if (seam::toolPath(QStringLiteral("jpegtran")).isEmpty())
            QSKIP("jpegtran (libjpeg-turbo-progs) is not installed");
        writeBytes(testsupport::workFolder() + "/plain.jpg", pictureBytes("jpeg"));
        // jpegtran turns Qt's baseline JPEG into a progressive one at bg.jpg.
        QVERIFY(runTool("jpegtran", {"-progressive", "-outfile", themeDir + "images/bg.jpg",
                                     testsupport::workFolder() + "/plain.jpg"}, QString(), 30000).ok());
        // The file holds the progressive frame marker before the build.
        QVERIFY(readAll(themeDir + "images/bg.jpg").contains("\xff\xc2"));
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(16, 12), 1, QStringLiteral("./images/bg.jpg"));
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The conversion produces no warning either.
        QVERIFY2(build.warnings.isEmpty(), qPrintable(build.warnings.join('\n')));
        const QByteArray stored = build.image.mid(0x1004, int(u32(build.image, 0x1000)));
        QVERIFY(!stored.contains(QByteArray("\xff\x00", 2)));   // what the check alone refused
        // A baseline frame marker and no progressive one.
        QVERIFY(stored.contains("\xff\xc0") && !stored.contains("\xff\xc2"));
        QCOMPARE(QImage::fromData(stored, "JPG").size(), QSize(16, 12));
        // The theme's file is replaced by the baseline version stored.
        QCOMPARE(readAll(themeDir + "images/bg.jpg"), stored);
    }

    // A whole JPEG that the optimiser cannot make baseline JFIF (CMYK,
    // lossless, damaged inside, or no tool to run) never reaches the display
    // as it is: a picture Qt reads is stored as Qt's baseline JPEG of it, the
    // file untouched; one it cannot read refuses the build by name.
    void jpegsTheToolCannotMakeBaseline_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("startup");   // else the background
        QTest::addColumn<QString>("tool");   // "system" (installed or not), "missing", "failing"
        QTest::addColumn<bool>("readable");
        QTest::newRow("CMYK background") << "cmyk" << false << "system" << true;
        QTest::newRow("CMYK startup picture, no jpegtran") << "cmyk" << true << "missing" << true;
        QTest::newRow("progressive background, no jpegtran") << "progressive" << false << "missing" << true;
        QTest::newRow("progressive startup picture, jpegtran failing") << "progressive" << true << "failing" << true;
        QTest::newRow("bogus Huffman table as background") << "bogus Huffman table" << false << "system" << false;
        QTest::newRow("no frame marker as startup picture") << "no frame marker" << true << "system" << false;
        QTest::newRow("lossless background") << "lossless" << false << "system" << false;
        QTest::newRow("lossless startup picture, no jpegtran") << "lossless" << true << "missing" << false;
    }
    void jpegsTheToolCannotMakeBaseline()
    {
        QFETCH(QString, kind);
        QFETCH(bool, startup);
        QFETCH(QString, tool);
        QFETCH(bool, readable);
        // The override points at a path that does not exist, so the optimiser cannot be started.
        if (tool == QLatin1String("missing")) {
            seam::setToolPath(QStringLiteral("jpegtran"), themeDir + "no-such-tool");
        } else if (tool == QLatin1String("failing")) {
            const QString stub = testsupport::workFolder() + "/jpegtran-stub";
            // A stub that always fails, so the build cannot use the optimiser's output.
            writeBytes(stub, "#!/bin/sh\nexit 1\n");
            QFile(stub).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            seam::setToolPath(QStringLiteral("jpegtran"), stub);
        }
        const QSize size(24, 16);
        // A CMYK JPEG, Qt's progressive stripes, or a damaged JPEG of the row's kind, all 24 x 16.
        const QByteArray original = kind == QLatin1String("cmyk") ? testsupport::cmykJpeg(size)
                                    : kind == QLatin1String("progressive")
                                        ? testsupport::qtJpeg(testsupport::stripes(size), true)
                                        : testsupport::damagedJpeg(kind, size);
        // Each row's file is a whole JPEG that is not baseline JFIF, so the build must act on it.
        QVERIFY(isWholeJpeg(original) && !isBaselineJfif(original));
        // Whether Qt can read the file decides between storing Qt's baseline JPEG and refusing.
        QCOMPARE(QImage::fromData(original).isNull(), !readable);
        writeBytes(themeDir + "images/pic.jpg", original);
        Canvas canvas(nullptr, false);
        setBackground(canvas, size, startup ? 0 : 1, startup ? QString() : "./images/pic.jpg");
        if (startup)
            saveStartup(QStringLiteral("./images/pic.jpg"));
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        // The file is never rewritten, and no backup is made, whatever the outcome.
        QCOMPARE(readAll(themeDir + "images/pic.jpg"), original);
        QVERIFY(!QFileInfo::exists(themeDir + "images/pic.jpg.backup"));
        if (!readable) {
            // Unreadable files refuse the build, name the file, and give no image.
            QVERIFY(!build.ok());
            QVERIFY2(build.error.contains("images/pic.jpg"), qPrintable(build.error));
            QVERIFY(build.image.isEmpty());
        } else {
            QVERIFY2(build.ok(), qPrintable(build.error));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            const quint32 offset = u32(slot(build.image, 1), startup ? 11 : 14);
            QCOMPARE(offset, 0x1000u);
            const QByteArray stored = build.image.mid(int(offset) + 4, int(u32(build.image, int(offset))));
            // The stored bytes are baseline JFIF that Qt decodes at the original size.
            QVERIFY(isBaselineJfif(stored));
            QCOMPARE(QImage::fromData(stored, "JPG").size(), size);
            if (startup)
                QCOMPARE(build.startupJpegSize, 4u + quint32(stored.size()));
        }
        // Only rows using the system's jpegtran go on to the command-line compiler.
        if (tool != QLatin1String("system"))
            return;
        // From outside: the command-line compiler runs the same tool.
        const QString out = testsupport::workFolder() + "/out";
        // Removes an earlier output, so a refusal can be checked by the file's absence.
        QFile::remove(out + "/img.dat");
        QProcess compile;
        compile.start(QStringLiteral(VISTREL_COMPILE_TOOL), {uiPath, out});
        QVERIFY(compile.waitForFinished(60000));
        const QByteArray said = compile.readAllStandardError();
        // Exit code 0 for readable files, 1 for refusals.
        QCOMPARE(compile.exitCode(), readable ? 0 : 1);
        if (readable)
            QCOMPARE(QProcess::execute(QStringLiteral(VISTREL_IMGCHECK_TOOL), {out + "/img.dat"}), 0);
        else
            QVERIFY2(said.contains("images/pic.jpg") && !QFileInfo::exists(out + "/img.dat"), said.constData());
    }

    // Hand-made themes whose image elements are sized unlike their pictures:
    // a sequence and one of its frames used alone, in either order, and many
    // elements sharing a few pictures. Every record gives the size and frames
    // stored, so that the display reads no further than its blocks.
    void handMadeImageElementsStayWithinTheirBlocks_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("frames");   // per element, from a_0..a_3
        QTest::newRow("frame alone, then its sequence") << "png" << QStringList{"a_1", "a_0"};
        QTest::newRow("sequence, then a frame alone") << "png" << QStringList{"a_0", "a_1"};
        QTest::newRow("JPEG frame alone, then its sequence") << "jpg" << QStringList{"a_1", "a_0"};
        QTest::newRow("JPEG sequence, then a frame alone") << "jpg" << QStringList{"a_0", "a_1"};
        QStringList shared;
        // Sixty elements cycle through a_1, a_2 and a_3. None names a_0, so each is a single
        // picture.
        for (int i = 0; i < 60; ++i)
            shared << QString("a_%1").arg(i % 3 + 1);
        QTest::newRow("60 elements sharing 3 pictures") << "png" << shared;
    }
    void handMadeImageElementsStayWithinTheirBlocks()
    {
        QFETCH(QString, suffix);
        QFETCH(QStringList, frames);
        // a_0 to a_3 exist, all 4 x 3, so a_0 starts a four-frame sequence.
        for (int i = 0; i < 4; ++i)
            picture(themeDir + QString("images/a_%1.%2").arg(i).arg(suffix), QSize(4, 3), qRgb(50 * i, 0, 0));
        // Every element is 40 x 30, larger than its 4 x 3 picture.
        QString xml = "<ui><widgetParent objectName=\"background\" type=\"1\"><geometry><x>0</x><y>0</y>"
                      "<width>40</width><height>30</height></geometry><backgroundType>0</backgroundType>"
                      "</widgetParent>";
        for (int i = 0; i < frames.size(); ++i)
            xml += QString("<widget objectName=\"Image %1\" type=\"4\" globalID=\"%1\" sameTypeID=\"%1\">"
                           "<geometry><x>0</x><y>0</y><width>40</width><height>30</height></geometry>"
                           "<imagePath>./images/%2.%3</imagePath><imageDelay>10</imageDelay></widget>")
                       .arg(i).arg(frames.at(i), suffix);
        QByteArray theme = (xml + "</ui>").toUtf8();
        // Written directly, without the editor, as a hand-made theme would be.
        QVERIFY(writeThemeFile(uiPath, theme));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        QVERIFY2(build.ok(), qPrintable(build.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        quint16 w = 0, h = 0;
        for (int i = 0; i < frames.size(); ++i) {
            // Element i's record is in slot 2 + i, after the background.
            const QByteArray record = slot(build.image, 2 + i);
            // The record gives the 4 x 3 size stored, not the element's 40 x 30.
            QCOMPARE(QSize(int(u16(record, 7)), int(u16(record, 9))), QSize(4, 3));
            const bool sequence = frames.at(i) == QLatin1String("a_0");
            // a_0 names the four-frame sequence. Every other name is one frame.
            QCOMPARE(u16(record, 15), sequence ? 4u : 1u);
            // The first frame's number is the last character of the name.
            const int first = frames.at(i).right(1).toInt();
            QByteArray pixels;
            for (int k = first; k < first + int(u16(record, 15)); ++k)
                pixels += imageToDevicePixels(themeDir + QString("images/a_%1.%2").arg(k).arg(suffix), 0, w, h);
            // The record's block holds exactly its frames' pixels, in order.
            QCOMPARE(build.image.mid(int(u32(record, 11)), pixels.size()), pixels);
        }
    }

    // Files no one would make on purpose, in each place a picture is stored,
    // alone or as frame 1 of three: each is stored as the display decodes it
    // (whole JPEGs that decode without a warning; BMPs whose unwritten pixels
    // are black), the same every build, or the build is refused naming the
    // file and the command-line compiler leaves no earlier img.dat behind.
    void hostilePictures_data()
    {
        QTest::addColumn<QString>("place");   // background, startup, image, bar background or bar
                                              // foreground; "frame": frame 1 of 3
        QTest::addColumn<QString>("file");    // name in images/
        QTest::addColumn<QString>("kind");    // see hostileBytes; "missing": no file, "missing beside
                                              // frame 1": no file, but its frame 1
        QTest::addColumn<QString>("refusal"); // empty: stored
        // The refusal text for JPEGs the display cannot decode.
        const QString undecodable("is not a JPEG the display can show");
        QTest::newRow("12-bit background") << "background" << "pic.jpg" << "12-bit" << undecodable;
        QTest::newRow("12-bit startup frame") << "startup frame" << "seq_1.jpg" << "12-bit" << undecodable;
        QTest::newRow("0 x 0 startup") << "startup" << "pic.jpg" << "0 x 0" << undecodable;
        QTest::newRow("0 x 0 background frame") << "background frame" << "seq_1.jpg" << "0 x 0" << undecodable;
        QTest::newRow("bad Huffman table background") << "background" << "pic.jpg" << "bad Huffman table"
                                                      << undecodable;
        QTest::newRow("bad Huffman table startup frame") << "startup frame" << "seq_1.jpg" << "bad Huffman table"
                                                         << undecodable;
        // These JPEG rows have no refusal text, so the build must store them.
        QTest::newRow("CMYK behind JFIF background") << "background" << "pic.jpg" << "CMYK behind JFIF" << "";
        QTest::newRow("CMYK behind JFIF startup frame") << "startup frame" << "seq_1.jpg" << "CMYK behind JFIF" << "";
        QTest::newRow("scan cut short startup") << "startup" << "pic.jpg" << "scan cut short" << "";
        QTest::newRow("scan cut short background frame") << "background frame" << "seq_1.jpg" << "scan cut short"
                                                         << "";
        // A picture this large is refused before it is stored.
        QTest::newRow("60000 x 60000 background") << "background" << "pic.jpg" << "60000 x 60000"
                                                  << "is too large for the device image";
        QTest::newRow("60000 x 60000 startup") << "startup" << "pic.jpg" << "60000 x 60000"
                                               << "is too large for the device image";
        QTest::newRow("two start markers background") << "background" << "pic.jpg" << "two start markers"
                                                      << undecodable;
        // Baseline by their first markers and decoded cleanly by libjpeg, yet
        // not by the baseline rules: stored converted.
        QTest::newRow("no Huffman tables background") << "background" << "pic.jpg" << "no Huffman tables" << "";
        QTest::newRow("no chroma Huffman tables startup frame") << "startup frame" << "seq_1.jpg"
                                                                << "no chroma Huffman tables" << "";
        QTest::newRow("Huffman tables 2 and 3 background frame") << "background frame" << "seq_1.jpg"
                                                                 << "Huffman tables 2 and 3" << "";
        QTest::newRow("16-bit quantisation table startup") << "startup" << "pic.jpg" << "16-bit quantisation table"
                                                           << "";
        QTest::newRow("repeated component id background") << "background" << "pic.jpg" << "repeated component id"
                                                           << "";
        QTest::newRow("component in no scan startup frame") << "startup frame" << "seq_1.jpg"
                                                            << "component in no scan" << "";
        QTest::newRow("component in two scans background frame") << "background frame" << "seq_1.jpg"
                                                                 << "component in two scans" << "";
        QTest::newRow("DNL startup") << "startup" << "pic.jpg" << "DNL" << "";
        QTest::newRow("DC category 12 background") << "background" << "pic.jpg" << "DC category 12" << "";
        // Each unfinished BMP kind as the picture of an image element, stored with black for
        // unwritten pixels.
        for (const char *bmp : {"cut short", "pixels past the end", "RLE8 early end", "RLE8 delta past the picture",
                                "RLE8 run past the row"})
            QTest::newRow(qPrintable(QString("BMP %1 as image").arg(bmp))) << "image" << "pic.bmp" << bmp << "";
        QTest::newRow("BMP cut short as image frame") << "image frame" << "seq_1.bmp" << "cut short" << "";
        QTest::newRow("BMP cut short as startup frame") << "startup frame" << "seq_1.bmp" << "cut short" << "";
        QTest::newRow("DIB cut short as image") << "image" << "pic.dib" << "DIB cut short" << "";
        QTest::newRow("DIB RLE8 delta past the picture as startup frame")
            << "startup frame" << "seq_1.dib" << "DIB RLE8 delta past the picture" << "";
        // A frame after frame 0 that cannot be read refuses the whole sequence.
        const QString unreadable("of a sequence cannot be read");
        QTest::newRow("empty image frame") << "image frame" << "seq_1.png" << "empty" << unreadable;
        QTest::newRow("garbage image frame") << "image frame" << "seq_1.png" << "garbage" << unreadable;
        QTest::newRow("empty background frame") << "background frame" << "seq_1.jpg" << "empty" << unreadable;
        QTest::newRow("empty startup frame") << "startup frame" << "seq_1.jpg" << "empty" << unreadable;
        QTest::newRow("empty startup picture frame") << "startup frame" << "seq_1.png" << "empty" << unreadable;
        // Three frames of 24 MiB each: the third no longer fits.
        QTest::newRow("sequence over 64 MiB in all") << "image frame" << "seq_2.png" << "huge"
                                                     << "does not fit in the device image";
        // A single picture the theme shows that is missing or cannot be read.
        const QString cannotRead("cannot be read");
        // A sequence is named by its frame 0. If that file is missing, the name cannot be read,
        // even when frame 1 exists.
        QTest::newRow("image sequence without frame 0") << "image" << "zz_0.png" << "missing" << cannotRead;
        QTest::newRow("image sequence without frame 0, frame 1 present") << "image" << "zz_0.png"
                                                                         << "missing beside frame 1" << cannotRead;
        QTest::newRow("background sequence without frame 0") << "background" << "zz_0.jpg" << "missing" << cannotRead;
        QTest::newRow("empty image picture") << "image" << "pic.png" << "empty" << cannotRead;
        QTest::newRow("unreadable image picture") << "image" << "pic.png" << "garbage" << cannotRead;
        QTest::newRow("missing image picture") << "image" << "gone.png" << "missing" << cannotRead;
        QTest::newRow("empty background JPEG") << "background" << "pic.jpg" << "empty" << cannotRead;
        QTest::newRow("text named .bmp as background") << "background" << "pic.bmp" << "garbage" << cannotRead;
        QTest::newRow("text named .png as startup") << "startup" << "pic.png" << "garbage" << cannotRead;
        QTest::newRow("missing startup picture") << "startup" << "gone.jpg" << "missing" << cannotRead;
        QTest::newRow("text named .png as bar background") << "bar background" << "pic.png" << "garbage"
                                                           << cannotRead;
        QTest::newRow("missing bar foreground") << "bar foreground" << "gone.png" << "missing" << cannotRead;
    }
    void hostilePictures()
    {
        QFETCH(QString, place);
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        const QString suffix = QFileInfo(file).suffix();
        // Places ending in " frame" put the file at frame 1 of a three-frame sequence.
        const bool sequence = place.endsWith(QLatin1String(" frame"));
        // The theme names frame 0 for sequences, or the file itself for everything else.
        const QString first = sequence ? QString("./images/seq_0.%1").arg(suffix) : "./images/" + file;
        const QSize bmpSize(8, 4);
        // Writes seq_0 to seq_2 as good frames. The hostile file then replaces seq_1.
        for (int k = 0; sequence && k < 3; ++k) {
            const QString frame = themeDir + QString("images/seq_%1.%2").arg(k).arg(suffix);
            // 4096 x 2048 is 8 Mi pixels, so 24 MiB a frame means 3 bytes a pixel, and three
            // frames pass 64 MiB.
            if (kind == QLatin1String("huge"))
                picture(frame, QSize(4096, 2048), 0xff00ff00u);
            else if (suffix == QLatin1String("jpg"))
                writeBytes(frame, testsupport::qtJpeg(testsupport::stripes(QSize(24, 16))));
            else
                picture(frame, QStringList{"bmp", "dib"}.contains(suffix) ? bmpSize : QSize(16, 12), 0xff00c800u);
        }
        // The "huge" and "missing" kinds write no hostile file.
        if (kind != QLatin1String("huge") && !kind.startsWith(QLatin1String("missing")))
            writeBytes(themeDir + "images/" + file, hostileBytes(kind));
        // Only frame 1 exists next to the missing frame 0.
        if (kind == QLatin1String("missing beside frame 1"))
            picture(themeDir + "images/" + QString(file).replace("_0.", "_1."), QSize(16, 12), 0xff00c800u);
        Canvas canvas(nullptr, false);
        const bool background = place.startsWith(QLatin1String("background"));
        // The background is 24 x 16, the size of the hostile JPEGs.
        setBackground(canvas, QSize(24, 16), background ? 1 : 0, background ? first : QString());
        if (place.startsWith(QLatin1String("startup")))
            saveStartup(first);
        if (place.startsWith(QLatin1String("image")))
            QVERIFY(imageElement(canvas, first));
        if (place.startsWith(QLatin1String("bar"))) {
            const bool foreground = place.endsWith(QLatin1String("foreground"));
            picture(themeDir + "images/track.png", QSize(8, 4), 0xff00c800u);
            // The bar shows pictures (showType 1). The hostile file is one side and track.png the
            // other.
            QVERIFY(barElement(canvas, 1, foreground ? "./images/track.png" : first,
                               foreground ? first : "./images/track.png"));
        }
        QVERIFY(saveThemeDocument(&canvas, uiPath));

        // Twice, each time over memory left full of another pattern.
        testsupport::scribbleHeap('\x5a');
        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        // The huge row only checks the message, since building it again would be slow.
        if (kind == QLatin1String("huge")) {   // slow; the other rows try the rest
            QVERIFY2(build.error.contains("images/" + file + " " + refusal), qPrintable(build.error));
            return;
        }
        testsupport::scribbleHeap('\xa5');
        // A second build over a different leftover pattern must give the same result, so no output
        // depends on memory left from before.
        const deviceImageBuild again = compileThemeFile(uiPath, deviceImageOptions());
        if (!refusal.isEmpty()) {
            QVERIFY2(build.error.contains("images/" + file + " " + refusal), qPrintable(build.error));
            QVERIFY(build.image.isEmpty());
            QCOMPARE(again.error, build.error);
            const QString out = testsupport::workFolder() + "/out";
            // An older img.dat that a refused command-line build must remove.
            writeBytes(out + "/img.dat", "an earlier image");
            QProcess compile;
            compile.start(QStringLiteral(VISTREL_COMPILE_TOOL), {uiPath, out});
            QVERIFY(compile.waitForFinished(120000));
            QCOMPARE(compile.exitCode(), 1);
            const QByteArray said = compile.readAllStandardError();
            QVERIFY2(said.contains(file.toUtf8()), said.constData());
            QVERIFY(!QFileInfo::exists(out + "/img.dat"));
            return;
        }
        QVERIFY2(build.ok(), qPrintable(build.error));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(again.image, build.image);
        // Image elements are in slot 2, and background or startup records in slot 1.
        const QByteArray record = slot(build.image, place.startsWith(QLatin1String("image")) ? 2 : 1);
        const quint32 offset = u32(record, background ? 14 : 11);
        QVERIFY(offset != 0);
        if (suffix == QLatin1String("jpg")) {
            // Walks one JPEG block, or three for a sequence, each a 4-byte length followed by the
            // JPEG.
            quint32 at = offset;
            for (int k = 0; k < (sequence ? 3 : 1); ++k) {
                const QByteArray stored = build.image.mid(int(at) + 4, int(u32(build.image, int(at))));
                QVERIFY2(isDisplayableJpeg(stored), qPrintable(decodeJpeg(stored).problem));
                at += 4 + quint32(stored.size());
            }
        } else {
            // Frame 1's top left pixel is never written: black.
            const int frameBytes = 2 * bmpSize.width() * bmpSize.height();
            // At 2 bytes a pixel an 8 x 4 frame is 64 bytes, so frame 1's first pixel is 64 bytes
            // into a sequence's block.
            QCOMPARE(build.image.mid(int(offset) + (sequence ? frameBytes : 0), 2), QByteArray(2, '\0'));
        }
    }

    // A widget's device id is the low byte of its globalID plus one, in one
    // byte: a low byte of 255 would reach the display as 0. Both compilers
    // refuse it, naming the widget and its number as the theme stores it.
    void deviceIdsThatDoNotFit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("globalID");
        QTest::addColumn<int>("deviceId");   // 0: refused
        // 254 + 1 = 255 still fits one byte.
        QTest::newRow("254") << "Arc 1" << 254 << 255;
        // 255 + 1 = 256 would reach the display as 0.
        QTest::newRow("255") << "Arc 1" << 255 << 0;
        // 256's low byte is 0, so the id is 1.
        QTest::newRow("256") << "Arc 1" << 256 << 1;
        // 511's low byte is 255, which is refused like 255.
        QTest::newRow("511") << "Arc 1" << 511 << 0;
        // -1's low byte is 255, so it is refused the same way.
        QTest::newRow("-1") << "Arc 1" << -1 << 0;
        // A name holding %2 must reach the message unchanged, not with the number put in its
        // place.
        QTest::newRow("511, name holding %2") << "w%2" << 511 << 0;
    }
    void deviceIdsThatDoNotFit()
    {
        QFETCH(QString, name);
        QFETCH(int, globalID);
        QFETCH(int, deviceId);
        // The arc template takes the name, the globalID and the sameTypeID.
        const QString arc("<widget objectName=\"%1\" type=\"7\" globalID=\"%2\" sameTypeID=\"%3\">"
                          "<geometry><x>0</x><y>0</y><width>10</width><height>10</height></geometry>"
                          "<bgColor>ff283040</bgColor><fgColor>ff5adcc8</fgColor><arcWidth>2</arcWidth>"
                          "<arcD>10</arcD></widget>");
        const QByteArray xml = QString("<ui><widgetParent objectName=\"background\" type=\"1\"><geometry><x>0</x>"
                                       "<y>0</y><width>16</width><height>12</height></geometry>"
                                       "<backgroundType>0</backgroundType></widgetParent>%1%2</ui>")
                                   .arg(arc.arg(QStringLiteral("Arc 0"), QStringLiteral("7"), QStringLiteral("0")),
                                        arc.arg(name, QString::number(globalID), QStringLiteral("1")))
                                   .toUtf8();
        QByteArray theme = xml;
        QVERIFY(writeThemeFile(uiPath, theme));

        QString fault;
        const deviceImageBuild build = compileChecked(uiPath, fault);
        const QString named = QString("widget %1 has the number (globalID) %2,").arg(name, QString::number(globalID));
        if (deviceId == 0) {
            QVERIFY2(build.error.contains(named), qPrintable(build.error));
            // Records without the elements they came from name the device id.
            QDomDocument doc;
            QVERIFY(doc.setContent(xml));
            // Compiled from the records alone, the refused rows name device id 256: the low byte
            // 255 plus one, for 255, 511 and -1 alike.
            const deviceImageBuild bare = compileDeviceImage(themeDeviceRecords(doc, themeDir), deviceImageOptions());
            QVERIFY2(bare.error.contains("device id 256 does not fit"), qPrintable(bare.error));
        } else {
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            // Slot 2 is the first arc with id 8, and slot 3 is the row's arc.
            QCOMPARE(quint8(build.image.at(64 * 2 + 1)), quint8(8));
            QCOMPARE(quint8(build.image.at(64 * 3 + 1)), quint8(deviceId));
        }

        const QString out = testsupport::workFolder() + "/out";
        QProcess older;
        // The --legacy compiler must accept and refuse the same rows, with the same wording for
        // refusals.
        older.start(QStringLiteral(VISTREL_COMPILE_TOOL), {"--legacy", uiPath, out});
        QVERIFY(older.waitForFinished(60000));
        QCOMPARE(older.exitCode(), deviceId == 0 ? 1 : 0);
        if (deviceId == 0) {
            const QString why = QString::fromUtf8(older.readAllStandardError());
            QVERIFY2(why.contains(named), qPrintable(why));
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing theme file") << "missing" << "does not exist";
        QTest::newRow("theme file that does not parse") << "garbage" << "cannot be read";
        // The background plus 63 image elements makes 64 records, one too many.
        QTest::newRow("64 element records") << "64" << "the display takes at most 63";
        // GLOBAL_ID 0 to 254 are marked used, so the dropped image gets 255 and id 256.
        QTest::newRow("device id 256") << "id256" << "has the number (globalID) 255,";
        // The fake renderer gives "huge" a width of 70000, beyond 16 bits.
        QTest::newRow("text too large to draw") << "hugeText" << "too large to draw";
        QTest::newRow("picture too large") << "hugePicture" << "too large for the device image";
        // A top-down BMP whose stored height is -9000.
        QTest::newRow("top-down picture too tall") << "tallTopDown" << "images/tall.bmp is too large";
        QTest::newRow("frames of a sequence in two sizes") << "twoSizes" << "images/s_1.png differs in size";
        // A background named .jpg that holds text.
        QTest::newRow("background named .jpg that cannot be read") << "unreadableJpeg" << "images/bg.jpg is not a JPEG";
    }
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        // Wraps the fake renderer and widens only the lattice of "huge".
        rendererScope fake([](const QFont &font, const QString &text) {
            latticeGlyph glyph = fakeLattice(font, text);
            if (text == QLatin1String("huge"))
                glyph.width = 70000;
            return glyph;
        });
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(8, 8), 0, QString());
        if (what == QLatin1String("64")) {
            for (int i = 0; i < 63; ++i)
                QVERIFY(drop<zuImage>(canvas, "Image", QPoint(i, 0)));
        } else if (what == QLatin1String("id256")) {
            for (int id = 0; id < 255; ++id)
                canvas.markSameTypeIdUsed(QStringLiteral("GLOBAL_ID"), id);
            QVERIFY(drop<zuImage>(canvas, "Image", QPoint(0, 0)));
        } else if (what == QLatin1String("hugePicture")) {
            picture(themeDir + "images/wide.png", QSize(9000, 2), 0xff000000u);
            QVERIFY(imageElement(canvas, "./images/wide.png"));
        } else if (what == QLatin1String("tallTopDown")) {
            writeBytes(themeDir + "images/tall.bmp",
                       testsupport::topDownBmp(testsupport::stripedPicture(QSize(4, 4)), -9000));
            QVERIFY(imageElement(canvas, "./images/tall.bmp"));
        } else if (what == QLatin1String("twoSizes")) {
            picture(themeDir + "images/s_0.png", QSize(16, 12), 0xff000000u);
            picture(themeDir + "images/s_1.png", QSize(12, 16), 0xff000000u);
            QVERIFY(imageElement(canvas, "./images/s_0.png"));
        } else if (what == QLatin1String("unreadableJpeg")) {
            writeBytes(themeDir + "images/bg.jpg", pictureBytes("garbage"));
            setBackground(canvas, QSize(8, 8), 1, QStringLiteral("./images/bg.jpg"));
        } else if (what == QLatin1String("hugeText")) {
            drop<zuText>(canvas, "StaticText", QPoint(0, 0))->setShowText(QStringLiteral("huge"));
        }
        if (what != QLatin1String("missing"))
            QVERIFY(saveThemeDocument(&canvas, uiPath));
        if (what == QLatin1String("garbage")) {
            // An element that is never closed, so the file does not parse.
            QByteArray broken("<ui><widgetParent type=\"1\">");
            QVERIFY(writeThemeFile(uiPath, broken));
        }

        // An older image must not survive a failed build.
        const QString img = seam::programFolder() + "/img.dat";
        writeBytes(img, "older image");
        // Nonzero values, so the test can see that a failed build resets them.
        startupJpegSize = 7;
        jpegDuplicateFlag = 1;
        QString error;
        // Builds into the program folder, where an older img.dat was just written.
        QVERIFY(!buildDeviceImage(uiPath, seam::programFolder() + "/", &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        // A failed build leaves no image behind, not even the older one.
        QVERIFY(!QFileInfo::exists(img));
        QCOMPARE(startupJpegSize, 0u);
        QCOMPARE(int(jpegDuplicateFlag), 0);
    }

    void buildWritesIntoTheProgramFolder()
    {
        rendererScope fake;
        picture(themeDir + "images/still.jpg", QSize(16, 16), 0xff00ff00u);
        saveStartup(QStringLiteral("./images/still.jpg"));
        Canvas canvas(nullptr, false);
        setBackground(canvas, QSize(16, 16), 1, QStringLiteral("./images/still.jpg"));
        // 62 images, the background and the startup record make 64 records, one over the limit.
        for (int i = 0; i < 62; ++i)   // with the background and the startup: 63 + 1 too many
            QVERIFY(drop<zuImage>(canvas, "Image", QPoint(i, 0)));
        QVERIFY(saveThemeDocument(&canvas, uiPath));
        QString error;
        QVERIFY(!buildDeviceImage(uiPath, QString(), &error));
        QVERIFY(error.contains("64"));

        // Deleting the last image leaves 63 records, which is allowed.
        delete canvas.findChildren<zuImage *>().last();
        QVERIFY(saveThemeDocument(&canvas, uiPath));
        setCurrentThemeFile(QString());   // the build makes the theme current itself
        // displayDir shows up as the second byte of the head, 0x96 0x02.
        displayDir = 2;
        // An empty output folder makes the build write into the program folder.
        QVERIFY2(buildDeviceImage(uiPath, QString(), &error), qPrintable(error));
        const QByteArray written = readAll(seam::programFolder() + "/img.dat");
        QCOMPARE(imgcheck::check(written), QString());
        QCOMPARE(written.left(2), QByteArray("\x96\x02", 2));
        // Slot 63 is the last of the 61 image records, after the startup (slot 1) and the
        // background (slot 2).
        QCOMPARE(written.at(64 * 63), char(0x84));
        // Byte 25 of the startup record gives the total size of the image.
        QCOMPARE(u32(written, 64 + 25), quint32(written.size()));
        // still.jpg is stored as it is, plus its 4-byte length.
        QCOMPARE(startupJpegSize, 4u + quint32(QFileInfo(themeDir + "images/still.jpg").size()));
        // The single startup picture is the background's file, so the duplicate flag is 1.
        QCOMPARE(int(jpegDuplicateFlag), 1);
    }
};

VISTREL_TEST_MAIN(TestDeviceImage)
#include "tst_deviceimage.moc"
