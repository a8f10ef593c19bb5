/*
 * Qt Test cases for the progress bar widget: its defaults, the range accepted for defaultPercent,
 * and the style sheet it builds from colours or pictures chosen by showType. They also cover
 * picture setters that import outside pictures into the theme, the XML read and write round trip,
 * the flat device record and a property panel whose groups follow showType. init runs before every
 * test and makes a fresh theme folder with an empty images subfolder. Tests can therefore save
 * pictures and compare the images folder's listing without seeing files left by earlier tests. The
 * expected style sheets are exact strings, including the uppercase "#FF" used only for the frame
 * colour.
 */
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtpathproperty.h"
#include "propertybrowser/qtvariantproperty.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zuprogressbar.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>

namespace {
// The sheet built from default colours. newBar shows that setting the frame colour to (188, 188,
// 188), which is 0xBC per channel, applies exactly this sheet.
const QString defaultSheet = "QProgressBar {border: 1px solid #FFBCBCBC;background-color: #ffe6e6e6;}"
                             "QProgressBar::chunk {background-color: #ff06b025;}";

// The bar is 120x20 at y 5, the size pictureSetters expects to keep when a picture is refused. An
// empty sensor string means the XML has no sensor element.
QString barXml(const QString &globalID, const QString &x, const QString &style, const QString &sensor = QString())
{
    return QStringLiteral("<widget objectName=\"ProgressBar 0\" parentName=\"background\" type=\"3\" globalID=\"%1\" "
                          "sameTypeID=\"0\"><geometry><x>%2</x><y>5</y><width>120</width><height>20</height></geometry>"
                          "<isHide>0</isHide><style>%3</style>%4</widget>")
        .arg(globalID, x, style, sensor);
}

// The foreground and frame colours are fixed. The paths are HTML-escaped so that quotes,
// ampersands and angle brackets in a file name survive parsing back into the path text.
QString styleXml(const QString &showType, const QString &bg = "ff0a0b0c", const QString &bgPath = QString(),
                 const QString &fgPath = QString())
{
    return QStringLiteral("<showType>%1</showType><bgColor>%2</bgColor><fgColor>80112233</fgColor>"
                          "<frameColor>ff445566</frameColor><bgImagePath>%3</bgImagePath>"
                          "<fgImagePath>%4</fgImagePath>")
        .arg(showType, bg, bgPath.toHtmlEscaped(), fgPath.toHtmlEscaped());
}

void savePicture(const QString &path, QSize size, QColor colour)
{
    // Creates any missing parent folders first, because the helpers save into folders such as
    // pictures and theme_X that may not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, "PNG"));
}

zuProgressBar *dropBar(Canvas &canvas)
{
    return drop<zuProgressBar>(canvas, "ProgressBar", QPoint(3, 4));
}

// Joins each group's title with its children's titles in parentheses, for example
// "Color(Background Color,...)". Geometry's children are left off, and a group with no children
// appears bare.
QStringList panelTitles(PropertyBrowser &panel)
{
    QStringList titles;
    for (QtBrowserItem *item : panel.topLevelItems()) {
        QString title = item->property()->propertyName();
        QStringList children;
        for (QtBrowserItem *child : item->children())
            children << child->property()->propertyName();
        if (!children.isEmpty() && title != "Geometry")
            title += "(" + children.join(",") + ")";
        titles << title;
    }
    return titles;
}
}

class TestZuProgressBar : public QObject
{
    Q_OBJECT

    QString themeDir;

private slots:
    void init()
    {
        themeDir = freshThemeFolder("P");
        QDir().mkpath(themeDir + "images");
    }

