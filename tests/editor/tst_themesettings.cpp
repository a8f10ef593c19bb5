#include "theme/startuppic.h"
#include "tests/support/testmain.h"

#include <QSettings>

namespace {
QString freshThemeFolder(const char *name)
{
    const QString folder = testsupport::workFolder() + "/theme_" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void writeRaw(const QString &folder, const QString &key, const QString &value)
{
    QSettings settings(folder + "/config.ini", QSettings::IniFormat);
    settings.setValue(key, value);
}
}

class TestThemeSettings : public QObject
{
    Q_OBJECT
private slots:
    void fastBgRoundTrip()
    {
        const QString folder = freshThemeFolder("fastbg");
        QVERIFY(readFastBgPath(folder).isEmpty());
        writeFastBgPath(folder, "./images/sky.jpg");
        QCOMPARE(readFastBgPath(folder), QString("./images/sky.jpg"));
        QCOMPARE(QSettings(folder + "/config.ini", QSettings::IniFormat).value("FastBg/path").toString(),
                 QString("./images/sky.jpg"));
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
        QTest::newRow("plain") << "5" << "100" << "ff00ff00" << 5 << 100 << QColor(0, 255, 0);
        QTest::newRow("1000 is kept") << "1000" << "0" << "ff000000" << 1000 << 0 << QColor(0, 0, 0);
        QTest::newRow("above 1000 reads 1") << "1500" << "0" << "" << 1 << 0 << QColor(0, 0, 0);
        QTest::newRow("cut to 16 bits, then above 1000") << "70000" << "0" << "" << 1 << 0 << QColor(0, 0, 0);
        QTest::newRow("cut to 16 bits") << "66036" << "70000" << "" << 500 << 4464 << QColor(0, 0, 0);
        QTest::newRow("colour made opaque") << "0" << "0" << "80ff0000" << 0 << 0 << QColor(255, 0, 0);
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

    void startupPicMissingFile()
    {
        QString path = "old";
        quint16 c = 7, d = 7;
        QColor bg(1, 2, 3, 4);
        loadStartupPicSettings(testsupport::workFolder() + "/no_such_theme", path, c, d, bg);
        QVERIFY(path.isEmpty());
        QCOMPARE(c, quint16(0));
        QCOMPARE(d, quint16(0));
        QCOMPARE(bg, QColor(0, 0, 0));
    }
};

VISTREL_TEST_MAIN(TestThemeSettings)
#include "tst_themesettings.moc"
