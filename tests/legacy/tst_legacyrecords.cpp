/*
 * Tests the legacy record builders, which turn parsed theme XML into deviceRecord lists for
 * backgrounds, images, widgets and the startup picture. It also covers the rule that turns a
 * numbered picture path into a frame sequence, the date-time format codes, and headerRecord's
 * packing of a record and an asset table into a 64-byte header. Before each test, init makes a
 * fresh theme folder "R", and picture() writes small red images into it so that frame counts and
 * stored sizes rest on real files. Startup settings go in through saveStartupPicSettings and come
 * back out through buildStartupRecord, while putTotalSize is checked on a hand-built image buffer.
 */
#include "legacy/elementrecords.h"
#include "legacy/imagerecords.h"
#include "legacy/startuppicsettings.h"
#include "tests/legacy/legacyfixtures.h"
#include "tests/support/testmain.h"
#include "theme/picturesequence.h"
#include "theme/themepaths.h"

#include <QDir>
#include <QImage>

namespace {
// Spaces are removed before decoding, and the bytes are padded with zeros to 64, the length every
// header is compared at. For example, "81 00" gives 0x81 and 0x00 followed by 62 zero bytes.
QByteArray hex(const char *text)
{
    QByteArray bytes = QByteArray::fromHex(QByteArray(text).replace(' ', ""));
    bytes.append(64 - bytes.size(), '\0');
    return bytes;
}

// Creates the parent folder first, and QImage::save picks the format from the suffix. A failed
// save marks the running test failed.
void picture(const QString &path, QSize size = QSize(3, 2))
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
}

// Every record that holds a font is built and expected with this one, so QCOMPARE can match the
// QFont items exactly.
QFont dejavu(int points)
{
    QFont font("DejaVu Sans");
    font.setPointSize(points);
    return font;
}

}

class TestLegacyRecords : public QObject
{
    Q_OBJECT

    QString themeDir;

private slots:
    // Qt Test runs init before each test function, so no test sees pictures or settings left by
    // another. The folder is later joined directly with "images/", so it ends with a separator.
    void init()
    {
        themeDir = freshThemeFolder("R");
    }