    // A dropped bar shows 50 while defaultPercent reads 10. Its style sheet stays empty until a
    // style setter runs, although buildStyleSheet already returns the default sheet.
    void newBar()
    {
        Canvas canvas(nullptr, false);
        zuProgressBar *bar = dropBar(canvas);
        QVERIFY(bar);
        QCOMPARE(bar->geometry(), QRect(3, 4, 120, 20));
        QCOMPARE(bar->objectName(), QString("ProgressBar 0"));
        QCOMPARE(bar->value(), 50);
        QCOMPARE(bar->getDefaultPercent(), 10);
        QVERIFY(!bar->isTextVisible());
        QVERIFY(!bar->getShowPercentText());
        QVERIFY(!bar->getFontColor().isValid());
        QVERIFY(bar->styleSheet().isEmpty());   // the platform's look until a style setter runs
        QCOMPARE(bar->getWidgetTypeName(), QString("zuProgressBar"));
        QCOMPARE(bar->getWidgetType(), 3);
        QVERIFY(bar->getSignalList().isEmpty());
        QCOMPARE(bar->buildStyleSheet(), defaultSheet);
        const QStringList expected{"widgetTypeName", "globalID", "widgetType", "sameTypeID", "signalList",
                                   "isEnable", "fontColor", "defaultPercent", "showPercentText", "showType",
                                   "bgColor", "bgImagePath", "fgColor", "fgImagePath", "frameColor",
                                   "iSensorName", "iSensorTypeName", "iReadingName", "readingUnits", "iFastSensor"};
        QCOMPARE(ownPropertyNames(bar), expected);
        bar->setFrameColor(QColor(188, 188, 188));
        QCOMPARE(bar->styleSheet(), defaultSheet);
    }

