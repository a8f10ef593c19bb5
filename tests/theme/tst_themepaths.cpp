/*
 * Tests the path and colour helpers that work from the current theme. setCurrentThemeFile splits a
 * .ui path into the globals currentThemeFile, currentThemeDir and currentThemeName, and the other
 * helpers read those globals, so every test sets the theme first; init does this for a fresh
 * theme_Blue folder under the working directory. The path tests check that theme-relative paths
 * resolve inside the folder or come back empty. importImageToTheme must copy pictures into images/
 * under a free name. The quick font colour must round-trip through config.ini, where one high bit
 * marks it as set.
 */
#include "tests/support/inifile.h"
#include "tests/support/testmain.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"

#include <QDir>
#include <QFile>

namespace {
// Parent folders are created first because opening the file does not create them. A failed QVERIFY
// here only returns from this helper; the failure is recorded and the calling test keeps running.
void touch(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing file gives an empty array, so a later comparison with "new" or "old" fails cleanly.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

class TestThemePaths : public QObject
{
    Q_OBJECT

    QString themeDir;   // absolute, ends with "/"
    // A folder outside the theme, used as the source for imports that must be copied in.
    QString picsDir;

private slots:
    // Both folders are removed so that files from an earlier test cannot change which free name an
    // import picks. importCreatesTheImagesFolder also needs images/ to be absent at the start.
    void init()
    {
        QDir(QDir::currentPath() + "/theme_Blue").removeRecursively();
        QDir(QDir::currentPath() + "/pics").removeRecursively();
        themeDir = QDir::currentPath() + "/theme_Blue/";
        picsDir = QDir::currentPath() + "/pics/";
        QDir().mkpath(themeDir);
        QDir().mkpath(picsDir);
        setCurrentThemeFile(themeDir + "Blue.ui");
    }

    void currentThemeFile_data()
    {
        QTest::addColumn<QString>("uiPath");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("name");
        QTest::newRow("full") << "C:/app/theme_Blue/Blue.ui" << "C:/app/theme_Blue/" << "Blue.ui";
        // A bare file name has no folder part, so the theme dir becomes "./"; every dir keeps its
        // trailing slash.
        QTest::newRow("bare") << "Blue.ui" << "./" << "Blue.ui";
        QTest::newRow("unix") << "/opt/v/theme_Red/Red.ui" << "/opt/v/theme_Red/" << "Red.ui";
    }
    void currentThemeFile()
    {
        QFETCH(QString, uiPath);
        QFETCH(QString, dir);
        QFETCH(QString, name);
        setCurrentThemeFile(uiPath);
        // The global needs the scope qualifier because this slot's own name hides it.
        QCOMPARE(::currentThemeFile, uiPath);
        QCOMPARE(currentThemeDir, dir);
        QCOMPARE(currentThemeName, name);
    }

    // Only a leading "./" marks a theme-relative path, and anything that climbs above theme_Blue
    // gives an empty result. For example, "./images/../a.png" resolves to d + "a.png", while
    // "./images/../../x" would leave the folder and gives "". A plain "images/a.png" is returned
    // unchanged.
    void absolutePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString d = "C:/app/theme_Blue/";
        QTest::newRow("relative") << "./images/a.png" << d + "images/a.png";
        QTest::newRow("plain relative unchanged") << "images/a.png" << "images/a.png";
        QTest::newRow("absolute unchanged") << "D:/x/a.png" << "D:/x/a.png";
        QTest::newRow("only the leading ./") << "./images/./a.png" << d + "images/a.png";
        QTest::newRow("inner dots stay inside") << "./images/../a.png" << d + "a.png";
        QTest::newRow("escape") << "./../x" << "";
        QTest::newRow("deep escape") << "./images/../../x" << "";
        QTest::newRow("escape to root") << "./../../../../etc/passwd" << "";
        QTest::newRow("doubled slash stays inside") << ".//etc/passwd" << d + "etc/passwd";
        QTest::newRow("empty") << "" << "";
    }
    void absolutePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The theme is set to a fixed path so the expected strings do not depend on the working
        // directory that init used.
        setCurrentThemeFile("C:/app/theme_Blue/Blue.ui");
        QCOMPARE(toThemeAbsolutePath(path), expected);
    }

