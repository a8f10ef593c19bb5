/*
 * Runs the sample-theme generator once into a work folder, then checks each of its three themes
 * against the build's promises. initTestCase must fill the folder before any row runs, because
 * every row reads from it. Each row makes its theme current, loads the theme document and checks
 * the canvas size, the variety of widget kinds, the fast-sensor bindings and the pictures the
 * widgets name. It then reads the theme's config for the fast background and startup pictures and
 * checks their frame count and size.
 */
#include "app/themelist.h"
#include "tests/support/testmain.h"
#include "theme/picturesequence.h"
#include "theme/themedocumentreader.h"
#include "theme/themepaths.h"

#include <QDomDocument>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSettings>

// The sample themes as the build writes them: listed, readable, of the
// display sizes, with several widget kinds bound to fast sensors, and every
// picture they name present inside the theme.
class TestSampleThemes : public QObject
{
    Q_OBJECT
    QString folder;

private slots:
    void initTestCase()
    {
        folder = testsupport::workFolder() + QStringLiteral("/program");
        QProcess generator;
        // With no input to read, the generator cannot sit waiting on the terminal.
        generator.setStandardInputFile(QProcess::nullDevice());
        generator.start(QStringLiteral(VISTREL_SAMPLETHEMES), {folder});
        // A generator that hangs fails the test after 60 s instead of stalling the run.
        QVERIFY(generator.waitForFinished(60000));
        QCOMPARE(generator.exitCode(), 0);
    }

    void themes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("backgroundFrames");
        QTest::newRow("landscape") << "Horizon" << QSize(480, 320) << 1;
        // Column has no fast background, so its config path is empty and 0 frames are expected.
        QTest::newRow("portrait") << "Column" << QSize(320, 480) << 0;
        // Round's fast background is a numbered sequence expected to have 12 frames.
        QTest::newRow("round, animated") << "Round" << QSize(480, 480) << 12;
    }
    void themes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, backgroundFrames);
        // Exactly these three names, in this order, or the row fails before its theme is even
        // opened.
        QCOMPARE(installedThemeNames(folder), QStringList({"Column", "Horizon", "Round"}));

        const QString path = installedThemePath(folder, name);
        // Made current before the asset lookups below, which are given paths taken from the theme.
        setCurrentThemeFile(path);
        QDomDocument doc;
        QString error;
        QVERIFY2(loadThemeDocument(path, doc, &error), qPrintable(error));

        const QDomElement canvas = doc.documentElement().firstChildElement("widgetParent");
        const QDomElement geometry = canvas.firstChildElement("geometry");
        QCOMPARE(QSize(geometry.firstChildElement("width").text().toInt(),
                       geometry.firstChildElement("height").text().toInt()), size);

        QSet<int> kinds;
        int fastBound = 0;
        for (QDomElement widget = doc.documentElement().firstChildElement("widget"); !widget.isNull();
             widget = widget.nextSiblingElement("widget")) {
            kinds.insert(widget.attribute("type").toInt());
            // The comparison adds 0 or 1; a widget with no sensor or fastSensor element gives
            // empty text, which toInt turns into 0, so it is not counted.
            fastBound += widget.firstChildElement("sensor").firstChildElement("fastSensor").text().toInt() > 0;
            const QString picture = widget.firstChildElement("imagePath").text();
            // Widgets that name no picture are skipped; every named picture must decode.
            if (!picture.isEmpty())
                QVERIFY(!QImage(themeAssetPath(picture)).isNull());
        }
        QVERIFY2(kinds.size() >= 4, qPrintable(QString::number(kinds.size())));
        QVERIFY(fastBound >= 3);

        const QSettings config(themeConfigPath(currentThemeDir), QSettings::IniFormat);
        const QString quick = config.value("FastBg/path").toString();
        // An empty path is mapped to 0 by hand because countImageFrames would count it as one
        // single picture (1).
        QCOMPARE(quick.isEmpty() ? 0 : countImageFrames(quick), backgroundFrames);
        // Frame 0 of the fast background must fill the whole display.
        if (!quick.isEmpty())
            QCOMPARE(QImage(themeAssetPath(quick)).size(), size);
        // Unlike the fast background, the startup picture is required for every theme.
        QCOMPARE(QImage(themeAssetPath(config.value("StartupPic/path").toString())).size(), size);
    }
};

VISTREL_TEST_MAIN(TestSampleThemes)
#include "tst_samplethemes.moc"
