/*
 * Tests the settings kept in config.ini in the current working folder, and the desktop autostart
 * entry. Before each test, init moves into the work folder and deletes config.ini, so every test
 * starts from no file. The tests check four things: reads before any save give fixed defaults and
 * create nothing; every save lands under a fixed INI group and key that other readers rely on;
 * keys the program does not own survive its rewrites; and a failed write leaves the old file
 * untouched and is reported once per burst, both as a warning and through SettingsWriteReport's
 * signal. Pure helpers that parse or clamp user text are checked from tables of rows.
 */
#include "sensors/autostart.h"
#include "sensors/settings.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QScopeGuard>
#include <QSignalSpy>

#include <memory>

#include <unistd.h>

namespace {

// A file that cannot be opened reads as an empty array, so a missing file and an empty file
// compare the same.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row, so no test sees another's
    // config.ini or working folder.
    void init()
    {
        QDir::setCurrent(testsupport::workFolder());
        QFile::remove("config.ini");
    }

    // Every load must return its default without creating the file, which the final check
    // confirms.
    void freshInstallReadsEmpty()
    {
        // The one setting with a meaning when unset: the interface is English.
        QCOMPARE(loadLanguage(), QString("English"));
        QCOMPARE(loadTargetUiPath(), QString());
        // Seeding the out parameters with "x" proves that the call overwrites each one with an
        // empty string rather than leaving it alone.
        QString n = "x", g = "x", d = "x", a = "x";
        loadDefaultDeviceNames(n, g, d, a);
        QVERIFY(n.isEmpty() && g.isEmpty() && d.isEmpty() && a.isEmpty());
        QCOMPARE(settings::loadCity(), QString());
        QCOMPARE(settings::loadBlTurnOffTime(), 0);
        QCOMPARE(settings::loadBrightness(), 0);
        QCOMPARE(settings::loadMinimize(), false);
        QCOMPARE(settings::loadDegreeIsF(), false);
        QCOMPARE(settings::loadDisplayDir(), 0);
        QCOMPARE(settings::loadIsUart(), false);
        QCOMPARE(settings::loadPortName(), QString());
        QVERIFY(!QFile::exists("config.ini"));
    }

    // Unset and empty read as English wherever the language is read; any
    // stored name is returned as it is, its case included.
    void languageAsRead_data()
    {
        QTest::addColumn<bool>("store");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        // A city is saved first, so this row reads an existing file that lacks only the language
        // key.
        QTest::newRow("no key, other settings") << false << "" << "English";
        QTest::newRow("empty") << true << "" << "English";
        QTest::newRow("English") << true << "English" << "English";
        QTest::newRow("lower case") << true << "english" << "english";
        QTest::newRow("Simplified Chinese") << true << QString::fromUtf8("简体中文") << QString::fromUtf8("简体中文");
    }
    void languageAsRead()
    {
        QFETCH(bool, store);
        QFETCH(QString, stored);
        QFETCH(QString, read);
        // The file therefore exists in every row, and the unset case is not just the missing-file
        // case.
        settings::saveCity("Lyon");
        if (store)
            saveLanguage(stored);
        QCOMPARE(loadLanguage(), read);
    }