    // Only a path that starts with the theme dir is shortened to "./". The mirror row has the
    // theme dir in the middle of the path and is left untouched.
    void relativePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString d = "C:/app/theme_Blue/";
        QTest::newRow("inside") << d + "images/a.png" << "./images/a.png";
        QTest::newRow("already relative") << "./images/a.png" << "./images/a.png";
        QTest::newRow("outside") << "D:/x/a.png" << "D:/x/a.png";
        QTest::newRow("theme dir not leading") << "D:/mirror" + d + "a.png" << "D:/mirror" + d + "a.png";
    }
    void relativePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        setCurrentThemeFile("C:/app/theme_Blue/Blue.ui");
        QCOMPARE(toThemeRelativePath(path), expected);
    }

    // themeAssetPath is stricter than toThemeAbsolutePath. A plain relative path, an escape, an
    // absolute path outside the theme and the folder itself all count as missing.
    void assetPathStaysInsideTheTheme_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expectedBelow");   // empty: counts as missing
        QTest::newRow("relative") << "./images/a.png" << "images/a.png";
        QTest::newRow("escape") << "./../pics/a.png" << "";
        QTest::newRow("absolute elsewhere") << "/etc/passwd" << "";
        QTest::newRow("plain relative") << "images/a.png" << "";
        QTest::newRow("the folder itself") << "./" << "";
        QTest::newRow("empty") << "" << "";
    }
    void assetPathStaysInsideTheTheme()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expectedBelow);
        // An empty expectedBelow maps to a null QString, the result for a missing asset.
        const QString expected = expectedBelow.isEmpty() ? QString() : themeDir + expectedBelow;
        QCOMPARE(themeAssetPath(stored), expected);
        // An absolute path into the theme folder is inside too.
        QCOMPARE(themeAssetPath(themeDir + "images/b.png"), themeDir + "images/b.png");
    }

    // A taken name gets an underscore before its last suffix, repeated until the name is free. For
    // example, with sun.png and sun_.png present the import gives sun__.png. In "a.b.png" only
    // ".png" is the suffix, so it becomes "a.b_.png". A name with no suffix gets the underscore at
    // the end, and a folder called clip.png counts as taken.
    void importCopiesUnderAFreeName_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("fresh") << "sun.png" << QStringList() << "sun.png";
        QTest::newRow("two clashes") << "sun.png" << QStringList{"sun.png", "sun_.png"} << "sun__.png";
        QTest::newRow("dotted name free") << "a.b.png" << QStringList{"a.png"} << "a.b.png";
        QTest::newRow("dotted name taken") << "a.b.png" << QStringList{"a.b.png"} << "a.b_.png";
        QTest::newRow("no suffix") << "raw" << QStringList{"raw"} << "raw_";
        QTest::newRow("folder of that name") << "clip.png" << QStringList{"clip.png/"} << "clip_.png";
    }
    void importCopiesUnderAFreeName()
    {
        QFETCH(QString, sourceName);
        QFETCH(QStringList, existing);
        QFETCH(QString, expectedName);
        // Existing files hold "old" so the test can later prove that none of them was overwritten.
        for (const QString &name : existing) {
            if (name.endsWith('/'))
                QDir().mkpath(themeDir + "images/" + name);
            else
                touch(themeDir + "images/" + name, "old");
        }
        // The source holds "new" so the copy can be told apart from the existing files.
        touch(picsDir + sourceName, "new");

        QString absolute, relative;
        QVERIFY(importImageToTheme(picsDir + sourceName, absolute, relative));
        QCOMPARE(absolute, themeDir + "images/" + expectedName);
        QCOMPARE(relative, "./images/" + expectedName);
        QCOMPARE(contentOf(absolute), QByteArray("new"));
        // Folder entries are skipped because they have no content to compare.
        for (const QString &name : existing) {
            if (!name.endsWith('/'))
                QCOMPARE(contentOf(themeDir + "images/" + name), QByteArray("old"));
        }
    }

    void importCreatesTheImagesFolder()
    {
        QVERIFY(!QFileInfo::exists(themeDir + "images"));
        touch(picsDir + "sun.png");
        QString absolute, relative;
        QVERIFY(importImageToTheme(picsDir + "sun.png", absolute, relative));
        QVERIFY(QFileInfo(themeDir + "images/sun.png").isFile());
    }

    void importKeepsPicturesAlreadyInside_data()
    {
        QTest::addColumn<QString>("below");
        QTest::newRow("images") << "images/sun.png";
        QTest::newRow("frames subfolder") << "images/clip/clip_0.jpg";
    }
    // A picture that already lies anywhere under images/ is used in place and not copied.
    void importKeepsPicturesAlreadyInside()
    {
        QFETCH(QString, below);
        touch(themeDir + below);
        QString absolute, relative;
        QVERIFY(importImageToTheme(themeDir + below, absolute, relative));
        QCOMPARE(absolute, themeDir + below);
        QCOMPARE(relative, "./" + below);
        // "images/sun.png" has one slash, so images/ holds just that touched file (count 1). The
        // frame lies in images/clip/, so images/ itself must hold no files (count 0), which proves
        // that nothing was copied up.
        QCOMPARE(QDir(themeDir + "images").entryList(QDir::Files).size(), below.count('/') == 1 ? 1 : 0);
    }

    void importCopiesLookAlikesFromElsewhere()
    {
        // A source whose path merely contains the images folder's path (or that
        // lies in the theme folder but not in images/) is still copied in.
        const QString mirror = QDir::currentPath() + "/mirror" + themeDir + "images/";
        // themeDir is absolute, so this mirror path contains the whole images path as a substring.
        touch(mirror + "moon.png", "mirror");
        touch(themeDir + "loose.png", "loose");
        QString absolute, relative;
        QVERIFY(importImageToTheme(mirror + "moon.png", absolute, relative));
        QCOMPARE(relative, QString("./images/moon.png"));
        QCOMPARE(contentOf(themeDir + "images/moon.png"), QByteArray("mirror"));
        QVERIFY(importImageToTheme(themeDir + "loose.png", absolute, relative));
        QCOMPARE(relative, QString("./images/loose.png"));
    }

    void importOfNothing()
    {
        // The "stale" values show that a failed import still overwrites both outputs.
        QString absolute = "stale", relative = "stale";
        QVERIFY(!importImageToTheme(QString(), absolute, relative));
        QVERIFY(absolute.isEmpty() && relative.isEmpty());
        // A missing source: no copy, reported, and the outputs name the target.
        QVERIFY(!importImageToTheme(picsDir + "gone.png", absolute, relative));
        QCOMPARE(relative, QString("./images/gone.png"));
        QVERIFY(!QFileInfo::exists(absolute));
    }

    // The stored word is 0x80000000 OR'd with the RGB. Black is therefore 0x80000000, which
    // config.ini holds as the decimal 2147483648.
    void fastFontColor_data()
    {
        QTest::addColumn<QRgb>("rgb");
        QTest::addColumn<quint32>("stored");
        QTest::newRow("black") << QColor(Qt::black).rgb() << 2147483648u;
        QTest::newRow("red") << QColor(255, 0, 0).rgb() << 0x80FF0000u;
        QTest::newRow("mixed") << QColor(1, 2, 3).rgb() << 0x80010203u;
        QTest::newRow("white") << QColor(Qt::white).rgb() << 0x80FFFFFFu;
    }
    void fastFontColor()
    {
        QFETCH(QRgb, rgb);
        QFETCH(quint32, stored);
        writeFastFontColor(currentThemeDir, rgb);
        QCOMPARE(testsupport::iniOnDisk(themeDir + "config.ini", "fastFontColor/color").toString(),
                 QString::number(stored));
        QRgb colour = 0xdeadbeef;
        QVERIFY(readFastFontColor(currentThemeDir, colour));
        // The read drops the alpha byte that QColor::rgb adds; for example, red 0xFFFF0000 reads
        // back as 0xFF0000.
        QCOMPARE(colour, rgb & 0xFFFFFFu);
        clearFastFontColor(currentThemeDir);
        QVERIFY(!readFastFontColor(currentThemeDir, colour));
        // A failed read sets the colour to 0 instead of leaving the old value.
        QCOMPARE(colour, QRgb(0));
    }

    // A stored word is a colour like any colour of a theme file: whatever its
    // other bits hold, what it gives a device record is opaque.
    void storedFastFontColourWords_data()
    {
        // Stored text is parsed as a number of up to 64 bits, and only bit 31 decides whether the
        // colour is set. For example, "4093706752" is 0xF4010200: bit 31 is set, the other top
        // bits are ignored, and the colour is 0x010200. "16777215" is 0xFFFFFF without bit 31, so
        // it reads as unset.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("set");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("minus one") << QByteArray("-1") << true << QRgb(0xFFFFFF);
        QTest::newRow("all bits") << QByteArray("4294967295") << true << QRgb(0xFFFFFF);
        QTest::newRow("smallest int: black") << QByteArray("-2147483648") << true << QRgb(0);
        QTest::newRow("stray alpha bits") << QByteArray("4093706752") << true << QRgb(0x010200);
        QTest::newRow("no override bit") << QByteArray("16777215") << false << QRgb(0);
        QTest::newRow("not a number") << QByteArray("red") << false << QRgb(0);
        QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999") << false << QRgb(0);
    }
    void storedFastFontColourWords()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, set);
        QFETCH(QRgb, colour);
        QFile file(themeDir + "config.ini");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[fastFontColor]\ncolor=" + stored + "\n");
        file.close();

        QRgb read = 0xdeadbeef;
        QCOMPARE(readFastFontColor(currentThemeDir, read), set);
        QCOMPARE(read, colour);
        quint32 word = 0x12345678;
        // When the colour is set, applyQuickFontColour replaces the word with the opaque colour;
        // when it is not, the sentinel 0x12345678 survives.
        themexml::applyQuickFontColour(word);
        QCOMPARE(word, set ? quint32(0xFF000000u | colour) : quint32(0x12345678));
        QColor label(1, 2, 3, 4);
        // For a QColor, a set colour forces alpha to 255, and an unset one leaves the original
        // alpha of 4.
        themexml::applyQuickFontColour(label);
        QCOMPARE(label.alpha(), set ? 255 : 4);
    }

    // Every text, number and date-time writer clears the quick colour; a save
    // of many elements must not rewrite config.ini once per element.
    void clearingAClearedColourWritesNothing()
    {
        const QString path = themeDir + "config.ini";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[fastFontColor]\ncolor=0\n");
        file.flush();
        // The back-dated modification time is the witness: any rewrite of config.ini would move
        // lastModified away from it.
        const QDateTime past(QDate(2001, 2, 3), QTime(4, 5, 6));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        file.close();
        for (int i = 0; i < 100; ++i)
            clearFastFontColor(currentThemeDir);
        QCOMPARE(QFileInfo(path).lastModified(), past);

        // Set, the first clear writes and the file then reads cleared.
        writeFastFontColor(currentThemeDir, QColor(9, 9, 9).rgb());
        clearFastFontColor(currentThemeDir);
        // The file is opened again only so its time can be reset, because setFileTime works on an
        // open file.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        file.close();
        clearFastFontColor(currentThemeDir);
        QCOMPARE(QFileInfo(path).lastModified(), past);
        QRgb read = 1;
        QVERIFY(!readFastFontColor(currentThemeDir, read));
    }

    // A folder with no config.ini reads as unset and still zeroes the output.
    void fastFontColorAbsent()
    {
        QRgb colour = 1;
        QVERIFY(!readFastFontColor(themeDir + "nowhere", colour));
        QCOMPARE(colour, QRgb(0));
    }
};

VISTREL_TEST_MAIN(TestThemePaths)
#include "tst_themepaths.moc"
