// The background and startup records: the canvas element with the quick
// background in place of its own picture, and the [StartupPic] settings.
#include "compiler/backgroundstartup.h"
#include "tests/compiler/compilerfixtures.h"
#include "theme/startuppic.h"

#include <QSettings>

using namespace fixtures;

// Declaring deviceRecord as a metatype lets it be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(deviceRecord)

class TestBackgroundStartup : public QObject
{
    Q_OBJECT

    QString themeDir;

    // Wraps the row's child elements in a canvas element. The caller keeps doc alive for as long
    // as the returned element is used.
    QDomElement canvasElement(QDomDocument &doc, const QString &children)
    {
        doc.setContent("<widgetParent objectName=\"background\" type=\"1\">" + children + "</widgetParent>");
        return doc.documentElement();
    }

private slots:
    // Each test function starts from an empty "Records" theme made current, so settings written by
    // one row do not reach the next.
    void init() { themeDir = freshTheme(QStringLiteral("Records")); }

    void background_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("quick");   // [FastBg] path, "" for none
        QTest::addColumn<deviceRecord>("record");
        // The height 70000 does not fit 16 bits. The records expect 70000 & 0xffff = 4464.
        const QString geometry = "<geometry><x>3</x><y>4</y><width>480</width><height>70000</height></geometry>";
        // Colour background with no quick background: the record keeps the element's own picture
        // path and its delay of 40.
        QTest::newRow("colour")
            << geometry + "<backgroundType>0</backgroundType><backgroundColor>ff102030</backgroundColor>"
                          "<backgroundImagePath>./images/old.jpg</backgroundImagePath><imageDelay>40</imageDelay>"
            << QString()
            << deviceRecord{1, 0, 0, 0, 480, 70000 & 0xffff, 1, 0x102030u, QString("./images/old.jpg"), 1, 40};
        // With [FastBg] naming a picture that exists, the record takes that path in place of the
        // element's, and its delay is 0.
        QTest::newRow("colour with a quick background picture")
            << geometry + "<backgroundType>0</backgroundType><backgroundColor>ff102030</backgroundColor>"
            << "./images/quick_0.jpg"
            << deviceRecord{1, 0, 0, 0, 480, 70000 & 0xffff, 0, 0x102030u, QString("./images/quick_0.jpg"), 2, 0};
        // The quick background's file does not exist, so the record falls back to the element's
        // own picture. With no geometry, width and height are 0.
        QTest::newRow("quick background whose file is gone")
            << "<backgroundType>1</backgroundType><backgroundImagePath>./images/old.jpg</backgroundImagePath>"
            << "./images/gone.jpg"
            << deviceRecord{1, 0, 0, 0, 0, 0, 0, 0u, QString("./images/old.jpg"), 1, 0};
        // Of two imageDelay children the last counts. 65537 & 0xffff = 1 is the delay expected.
        QTest::newRow("repeated child: the last counts")
            << "<imageDelay>5</imageDelay><imageDelay>65537</imageDelay>" << QString()
            << deviceRecord{1, 0, 0, 0, 0, 0, 0, 0u, QString(), 1, 1};
    }
    void background()
    {
        QFETCH(QString, children);
        QFETCH(QString, quick);
        QFETCH(deviceRecord, record);
        // quick_0 and quick_1 exist in every row, and gone.jpg never does.
        picture(themeDir + "images/quick_0.jpg", QSize(4, 4), 0xff00ff00u);
        picture(themeDir + "images/quick_1.jpg", QSize(4, 4), 0xff00ff00u);
        // The row's [FastBg] path is written for the current theme's folder before the record is
        // built. An empty string is written for rows without one.
        writeFastBgPath(QFileInfo(currentThemeDir).path(), quick);
        QDomDocument doc;
        QCOMPARE(buildBackgroundRecord(canvasElement(doc, children)), record);
    }

    void startup_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("cycles");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<deviceRecord>("record");
        // boot_0 to boot_4 exist, so five frames. The size 30 x 20 is boot_0's. The colour ff0000
        // comes out with full alpha as 0xffff0000.
        QTest::newRow("five frames") << "./images/boot_0.jpg" << "1000" << "ff0000"
            << deviceRecord{20, 0, 0, 0, 30, 20, QString("./images/boot_0.jpg"), 5, 1000, 90, 0xffff0000u};
        // 1500 is above 1000 and reads as 1. Without a bgColor key the colour is opaque black,
        // 0xff000000.
        QTest::newRow("cycles above 1000 read as 1") << "./images/boot_0.jpg" << "1500" << ""
            << deviceRecord{20, 0, 0, 0, 30, 20, QString("./images/boot_0.jpg"), 5, 1, 90, 0xff000000u};
        // 65537 cut to 16 bits is 1, which is within 1000 and stays 1. The alpha 80 in 80ffffff
        // comes out as ff.
        QTest::newRow("cycles cut to 16 bits first") << "./images/boot_0.jpg" << "65537" << "80ffffff"
            << deviceRecord{20, 0, 0, 0, 30, 20, QString("./images/boot_0.jpg"), 5, 1, 90, 0xffffffffu};
        // A file that does not decode gives size 0 x 0 and a single frame. "ff" gives 0xff0000ff.
        QTest::newRow("picture that does not decode") << "./images/broken.png" << "3" << "ff"
            << deviceRecord{20, 0, 0, 0, 0, 0, QString("./images/broken.png"), 1, 3, 90, 0xff0000ffu};
        // A missing picture also gives 0 x 0 and one frame, but still keeps its path.
        QTest::newRow("missing picture: a record of no size") << "./images/none.jpg" << "1" << ""
            << deviceRecord{20, 0, 0, 0, 0, 0, QString("./images/none.jpg"), 1, 1, 90, 0xff000000u};
        // An empty path gives a default-constructed record.
        QTest::newRow("no startup picture") << "" << "1" << "" << deviceRecord();
    }
    void startup()
    {
        QFETCH(QString, path);
        QFETCH(QString, cycles);
        QFETCH(QString, colour);
        QFETCH(deviceRecord, record);
        // Only boot_0 is 30 x 20. The others are 8 x 8, so the record's size follows the first
        // frame alone.
        for (int i = 0; i < 5; ++i)
            picture(themeDir + QString("images/boot_%1.jpg").arg(i), i == 0 ? QSize(30, 20) : QSize(8, 8), 0xff808080u);
        // broken.png holds text, so it exists but cannot decode.
        QFile broken(themeDir + "images/broken.png");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        const QString folder = QFileInfo(currentThemeDir).path();
        {
            // The QSettings object is scoped to this block. Its destruction writes config.ini
            // before buildStartupRecord reads it.
            QSettings settings(folder + "/config.ini", QSettings::IniFormat);
            settings.beginGroup("StartupPic");
            settings.setValue("path", path);
            settings.setValue("cycleNum", cycles);
            settings.setValue("delayMs", "90");
            // Rows with no colour leave bgColor unset, so the default applies.
            if (!colour.isEmpty())
                settings.setValue("bgColor", colour);
        }
        QCOMPARE(buildStartupRecord(folder), record);
    }
};

VISTREL_TEST_MAIN(TestBackgroundStartup)
#include "tst_backgroundstartup.moc"
