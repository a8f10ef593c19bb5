/*
 * Unit tests for the picture widget. They check its properties and signals, the placeholder
 * palette shown without a picture, and how setting imagePath from outside the theme copies the
 * file into the theme's images folder and resizes the widget to the picture. They also cover which
 * paths are refused with or without a warning, reading from XML (which never copies), the writer's
 * child order, the device record with its frame count, frame-sequence detection by
 * countImageFrames and listImageFrames, and the property panel page. init builds a fresh theme
 * folder named Pic and an empty pics folder outside it, so every test starts with no images.
 */
#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "propertybrowser/qtpathproperty.h"
#include "propertybrowser/qtvariantproperty.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/picturesequence.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zuimage.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {
// The palette colour shown while no picture is displayed, at alpha 76; with a picture,
// pictureColour is used, the same blue at alpha 0.
const QColor placeholderColour(85, 170, 255, 76);
const QColor pictureColour(85, 170, 255, 0);

QString imageElementXml(const QString &globalID, const QString &children)
{
    return QStringLiteral("<widget objectName=\"Image 0\" parentName=\"background\" type=\"4\" "
                          "globalID=\"%1\" sameTypeID=\"0\">%2</widget>").arg(globalID, children);
}

// The element body read by the XML tests. Its 64 x 48 geometry differs from the 30 x 20 test
// picture, so the widget's size shows whether a picture was actually loaded.
QString elementChildren(const QString &path, const QString &delay = "100")
{
    return QStringLiteral("<geometry><x>10</x><y>20</y><width>64</width><height>48</height></geometry>"
                          "<isHide>0</isHide><imagePath>%1</imagePath><isEnable>1</isEnable>"
                          "<imageDelay>%2</imageDelay>").arg(path, delay);
}

// Writes a real, decodable picture, creating its folder first. The 30 x 20 default is the size
// that a loaded picture imposes on the widget.
void savePicture(const QString &path, QSize size = QSize(30, 20))
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    QVERIFY(image.save(path));
}

// Creates an empty file. It has the right name for the frame and suffix checks but cannot be
// decoded as a picture.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Returns null unless the drop cleared the tab flag, as with the date-time helper.
zuImage *dropImage(Canvas &canvas)
{
    bool tab = true;
    auto *image = drop<zuImage>(canvas, "Image", QPoint(7, 9), &tab);
    return image && !tab ? image : nullptr;
}

QColor backgroundOf(const QWidget *widget)
{
    return widget->palette().color(widget->backgroundRole());
}

// Lists only regular files, sorted by name, so the checks can see exactly which pictures were
// copied into the theme.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}
}

class TestZuImage : public QObject
{
    Q_OBJECT

    QString themeDir;
    QString outside;

private slots:
    void init()
    {
        themeDir = freshThemeFolder("Pic");
        // The outside folder is relative to the current directory, not the theme, so pictures
        // chosen from it count as coming from outside and are imported.
        outside = QDir::currentPath() + "/pics/";
        QDir(outside).removeRecursively();
        QDir().mkpath(outside);
    }

    void baseAndProperties()
    {
        Canvas canvas(nullptr, false);
        zuImage *image = dropImage(canvas);
        QVERIFY(image);
        QCOMPARE(qobject_cast<widgetBase *>(image), static_cast<widgetBase *>(image));
        const QStringList expected{"widgetTypeName", "globalID", "widgetType", "sameTypeID", "signalList",
                                   "isEnable", "imagePath", "imageDelay"};
        QCOMPARE(ownPropertyNames(image), expected);
        QCOMPARE(getWidgetProperty(image, "widgetTypeName").toString(), QString("zuImage"));
        QCOMPARE(getWidgetProperty(image, "widgetType").toInt(), 4);
        // Unlike the date-time widget, the picture widget offers pressed and released signals.
        QCOMPARE(getWidgetProperty(image, "signalList").toStringList(), (QStringList{"pressed", "released"}));
        QVERIFY(image->getIsEnable());
    }

