// Whole theme documents holding date/time and image elements beside the other
// kinds: what the editor saves, opens and saves again is the same document,
// and each element read back from the file yields its device record.
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "tests/support/dropwidget.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tests/theme/domtree.h"
#include "tests/theme/themefixtures.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "sensors/sensorinfo.h"
#include "theme/widgetkinds.h"
#include "theme/zuarc.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"

#include <QDir>
#include <QImage>

// The tests save to theme_Mix/Mix.ui. QtTest runs init before every test slot, so each test starts
// from an emptied folder and no file from an earlier test reaches the next.
class TestDateTimeImageDocument : public QObject
{
    Q_OBJECT

    QString themeDir;
    QString themePath;

private slots:
    void init()
    {
        // freshThemeFolder also makes Mix.ui in that folder the current theme file, which is the
        // file themePath names.
        themeDir = freshThemeFolder("Mix");
        themePath = themeDir + "Mix.ui";
    }

    void saveOpenSaveGivesTheSameDocument()
    {
        // The picture starts outside the theme folder. Once it is set as the image path, the
        // stored path points into the theme's images folder and the file is found there after
        // reopening.
        const QString outside = QDir::currentPath() + "/sun_0.png";
        QImage picture(16, 8, QImage::Format_ARGB32);
        picture.fill(Qt::yellow);
        QVERIFY(picture.save(outside));

        Canvas canvas(nullptr, false);
        canvas.move(10, 10);
        // Five elements of three kinds at distinct points. The second date/time element and the
        // element whose picture is missing carry states that a default element lacks.
        auto *text = drop<zuText>(canvas, "StaticText", QPoint(1, 2));
        auto *clock = drop<zuDateTime>(canvas, "DateTime", QPoint(10, 20));
        auto *still = drop<zuImage>(canvas, "Image", QPoint(30, 40));
        auto *missing = drop<zuImage>(canvas, "Image", QPoint(50, 60));
        auto *clock2 = drop<zuDateTime>(canvas, "DateTime", QPoint(70, 80));
        QVERIFY(text && clock && still && missing && clock2);

        // The format holds a literal backslash-n, an ampersand and angle brackets, text that
        // writing XML must escape and reading must restore. The font colour has alpha 0x40, so
        // alpha must survive too.
        clock->setDateTimeFormat("hh:nn\\nyyyy & <dd>");
        clock->setFontColor(QColor(1, 2, 3, 0x40));
        clock->setBackgroundColor(QColor(9, 9, 9));
        clock->setIsTransparent(false);
        clock->setHAlign(2);
        clock->setVAlign(0);
        QFont f = clock->font();
        f.setFamily("DejaVu Sans");
        f.setPointSize(13);
        f.setBold(true);
        clock->setFont(f);
        // The element is both hidden and disabled, and must keep both states through save and
        // reopen.
        clock2->hide();
        clock2->setIsEnable(false);
        still->setImagePath(outside);
        still->setImageDelay(80);
        QCOMPARE(still->getImagePath(), QString("./images/sun_0.png"));
        // A path whose picture has gone is kept as it is.
        QDomDocument doc;
        doc.setContent(QString("<widget objectName=\"Image 1\" type=\"4\" globalID=\"3\" sameTypeID=\"1\">"
                               "<imagePath>./images/gone.png</imagePath></widget>"));
        // The dropped image element is deleted and its numbers are passed to slotAutoNumberDel.
        // Then an element read from XML that names globalID 3 and sameTypeID 1 is created in its
        // place.
        delete missing;
        canvas.slotAutoNumberDel("GLOBAL_ID", 3);
        canvas.slotAutoNumberDel("Image", 1);
        // Kind 4 is the image kind, the same number as the type attribute in the XML and in the
        // type="4" check below.
        QVERIFY(createWidgetFromXml(4, &canvas, doc.documentElement(), false, false));

        QVERIFY(saveThemeDocument(&canvas, themePath));
        // first is the plain XML of the first save. The type checks confirm that date/time (6) and
        // image (4) elements reached the file.
        const QByteArray first = plainFile(themePath);
        QVERIFY(first.contains("type=\"6\""));
        QVERIFY(first.contains("type=\"4\""));

        ScriptedPrompt prompt;
        Canvas reopened(nullptr, false);
        QVERIFY(openThemeDocument(&reopened, themePath));
        // Opening must not ask anything, even though one image path names a picture that is gone.
        QVERIFY(prompt.messages.isEmpty());
        QCOMPARE(reopened.findChildren<zuDateTime *>().size(), 2);
        QCOMPARE(reopened.findChildren<zuImage *>().size(), 2);
        // Only the copied picture is in images. The gone picture's path is kept as text and
        // creates no file.
        QCOMPARE(QDir(themeDir + "images").entryList(QDir::Files), QStringList{"sun_0.png"});

        QVERIFY(saveThemeDocument(&reopened, themePath));
        // Trees are compared instead of bytes because attribute order in the written XML varies.
        // On a difference both trees are printed before the comparison fails.
        const QString again = domTreeText(plainFile(themePath));
        if (again != domTreeText(first))
            qDebug().noquote() << again << "\n-- first --\n" << domTreeText(first);
        QCOMPARE(again, domTreeText(first));
    }