    // Only 0 to 100 is accepted. For 101 or -1 the write still succeeds as a property write, but
    // the bar keeps value 50 and defaultPercent 10, which is why value 50 marks a refused row on
    // the last line.
    void defaultPercent_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("value");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("101") << 101 << 50;
        QTest::newRow("-1") << -1 << 50;
    }
    void defaultPercent()
    {
        QFETCH(int, percent);
        QFETCH(int, value);
        zuProgressBar bar;
        QVERIFY(bar.setProperty("defaultPercent", percent));
        QCOMPARE(bar.value(), value);
        QCOMPARE(bar.getDefaultPercent(), value == 50 ? 10 : value);
    }

    void styleSheets_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("sheet");   // THEME stands for the theme folder
        QTest::newRow("colours, alpha dropped")
            << styleXml("0", "100a0b0c")
            << "QProgressBar {border: 1px solid #FF445566;background-color: #ff0a0b0c;}"
               "QProgressBar::chunk {background-color: #ff112233;}";
        QTest::newRow("hand-edited type 2 draws colours")
            << styleXml("2")
            << "QProgressBar {border: 1px solid #FF445566;background-color: #ff0a0b0c;}"
               "QProgressBar::chunk {background-color: #ff112233;}";
        QTest::newRow("pictures")
            << styleXml("1", "0", "./images/bg.png", "./images/fg.png")
            << "QProgressBar {border: 0;background-image: url(\"THEMEimages/bg.png\");}"
               "QProgressBar::chunk {background-image: url(\"THEMEimages/fg.png\");}";
        QTest::newRow("empty paths")
            << styleXml("1")
            << "QProgressBar {border: 0;background-image: url(\"\");}"
               "QProgressBar::chunk {background-image: url(\"\");}";
        QTest::newRow("quotes and backslashes escaped")
            << styleXml("1", "0", "./images/a\");} b\\.png", "./images/fg.png")
            << "QProgressBar {border: 0;background-image: url(\"THEMEimages/a\\\");} b\\\\.png\");}"
               "QProgressBar::chunk {background-image: url(\"THEMEimages/fg.png\");}";
        QTest::newRow("outside the theme, missing file")
            << styleXml("1", "0", "./../outside.png", "./images/missing.png")
            << "QProgressBar {border: 0;background-image: url(\"\");}"
               "QProgressBar::chunk {background-image: url(\"\");}";
        QTest::newRow("absolute path outside, oversized picture")
            << styleXml("1", "0", "OUTSIDE", "./images/huge.png")
            << "QProgressBar {border: 0;background-image: url(\"\");}"
               "QProgressBar::chunk {background-image: url(\"\");}";
        QTest::newRow("line break")
            << styleXml("1", "0", "./images/two\nlines.png", "./images/fg.png")
            << "QProgressBar {border: 0;background-image: url(\"\");}"
               "QProgressBar::chunk {background-image: url(\"THEMEimages/fg.png\");}";
    }
    void styleSheets()
    {
        QFETCH(QString, style);
        QFETCH(QString, sheet);
        // Every picture a row might name is saved, so only the rules listed above, not a missing
        // file, decide which paths are refused.
        for (const QString &name : QStringList{"bg.png", "fg.png", "a\");} b\\.png", "two\nlines.png"})
            savePicture(themeDir + "images/" + name, QSize(8, 4), Qt::red);
        // One pixel wider than maxSide, so that picture is refused for its size alone.
        savePicture(themeDir + "images/huge.png", QSize(picturereader::maxSide + 1, 1), Qt::red);
        savePicture(QDir::currentPath() + "/outside.png", QSize(8, 4), Qt::red);
        // Outside absolute paths and the theme folder are only known at run time, so placeholders
        // in the data are replaced here.
        style.replace("OUTSIDE", QDir::currentPath() + "/outside.png");
        sheet.replace("THEME", themeDir);

        Canvas canvas(nullptr, false);
        QDomDocument doc;
        auto *bar = qobject_cast<zuProgressBar *>(createWidgetFromXml(3, &canvas, parseElement(doc, barXml("0", "1", style)),
                                                                      false, false));
        QVERIFY(bar);
        QCOMPARE(bar->styleSheet(), sheet);
        // Reading the style does not touch the shown value.
        QCOMPARE(bar->value(), 50);
    }

    // At value 50 on a 40x10 bar the chunk covers the left half, so (5, 5) shows the green
    // foreground and (35, 5) shows the red background. This proves both quoted urls load.
    void picturesReallyShow()
    {
        // A name that would end an unquoted url() early still draws.
        const QString bg = "./images/b\"g) x\\.png";
        savePicture(toThemeAbsolutePath(bg), QSize(40, 10), Qt::red);
        savePicture(themeDir + "images/fg.png", QSize(40, 10), Qt::green);
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        QString xml = barXml("0", "0", styleXml("1", "0", bg, "./images/fg.png"));
        xml.replace("<width>120</width><height>20</height>", "<width>40</width><height>10</height>");
        auto *bar = qobject_cast<zuProgressBar *>(createWidgetFromXml(3, &canvas, parseElement(doc, xml), false, false));
        const QImage shot = bar->grab().toImage();
        QCOMPARE(shot.pixelColor(5, 5), QColor(Qt::green));
        QCOMPARE(shot.pixelColor(35, 5), QColor(Qt::red));
    }

    // An outside picture is copied into the theme's images folder and stored as a "./images/"
    // path, and a clash adds "_" before the extension (old.png becomes old_.png). A picture
    // already inside the theme is used in place. A missing file, or a relative path that leaves
    // the theme, keeps the old path, and an empty path clears it. A background edit resizes the
    // bar to the picture, 30x12 or 16x8, except for an oversized picture, which is still imported
    // but leaves the size at 120x20.
    void pictureSetters_data()
    {
        QTest::addColumn<QString>("path");        // OUT: a picture outside the theme
        QTest::addColumn<QString>("stored");      // after the edit
        QTest::addColumn<QSize>("size");          // of the bar after a background edit
        QTest::addColumn<QStringList>("images");  // the theme's images folder afterwards
        QTest::newRow("outside picture imported")
            << "OUT/sun.png" << "./images/sun.png" << QSize(30, 12) << QStringList{"old.png", "sun.png"};
        QTest::newRow("name taken gets a new one")
            << "OUT/old.png" << "./images/old_.png" << QSize(30, 12) << QStringList{"old.png", "old_.png"};
        QTest::newRow("picture inside used in place")
            << "./images/old.png" << "./images/old.png" << QSize(16, 8) << QStringList{"old.png"};
        QTest::newRow("missing file keeps the old one")
            << "OUT/none.png" << "./images/old.png" << QSize(120, 20) << QStringList{"old.png"};
        QTest::newRow("escaping relative path keeps the old one")
            << "./../theme_X/x.png" << "./images/old.png" << QSize(120, 20) << QStringList{"old.png"};
        QTest::newRow("empty path clears")
            << "" << "" << QSize(120, 20) << QStringList{"old.png"};
        QTest::newRow("oversized picture keeps the size")
            << "OUT/huge.png" << "./images/huge.png" << QSize(120, 20) << QStringList{"huge.png", "old.png"};
    }
    void pictureSetters()
    {
        QFETCH(QString, path);
        QFETCH(QString, stored);
        QFETCH(QSize, size);
        QFETCH(QStringList, images);
        // Outside pictures live in a pictures folder under the working directory. The theme starts
        // with a 16x8 old.png so the clash, in-place and keep-old rows have something to hit.
        const QString out = QDir::currentPath() + "/pictures";
        savePicture(out + "/sun.png", QSize(30, 12), Qt::red);
        savePicture(out + "/old.png", QSize(30, 12), Qt::red);
        savePicture(out + "/huge.png", QSize(1, picturereader::maxSide + 1), Qt::red);
        savePicture(themeDir + "images/old.png", QSize(16, 8), Qt::blue);
        // A real picture is saved in theme_X for the escaping row.
        QDir().mkpath(QDir::currentPath() + "/theme_X");
        savePicture(QDir::currentPath() + "/theme_X/x.png", QSize(5, 5), Qt::red);
        path.replace("OUT", out);

        Canvas canvas(nullptr, false);
        zuProgressBar *bar = dropBar(canvas);
        QDomDocument doc;
        // Start from a stored picture, as read from a theme.
        bar->readXml(parseElement(doc, barXml("0", "3", styleXml("1", "0", "./images/old.png", "./images/old.png"))), false);
        QCOMPARE(bar->size(), QSize(120, 20));

        QVERIFY(bar->setProperty("bgImagePath", path));
        QCOMPARE(bar->getBgImagePath(), stored);
        QCOMPARE(bar->size(), size);
        QCOMPARE(QDir(themeDir + "images").entryList(QDir::Files, QDir::Name), images);
        // The panel hands back what it shows: the picture is used where it is,
        // and only the background sizes the bar.
        bar->resize(50, 10);
        QVERIFY(bar->setProperty("fgImagePath", stored.isEmpty() ? path : stored));
        QCOMPARE(bar->getFgImagePath(), stored);
        QCOMPARE(bar->size(), QSize(50, 10));
        QCOMPARE(QDir(themeDir + "images").entryList(QDir::Files, QDir::Name), images);
    }

    // When the last argument is true, an absolute outside path is kept as written. The bar is not
    // resized and nothing is copied into the theme.
    void openingCopiesNothing()
    {
        const QString outside = QDir::currentPath() + "/pictures/away.png";
        savePicture(outside, QSize(30, 12), Qt::red);
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        auto *bar = qobject_cast<zuProgressBar *>(
            createWidgetFromXml(3, &canvas, parseElement(doc, barXml("0", "3", styleXml("1", "0", outside, outside))), false,
                                true));
        QCOMPARE(bar->getBgImagePath(), outside);
        QCOMPARE(bar->size(), QSize(120, 20));
        QVERIFY(QDir(themeDir + "images").entryList(QDir::Files).isEmpty());
    }

    // isHide 3 reads as hidden and is written back as "1". The background alpha 7f survives both
    // the getter and the writer, unlike in the style sheet.
    void readerAndWriter()
    {
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        QString xml = barXml("7", "9", styleXml("1", "7f0a0b0c", "./images/a.png", QString()));
        xml.replace("<isHide>0</isHide>", "<isHide>3</isHide>");
        auto *bar = qobject_cast<zuProgressBar *>(createWidgetFromXml(3, &canvas, parseElement(doc, xml), false, false));
        QCOMPARE(bar->getBgColor(), QColor(0x0a, 0x0b, 0x0c, 0x7f));
        QCOMPARE(bar->getFgColor(), QColor(0x11, 0x22, 0x33, 0x80));
        QCOMPARE(int(bar->getShowType()), 1);
        QCOMPARE(bar->getBgImagePath(), QString("./images/a.png"));
        QCOMPARE(bar->geometry(), QRect(9, 5, 120, 20));
        QVERIFY(bar->isHidden());

        QDomDocument out;
        QDomElement root = out.createElement("ui");
        writeWidgetXmlByType(bar, out, root);
        const QDomElement element = root.firstChildElement("widget");
        QCOMPARE(element.attribute("type"), QString("3"));
        QCOMPARE(element.attribute("globalID"), QString("7"));
        // A sensor element is written even though the input had none, and it holds no isDiv1204
        // element.
        QCOMPARE(childNames(element), (QStringList{"geometry", "isHide", "style", "sensor"}));
        QCOMPARE(element.firstChildElement("isHide").text(), QString("1"));
        const QDomElement style = element.firstChildElement("style");
        QCOMPARE(childNames(style),
                 (QStringList{"showType", "bgColor", "fgColor", "frameColor", "bgImagePath", "fgImagePath"}));
        QCOMPARE(style.firstChildElement("bgColor").text(), QString("7f0a0b0c"));
        QCOMPARE(style.firstChildElement("frameColor").text(), QString("ff445566"));
        QCOMPARE(style.firstChildElement("bgImagePath").text(), QString("./images/a.png"));
        // The empty foreground path is written as an empty element.
        QVERIFY(!style.firstChildElement("fgImagePath").hasChildNodes());
        QCOMPARE(childNames(element.firstChildElement("sensor")),
                 (QStringList{"fastSensor", "sensorTypeName", "sensorName", "readingName"}));
    }

    // The ints column gives items 1 to 7. globalID 3 gives 4 and 255 gives 256. fastSensor 300
    // gives 44, and no sensor gives 0. x -1 gives 65535. Item 7 is 1 only for showType 0, so the
    // hand-edited type 2 gives 0 here even though its sheet draws colours.
    void deviceRecord_data()
    {
        QTest::addColumn<QString>("globalID");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("showType");
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<QList<int>>("ints");   // items 1 to 7
        QTest::newRow("colour, fast sensor") << "0" << "12" << "0" << "<sensor><fastSensor>21</fastSensor></sensor>"
                                             << QList<int>{1, 21, 12, 5, 120, 20, 1};
        QTest::newRow("picture, 255, x -1") << "255" << "-1" << "1" << QString()
                                            << QList<int>{256, 0, 65535, 5, 120, 20, 0};
        QTest::newRow("type 2 is not colour") << "3" << "0" << "2" << "<sensor><fastSensor>300</fastSensor></sensor>"
                                              << QList<int>{4, 44, 0, 5, 120, 20, 0};
    }
    void deviceRecord()
    {
        QFETCH(QString, globalID);
        QFETCH(QString, x);
        QFETCH(QString, showType);
        QFETCH(QString, sensor);
        QFETCH(QList<int>, ints);
        QDomDocument doc;
        const ::deviceRecord record = zuProgressBar::buildDeviceRecord(
            parseElement(doc, barXml(globalID, x, styleXml(showType, "7f0a0b0c", "./images/b.png", "./images/f.png"), sensor)));
        // Every record has 13 items and starts with 11. The colours follow as unsigned RGB with
        // alpha dropped (7f0a0b0c becomes 0x0a0b0c), then the two paths exactly as stored, not
        // resolved against the theme.
        QCOMPARE(record.size(), 13);
        QCOMPARE(record.at(0).toInt(), 11);
        for (int i = 0; i < ints.size(); ++i)
            QCOMPARE(record.at(i + 1).toInt(), ints.at(i));
        QCOMPARE(record.at(8).userType(), int(QMetaType::UInt));
        QCOMPARE(record.at(8).toUInt(), 0x0a0b0cu);
        QCOMPARE(record.at(9).toUInt(), 0x112233u);
        QCOMPARE(record.at(10).toUInt(), 0x445566u);
        QCOMPARE(record.at(11).toString(), QString("./images/b.png"));
        QCOMPARE(record.at(12).toString(), QString("./images/f.png"));
    }

    void panelFollowsShowType()
    {
        Canvas canvas(nullptr, false);
        PropertyBrowser panel;
        showSelectionIn(panel, canvas);
        zuProgressBar *bar = dropBar(canvas);
        // Emits the canvas selection so the panel shows the dropped bar.
        emit canvas.emitSelectedWidget(bar);
        const QString data = "Data(Quick Sensor,Data Type,Hardware,Data Name,Units)";
        QCOMPARE(panelTitles(panel), (QStringList{"Geometry", "Show Type",
                                                  "Color(Background Color,Foreground Color,Frame Color)", data}));
        for (QtBrowserItem *child : panel.topLevelItems().at(2)->children())
            QVERIFY(!panel.isExpanded(child));

        // Choosing Show Type 1 in the panel reaches the bar and swaps the Color group for an Image
        // group of path entries. The new sheet has empty urls because the dropped bar has no
        // picture paths.
        static_cast<QtVariantProperty *>(panel.topLevelItems().at(1)->property())->setValue(1);
        QCOMPARE(int(bar->getShowType()), 1);
        QCOMPARE(panelTitles(panel),
                 (QStringList{"Geometry", "Show Type", "Image(Background Image,Foreground Image)", data}));
        for (QtBrowserItem *child : panel.topLevelItems().at(2)->children())
            QCOMPARE(static_cast<QtVariantProperty *>(child->property())->propertyType(),
                     QtPathPropertyManager::pathTypeId);
        QVERIFY(bar->styleSheet().contains("url(\"\")"));

        // The panel also follows a direct setter call: type 2 leaves only Geometry, Show Type and
        // Data.
        bar->setShowType(2);
        QCOMPARE(panelTitles(panel), (QStringList{"Geometry", "Show Type", data}));
    }
};

VISTREL_TEST_MAIN(TestZuProgressBar)
#include "tst_zuprogressbar.moc"