    void freshDropShowsThePlaceholder()
    {
        Canvas canvas(nullptr, false);
        zuImage *image = dropImage(canvas);
        QCOMPARE(image->objectName(), QString("Image 0"));
        QCOMPARE(image->geometry(), QRect(7, 9, 100, 100));
        QVERIFY(image->getImagePath().isEmpty());
        QCOMPARE(backgroundOf(image), placeholderColour);
        // The widget is only truly visible once the canvas is shown, so it must at least not be
        // hidden.
        QVERIFY(image->isVisible() || !canvas.isVisible());
        QVERIFY(!image->isHidden());
    }

    void choosingAnOutsidePictureImportsIt()
    {
        savePicture(outside + "logo.PNG");
        Canvas canvas(nullptr, false);
        zuImage *image = dropImage(canvas);
        QVERIFY(image->setProperty("imagePath", outside + "logo.PNG"));
        // An outside picture is copied into the theme's images folder, keeping the suffix's case,
        // and stored as a theme-relative path.
        QCOMPARE(image->getImagePath(), QString("./images/logo.PNG"));
        QVERIFY(QFileInfo(themeDir + "images/logo.PNG").isFile());
        // The widget takes the picture's size but keeps its position.
        QCOMPARE(image->size(), QSize(30, 20));
        QCOMPARE(image->pos(), QPoint(7, 9));
        QCOMPARE(backgroundOf(image), pictureColour);
        QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());

