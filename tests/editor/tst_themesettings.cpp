/*
 * Tests the theme settings functions that read and write a theme folder's config.ini: the fast
 * background path, the fast font colour and the startup picture settings. Each test starts from a
 * folder emptied by freshThemeFolder, sets up the file as raw bytes or single keys, calls the
 * functions, and compares the returned values or the exact bytes on disk. testsupport's general
 * INI reader serves as a second reader for what gets written. The tests fix how numbers and
 * colours are narrowed, that values stay plain text, that writing one key keeps the rest of the
 * file byte for byte, and how a ReadScope limits disk reads.
 */
#include "editor/canvas.h"
#include "theme/startuppic.h"
#include "theme/themepaths.h"
#include "theme/themesettings.h"
#include "tests/support/inifile.h"
#include "tests/support/testmain.h"

namespace {
// Deletes the folder and creates it again, because data-driven rows reuse the same name and must
// not see a file left by an earlier row or run.
QString freshThemeFolder(const char *name)
{
    const QString folder = testsupport::workFolder() + "/theme_" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// config.ini exactly as given, as a shared theme may carry it.
void writeFile(const QString &folder, const QByteArray &ini)
{
    QFile file(folder + "/config.ini");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ini);
}

// A missing file gives an empty array.
QByteArray readFile(const QString &folder)
{
    QFile file(folder + "/config.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a single key through testsupport's own INI writer, independent of the functions under
// test.
void writeRaw(const QString &folder, const QString &key, const QString &value)
{
    QVERIFY(testsupport::setIniOnDisk(folder + "/config.ini", key, value));
}
}

class TestThemeSettings : public QObject
{
    Q_OBJECT
private slots:
    void fastBgRoundTrip()
    {
        const QString folder = freshThemeFolder("fastbg");
        // With no config.ini yet, the path reads as empty.
        QVERIFY(readFastBgPath(folder).isEmpty());
        writeFastBgPath(folder, "./images/sky.jpg");
        QCOMPARE(readFastBgPath(folder), QString("./images/sky.jpg"));
        QCOMPARE(testsupport::iniOnDisk(folder + "/config.ini", "FastBg/path").toString(),
                 QString("./images/sky.jpg"));
        // Writing an empty string makes the path read as empty again.
        writeFastBgPath(folder, QString());
        QVERIFY(readFastBgPath(folder).isEmpty());
    }

    void fastBgMissingFolder()
    {
        QVERIFY(readFastBgPath(testsupport::workFolder() + "/no_such_theme").isEmpty());
    }

    void startupPicWrittenAsText()
    {
        const QString folder = freshThemeFolder("startup");
        saveStartupPicSettings(folder, "./images/boot_0.jpg", 3, 40, QColor(255, 0, 0, 10));
        QFile file(folder + "/config.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The colour is stored as eight hex digits with alpha first, and the alpha is written as
        // ff. So QColor(255, 0, 0, 10) is stored as ffff0000.
        QVERIFY(text.contains("[StartupPic]"));
        QVERIFY(text.contains("cycleNum=3"));
        QVERIFY(text.contains("delayMs=40"));
        QVERIFY2(text.contains("bgColor=ffff0000"), qPrintable(text));   // opaque, no prefix

        QString path;
        quint16 cycle = 0, delay = 0;
        QColor color;
        loadStartupPicSettings(folder, path, cycle, delay, color);
        QCOMPARE(path, QString("./images/boot_0.jpg"));
        QCOMPARE(cycle, quint16(3));
        QCOMPARE(delay, quint16(40));
        QCOMPARE(color, QColor(255, 0, 0));
    }

    void startupPicReading_data()
    {
        QTest::addColumn<QString>("cycleText");
        QTest::addColumn<QString>("delayText");
        QTest::addColumn<QString>("colorText");
        QTest::addColumn<int>("cycle");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QColor>("color");
        // An empty colorText leaves bgColor unwritten, which reads as opaque black.
        QTest::newRow("plain") << "5" << "100" << "ff00ff00" << 5 << 100 << QColor(0, 255, 0);
        QTest::newRow("1000 is kept") << "1000" << "0" << "ff000000" << 1000 << 0 << QColor(0, 0, 0);
        QTest::newRow("above 1000 reads 1") << "1500" << "0" << "" << 1 << 0 << QColor(0, 0, 0);
        // cycleNum is cut to 16 bits, and any value above 1000 then becomes 1. 70000 wraps to
        // 70000 - 65536 = 4464, which is above 1000, so it reads 1. 66036 wraps to 500 and is
        // kept. delayMs wraps the same way but has no 1000 limit, so 70000 reads 4464.
        QTest::newRow("cut to 16 bits, then above 1000") << "70000" << "0" << "" << 1 << 0 << QColor(0, 0, 0);
        QTest::newRow("cut to 16 bits") << "66036" << "70000" << "" << 500 << 4464 << QColor(0, 0, 0);
        // An alpha of 80 in the file reads back as 255.
        QTest::newRow("colour made opaque") << "0" << "0" << "80ff0000" << 0 << 0 << QColor(255, 0, 0);
        // Non-numbers and negative numbers read as 0, and an unparsable colour reads as black.
        QTest::newRow("rubbish") << "x" << "-3" << "zz" << 0 << 0 << QColor(0, 0, 0);
    }

    void startupPicReading()
    {
        QFETCH(QString, cycleText);
        QFETCH(QString, delayText);
        QFETCH(QString, colorText);
        QFETCH(int, cycle);
        QFETCH(int, delay);
        QFETCH(QColor, color);
        const QString folder = freshThemeFolder("reading");
        writeRaw(folder, "StartupPic/cycleNum", cycleText);
        writeRaw(folder, "StartupPic/delayMs", delayText);
        if (!colorText.isEmpty())
            writeRaw(folder, "StartupPic/bgColor", colorText);

        // The outputs start with non-default values, so each check proves that
        // loadStartupPicSettings overwrote them. path is never written, so it must come back
        // empty.
        QString path = "old";
        quint16 c = 7, d = 7;
        QColor bg(1, 2, 3, 4);
        loadStartupPicSettings(folder, path, c, d, bg);
        QVERIFY(path.isEmpty());
        QCOMPARE(int(c), cycle);
        QCOMPARE(int(d), delay);
        QCOMPARE(bg, color);
        QCOMPARE(bg.alpha(), 255);
    }

    // Values of the form "@Variant(...)" or "@ByteArray(...)" would be decoded
    // as serialized binary data by a general settings reader, and a crafted
    // one makes it allocate without bound. Here every value is the text it is,
    // for reading and for writing another key of the same file.
    void serializedValuesStayText_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("number") << QByteArray("@Variant(\\0\\0\\0\\x2\\0\\x80\\0\\0\\x1)");
        QTest::newRow("huge list") << QByteArray("@Variant(\\0\\0\\0\\t\\0\\xff\\xff\\xff\\xff)");
        QTest::newRow("huge byte array") << QByteArray("@ByteArray(\\xff\\xff\\xff\\xfe)");
        QTest::newRow("string") << QByteArray("@Variant(\\0\\0\\0\\n\\0\\0\\0\\0\\x4\\0x\\0y)");
    }
    void serializedValuesStayText()
    {
        QFETCH(QByteArray, value);
        const QString folder = freshThemeFolder("variant");
        // The same raw value is placed in every key these readers look at.
        const QByteArray ini = "[fastFontColor]\ncolor=" + value + "\n\n[FastBg]\npath=" + value
                               + "\n\n[StartupPic]\npath=" + value + "\ncycleNum=" + value + "\nbgColor=" + value + "\n";
        writeFile(folder, ini);

        QRgb colour = 1;
        QVERIFY(!readFastFontColor(folder, colour));
        // The colour is rejected, and the output is set to 0 instead of keeping its prior value of
        // 1.
        QCOMPARE(colour, QRgb(0));
        // The path comes back as the literal text, leading @ included.
        QVERIFY(readFastBgPath(folder).startsWith("@"));
        QString path;
        quint16 cycle = 7, delay = 7;
        QColor bg;
        loadStartupPicSettings(folder, path, cycle, delay, bg);
        QVERIFY(path.startsWith("@"));
        // The cycle and colour read as 0 and black.
        QCOMPARE(cycle, quint16(0));
        QCOMPARE(bg, QColor(0, 0, 0));

        // Writing one key leaves the other lines as they were.
        writeFastBgPath(folder, "./images/a.png");
        QCOMPARE(readFastBgPath(folder), QString("./images/a.png"));
        QByteArray expected = ini;
        // The expected file is the original bytes with only the FastBg path line changed.
        expected.replace("[FastBg]\npath=" + value, "[FastBg]\npath=./images/a.png");
        QCOMPARE(readFile(folder), expected);
    }

    // Texts written here read back the same through a general INI reader and
    // through ours, whatever characters they hold.
    void textsRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("path") << "./images/sky.jpg";
        QTest::newRow("spaces and separators") << " a, b; c = d ";
        QTest::newRow("quotes and backslashes") << "say \"hi\" \\ there";
        QTest::newRow("leading at") << "@Variant(\\0)";
        QTest::newRow("non-ASCII and digits after it") << QString::fromUtf8("./images/sonne\xc3\xa4" "1.png");
        QTest::newRow("control characters") << "a\tb\nc";
        QTest::newRow("empty") << "";
    }
    void textsRoundTrip()
    {
        QFETCH(QString, text);
        const QString folder = freshThemeFolder("roundtrip");
        writeFastBgPath(folder, text);
        QCOMPARE(readFastBgPath(folder), text);
        // The general INI reader gets back the same text, so what the module writes is quoted in a
        // form both readers agree on.
        QCOMPARE(testsupport::iniOnDisk(folder + "/config.ini", "FastBg/path").toString(), text);
    }

    // The INI layout of a hand-edited file survives a write: comments, other
    // groups and keys, and a group that appears twice.
    void writingKeepsTheLayout()
    {
        const QString folder = freshThemeFolder("layout");
        const QByteArray ini = "; made by hand\n[General]\nname=mine\n\n[FastBg]\npath = ./images/old.png\n"
                               "other=1\n\n[StartupPic]\ncycleNum=3\n\n[FastBg]\nextra=2\n";
        writeFile(folder, ini);
        // Spaces around = are accepted on reading.
        QCOMPARE(readFastBgPath(folder), QString("./images/old.png"));
        writeFastBgPath(folder, "./images/new.png");
        QByteArray expected = ini;
        // Only that line is rewritten, now as key=value. The comment, the other groups and the
        // second [FastBg] group stay byte for byte.
        expected.replace("path = ./images/old.png", "path=./images/new.png");
        QCOMPARE(readFile(folder), expected);

        saveStartupPicSettings(folder, "./images/s.jpg", 4, 50, QColor(1, 2, 3));
        // The existing cycleNum is updated in place. The missing keys path, delayMs and bgColor
        // are added in that order after the group's last line and before its blank line.
        QCOMPARE(readFile(folder),
                 QByteArray("; made by hand\n[General]\nname=mine\n\n[FastBg]\npath=./images/new.png\nother=1\n\n"
                            "[StartupPic]\ncycleNum=4\npath=./images/s.jpg\ndelayMs=50\nbgColor=ff010203\n\n"
                            "[FastBg]\nextra=2\n"));
    }

    // Within a read scope the file is read once; a write through the module
    // is seen at once, and nothing read in one scope outlives it.
    void readScopeReadsEachFileOnce()
    {
        const QString folder = freshThemeFolder("scope");
        const QString other = freshThemeFolder("scope_other");
        writeFile(folder, "[FastBg]\npath=./images/a.jpg\n[fastFontColor]\ncolor=0\n");
        writeFile(other, "[FastBg]\npath=./images/other.jpg\n");
        // fileReads is a running count for the whole process, so the checks compare differences
        // from a starting value.
        const quint64 before = themesettings::fileReads();
        {
            const themesettings::ReadScope scope;
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(readFastBgPath(folder), QString("./images/a.jpg"));
                // A trailing slash names the same file and causes no extra read.
                QCOMPARE(readFastBgPath(folder + "/"), QString("./images/a.jpg"));   // the same file
                QRgb colour = 0;
                QVERIFY(!readFastFontColor(folder, colour));
            }
            QCOMPARE(readFastBgPath(other), QString("./images/other.jpg"));
            // 16 calls across two files cost exactly one disk read per file.
            QCOMPARE(themesettings::fileReads() - before, quint64(2));
            {
                const themesettings::ReadScope nested;   // shares the outer readings
                QCOMPARE(readFastBgPath(folder), QString("./images/a.jpg"));
                // A nested scope reuses the readings of the outer scope.
                QCOMPARE(themesettings::fileReads() - before, quint64(2));
            }

            writeFastBgPath(folder, "./images/b.jpg");
            // A write through the module is seen by the next read inside the same scope.
            QCOMPARE(readFastBgPath(folder), QString("./images/b.jpg"));
            writeFastFontColor(folder, qRgb(1, 2, 3));
            QRgb colour = 0;
            QVERIFY(readFastFontColor(folder, colour));
            // qRgb sets the alpha byte to ff, yet the colour reads back as 0x010203.
            QCOMPARE(colour, QRgb(0x010203));
        }
        // Changed on disk after the scope: the next read sees it.
        writeFile(folder, "[FastBg]\npath=./images/c.jpg\n");
        const quint64 afterScope = themesettings::fileReads();
        QCOMPARE(readFastBgPath(folder), QString("./images/c.jpg"));
        QCOMPARE(readFastBgPath(folder), QString("./images/c.jpg"));
        // Outside any scope, each call reads the disk again.
        QCOMPARE(themesettings::fileReads() - afterScope, quint64(2));   // no scope, no keeping
    }

    void startupPicMissingFile()
    {
        QString path = "old";
        quint16 c = 7, d = 7;
        QColor bg(1, 2, 3, 4);
        // With no file, every output is reset: an empty path, 0, 0 and opaque black.
        loadStartupPicSettings(testsupport::workFolder() + "/no_such_theme", path, c, d, bg);
        QVERIFY(path.isEmpty());
        QCOMPARE(c, quint16(0));
        QCOMPARE(d, quint16(0));
        QCOMPARE(bg, QColor(0, 0, 0));
    }
};

VISTREL_TEST_MAIN(TestThemeSettings)
#include "tst_themesettings.moc"