    void everyKindRoundTripsAndYieldsItsRecord()
    {
        // The shared table of sensor type names is filled only while it is empty, so this test
        // works alone or after others.
        if (sensorTypeNames.isEmpty())
            fillSensorTypeNames();
        Canvas canvas(nullptr, false);
        canvas.move(10, 10);
        // One element of each of the six kinds, placed 20 pixels apart on the diagonal at (0,0),
        // (20,20) and so on up to (100,100).
        const char *words[] = {"StaticText", "Number", "Image", "ProgressBar", "DateTime", "Arc"};
        int x = 0;
        for (const char *word : words) {
            bool tab = true;
            QVERIFY(createWidgetByTypeName(word, &canvas, QPoint(x, x), &canvas, &tab));
            x += 20;
        }
        QVERIFY(saveThemeDocument(&canvas, themePath));
        const QByteArray first = plainFile(themePath);

        Canvas reopened(nullptr, false);
        QVERIFY(openThemeDocument(&reopened, themePath));
        QVERIFY(saveThemeDocument(&reopened, themePath));
        // Opening the first save and saving again must reproduce the same tree.
        QCOMPARE(domTreeText(plainFile(themePath)), domTreeText(first));

        QDomDocument doc;
        QVERIFY(doc.setContent(first));
        QList<int> heads;
        // Each widget element of the saved file, in file order, goes to the record builder of the
        // kind its type attribute names.
        for (QDomElement e = doc.documentElement().firstChildElement("widget"); !e.isNull();
             e = e.nextSiblingElement("widget")) {
            deviceRecord record;
            switch (e.attribute("type").toInt()) {
            case 2: record = zuText::buildDeviceRecord(e); break;
            case 3: record = zuProgressBar::buildDeviceRecord(e); break;
            case 4: record = zuImage::buildDeviceRecord(e); break;
            case 5: record = zuNumber::buildDeviceRecord(e); break;
            case 6: record = zuDateTime::buildDeviceRecord(e); break;
            case 7: record = zuArc::buildDeviceRecord(e); break;
            default: break;
            }
            // A type outside 2 to 7 leaves record default-constructed, so this check fails for it.
            // So does any record with two fields or fewer.
            QVERIFY(record.size() > 2);
            heads << record.at(0).toInt() << record.at(1).toInt();
        }
        // Two numbers per element, in file order: 19 1, 18 2, 4 3, 11 4, 14 5, 21 6. The second
        // number counts 1 to 6 in the order the kinds were created.
        QCOMPARE(heads, (QList<int>{19, 1, 18, 2, 4, 3, 11, 4, 14, 5, 21, 6}));
    }

    void recordsFromTheSavedFile()
    {
        Canvas canvas(nullptr, false);
        auto *clock = drop<zuDateTime>(canvas, "DateTime", QPoint(10, 20));
        auto *image = drop<zuImage>(canvas, "Image", QPoint(30, 40));
        // QColor with three components has alpha 255. That alpha shows up as 0xff in record field
        // 10, apart from the packed colour.
        clock->setFontColor(QColor(0x12, 0x34, 0x56));
        image->setImageDelay(120);
        QVERIFY(saveThemeDocument(&canvas, themePath));

        QDomDocument doc;
        QVERIFY(doc.setContent(plainFile(themePath)));
        QList<deviceRecord> records;
        for (QDomElement e = doc.documentElement().firstChildElement("widget"); !e.isNull();
             e = e.nextSiblingElement("widget")) {
            if (e.attribute("type") == "6")
                records << zuDateTime::buildDeviceRecord(e);
            else if (e.attribute("type") == "4")
                records << zuImage::buildDeviceRecord(e);
        }
        // Only date/time and image elements are collected. The date/time element comes first
        // because it comes first in the file.
        QCOMPARE(records.size(), 2);
        const deviceRecord clockRecord = records.at(0);
        // Fields 0 to 6: 14 and 1 as in the test above, 21, the drop point 10,20, then 200 and 30
        // for an element whose size was never changed.
        QCOMPARE(clockRecord.mid(0, 7), (deviceRecord{14, 1, 21, 10, 20, 200, 30}));
        QCOMPARE(clockRecord.at(8), QVariant(1));
        // The colour 0x12,0x34,0x56 is packed as 0x123456, and the alpha travels separately in the
        // next field.
        QCOMPARE(clockRecord.at(9), QVariant(0x123456u));
        QCOMPARE(clockRecord.at(10), QVariant(0xffu));
        // The format field holds the default for an element whose format was never set.
        QCOMPARE(clockRecord.at(11), QVariant(QString("yyyy-mm-dd hh:nn:ss")));
        // Image record: 4 and 2, the drop point 30,40, 100 and 100, an empty path because none was
        // set, 1, and the delay of 120 set above.
        QCOMPARE(records.at(1), (deviceRecord{4, 2, 30, 40, 100, 100, QString(), 1, 120}));
    }
};

VISTREL_TEST_MAIN(TestDateTimeImageDocument)
#include "tst_datetimeimagedocument.moc"