    void backgroundRecord_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<QVariantList>("items");
        // The background record keeps no position: x and y of 5 come out as 0. The alpha byte of
        // the colour is dropped (ff2080c0 becomes 0x2080c0), and backgroundType 0 is stored as 1.
        // A path with trailing 3 counts as one frame even though no file is written.
        QTest::newRow("colour only")
            << "<geometry><x>5</x><y>5</y><width>320</width><height>240</height></geometry>"
               "<backgroundType>0</backgroundType><backgroundColor>ff2080c0</backgroundColor>"
               "<backgroundImagePath>./images/pic_3.png</backgroundImagePath><imageDelay>100</imageDelay>"
            << QVariantList{1, 0, 0, 0, 320, 240, 1, 0x2080c0u, "./images/pic_3.png", 1, 100};
        // The second geometry replaces the first. Height 70000 keeps its low 16 bits (70000 -
        // 65536 = 4464) and delay 66000 becomes 464. The unreadable colour "zz" gives 0,
        // backgroundType 1 is stored as 0, and a missing path gives an empty text with one frame.
        QTest::newRow("picture, later children win")
            << "<geometry><width>1</width><height>2</height></geometry>"
               "<geometry><width>480</width><height>70000</height></geometry>"
               "<backgroundType>1</backgroundType><backgroundColor>zz</backgroundColor>"
               "<imageDelay>66000</imageDelay>"
            << QVariantList{1, 0, 0, 0, 480, 70000 & 0xffff, 0, 0u, "", 1, 66000 & 0xffff};
    }

    void backgroundRecord()
    {
        QFETCH(QString, children);
        QFETCH(QVariantList, items);
        QDomDocument doc;
        // The children are wrapped in a widgetParent of type 1, the element the background builder
        // reads.
        const deviceRecord record = legacy::buildBackgroundRecord(
            parseElement(doc, "<widgetParent type=\"1\">" + children + "</widgetParent>"));
        QCOMPARE(record, items);
    }

    void frameRule_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("frames");
        // Only a trailing 0 starts a sequence. Any other trailing number is a single picture,
        // whether or not its file exists, as the "trailing 10" row shows with no files at all.
        QTest::newRow("trailing 3: one picture") << QStringList{"pic_3.png"} << "./images/pic_3.png"
                                                 << QStringList{"./images/pic_3.png"};
        QTest::newRow("trailing 10: one picture") << QStringList{} << "./images/pic_10.png"
                                                  << QStringList{"./images/pic_10.png"};
        // The sequence runs up to the first missing number: bg_3 is absent, so bg_4 is never
        // reached.
        QTest::newRow("sequence up to the gap")
            << QStringList{"bg_0.jpg", "bg_1.jpg", "bg_2.jpg", "bg_4.jpg"} << "./images/bg_0.jpg"
            << QStringList{"./images/bg_0.jpg", "./images/bg_1.jpg", "./images/bg_2.jpg"};
        QTest::newRow("single digit 7") << QStringList{"7.png"} << "./images/7.png" << QStringList{"./images/7.png"};
        QTest::newRow("single digit 0") << QStringList{"0.png", "1.png"} << "./images/0.png"
                                        << QStringList{"./images/0.png", "./images/1.png"};
        // No trailing digit: one picture, never a sequence of none.
        QTest::newRow("no digit") << QStringList{"logo.png"} << "./images/logo.png"
                                  << QStringList{"./images/logo.png"};
    }

    void frameRule()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, path);
        QFETCH(QStringList, frames);
        for (const QString &file : files)
            picture(themeDir + "images/" + file);
        // The list, the count and the image record's item 7 must all agree on the number of
        // frames.
        QCOMPARE(listImageFrames(path), frames);
        QCOMPARE(countImageFrames(path), frames.size());
        QDomDocument doc;
        const deviceRecord image = legacy::buildImageRecord(parseElement(
            doc, "<widget type=\"4\" globalID=\"2\"><imagePath>" + path + "</imagePath></widget>"));
        QCOMPARE(image.at(7).toInt(), frames.size());
    }

    void startupRecord()
    {
        // With no settings saved, the startup record is an empty list.
        QCOMPARE(legacy::buildStartupRecord(QDir(themeDir).path()), deviceRecord());
        // The colour's alpha of 0x10 comes back as 0xff in the record. The 3000 and 40 land in
        // items 8 and 9, after the path and its frame count.
        legacy::saveStartupPicSettings(themeDir, "./images/s_0.jpg", 3000, 40, QColor(0x12, 0x34, 0x56, 0x10));
        // A picture that is not there gives a record of no size and no
        // frames, which the compiler refuses by name.
        QCOMPARE(legacy::buildStartupRecord(QDir(themeDir).path()),
                 (QVariantList{20, 0, 0, 0, 0, 0, "./images/s_0.jpg", 0, 3000, 40, 0xff123456u}));
        // With s_0 and s_1 present at 30x20, the record takes the picture's size and counts 2
        // frames.
        picture(themeDir + "images/s_0.jpg", QSize(30, 20));
        picture(themeDir + "images/s_1.jpg", QSize(30, 20));
        QCOMPARE(legacy::buildStartupRecord(QDir(themeDir).path()),
                 (QVariantList{20, 0, 0, 0, 30, 20, "./images/s_0.jpg", 2, 3000, 40, 0xff123456u}));
        // A path out of the theme folder is never read (this one leads back
        // to the picture above): its record has no size either.
        legacy::saveStartupPicSettings(themeDir, "./../R/images/s_0.jpg", 1, 1, Qt::black);
        // The values 1 and 1 and black (0xff000000) are stored as given, even though the picture
        // is not read.
        QCOMPARE(legacy::buildStartupRecord(QDir(themeDir).path()),
                 (QVariantList{20, 0, 0, 0, 0, 0, "./../R/images/s_0.jpg", 1, 1, 1, 0xff000000u}));
    }

    // Settings values that would be decoded as binary variants read as none.
    void startupSettingsPlainText()
    {
        // The file is written raw so that its values hold "@Variant(...)" text in the form
        // QSettings uses for binary variants.
        QFile file(themeConfigPath(themeDir));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[StartupPic]\npath=\"@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff)\"\n"
                   "totalMs=@Variant(\\0\\0\\0\\x7f)\ndelayMs=25\nbgColor=ff0000ff\n[Other]\ndelayMs=9\n");
        file.close();
        QString path;
        quint16 totalMs = 1, delayMs = 0;
        QColor colour;
        // totalMs starts at 1 so that its reset to 0 is visible. delayMs must come from
        // [StartupPic] (25), not from [Other] (9). bgColor ff0000ff reads as alpha ff followed by
        // 00 00 ff, which is blue.
        legacy::loadStartupPicSettings(themeDir, path, totalMs, delayMs, colour);
        QCOMPARE(path, QString());
        QCOMPARE(totalMs, quint16(0));
        QCOMPARE(delayMs, quint16(25));
        QCOMPARE(colour, QColor(0, 0, 0xff));
    }

    void widgetRecords_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("children");
        QTest::addColumn<QVariantList>("items");
        // The font holds two fontColor children, and the later one (c0112233) wins. It is split
        // into the colour 0x112233 and its alpha 0xc0, and the fontColor outside the font is
        // ignored.
        const QString font = "<font><text>a\\nb</text><fontName>DejaVu Sans</fontName><fontColor>80102030</fontColor>"
                             "<fontSize>12</fontSize><bold>0</bold><italic>0</italic><fontColor>c0112233</fontColor></font>";
        const QString geometry = "<geometry><x>1</x><y>2</y><width>300</width><height>40</height></geometry>";
        // The text keeps its backslash-n as two characters, whereas the date-time format below
        // turns the same sequence into a real newline.
        QTest::newRow("text") << 2 << geometry + font + "<fontColor>ffffffff</fontColor>"
                              << QVariantList{19, 8, 1, 2, 300, 40, dejavu(12), 0x112233u, "a\\nb", 0xc0u};
        // fastSensor 259 is stored as 3 (259 - 256), then hAlign 2 and isDiv1204 1 take their own
        // items.
        QTest::newRow("number")
            << 5 << geometry + font + "<hAlign>2</hAlign><sensor><fastSensor>259</fastSensor><isDiv1204>1</isDiv1204></sensor>"
            << QVariantList{18, 8, 3, 1, 2, 300, 40, dejavu(12), 2, 0x112233u, 1, 0xc0u};
        QTest::newRow("date-time")
            << 6 << geometry + font + "<hAlign>1</hAlign><dateTimeFormat>hh:nn\\nss</dateTimeFormat>"
            << QVariantList{14, 8, 21, 1, 2, 300, 40, dejavu(12), 1, 0x112233u, 0xc0u, "hh:nn\nss"};
        // Stored numbers that no rectangle holds keep their low 16 bits.
        QTest::newRow("text at the edge of int")
            << 2 << "<geometry><x>2147483647</x><y>-1</y><width>100</width><height>70000</height></geometry>"
            << QVariantList{19, 8, 0xffff, 0xffff, 100, 70000 & 0xffff, QFont(), 0u, "", 0u};
        // Missing children give 0 (an empty text for a path).
        QTest::newRow("date-time without children")
            << 6 << "" << QVariantList{14, 8, 21, 0, 0, 0, 0, QFont(), 0, 0u, 0u, ""};
        QTest::newRow("image")
            << 4 << geometry + "<imagePath>./images/none.png</imagePath><imageDelay>70</imageDelay>"
            << QVariantList{4, 8, 1, 2, 300, 40, "./images/none.png", 1, 70};
    }

    // The element's own colour even with a quick font colour in the folder.
    void widgetRecords()
    {
        QFETCH(int, type);
        QFETCH(QString, children);
        QFETCH(QVariantList, items);
        // The folder colour is written before the record is built, so the expected items show that
        // it never replaces the element's own colour.
        writeFastFontColor(themeDir, qRgb(0xaa, 0xbb, 0xcc));
        QDomDocument doc;
        const QDomElement element = parseElement(
            doc, QString("<widget type=\"%1\" globalID=\"263\">%2</widget>").arg(type).arg(children));
        QCOMPARE(legacy::buildWidgetRecord(type, element), items);
    }

    void dateTimeCodes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("codes");
        // The codes are yyyy→1, mm→2, dd→3, hh→4, nn→5 and ss→6. Every other character is copied
        // unchanged.
        QTest::newRow("default") << "yyyy-mm-dd hh:nn:ss" << QByteArray("1-2-3 4:5:6");
        // Each of the six date and time signs gets its own code, 7 to c, between the field codes:
        // "1728394a5b6c".
        QTest::newRow("signs") << QString::fromUtf8("yyyy年mm月dd日hh时nn分ss秒")
                               << QByteArray("1728394a5b6c");
        // Upper-case and two-letter years are not codes, and in "mmm" only the first "mm" matches,
        // giving "2m".
        QTest::newRow("unknown stay") << "YYYY yy mmm" << QByteArray("YYYY yy 2m");
        QTest::newRow("wide character") << QString::fromUtf8("星") << QByteArray(1, '\0');
        QTest::newRow("cut at 19") << "abcdefghijklmnopqrstuvwxy" << QByteArray("abcdefghijklmnopqrs");
    }

    void dateTimeCodes()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, codes);
        // The expected codes are padded with zeros to 19 bytes, the fixed length dateTimeCodes
        // returns.
        codes.append(19 - codes.size(), '\0');
        QCOMPARE(legacy::dateTimeCodes(format), codes);
    }

    // Every kind's 64 bytes, computed by hand from the layout.
    void headerRecords_data()
    {
        QTest::addColumn<QVariantList>("record");
        QTest::addColumn<QByteArray>("bytes");
        // The kind byte is the type with 0x80 set (1 gives 0x81). Width 320 is 0140 and height 240
        // is 00f0, red becomes f800, and the asset offset 0x1000 comes from the table below.
        QTest::newRow("background, JPEG frames")
            << QVariantList{1, 0, 0, 0, 320, 240, 0, 0xff0000u, "./images/bg_0.jpg", 3, 100}
            << hex("81 00 0000000000 0140 00f0 00 f800 00001000 0003 00 0064 01");
        // Colours are packed as 5-6-5 bits. For 0x55aaff: 0x55>>3 = 0x0a, 0xaa>>2 = 0x2a and
        // 0xff>>3 = 0x1f, so (0x0a<<11)|(0x2a<<5)|0x1f = 0x555f.
        QTest::newRow("background, colour only")
            << QVariantList{1, 0, 0, 0, 320, 240, 1, 0x55aaffu, "", 1, 0}
            << hex("81 00 0000000000 0140 00f0 01 555f 00000000 0001 00 0000 00");
        QTest::newRow("image, PNG frames")
            << QVariantList{4, 3, 10, 20, 64, 32, "./images/a_0.png", 3, 500}
            << hex("84 03 00 000a 0014 0040 0020 00002000 03 01 01f4");
        // The element's 40x30 gives way to the asset's stored 64x32 (0040 0020).
        QTest::newRow("image at the size of its stored picture, not the element's")
            << QVariantList{4, 3, 10, 20, 40, 30, "./images/a_0.png", 3, 500}
            << hex("84 03 00 000a 0014 0040 0020 00002000 03 01 01f4");
        // Without an asset the element's 40x30 stays (0028 001e), and the offset is zero.
        QTest::newRow("image without a stored picture keeps the element's size")
            << QVariantList{4, 3, 10, 20, 40, 30, "./images/none.png", 1, 70}
            << hex("84 03 00 000a 0014 0028 001e 00000000 01 01 0046");
        // The foreground path has no asset, so its size and offset are all zeros, while p.bmp
        // brings its 4x2 and 0x3000.
        QTest::newRow("progress bar, foreground without asset")
            << QVariantList{11, 2, 7, 1, 2, 100, 10, 1, 0xffffffu, 0x000000u, 0x55aaffu, "./images/p.bmp", "./images/none.png"}
            << hex("8b 02 07 0001 0002 0064 000a 01 ffff 0000 555f 0004 0002 00003000 0000 0000 00000000");
        // 3000 ms is 0bb8 and 40 is 0028. The colour 0xff123456 packs to (2<<11)|(0x0d<<5)|0x0a =
        // 0x11aa.
        QTest::newRow("startup")
            << QVariantList{20, 0, 0, 0, 30, 20, "./images/bg_0.jpg", 3, 3000, 40, 0xff123456u}
            << hex("94 00 00 00000000 001e 0014 00001000 0003 0bb8 0028 11aa 01 01");
        // The asset is found under the text joined with fontKey, giving 20x15 (0014 000f) at
        // 0x4000. The colour 0x112233 packs to 0x1106.
        QTest::newRow("text")
            << QVariantList{19, 5, 1, 2, 300, 40, dejavu(12), 0x112233u, "Hi", 0xc0u}
            << hex("93 05 00 0001 0002 0014 000f 00004000 1106 c0");
        QTest::newRow("empty text borrows nothing")
            << QVariantList{19, 5, 1, 2, 300, 40, dejavu(12), 0x112233u, "", 0xc0u}
            << hex("93 05 00 0001 0002 0000 0000 00000000 1106 c0");
        // Two assets share the name "arc_25_6", and the header takes the first one's offset,
        // 0x5000. The radius 25 appears as 0019.
        QTest::newRow("arc")
            << QVariantList{21, 9, 4, 5, 6, 50, 50, QByteArray(), 25, 6, 0xff0000u, 0x00ff00u}
            << hex("95 09 04 0005 0006 0019 0019 00005000 f800 07e0");
        // A type with no header form gives an empty array, which is compared without padding.
        QTest::newRow("no header form") << QVariantList{99, 1} << QByteArray();
    }

    void headerRecords()
    {
        QFETCH(QVariantList, record);
        QFETCH(QByteArray, bytes);
        legacy::assetTable assets;
        // A negative width leaves widths and heights empty, as for bg_0.jpg, an asset with an
        // offset but no stored size.
        auto add = [&](const QString &name, int offset, int w, int h, int size) {
            legacy::imgAssetEntry a;
            a.name = name;
            a.offsets << offset;
            if (w >= 0) {
                a.widths << quint16(w);
                a.heights << quint16(h);
            }
            a.size = size;
            assets << a;
        };
        add("./images/bg_0.jpg", 0x1000, -1, -1, 5000);
        add("./images/a_0.png", 0x2000, 64, 32, 0);
        add("./images/p.bmp", 0x3000, 4, 2, 0);
        add("Hi" + legacy::fontKey(dejavu(12)), 0x4000, 20, 15, 0);
        add("arc_25_6", 0x5000, 25, 25, 0);
        add("arc_25_6", 0x6000, 25, 25, 0);
        // The comparison is made in spaced hex so that a failure prints readable bytes.
        QCOMPARE(legacy::headerRecord(record, assets, 1).toHex(' '), bytes.toHex(' '));
    }

    // Glyph sets: offset and height of the first glyph, then the widths.
    void glyphSetRecords()
    {
        legacy::imgAssetEntry set;
        set.name = legacy::fontKey(dejavu(12)) + "DateTime";
        // 21 glyphs at offsets 0x1000 + 100*i, each 16 high, with widths 1 to 21.
        for (int i = 0; i < 21; ++i) {
            set.offsets << 0x1000 + 100 * i;
            set.widths << quint16(i + 1);
            set.heights << 16;
        }
        legacy::assetTable assets{set};
        const QByteArray dateTime = legacy::headerRecord(
            QVariantList{14, 4, 21, 1, 2, 3, 4, dejavu(12), 1, 0xffffffu, 0x80u, "hh:nn"}, assets, 0);
        QByteArray expected = hex("8e 04 15 0001 0002 0003 0004 01 ffff 80 00001000 0010 0001"
                                  "000b 000c 000d 000e 000f 0010 0011 0012 0013 0014 0015");
        // The codes for "hh:nn", which are "4:5", sit at byte 45 of the date-time header.
        expected.replace(45, 3, QByteArray("4:5"));
        QCOMPARE(dateTime.toHex(' '), expected.toHex(' '));

        set.name = legacy::fontKey(dejavu(12)) + "Number";
        assets = {set};
        const QByteArray number = legacy::headerRecord(
            QVariantList{18, 4, 7, 1, 2, 3, 4, dejavu(12), 2, 0x000000u, 1, 0xffu}, assets, 0);
        // The number header ends with widths 0001 to 000c, the first twelve glyphs of the set.
        QCOMPARE(number.toHex(' '),
                 hex("92 04 07 0001 0002 0003 0004 02 0000 01 ff 00001000 0010"
                     "0001 0002 0003 0004 0005 0006 0007 0008 0009 000a 000b 000c").toHex(' '));
    }

    void totalSize()
    {
        // The buffer is 4106 bytes long, with startup (0x94), background (0x81) and image (0x84)
        // kind bytes at 0, 64 and 128.
        QByteArray image(4096 + 10, '\0');
        image[0] = char(0x94);
        image[64] = char(0x81);
        image[128] = char(0x84);
        legacy::putTotalSize(image);
        // 4106 is written as 0000100a at byte 25 of the startup header and at byte 24 of the
        // background header.
        QCOMPARE(image.mid(25, 4).toHex(), QByteArray("0000100a"));
        QCOMPARE(image.mid(64 + 24, 4).toHex(), QByteArray("0000100a"));
        // The image header is left untouched: only its kind byte is non-zero.
        QCOMPARE(image.mid(128, 64).count('\0'), 63);
    }
};

VISTREL_TEST_MAIN(TestLegacyRecords)
#include "tst_legacyrecords.moc"