        // Choosing the imported picture again copies nothing.
        QVERIFY(image->setProperty("imagePath", QString("./images/logo.PNG")));
        // Only the one copy exists; choosing the relative path of the already imported picture
        // does not write a second file.
        QCOMPARE(filesIn(themeDir + "images"), QStringList{"logo.PNG"});
        QCOMPARE(image->getImagePath(), QString("./images/logo.PNG"));
    }

    void settersThatChangeNothing_data()
    {
        QTest::addColumn<QString>("fileName");   // below pics/; created unless it ends in "missing"
        QTest::addColumn<bool>("warns");
        QTest::newRow("gif is refused with a warning") << "anim.gif" << true;
        QTest::newRow("no suffix") << "picture" << true;
        QTest::newRow("missing file, no warning") << "gone.png.missing" << false;
        QTest::newRow("a folder is not a picture") << "folder.png/" << false;
    }
    void settersThatChangeNothing()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, warns);
        // A valid picture is chosen first, so each row can check that a refused path leaves it in
        // place.
        savePicture(outside + "first.png");
        if (fileName.endsWith('/'))
            QDir().mkpath(outside + fileName);
        else if (!fileName.endsWith("missing"))
            touch(outside + fileName);
        Canvas canvas(nullptr, false);
        zuImage *image = dropImage(canvas);
        image->setImagePath(outside + "first.png");
        int announced = 0;
        // Counts each time the canvas announces its selection, which is how a rebuild of the
        // property panel is requested.
        connect(&canvas, &Canvas::emitSelectedWidget, this, [&announced] { ++announced; });

        // The scripted prompt captures the message boxes that would be shown, so the warning's
        // title, text and buttons can be compared.
        ScriptedPrompt prompt;
        image->setProperty("imagePath", outside + fileName);
        QCOMPARE(prompt.messages.size(), warns ? 1 : 0);
        if (warns) {
            QCOMPARE(prompt.messages.at(0).title, QString("warning"));
            QCOMPARE(prompt.messages.at(0).text, QString("Only bmp, png, jpg and jpeg file can be used for Image."));
            QCOMPARE(prompt.messages.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        // A refused file rebuilds the panel to show the kept path; a path that
        // names nothing yet (one being typed) leaves the panel alone. The
        // picture stays either way.
        QCOMPARE(announced, warns ? 1 : 0);
        // The imported picture, its size, its palette and the theme's images folder all stay as
        // they were before the refused path.
        QCOMPARE(image->getImagePath(), QString("./images/first.png"));
        QCOMPARE(image->size(), QSize(30, 20));
        QCOMPARE(backgroundOf(image), pictureColour);
        QCOMPARE(filesIn(themeDir + "images"), QStringList{"first.png"});
    }

    void emptyPathClears()
    {
        savePicture(outside + "first.png");
        Canvas canvas(nullptr, false);
        zuImage *image = dropImage(canvas);
        image->setImagePath(outside + "first.png");
        // An empty path clears the path, the shown picture and the pixmap, and brings back the
        // placeholder colour.
        image->setProperty("imagePath", QString());
        QVERIFY(image->getImagePath().isEmpty());
        QVERIFY(image->shownPicture().isNull());
        QVERIFY(image->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(backgroundOf(image), placeholderColour);
    }

    // Taken, it would vanish: the element shows nothing and the display
    // gets nothing. Refused by name, and the picture chosen before stays.
    void undecodablePictureIsRefused()
    {
        savePicture(outside + "logo.png");
        touch(outside + "broken.jpg");
        Canvas canvas(nullptr, false);
        zuImage *image = dropImage(canvas);
        image->setImagePath(outside + "logo.png");
        ScriptedPrompt prompt;
        // broken.jpg has an accepted suffix but no content, so it is refused by name with a
        // message and is not copied into the theme.
        image->setImagePath(outside + "broken.jpg");
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.first().text, "The file " + outside + "broken.jpg cannot be read as a picture.");
        QCOMPARE(image->getImagePath(), QString("./images/logo.png"));
        QVERIFY(!QFileInfo::exists(themeDir + "images/broken.jpg"));
        QCOMPARE(image->size(), QSize(30, 20));
        QCOMPARE(backgroundOf(image), pictureColour);
    }

    void delayIsNeverNegative()
    {
        Canvas canvas(nullptr, false);
        zuImage *image = dropImage(canvas);
        // A negative delay is stored as 0, and setProperty still reports success.
        QVERIFY(image->setProperty("imageDelay", -20));
        QCOMPARE(image->getImageDelay(), 0);
        QVERIFY(image->setProperty("imageDelay", 250));
        QCOMPARE(image->getImageDelay(), 250);
    }

    void readingNeverCopies_data()
    {
        QTest::addColumn<QString>("storedPath");   // %T the theme folder, %O the outside folder
        QTest::addColumn<bool>("shown");
        // A picture is shown only when it lies inside the theme, exists and is not oversized;
        // every other stored path keeps the element's own 64 x 48 size and the placeholder.
        QTest::newRow("theme-relative") << "./images/in.png" << true;
        QTest::newRow("absolute inside the theme") << "%Timages/in.png" << true;
        QTest::newRow("absolute outside the theme") << "%Oout.png" << false;
        QTest::newRow("relative leaving the theme") << "./../pics/out.png" << false;
        QTest::newRow("missing") << "./images/none.png" << false;
        // huge.png is 9000 x 1, so it is refused for its width even though it lies inside the
        // theme and decodes.
        QTest::newRow("oversized") << "./images/huge.png" << false;
        QTest::newRow("empty") << "" << false;
    }
    void readingNeverCopies()
    {
        QFETCH(QString, storedPath);
        QFETCH(bool, shown);
        savePicture(themeDir + "images/in.png");
        savePicture(themeDir + "images/huge.png", QSize(9000, 1));
        savePicture(outside + "out.png");
        // The placeholders are swapped for real folders so that absolute paths inside and outside
        // the theme can be tested.
        storedPath.replace("%T", themeDir).replace("%O", outside);

        // Both the editing canvas and a preview canvas must read the element the same way.
        for (bool preview : {false, true}) {
            Canvas canvas(nullptr, preview);
            QDomDocument doc;
            const QDomElement element = parseElement(doc, imageElementXml("3", elementChildren(storedPath)));
            auto *image = qobject_cast<zuImage *>(createWidgetFromXml(4, &canvas, element, false, preview));
            QVERIFY(image);
            // The stored path is kept exactly as written, even when nothing is shown for it.
            QCOMPARE(image->getImagePath(), storedPath);
            QCOMPARE(image->size(), shown ? QSize(30, 20) : QSize(64, 48));
            QCOMPARE(image->pos(), QPoint(10, 20));
            QCOMPARE(backgroundOf(image), shown ? pictureColour : placeholderColour);
            // Reading must not copy anything into the theme: only the two files created above
            // remain, whichever path was stored.
            QCOMPARE(filesIn(themeDir + "images"), (QStringList{"huge.png", "in.png"}));

            // Saved again, the path is written as it was read.
            QDomDocument out;
            QDomElement root = out.createElement("ui");
            writeWidgetXmlByType(image, out, root);
            QCOMPARE(root.firstChildElement().firstChildElement("imagePath").text(), storedPath);
        }
    }

    void readerAppliesEveryChild_data()
    {
        QTest::addColumn<QString>("isHide");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("readDelay");
        QTest::newRow("shown") << "0" << "100" << false << 100;
        QTest::newRow("hidden") << "1" << "0" << true << 0;
        QTest::newRow("negative delay reads as 0") << "0" << "-20" << false << 0;
        // A delay above the int range is capped at 2147483647, and a negative delay reads as 0.
        QTest::newRow("huge delay is capped") << "0" << "4294967295" << false << 2147483647;
    }
    void readerAppliesEveryChild()
    {
        QFETCH(QString, isHide);
        QFETCH(QString, delay);
        QFETCH(bool, hidden);
        QFETCH(int, readDelay);
        Canvas canvas(nullptr, false);
        QDomDocument doc;
        QString body = elementChildren("./images/none.png", delay);
        body.replace("<isHide>0</isHide>", "<isHide>" + isHide + "</isHide>");
        body.replace("<isEnable>1</isEnable>", "<isEnable>0</isEnable>");
        const QDomElement element = parseElement(doc, imageElementXml("5", body));
        auto *image = qobject_cast<zuImage *>(createWidgetFromXml(4, &canvas, element, false, false));
        QCOMPARE(image->globalID, 5);
        QCOMPARE(image->objectName(), QString("Image 0"));
        QCOMPARE(image->isHidden(), hidden);
        QCOMPARE(image->getImageDelay(), readDelay);
        QVERIFY(!image->getIsEnable());

        // Read again as a paste, the copy gets globalID 0 and sameTypeID 1 while the element says
        // 5 and 0.
        auto *copy = qobject_cast<zuImage *>(createWidgetFromXml(4, &canvas, element, true, false));
        QCOMPARE(copy->globalID, 0);
        QCOMPARE(copy->sameTypeID, 1);
        QCOMPARE(copy->objectName(), QString("Image 1"));
    }

    void writerOrder()
    {
        Canvas canvas(nullptr, false);
        zuImage *image = dropImage(canvas);
        image->setImageDelay(40);
        QDomDocument doc;
        QDomElement root = doc.createElement("ui");
        writeWidgetXmlByType(image, doc, root);
        const QDomElement element = root.firstChildElement("widget");
        QCOMPARE(element.attribute("type"), QString("4"));
        QCOMPARE(element.attribute("objectName"), QString("Image 0"));
        QStringList order;
        for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            order << c.tagName() + "=" + (c.tagName() == "geometry" ? QString() : c.text());
        QCOMPARE(order, (QStringList{"geometry=", "isHide=0", "imagePath=", "isEnable=1", "imageDelay=40"}));
    }

    void deviceRecord_data()
    {
        QTest::addColumn<QString>("globalID");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QVariantList>("record");
        const QString seq = "./images/sun_0.jpg";
        QTest::newRow("sequence of 12")
            << "7" << elementChildren(seq) << QVariantList{4, 8, 10, 20, 64, 48, seq, 12, 100};
        QTest::newRow("globalID 255") << "255" << elementChildren(seq) << QVariantList{4, 256, 10, 20, 64, 48, seq, 12, 100};
        QTest::newRow("globalID 256 wraps") << "256" << elementChildren(seq) << QVariantList{4, 1, 10, 20, 64, 48, seq, 12, 100};
        QString negative = elementChildren("./images/one.png", "70000");
        negative.replace("<x>10</x>", "<x>-1</x>").replace("<y>20</y>", "<y>-2</y>");
        // Values are cut to 16 bits: -1 becomes 65535, -2 becomes 65534, and the delay of 70000
        // becomes 70000 & 0xffff. one.png is a single picture, so the frame count is 1.
        QTest::newRow("16-bit values") << "0" << negative
                                       << QVariantList{4, 1, 65535, 65534, 64, 48, "./images/one.png", 1, 70000 & 0xffff};
        // An element with no children still yields a full record, with an empty path and a frame
        // count of 1.
        QTest::newRow("nothing but the id") << "0" << QString() << QVariantList{4, 1, 0, 0, 0, 0, "", 1, 0};
    }
    void deviceRecord()
    {
        QFETCH(QString, globalID);
        QFETCH(QString, body);
        QFETCH(QVariantList, record);
        // These files exist for every row, so a row can only count twelve frames when its path
        // starts at sun_0.jpg.
        for (int k = 0; k < 12; ++k)
            touch(themeDir + QString("images/sun_%1.jpg").arg(k));
        QDomDocument doc;
        const QDomElement element = parseElement(doc, imageElementXml(globalID, body));
        const ::deviceRecord built = zuImage::buildDeviceRecord(element);
        QCOMPARE(built, record);
        for (int i = 0; i < built.size(); ++i)
            QCOMPARE(built.at(i).userType(), i == 6 ? int(QMetaType::QString) : int(QMetaType::Int));
    }

    void frameCounting_data()
    {
        QTest::addColumn<QStringList>("files");   // below the theme's images folder
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("frames");
        QStringList twelve;
        for (int k = 0; k < 12; ++k)
            twelve << QString("sun_%1.jpg").arg(k);
        QStringList relativeTwelve;
        for (const QString &f : twelve)
            relativeTwelve << "./images/" + f;
        // A name without a trailing frame number counts as one picture, whether or not the file
        // exists.
        QTest::newRow("single picture") << QStringList{"sun.png"} << "./images/sun.png" << 1
                                        << QStringList{"./images/sun.png"};
        QTest::newRow("single picture, missing") << QStringList{} << "./images/sun.png" << 1
                                                 << QStringList{"./images/sun.png"};
        QTest::newRow("two-digit frames") << twelve << "./images/sun_0.jpg" << 12 << relativeTwelve;
        QStringList gap = twelve;
        gap.removeAll("sun_5.jpg");
        // Frames are counted up from 0 while each next file exists. With sun_5.jpg missing, the
        // count stops at 5 (frames 0 to 4).
        QTest::newRow("gap ends the sequence") << gap << "./images/sun_0.jpg" << 5 << QStringList(relativeTwelve.mid(0, 5));
        // Only a name ending in 0 starts a sequence; sun_10.jpg counts as one picture even though
        // sun_0.jpg exists.
        QTest::newRow("non-zero number is one picture") << twelve << "./images/sun_10.jpg" << 1
                                                        << QStringList{"./images/sun_10.jpg"};
        // A path ending in 0 whose file is missing counts 0 frames, even though moon_1 and moon_2
        // exist.
        QTest::newRow("sequence starting at 1 has no frame 0")
            << QStringList{"moon_1.jpg", "moon_2.jpg"} << "./images/moon_0.jpg" << 0 << QStringList{};
        QStringList zeros{"frame00.jpg"};
        for (int k = 1; k <= 10; ++k)
            zeros << QString("frame0%1.jpg").arg(k);
        QStringList relativeZeros;
        for (const QString &f : zeros)
            relativeZeros << "./images/" + f;
        // The last 0 of frame00 is the frame number and frame0 is the stem, so frames run frame00,
        // frame01 up to frame010: eleven in all.
        QTest::newRow("00 drops one digit: frame0 + k") << zeros << "./images/frame00.jpg" << 11 << relativeZeros;
        QTest::newRow("other suffix is no frame") << QStringList{"sun_0.jpg", "sun_1.png"} << "./images/sun_0.jpg" << 1
                                                  << QStringList{"./images/sun_0.jpg"};
        // The suffix starts at the first dot, so a_0.x.png has no trailing number before its
        // suffix and counts 0 frames, while a_1.png is not taken as its successor.
        QTest::newRow("base name ends at the first dot")
            << QStringList{"a_0.x.png", "a_1.png"} << "./images/a_0.x.png" << 0 << QStringList{};
        // Frames are bounded by the folder's regular files; links do not count.
        QTest::newRow("no longer than the folder's regular files")
            << QStringList{"s0.png", "@s1.png", "@s2.png", ".hidden"} << "./images/s0.png" << 1
            << QStringList{"./images/s0.png"};
    }
    void frameCounting()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, path);
        QFETCH(int, count);
        QFETCH(QStringList, frames);
        QDir().mkpath(themeDir + "images");
        for (const QString &f : files) {
            if (f.startsWith('@'))   // a link to the first file
                QVERIFY(QFile::link(themeDir + "images/" + files.first(), themeDir + "images/" + f.mid(1)));
            else
                touch(themeDir + "images/" + f);
        }
        // Both helpers must agree: the list has exactly as many entries as the count.
        QCOMPARE(countImageFrames(path), count);
        QCOMPARE(listImageFrames(path), frames);
    }

    void framesOutsideTheThemeStayAbsolute()
    {
        touch(outside + "run_0.png");
        touch(outside + "run_1.png");
        // Outside the theme, frames are listed with their absolute paths instead of being
        // rewritten as theme-relative ones.
        QCOMPARE(countImageFrames(outside + "run_0.png"), 2);
        QCOMPARE(listImageFrames(outside + "run_0.png"), (QStringList{outside + "run_0.png", outside + "run_1.png"}));
    }

    void panelPage()
    {
        savePicture(outside + "chosen.bmp");
        Canvas canvas(nullptr, false);
        PropertyBrowser panel;
        // Wires the panel to the canvas so that a canvas selection announcement rebuilds the page,
        // which the last checks below depend on.
        showSelectionIn(panel, canvas);
        zuImage *image = dropImage(canvas);
        panel.slotShowProperty(image);

        QList<QtBrowserItem *> top = panel.topLevelItems();
        QStringList titles;
        for (QtBrowserItem *item : top)
            titles << item->property()->propertyName();
        QCOMPARE(titles, (QStringList{"Geometry", "Path", "Image Delay(ms)"}));
        auto *path = static_cast<QtVariantProperty *>(top.at(1)->property());
        // The path item uses the dedicated path property type, not a plain string editor.
        QCOMPARE(path->propertyType(), QtPathPropertyManager::pathTypeId);

        path->setValue(outside + "chosen.bmp");
        QCOMPARE(image->getImagePath(), QString("./images/chosen.bmp"));
        QCOMPARE(image->size(), QSize(30, 20));

        // The delay is fetched again from the panel, since setting the path may have rebuilt the
        // page.
        static_cast<QtVariantProperty *>(panel.topLevelItems().at(2)->property())->setValue(-5);
        QCOMPARE(image->getImageDelay(), 0);

        // A path that names nothing yet is still being typed: the element
        // keeps its path and the page keeps the text and its editor.
        path = static_cast<QtVariantProperty *>(panel.topLevelItems().at(1)->property());
        path->setValue(outside + "nothing.png");
        QCOMPARE(image->getImagePath(), QString("./images/chosen.bmp"));
        QCoreApplication::processEvents();
        // After pending events run, the page still holds the same path property object and the
        // typed text, so no rebuild replaced the editor while the path named no file.
        QCOMPARE(panel.topLevelItems().at(1)->property(), path);
        QCOMPARE(path->value().toString(), outside + "nothing.png");
    }
};

VISTREL_TEST_MAIN(TestZuImage)
#include "tst_zuimage.moc"
