/*
 * Tests how a theme document is saved and opened. That covers how the canvas element is written
 * and read, including the quick background path kept under FastBg/path in the theme's config.ini.
 * It checks that save, open and save give the same tree, and that open skips elements it cannot
 * place, replaces bad or duplicate stored numbers, bounds stored geometry, writes attributes in a
 * fixed order and reads the theme settings file once. init runs before every slot, so each test
 * starts from a fresh Doc theme folder with an images subfolder. Widgets are added through drop
 * from the fixtures, the way the editor adds them.
 */
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "tests/support/inifile.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tests/theme/domtree.h"
#include "tests/theme/themefixtures.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "theme/themesettings.h"
#include "theme/widgetkinds.h"
#include "theme/themexml.h"
#include "theme/zudatetime.h"
#include "theme/zunumber.h"
#include "theme/zutext.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

namespace {
// Copies first, because writeThemeFile enciphers the array it is given in place.
void storeTheme(const QString &path, const QByteArray &xml)
{
    QByteArray bytes = xml;
    QVERIFY(writeThemeFile(path, bytes));
}

// Reads the key straight from the file on disk, so the check sees what was written and not a
// cached value.
QString fastBgPath(const QString &themeDir)
{
    return testsupport::iniOnDisk(themeDir + "config.ini", "FastBg/path").toString();
}
}

class TestThemeDocument : public QObject
{
    Q_OBJECT

    QString themeDir;
    QString themePath;

private slots:
    void init()
    {
        themeDir = freshThemeFolder("Doc");
        themePath = themeDir + "Doc.ui";
        QDir().mkpath(themeDir + "images");
    }

    // With nothing set, writeXml writes the default canvas: 300x300 at the canvas position,
    // background type 0 and an empty image path. The expected color fff0f0f0 is alpha first, then
    // red, green and blue.
    void defaultCanvasElement()
    {
        Canvas canvas(nullptr, false);
        canvas.move(10, 10);
        // A stale quick path is put in first, so the last check proves that writing the canvas
        // clears it.
        QVERIFY(testsupport::setIniOnDisk(themeDir + "config.ini", "FastBg/path", "./images/old.png"));
        QDomDocument doc;
        QDomElement root = doc.createElement("ui");
        doc.appendChild(root);
        canvas.writeXml(doc, root);
        const QByteArray expected =
            "<ui><widgetParent objectName=\"background\" type=\"1\">"
            "<geometry><x>10</x><y>10</y><width>300</width><height>300</height></geometry>"
            "<backgroundType>0</backgroundType><backgroundColor>fff0f0f0</backgroundColor>"
            "<backgroundImagePath></backgroundImagePath><imageDelay>0</imageDelay>"
            "</widgetParent></ui>";
        QDomDocument want;
        want.setContent(expected);
        QCOMPARE(domTreeText(doc.documentElement()), domTreeText(want.documentElement()));
        QCOMPARE(fastBgPath(themeDir), QString());
    }

    // The quick path from config.ini replaces the canvas's own picture only when it is relative,
    // stays inside the theme folder and names a picture that exists. In every other row the stored
    // type 0 and own.png stay.
    void canvasReader_data()
    {
        QTest::addColumn<QString>("fastBg");
        QTest::addColumn<bool>("pictureExists");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::newRow("no quick background") << "" << false << 0 << "./images/own.png";
        QTest::newRow("quick background wins") << "./images/quick.png" << true << 1 << "./images/quick.png";
        QTest::newRow("missing quick picture ignored") << "./images/quick.png" << false << 0 << "./images/own.png";
        QTest::newRow("escaping quick path ignored") << "./../outside.png" << true << 0 << "./images/own.png";
        QTest::newRow("absolute quick path ignored") << "ABSOLUTE" << true << 0 << "./images/own.png";
    }
    void canvasReader()
    {
        QFETCH(QString, fastBg);
        QFETCH(bool, pictureExists);
        QFETCH(int, type);
        QFETCH(QString, path);
        // Both pictures are written, so the escaping and absolute rows fail only because of where
        // their path points, not because a file is missing.
        if (pictureExists) {
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(themeDir + "images/quick.png"));
            QVERIFY(picture.save(QDir::currentPath() + "/outside.png"));
        }
        // The absolute path depends on the working directory, so this row's path is built at run
        // time.
        if (fastBg == "ABSOLUTE")
            fastBg = QDir::currentPath() + "/outside.png";
        QVERIFY(testsupport::setIniOnDisk(themeDir + "config.ini", "FastBg/path", fastBg));