    void roundTripsUnderTheirKeys()
    {
        saveLanguage(QString::fromUtf8("简体中文"));
        saveTargetUiPath("/themes/theme_a/a.ui");
        // The empty audio name is still written as a key holding an empty value, as checked
        // further down.
        saveDefaultDeviceNames("Ethernet", "GPU", "Disk", "");
        settings::saveCity("Lyon");
        settings::saveBlTurnOffTime(12);
        settings::saveBrightness(80);
        settings::saveMinimize(true);
        settings::saveDegreeIsF(true);
        settings::saveDisplayDir(3);
        settings::saveIsUart(true);
        settings::savePortName("ttyACM0");

        QCOMPARE(loadLanguage(), QString::fromUtf8("简体中文"));
        QCOMPARE(loadTargetUiPath(), QString("/themes/theme_a/a.ui"));
        QString n, g, d, a;
        loadDefaultDeviceNames(n, g, d, a);
        QCOMPARE(QStringList({n, g, d, a}), QStringList({"Ethernet", "GPU", "Disk", ""}));
        QCOMPARE(settings::loadCity(), QString("Lyon"));
        QCOMPARE(settings::loadBlTurnOffTime(), 12);
        QCOMPARE(settings::loadBrightness(), 80);
        QCOMPARE(settings::loadMinimize(), true);
        QCOMPARE(settings::loadDegreeIsF(), true);
        QCOMPARE(settings::loadDisplayDir(), 3);
        QCOMPARE(settings::loadIsUart(), true);
        QCOMPARE(settings::loadPortName(), QString("ttyACM0"));

        // The file layout other tools and older copies read.
        QSettings file("config.ini", QSettings::IniFormat);
        QCOMPARE(file.value("setting/language").toString(), QString::fromUtf8("简体中文"));
        QCOMPARE(file.value("targetUi/uiPath").toString(), QString("/themes/theme_a/a.ui"));
        QCOMPARE(file.value("defaultDeviceName/networkName").toString(), QString("Ethernet"));
        QCOMPARE(file.value("defaultDeviceName/audioName").toString(), QString());
        QCOMPARE(file.value("city/name").toString(), QString("Lyon"));
        QCOMPARE(file.value("blTurnOffTime/time").toInt(), 12);
        QCOMPARE(file.value("brightness/percent").toInt(), 80);
        QCOMPARE(file.value("minimize/state").toBool(), true);
        QCOMPARE(file.value("degree/isF").toBool(), true);
        QCOMPARE(file.value("display/dir").toInt(), 3);
        QCOMPARE(file.value("connectType/isUart").toBool(), true);
        QCOMPARE(file.value("port/name").toString(), QString("ttyACM0"));
    }

    // The file path is resolved against the current folder on each call: after the move,
    // "elsewhere" has no file and reads empty, and moving back finds "Here" untouched.
    void fileFollowsTheWorkingFolder()
    {
        settings::saveCity("Here");
        QDir().mkpath("elsewhere");
        QDir::setCurrent(testsupport::workFolder() + "/elsewhere");
        QCOMPARE(settings::loadCity(), QString());
        settings::saveCity("There");
        QVERIFY(QFile::exists(testsupport::workFolder() + "/elsewhere/config.ini"));
        QDir::setCurrent(testsupport::workFolder());
        QCOMPARE(settings::loadCity(), QString("Here"));
    }

    // QSettings trusts what it has read while the file keeps its size and
    // time: quick changes of the same size must read back as written.
    void quickChangesOfTheSameSizeReadBack()
    {
        saveLanguage("English");
        // Directions 0 to 3 all store a single digit, so each save rewrites a file of the same
        // size, usually within one timestamp tick.
        for (int round = 0; round < 20; ++round) {
            const int dir = round % 4;
            settings::saveDisplayDir(dir);
            QCOMPARE(settings::loadDisplayDir(), dir);
            QCOMPARE(loadLanguage(), QString("English"));
        }
    }

    // Keys written by other code and older copies survive a save.
    void otherKeysAreKept()
    {
        {
            // The inner scope destroys this QSettings before saveCity runs, so its values are on
            // disk first.
            QSettings file("config.ini", QSettings::IniFormat);
            file.setValue("weatherCity/province", "Nord");
            // The element "b, c" contains a comma, so the list encoding must survive the program's
            // rewrite unchanged.
            file.setValue("extra/list", QStringList{"a", "b, c"});
        }
        settings::saveCity("Tromsø");
        QSettings file("config.ini", QSettings::IniFormat);
        QCOMPARE(file.value("weatherCity/province").toString(), QString("Nord"));
        QCOMPARE(file.value("extra/list").toStringList(), QStringList({"a", "b, c"}));
        QCOMPARE(file.value("city/name").toString(), QString::fromUtf8("Tromsø"));
        // The pattern matches only config.ini itself, so no temporary or lock file may be left
        // beside it.
        QCOMPARE(QDir().entryList({"config.ini*"}, QDir::Files | QDir::Hidden), QStringList{"config.ini"});
    }

