// Downloads from the main window to the simulated display: the selected theme
// and firmware files arrive intact, refusals and every fault end with the
// program idle and streaming to the display again.
#include "base/prompt.h"
#include "compiler/deviceimagebuilder.h"
#include "device/downloadpackets.h"
#include "device/downloadtick.h"
#include "device/usbcdcconn.h"
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "sensors/settings.h"
#include "tests/app/windowdisplay.h"
#include "tests/support/fakeclock.h"
#include "tests/support/inifile.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QToolButton>

using namespace windowdisplay;
using Fault = displaysim::Simulator::DownloadFault;

// Each test builds a Rig around the window and the simulated display; the prompt recorder inside
// it answers dialogs and records what they showed.
class TestMainWindowDownload : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetProgramState();
        // Zeroing the startup size and duplicate flag keeps the refusals row's oversized startup
        // part from carrying into later tests.
        startupJpegSize = 0;
        jpegDuplicateFlag = 0;
    }

    void selectedThemeCompilesAndDownloads()
    {
        // A theme written by the editor's own writer, chosen in the theme list.
        const QString folder = testsupport::workFolder() + "/theme_Plain/";
        QDir().mkpath(folder);
        {
            // The editor's own writer saves the theme, and the probe build proves the theme
            // compiles before the window is asked to download it.
            Canvas canvas(nullptr, true);
            QVERIFY(saveThemeDocument(&canvas, folder + "Plain.ui"));
        }
        QString error;
        const QString probe = testsupport::workFolder() + "/probe/";
        QDir().mkpath(probe);
        setCurrentThemeFile(folder + "Plain.ui");
        QVERIFY2(buildDeviceImage(folder + "Plain.ui", probe, &error), qPrintable(error));

        Rig rig;
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        auto *themes = rig.window->findChild<QComboBox *>("comboBox_defaultThemes");
        // The entry is added only when the list does not already offer it, so it is never
        // duplicated.
        if (themes->findText("Plain") < 0)
            themes->addItem("Plain");
        themes->setCurrentText("Plain");
        rig.button("pushButton_download")->click();
        CHECKED(endedAndStreamingAgain(rig, 60000));
        // The download rebuilds the chosen theme in the program folder and makes it current. The
        // display must receive that img.dat byte for byte, as a theme rather than firmware, with a
        // good CRC.
        QCOMPARE(currentThemeFile, seam::programFolder() + "/theme_Plain/Plain.ui");
        QFile image(seam::programFolder() + "/img.dat");
        QVERIFY(image.open(QIODevice::ReadOnly));
        QCOMPARE(rig.sim.downloads().size(), 1);
        QVERIFY(rig.sim.downloads().last().crcOk);
        QVERIFY(!rig.sim.downloads().last().firmware);
        QCOMPARE(rig.sim.lastDownloadData(), image.readAll());
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }

    // The list's first entry stands for a theme kept outside the program
    // folder, in every language: Download sends that theme, and it stays the
    // display's theme.
    void themeFromElsewhereDownloadsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("firstEntry");
        QTest::newRow("English") << "English" << "Other";
        QTest::newRow("Simplified Chinese") << QString::fromUtf8("简体中文") << QString::fromUtf8("其他");
        QTest::newRow("Korean") << "Korean" << QString::fromUtf8("기타");
    }
    void themeFromElsewhereDownloadsInEveryLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, firstEntry);
        // The translation files are copied beside the program so the saved language takes effect
        // when the Rig builds the window.
        for (const char *file : {"zh_CN.qm", "Korean.qm"}) {
            const QString beside = seam::programFolder() + "/" + file;
            QFile::remove(beside);
            QVERIFY2(QFile::copy(QStringLiteral(VISTREL_TRANSLATIONS_DIR "/") + file, beside), file);
        }
        saveLanguage(language);
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString far = elsewhere.path() + "/Far/Far.ui";
        // The two themes differ in colour, so their built images differ and the comparison shows
        // which one was sent.
        QVERIFY(writeColouredTheme(far, Qt::darkGreen));
        QVERIFY(writeColouredTheme(seam::programFolder() + "/theme_Near/Near.ui", Qt::blue));
        const QByteArray expected = builtImage(far);
        QVERIFY(!expected.isEmpty());
        QVERIFY(expected != builtImage(seam::programFolder() + "/theme_Near/Near.ui"));
        // Saving the far theme as the target is what makes entry 0 of the list stand for it.
        saveTargetUiPath(far);

        Rig rig;
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        auto *themes = rig.window->findChild<QComboBox *>("comboBox_defaultThemes");
        QCOMPARE(themes->currentIndex(), 0);
        QCOMPARE(themes->currentText(), firstEntry);
        rig.button("pushButton_download")->click();
        CHECKED(endedAndStreamingAgain(rig, 60000));
        // No dialog was shown, and config.ini still names the far theme after the download.
        QVERIFY(rig.prompt.messages.isEmpty());
        QCOMPARE(rig.sim.downloads().size(), 1);
        QVERIFY(rig.sim.downloads().last().crcOk);
        QCOMPARE(rig.sim.lastDownloadData(), expected);
        QCOMPARE(currentThemeFile, far);
        QCOMPARE(testsupport::iniOnDisk("config.ini", "targetUi/uiPath").toString(), far);
        QCOMPARE(themes->currentIndex(), 0);
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }

    // The build's refusal is shown, and neither this theme nor the image
    // an earlier build left reaches the display.
    void failedThemeBuildNeverDownloads_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("said");   // part of the message
        QTest::newRow("missing theme") << "Missing" << "theme_Missing/Missing.ui does not exist";
        QTest::newRow("background that cannot be read") << "Broken" << "theme_Broken/images/fake.bmp cannot be read";
    }
    void failedThemeBuildNeverDownloads()
    {
        QFETCH(QString, theme);
        QFETCH(QString, said);
        // The picture file holds plain text, so the build fails when it tries to read the
        // background.
        if (theme == "Broken") {   // a background picture that holds text
            QByteArray xml("<ui><widgetParent objectName=\"background\" type=\"1\"><geometry><x>0</x><y>0</y>"
                           "<width>16</width><height>12</height></geometry><backgroundType>1</backgroundType>"
                           "<backgroundColor>ff102030</backgroundColor>"
                           "<backgroundImagePath>./images/fake.bmp</backgroundImagePath></widgetParent></ui>");
            QDir().mkpath(seam::programFolder() + "/theme_Broken/images");
            QVERIFY(writeThemeFile(seam::programFolder() + "/theme_Broken/Broken.ui", xml));
            writeProgramFile("theme_Broken/images/fake.bmp", "no picture");
        }
        Rig rig;
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        const QByteArray old = pattern(5000);
        // A stale image from an earlier build sits in the program folder. The failed build must
        // remove it, as checked below, so it can never be sent.
        writeProgramFile("img.dat", old);
        auto *themes = rig.window->findChild<QComboBox *>("comboBox_defaultThemes");
        if (themes->findText(theme) < 0)
            themes->addItem(theme);
        themes->setCurrentText(theme);
        rig.button("pushButton_download")->click();
        QCOMPARE(rig.prompt.messages.size(), 1);
        QCOMPARE(rig.prompt.messages.at(0).title, QString("warning"));
        QVERIFY2(rig.prompt.messages.at(0).text.contains(said), qPrintable(rig.prompt.messages.at(0).text));
        QVERIFY(!QFileInfo::exists(seam::programFolder() + "/img.dat"));
        // The wait gives any late sending a chance to show up before counting download and end
        // messages.
        QTest::qWait(1000);
        QCOMPARE(rig.sim.count('d') + rig.sim.count('e'), 0);
        QVERIFY(rig.idle());
    }

    void firmwareDownloads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "update1.bin";
        // An upper-case name must be accepted as well as the lower-case one.
        QTest::newRow("upper-case suffix") << "UPDATE1.BIN";
    }
    void firmwareDownloads()
    {
        QFETCH(QString, name);
        Rig rig;
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        const QByteArray file = pattern(10000);
        const QString path = writeProgramFile(name, file);
        rig.prompt.fileAnswers.enqueue(path);
        rig.window->findChild<QToolButton *>("toolButton_updatePath")->click();
        QCOMPARE(rig.prompt.fileCaptions, QStringList{"Open Update File"});
        QCOMPARE(rig.prompt.fileFilters.at(0), QString("file (update*.bin)"));
        // What the chooser on screen matches.
        QVERIFY(withUpperCaseSuffixes(rig.prompt.fileFilters.at(0)).contains("UPDATE*.BIN"));
        QCOMPARE(rig.window->findChild<QLineEdit *>("lineEdit_updatePath")->text(), path);

        // The 1 ms tick costs CPU: it runs only while a download runs.
        auto *tick = rig.window->findChild<DownloadTick *>("tickTimer");
        QVERIFY(!tick->isActive());
        // Yes is queued for the confirmation prompt, whose text must name the chosen file.
        rig.prompt.buttonAnswers.enqueue(QMessageBox::Yes);
        rig.button("pushButton_update")->click();
        QVERIFY(tick->isActive());
        QCOMPARE(rig.prompt.messages.size(), 1);
        QVERIFY(rig.prompt.messages.at(0).text.contains(name));
        QVERIFY(rig.linkButtonsDisabled());
        CHECKED(endedAndStreamingAgain(rig));
        QCOMPARE(rig.sim.downloads().size(), 1);
        QVERIFY(!tick->isActive());
        QVERIFY(rig.sim.downloads().last().firmware);
        QVERIFY(rig.sim.downloads().last().crcOk);
        QCOMPARE(rig.sim.lastDownloadData(), file);
        QVERIFY(rig.statusTexts().contains("download 100%"));
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }

    void firmwareNeedsAFileAndConsent()
    {
        Rig rig;
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        // With no file chosen, the click shows the Info prompt and nothing else happens.
        rig.button("pushButton_update")->click();  // no file chosen
        QCOMPARE(rig.prompt.messages.size(), 1);
        QCOMPARE(rig.prompt.messages.at(0).title, QString("Info"));
        QCOMPARE(rig.prompt.messages.at(0).text, QString("Please upgrade in boot mode."));

        rig.prompt.fileAnswers.enqueue(writeProgramFile("update2.bin", pattern(5000)));
        rig.window->findChild<QToolButton *>("toolButton_updatePath")->click();
        // With a file but the confirmation answered No, a second prompt appears and nothing is
        // sent.
        rig.prompt.buttonAnswers.enqueue(QMessageBox::No);
        rig.button("pushButton_update")->click();
        QCOMPARE(rig.prompt.messages.size(), 2);
        QTest::qWait(1000);
        QCOMPARE(rig.sim.count('d') + rig.sim.count('e'), 0);
        QVERIFY(rig.idle());
    }

    void faultScriptsEndIdleAndConnected_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");   // the status that says how it ended
        // Rows pair a fault with an image size: 1048577 bytes, one more than 1 MiB, for the rows
        // named as striking in the packets, and 10000 for the rows named as striking after the
        // end.
        QTest::newRow("withheld ack") << int(Fault::WithholdAck) << (1 << 20) + 1 << "TimeOut";
        QTest::newRow("repeat request in the packets") << int(Fault::Repeat) << (1 << 20) + 1
                                                       << "download failed: the display asked for a repeat";
        QTest::newRow("repeat request after the end") << int(Fault::Repeat) << 10000
                                                       << "download failed: the display asked for a repeat";
        QTest::newRow("no final ack") << int(Fault::NoFinalAck) << 10000 << "TimeOut";
        const QString lost = "download failed: the display was disconnected";
        QTest::newRow("unplugged in the packets") << int(Fault::UnplugDuringPackets) << (1 << 20) + 1 << lost;
        QTest::newRow("unplugged after the end") << int(Fault::UnplugAfterEnd) << 10000 << lost;
    }
    void faultScriptsEndIdleAndConnected()
    {
        QFETCH(int, fault);
        QFETCH(int, size);
        QFETCH(QString, text);
        // Time-outs are stepped; the 'f' frames then carry the frozen time.
        FakeClock clock(QDateTime::currentDateTime());
        displaysim::Simulator::Options options = quietOptions();
        // The fake clock freezes time, so the tolerance of a whole day stops the frozen time
        // carried by the frames from counting as a violation.
        options.clockToleranceSec = 24 * 3600;
        options.downloadFault = Fault(fault);
        // Unplug rows pull the display after 20 packets and plug it back in 300 ms later.
        options.unplugAfterPackets = 20;
        options.replugAfterMs = 300;
        Rig rig(options);
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        // The status line's texts, sampled: the window's wait for the display
        // after a download runs its own event loop, so the test looks from inside.
        QStringList shown;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] {
            const QString now = rig.label("label_msg")->text();
            if (!now.isEmpty() && (shown.isEmpty() || shown.last() != now))
                shown << now;
        });
        sampler.start(20);
        rig.window->slotDownload(writeProgramFile("img.dat", pattern(size)));
        if (text == "TimeOut") {
            // Waits until the display has seen 256 packets or the end message. isDownloading must
            // still be true after the pause, so the download has not ended by itself. Advancing
            // the clock 1 ms past ackTimeoutMs then triggers the time-out without real waiting.
            QTRY_VERIFY_WITH_TIMEOUT(rig.sim.count('d') == 256 || rig.sim.count('e') == 1, 20000);
            QTest::qWait(300);
            QVERIFY(isDownloading);
            clock.advance(download::ackTimeoutMs + 1);
            QTRY_VERIFY(rig.statusTexts().contains(text));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(rig.statusTexts().contains(text), 20000);
        }
        if (fault == int(Fault::UnplugDuringPackets) || fault == int(Fault::UnplugAfterEnd))
            QTRY_COMPARE_WITH_TIMEOUT(rig.usbStatus(), QString("disconnect"), 20000);
        // Whatever the fault, the connection must not report success.
        QVERIFY(!rig.window->findChild<usbCdcConn *>()->downloadSucceeded());
        CHECKED(endedAndStreamingAgain(rig));
        // The status line said that it failed and why while the window waited
        // for the display, and nothing of the ended download replaced that.
        QCOMPARE(rig.statusTexts().last(), text);
        QVERIFY2(!shown.isEmpty() && shown.last() == text, qPrintable(shown.join(" | ")));
        QVERIFY(!rig.sim.downloads().isEmpty());
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }

    void displayGoneBeforeTheFirstPacket()
    {
        displaysim::Simulator::Options options = quietOptions();
        Rig rig(options);
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        // Pulled while the download prepares: the port cannot be opened again.
        QTimer::singleShot(100, &rig.sim, [&] { rig.sim.unplug(); });
        rig.window->slotDownload(writeProgramFile("img.dat", pattern(10000)));
        QVERIFY(rig.statusTexts().contains("download failed: the display cannot be opened"));
        QVERIFY(rig.idle());
        QCOMPARE(rig.sim.count('d') + rig.sim.count('e'), 0);
        QVERIFY(rig.sim.plug());
        CHECKED(endedAndStreamingAgain(rig));
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<int>("startupSize");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // No display gives the connect warning. A startup part of 4194305 bytes, one more than
        // 4194304 (4 MiB), gives the startup size refusal.
        QTest::newRow("no display") << false << 0 << "warning" << "Please connect the device.";
        QTest::newRow("startup part too large") << true << 4194305 << "Startup Size"
                                                << "Size: 4MB\nstartup size is greater than 4MB.";
    }
    void refusals()
    {
        QFETCH(bool, plugged);
        QFETCH(int, startupSize);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Rig rig(quietOptions(), plugged);
        if (plugged)
            CHECKED(connected(rig));
        else
            QTest::qWait(700);
        // The startup size is set after the Rig is built and just before the download, which
        // checks it.
        startupJpegSize = quint32(startupSize);
        QElapsedTimer took;
        took.start();
        rig.window->slotDownload(writeProgramFile("img.dat", pattern(4096)));
        QCOMPARE(rig.prompt.messages.size(), 1);
        QCOMPARE(rig.prompt.messages.at(0).title, title);
        QCOMPARE(rig.prompt.messages.at(0).text, text);
        // Every refusal still ends with the 5 s wait (never early) and the
        // reconnection.
        QVERIFY2(took.elapsed() >= 4900, qPrintable(QString::number(took.elapsed())));
        QVERIFY(rig.idle());
        QCOMPARE(rig.sim.count('d') + rig.sim.count('e'), 0);
        if (plugged)
            CHECKED(endedAndStreamingAgain(rig));
    }

    void oneJobAtATime()
    {
        Rig rig;
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        const QString path = writeProgramFile("img.dat", pattern(10000));
        rig.window->slotDownload(path);
        // The download is under way: everything else is refused until it has ended.
        QVERIFY(isDownloading);
        QVERIFY(rig.linkButtonsDisabled());
        // Repeated download, model and reset requests each get the busy status, three in all. The
        // connect button is disabled, so its click adds nothing. Only the first download's end
        // message reaches the display.
        rig.window->slotDownload(path);
        rig.button("pushButton_connect")->click();  // disabled: no click goes through
        rig.window->slotGetDeviceModel();
        rig.window->slotResetMcu();
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), 30000);
        QCOMPARE(rig.statusTexts().count("The display is busy: wait until the running download or command ends."), 3);
        QCOMPARE(rig.sim.count('e'), 1);
        QCOMPARE(rig.sim.count('m') + rig.sim.count('r'), 0);
        QCOMPARE(rig.sim.downloads().size(), 1);
        CHECKED(endedAndStreamingAgain(rig));
    }
};

VISTREL_TEST_MAIN(TestMainWindowDownload)
#include "tst_mainwindowdownload.moc"