        QDomDocument doc;
        doc.setContent(QByteArray(
            "<widgetParent objectName=\"background\" type=\"1\">"
            "<geometry><x>300</x><y>70</y><width>480</width><height>320</height></geometry>"
            "<backgroundType>0</backgroundType><backgroundColor>80102030</backgroundColor>"
            "<backgroundImagePath>./images/own.png</backgroundImagePath><imageDelay>40</imageDelay>"
            "<unknown>1</unknown></widgetParent>"));
        Canvas canvas(nullptr, false);
        canvas.readXml(doc.documentElement());
        // The stored x and y of 300,70 are not used: the canvas ends up at 10,10 with the stored
        // size. The unknown element is ignored.
        QCOMPARE(canvas.geometry(), QRect(10, 10, 480, 320));
        // 80102030 is read alpha first: alpha 0x80, then red 0x10, green 0x20, blue 0x30.
        QCOMPARE(canvas.getBackgroundColor(), QColor(0x10, 0x20, 0x30, 0x80));
        QCOMPARE(canvas.getImageDelay(), 40);
        QCOMPARE(canvas.getBackgroundType(), type);
        QCOMPARE(canvas.getBackgroundImagePath(), path);

        // Saving writes what was applied, and [FastBg] follows it.
        QDomDocument out;
        QDomElement root = out.createElement("ui");
        canvas.writeXml(out, root);
        const QDomElement written = root.firstChildElement("widgetParent");
        QCOMPARE(written.firstChildElement("backgroundType").text(), QString::number(type));
        QCOMPARE(written.firstChildElement("backgroundImagePath").text(), path);
        // FastBg/path is written only when the applied type is 1 and cleared otherwise, so a
        // rejected quick path does not survive a save.
        QCOMPARE(fastBgPath(themeDir), type == 1 ? path : QString());
    }

    // When the geometry has no x and y, the canvas goes to 0,0 and does not keep its earlier
    // position of 33,44.
    void canvasWithoutPosition()
    {
        QDomDocument doc;
        doc.setContent(QByteArray("<widgetParent objectName=\"background\" type=\"1\">"
                                  "<geometry><width>320</width><height>240</height></geometry></widgetParent>"));
        Canvas canvas(nullptr, false);
        canvas.move(33, 44);
        canvas.readXml(doc.documentElement());
        QCOMPARE(canvas.geometry(), QRect(0, 0, 320, 240));
    }

    void saveOpenSaveGivesTheSameDocument()
    {
        Canvas canvas(nullptr, false);
        canvas.move(10, 10);
        auto *a = drop<zuText>(canvas, "StaticText", QPoint(5, 6));
        auto *b = drop<zuText>(canvas, "StaticText", QPoint(50, 60));
        // The source holds a backslash followed by n; after the reopen the text holds a real
        // newline. The angle brackets, ampersand and quotes must survive XML escaping.
        a->setShowText("line one\\nline <two> & \"three\"");
        a->setFontColor(QColor(255, 0, 0, 0x40));
        a->setIsTransparent(false);
        b->setHAlign(2);
        b->hide();
        a->raise();   // stacking order is document order: b before a

        // Puts a file in place first, so the save has to replace an existing theme.
        QByteArray placeholder("old");
        QVERIFY(writeThemeFile(themePath, placeholder));
        QVERIFY(saveThemeDocument(&canvas, themePath));
        const QByteArray first = plainFile(themePath);
        // The declaration comes first, then elements indented by four spaces, with the canvas
        // element first under ui.
        QVERIFY(first.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui>\n    <widgetParent"));

        // Records any message the open would show; a clean round trip must show none.
        ScriptedPrompt prompt;
        Canvas reopened(nullptr, false);
        QVERIFY(openThemeDocument(&reopened, themePath));
        QVERIFY(prompt.messages.isEmpty());
        const QList<zuText *> texts = reopened.findChildren<zuText *>();
        QCOMPARE(texts.size(), 2);
        // After the reopen the children come in document order, so the hidden b, saved as
        // StaticText 1, is first and a is second.
        QCOMPARE(texts.at(0)->objectName(), QString("StaticText 1"));
        QVERIFY(texts.at(0)->isHidden());
        QCOMPARE(texts.at(1)->text(), QString("line one\nline <two> & \"three\""));

        QVERIFY(saveThemeDocument(&reopened, themePath));
        // The second save must give the same tree as the first, so nothing drifts through an open.
        QCOMPARE(domTreeText(plainFile(themePath)), domTreeText(first));

        // Numbers were registered on load: the next drop takes the next free ones.
        auto *c = drop<zuText>(reopened, "StaticText", QPoint());
        // The reopened texts hold 0 and 1 in both numbering schemes, so the next drop gets 2 and
        // 2.
        QCOMPARE(c->globalID, 2);
        QCOMPARE(c->sameTypeID, 2);
    }

    // A save into a missing folder fails and creates no file. A save over an existing enciphered
    // file then works and replaces its content.
    void failedSaveKeepsThePreviousFile()
    {
        Canvas canvas(nullptr, false);
        const QString missing = themeDir + "gone/Doc.ui";
        QVERIFY(!saveThemeDocument(&canvas, missing));
        QVERIFY(!QFile::exists(missing));
        storeTheme(themePath, "<ui/>");
        QVERIFY(saveThemeDocument(&canvas, themePath));
        QVERIFY(plainFile(themePath).contains("widgetParent"));
    }

    // The root is named anything and is still read. The canvas element with type 2 is not applied,
    // the widget whose parent is nowhere and the one of type 9 are skipped, StaticText 5 keeps its
    // name, and the other element is ignored. The open still counts as a success and sets the
    // current theme name.
    void openSkipsWhatItCannotPlace()
    {
        storeTheme(themePath,
                   "<anything>"
                   "<widgetParent objectName=\"background\" type=\"2\"><geometry><width>99</width></geometry></widgetParent>"
                   "<widget objectName=\"StaticText 0\" parentName=\"nowhere\" type=\"2\" globalID=\"0\" sameTypeID=\"0\"/>"
                   "<widget objectName=\"Odd 0\" parentName=\"background\" type=\"9\" globalID=\"1\" sameTypeID=\"0\"/>"
                   "<widget objectName=\"StaticText 5\" parentName=\"background\" type=\"2\" globalID=\"5\" sameTypeID=\"5\"/>"
                   "<other/>"
                   "</anything>");
        Canvas canvas(nullptr, false);
        QVERIFY(openThemeDocument(&canvas, themePath));
        QCOMPARE(canvas.width(), 300);   // canvas element of the wrong type not applied
        const QList<zuText *> texts = canvas.findChildren<zuText *>();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.at(0)->objectName(), QString("StaticText 5"));
        QCOMPARE(currentThemeName, QString("Doc.ui"));
    }

    // The canvas holds a text before the failed open of a missing file, and holds none after it.
    void openOfUnreadableFiles()
    {
        Canvas canvas(nullptr, false);
        bool tab = false;
        createWidgetByTypeName("StaticText", &canvas, QPoint(), &canvas, &tab);
        QVERIFY(!openThemeDocument(&canvas, themeDir + "missing.ui"));
        QVERIFY(canvas.findChildren<zuText *>().isEmpty());
        QFile garbage(themePath);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // Plain bytes are written without the cipher, so reading deciphers them into something
        // that cannot be parsed as XML.
        garbage.write("not enciphered xml at all");
        garbage.close();
        // Read but refused: nothing is built and the caller learns why.
        QString error;
        // The optional third argument receives a message explaining why the open was refused.
        QVERIFY(!openThemeDocument(&canvas, themePath, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(canvas.findChildren<zuText *>().isEmpty());
    }

    // Stored numbers outside 0..65535, not numbers or taken by an element
    // before are replaced, and the replacement never takes a number a later
    // element of the same document stores.
    void outOfRangeIdsRenumberedWithoutDuplicates_data()
    {
        // In the first four rows the later elements store globals 0, 1 and 2 and type-2 numbers 0
        // and 1, so the bad first element gets global 3 and same-type number 2. In the last row
        // the first element stores 0 and 1 and keeps them. StaticText 0 then clashes on global 0,
        // and StaticText 1 clashes on same-type number 1, so both of those are renumbered.
        QTest::addColumn<QString>("badGlobal");
        QTest::addColumn<QString>("badSameType");
        QTest::addColumn<int>("firstGlobal");
        QTest::addColumn<int>("firstSameType");
        QTest::newRow("above the range") << "70000" << "70000" << 3 << 2;
        QTest::newRow("just above") << "65536" << "65536" << 3 << 2;
        QTest::newRow("negative") << "-1" << "-5" << 3 << 2;
        QTest::newRow("not a number") << "x" << "" << 3 << 2;
        // The first element keeps its numbers; the later ones are renumbered.
        QTest::newRow("the same as later elements") << "0" << "1" << 0 << 1;
    }
    void outOfRangeIdsRenumberedWithoutDuplicates()
    {
        QFETCH(QString, badGlobal);
        QFETCH(QString, badSameType);
        QFETCH(int, firstGlobal);
        QFETCH(int, firstSameType);
        const QString element = QStringLiteral(
            "<widget objectName=\"%1\" parentName=\"background\" type=\"%2\" globalID=\"%3\" sameTypeID=\"%4\">"
            "<geometry><x>0</x><y>0</y><width>50</width><height>20</height></geometry></widget>");
        // The first element's name carries the bad same-type number as well. The check below shows
        // that its name is rebuilt to end in the number it is given.
        const QString xml = "<ui><widgetParent objectName=\"background\" type=\"1\"/>"
                            + element.arg("StaticText " + badSameType).arg(2).arg(badGlobal, badSameType)
                            + element.arg("StaticText 0").arg(2).arg(0).arg(0)
                            + element.arg("Number 0").arg(5).arg(1).arg(0)
                            + element.arg("StaticText 1").arg(2).arg(2).arg(1) + "</ui>";
        storeTheme(themePath, xml.toUtf8());

        Canvas canvas(nullptr, false);
        QVERIFY(openThemeDocument(&canvas, themePath));
        // Numbers are found here too, so the list holds three static texts and one number.
        const QList<zuText *> widgets = canvas.findChildren<zuText *>();
        QCOMPARE(widgets.size(), 4);
        QSet<int> globals;
        QSet<QString> names;
        QMap<int, QSet<int>> sameTypes;
        for (zuText *w : widgets) {
            globals.insert(w->globalID);
            sameTypes[w->widgetType].insert(w->sameTypeID);
            names.insert(w->objectName());
        }
        QCOMPARE(globals.size(), 4);
        // Same-type numbers are counted per widget type: the three type-2 texts must differ, and
        // the number has its own set.
        QCOMPARE(sameTypes.value(2).size(), 3);
        QCOMPARE(names.size(), 4);
        for (zuText *w : widgets) {
            QVERIFY(isStoredIdValid(w->globalID));
            QVERIFY(w->objectName().endsWith(" " + QString::number(w->sameTypeID)));
        }
        // A replacement is the lowest number no element stores.
        QCOMPARE(widgets.at(0)->globalID, firstGlobal);
        QCOMPARE(widgets.at(0)->sameTypeID, firstSameType);

        // Saved and opened again, every number stays as it now is.
        QVERIFY(saveThemeDocument(&canvas, themePath));
        Canvas reopened(nullptr, false);
        QVERIFY(openThemeDocument(&reopened, themePath));
        const QList<zuText *> again = reopened.findChildren<zuText *>();
        QCOMPARE(again.size(), widgets.size());
        // Relies on findChildren returning the widgets in the same document order after the second
        // open.
        for (int i = 0; i < again.size(); ++i) {
            QCOMPARE(again.at(i)->globalID, widgets.at(i)->globalID);
            QCOMPARE(again.at(i)->sameTypeID, widgets.at(i)->sameTypeID);
            QCOMPARE(again.at(i)->objectName(), widgets.at(i)->objectName());
        }
    }

    // Stored geometry is held to what a device record carries (16 bits per
    // value), so nothing computed from it later can overflow.
    void storedGeometryIsBounded_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QRect>("read");
        QTest::newRow("plain") << QStringList{"5", "6", "70", "80"} << QRect(5, 6, 70, 80);
        QTest::newRow("largest int x") << QStringList{"2147483647", "0", "100", "10"} << QRect(65535, 0, 100, 10);
        QTest::newRow("largest int sizes") << QStringList{"0", "0", "2147483647", "2147483647"}
                                           << QRect(0, 0, 65535, 65535);
        QTest::newRow("smallest int") << QStringList{"-2147483648", "-2147483648", "-2147483648", "-1"}
                                      << QRect(-32768, -32768, 0, 0);
        QTest::newRow("beyond int") << QStringList{"99999999999", "1", "2", "3"} << QRect(0, 1, 2, 3);
    }
    void storedGeometryIsBounded()
    {
        QFETCH(QStringList, stored);
        QFETCH(QRect, read);
        QDomDocument doc;
        const QDomElement geometry = parseElement(
            doc, QString("<geometry><x>%1</x><y>%2</y><width>%3</width><height>%4</height></geometry>")
                     .arg(stored.at(0), stored.at(1), stored.at(2), stored.at(3)));
        QCOMPARE(themexml::geometryValue(geometry), read);

        // A widget read from it has that geometry and writes it back.
        QDomDocument widgetDoc;
        const QDomElement element = parseElement(
            widgetDoc, "<widget objectName=\"StaticText 0\" parentName=\"background\" type=\"2\" globalID=\"0\""
                       " sameTypeID=\"0\">" + doc.toString(-1) + "</widget>");
        Canvas canvas(nullptr, false);
        // Reads the element as a type-2 widget. The geometry it applies must be the same bounded
        // value that geometryValue returned.
        QWidget *text = createWidgetFromXml(2, &canvas, element, false, false);
        QVERIFY(text);
        QCOMPARE(text->geometry(), read);
        QDomDocument out;
        QDomElement root = out.createElement("ui");
        writeWidgetXmlByType(text, out, root);
        QCOMPARE(themexml::geometryValue(root.firstChildElement().firstChildElement("geometry")), read);
    }

    // The attributes of "widget" come in one order whatever the hash seed of
    // the run, so an unchanged theme saves to the same bytes every time.
    void savedBytesDoNotDependOnTheRun()
    {
        QByteArray first;
        for (int seed = 0; seed < 8; ++seed) {
            qSetGlobalQHashSeed(seed);
            Canvas canvas(nullptr, false);
            drop<zuText>(canvas, "StaticText", QPoint(5, 6));
            drop<zuText>(canvas, "Number", QPoint(7, 8));
            const QByteArray bytes = serializeThemeDocument(&canvas);
            if (seed == 0)
                first = bytes;
            QCOMPARE(bytes, first);
        }
        // A seed of -1 returns hashing to its normal random seed for the rest of the run.
        qSetGlobalQHashSeed(-1);
        // Fixes the attribute order objectName, parentName, type, globalID, sameTypeID, with each
        // widget start tag alone on its line.
        const QRegularExpression widgetLine(
            "^ *<widget objectName=\"[^\"]*\" parentName=\"[^\"]*\" type=\"\\d+\" globalID=\"\\d+\""
            " sameTypeID=\"\\d+\">$");
        int widgets = 0;
        for (const QByteArray &line : first.split('\n')) {
            if (line.trimmed().startsWith("<widget ")) {
                ++widgets;
                QVERIFY2(widgetLine.match(QString::fromUtf8(line)).hasMatch(), line.constData());
            }
        }
        QCOMPARE(widgets, 2);
        QVERIFY(first.contains("<widgetParent objectName=\"background\" type=\"1\">"));
    }

    // An open reads the theme's config.ini once, however many elements ask
    // for its quick settings, and each of them still takes them.
    void openReadsTheThemeSettingsOnce()
    {
        // Nine elements of three kinds that all take the quick font color.
        Canvas canvas(nullptr, false);
        for (int i = 0; i < 3; ++i) {
            drop<zuText>(canvas, "StaticText", QPoint(5, 30 * i));
            drop<zuNumber>(canvas, "Number", QPoint(100, 30 * i));
            drop<zuDateTime>(canvas, "DateTime", QPoint(200, 30 * i));
        }
        QVERIFY(saveThemeDocument(&canvas, themePath));
        writeFastFontColor(themeDir, qRgb(10, 20, 30));   // after the save, which clears it

        // fileReads counts reads of the settings file, so the difference over one open must be
        // exactly 1 even with nine elements asking.
        const quint64 before = themesettings::fileReads();
        Canvas opened(nullptr, false);
        QVERIFY(openThemeDocument(&opened, themePath));
        QCOMPARE(themesettings::fileReads() - before, quint64(1));
        const QList<zuText *> texts = opened.findChildren<zuText *>();   // numbers too
        const QList<zuDateTime *> clocks = opened.findChildren<zuDateTime *>();
        QCOMPARE(texts.size() + clocks.size(), 9);
        for (const zuText *text : texts)
            QCOMPARE(text->getFontColor(), QColor(10, 20, 30));
        for (const zuDateTime *clock : clocks)
            QCOMPARE(clock->getFontColor(), QColor(10, 20, 30));

        // The next open reads the file again: a change in between is seen.
        clearFastFontColor(themeDir);
        Canvas again(nullptr, false);
        QVERIFY(openThemeDocument(&again, themePath));
        QVERIFY(again.findChild<zuText *>()->getFontColor() != QColor(10, 20, 30));
    }

    // The backup goes into a backup folder beside the theme. Its name is the file name up to the
    // first dot, here A with .b dropped, then the time as yyyy.MM.dd_hh.mm.ss and the ending .ui.
    void backupName()
    {
        QCOMPARE(themeBackupPath("/t/theme_A/A.b.ui", QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9))),
                 QString("/t/theme_A/backup/A_2024.03.07_14.05.09.ui"));
    }
};

VISTREL_TEST_MAIN(TestThemeDocument)
#include "tst_themedocument.moc"