    // A save that cannot reach the file leaves it as it was and is reported
    // once for the burst: one line naming the file and the reason, on the
    // warning output and through the report's signal. Permission bits do not
    // stop root (as in CI): a full disk and a folder in the file's place do.
    void unwritableFileIsKeptAndReportedOnce_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << "full disk" << "the disk is full";
        QTest::newRow("a folder in the file's place") << "folder" << "it is a folder";
        QTest::newRow("read-only file") << "read-only file" << "the file is read-only";
        QTest::newRow("read-only folder") << "read-only folder" << "the folder is read-only";
    }

    void unwritableFileIsKeptAndReportedOnce()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        // The read-only rows rely on permission bits, which do not stop an effective uid of 0.
        if (fixture.startsWith("read-only") && geteuid() == 0)
            QSKIP("permission bits do not stop root");
        // A private "program" folder keeps the read-only fixture away from the work folder;
        // removing it first discards what an earlier run left behind.
        const QString folder = testsupport::workFolder() + "/program";
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir::setCurrent(folder));
        std::unique_ptr<FileSizeLimit> limit;
        // The guard runs on every exit, including a failed QVERIFY that returns early, so later
        // tests never run under a size limit or in a read-only folder.
        const auto restore = qScopeGuard([&] {
            limit.reset();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QDir::setCurrent(testsupport::workFolder());
        });
        saveLanguage("English");
        settings::saveCity("Oslo");
        // A byte snapshot of the good file, against which the failed saves are later compared.
        const QByteArray before = readFile("config.ini");
        QVERIFY(before.contains("Oslo"));

        if (fixture == "full disk") {
            // The limit is exactly the current file size, so the much longer city name saved below
            // cannot be written in full.
            limit.reset(new FileSizeLimit(rlim_t(before.size())));
        } else if (fixture == "folder") {
            QVERIFY(QFile::remove("config.ini"));
            // A directory now sits at the file's path, so no write to config.ini can succeed.
            QVERIFY(QDir().mkdir("config.ini"));
        } else if (fixture == "read-only file") {
            QVERIFY(QFile::setPermissions("config.ini", QFile::ReadOwner));
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        // The spy exists before the burst, so the one emission cannot be missed.
        QSignalSpy reported(SettingsWriteReport::instance(), &SettingsWriteReport::emitWriteFailed);
        const QString line =
            QString("The settings could not be saved to %1/config.ini: %2.").arg(QDir::currentPath(), reason);
        // The line is built from the current folder, which is the program folder here; once
        // ignored, this warning does not fail the test, but QtTest fails it if the warning never
        // appears.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
        // One burst of saves, several keys each.
        settings::saveCity("Oslo, with a much longer name than before");
        saveDefaultDeviceNames("Ethernet", "GPU", "Disk", "Audio");
        saveLanguage("Korean");
        // The report may arrive only once events are processed, so the count is polled for up to
        // 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, 20000);
        QCOMPARE(reported.at(0).at(0).toString(), line);
        // Processing events again and still counting one shows that the three saves produced a
        // single report.
        QCoreApplication::processEvents();
        QCOMPARE(reported.count(), 1);

        // The obstacles are removed before reading back; otherwise the read-only file or folder
        // would block the checks and cleanup below.
        limit.reset();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions("config.ini", QFile::ReadOwner | QFile::WriteOwner);
        // Nothing changed, nothing left beside it.
        if (fixture == "folder") {
            QVERIFY(QFileInfo("config.ini").isDir());
            QVERIFY(QDir().rmdir("config.ini"));
        } else {
            // The file must be byte for byte the snapshot, and the load must still return the old
            // city.
            QCOMPARE(readFile("config.ini"), before);
            QCOMPARE(settings::loadCity(), QString("Oslo"));
        }
        // Apart from config.ini, which is absent in the folder row, the failed writes must leave
        // no file behind.
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
                 fixture == "folder" ? QStringList() : QStringList{"config.ini"});

        // With the obstacle gone, saves work again without a word.
        settings::saveCity("Bergen");
        QCOMPARE(settings::loadCity(), QString("Bergen"));
        QCoreApplication::processEvents();
        // Still one report: a save that succeeds after a failure emits nothing.
        QCOMPARE(reported.count(), 1);
    }

    // Any number above 30 is stored as 30; text that is not a number, empty text and negative
    // numbers are stored as 0.
    void backlightText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::newRow("in range") << "12" << 12;
        QTest::newRow("30") << "30" << 30;
        QTest::newRow("31") << "31" << 30;
        QTest::newRow("45") << "45" << 30;
        QTest::newRow("300") << "300" << 30;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-5" << 0;
    }

    void backlightText()
    {
        QFETCH(QString, text);
        QTEST(settings::blTurnOffTimeFromText(text), "stored");
    }

    // The range is 1 to 100, so 0 and negative values become 1, not 0.
    void brightnessClamp_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("negative") << -20 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("55") << 55 << 55;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("101") << 101 << 100;
        QTest::newRow("300") << 300 << 100;
    }

    void brightnessClamp()
    {
        QFETCH(int, value);
        QTEST(settings::clampBrightness(value), "stored");
    }

    // Only the exact angles 0, 90, 180 and 270 map to 0 to 3; "45" and empty text fall back to 0.
    void displayDirection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dir");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("90") << "90" << 1;
        QTest::newRow("180") << "180" << 2;
        QTest::newRow("270") << "270" << 3;
        QTest::newRow("other") << "45" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void displayDirection()
    {
        QFETCH(QString, text);
        QTEST(settings::displayDirFromText(text), "dir");
    }

    // The entry lives under XDG_CONFIG_HOME/autostart. Exec holds the quoted executable and Path
    // holds the folder passed to setEnabled.
    void autostartOnAndOff()
    {
        const QString exe = testsupport::workFolder() + "/bin/vistrel";
        const QString entry = autostart::entryPath(exe);
        // This test assumes XDG_CONFIG_HOME is set in the test environment.
        QCOMPARE(entry, QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + "/autostart/vistrel.desktop");
        QVERIFY(!autostart::isEnabled(exe));

        QVERIFY(autostart::setEnabled(true, exe, testsupport::workFolder() + "/bin"));
        QVERIFY(autostart::isEnabled(exe));
        const QByteArray text = readFile(entry);
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.contains("\nType=Application\n"));
        QVERIFY(text.contains("\nExec=\"" + exe.toUtf8() + "\"\n"));
        QVERIFY(text.contains("\nPath=" + testsupport::workFolder().toUtf8() + "/bin\n"));

        // A second "on" leaves the file alone.
        const QDateTime old = QDateTime::currentDateTime().addDays(-1);
        {
            QFile file(entry);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QVERIFY(autostart::setEnabled(true, exe, testsupport::workFolder() + "/bin"));
        QCOMPARE(QFileInfo(entry).lastModified(), old);

        QVERIFY(autostart::setEnabled(false, exe, QString()));
        QVERIFY(!QFile::exists(entry));
        QVERIFY(!autostart::isEnabled(exe));
        // Disabling when no entry exists still returns true.
        QVERIFY(autostart::setEnabled(false, exe, QString())); // nothing to remove
    }

    void autostartForeignEntry()
    {
        // Executables "vistrel.bin" and "vistrel" in different folders share one entry path, so
        // isEnabled must compare Exec, not just test whether the file exists.
        const QString exe = testsupport::workFolder() + "/bin/vistrel.bin";
        const QString other = testsupport::workFolder() + "/copy/vistrel";
        QVERIFY(autostart::setEnabled(true, other, testsupport::workFolder() + "/copy"));
        QCOMPARE(autostart::entryPath(exe), autostart::entryPath(other));
        QVERIFY(autostart::isEnabled(other));
        QVERIFY(!autostart::isEnabled(exe));

        // Enabling this executable replaces the other copy's entry, so the other copy then reads
        // as disabled.
        QVERIFY(autostart::setEnabled(true, exe, testsupport::workFolder() + "/bin"));
        QVERIFY(autostart::isEnabled(exe));
        QVERIFY(!autostart::isEnabled(other));
        QVERIFY(autostart::setEnabled(false, exe, QString()));
    }

    void autostartQuotesThePath()
    {
        const QString exe = testsupport::workFolder() + "/my \"apps\" $HOME `x` 100%\\/vistrel";
        QCOMPARE(autostart::execValue(exe),
                 "\"" + testsupport::workFolder()
                     + "/my \\\\\"apps\\\\\" \\\\$HOME \\\\`x\\\\` 100%%\\\\\\\\/vistrel\"");
        QVERIFY(autostart::setEnabled(true, exe, testsupport::workFolder()));
        QVERIFY(autostart::isEnabled(exe));
        QVERIFY(autostart::setEnabled(false, exe, QString()));
    }

    // The matching Exec sits only in an action group; only Exec in the [Desktop Entry] group
    // counts, so the entry reads as disabled.
    void autostartIgnoresOtherGroups()
    {
        const QString exe = testsupport::workFolder() + "/bin/vistrel";
        QDir().mkpath(QFileInfo(autostart::entryPath(exe)).absolutePath());
        QFile file(autostart::entryPath(exe));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nExec=\"/usr/bin/other\"\n[Desktop Action x]\nExec="
                   + autostart::execValue(exe).toUtf8() + "\n");
        file.close();
        QVERIFY(!autostart::isEnabled(exe));
        QVERIFY(autostart::setEnabled(false, exe, QString()));
    }
};

VISTREL_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
