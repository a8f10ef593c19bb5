/*
 * Builds a real MainWindow against config.ini in the current directory. It checks that stored
 * settings reach the widgets, that each control writes its setting back, and that a failed save is
 * reported once and leaves the file as it was. It also covers device choices, readings from the
 * fake sensor library and the info report. The window reads global state, so init removes
 * config.ini and the autostart entry, empties sensorList and sensorTypeNames, resets displayDir
 * and clears the program-folder override before each test. Tests that need the sensor library
 * install the fake one with a script into a work folder and point the program folder there before
 * building the window.
 */
#include "app/mainwindow.h"
#include "base/programfolder.h"
#include "sensors/autostart.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "tests/sensors/fakelibrary.h"
#include "tests/support/fakeclock.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>

#include <algorithm>

namespace {

QVariant stored(const QString &key)
{
    // Returns an invalid QVariant when the key is absent, which freshStart uses to show nothing
    // was written.
    return QSettings("config.ini", QSettings::IniFormat).value(key);
}

sensorInfo entryOf(const QString &sensor, const QString &reading)
{
    // Returns the first match in the global sensorList, or a default sensorInfo when there is
    // none.
    for (const sensorInfo &info : sensorList) {
        if (info.sensorName == sensor && info.readingName == reading)
            return info;
    }
    return sensorInfo();
}

} // namespace

class TestMainWindowSettings : public QObject
{
    Q_OBJECT
private:
    template <typename T>
    T *child(MainWindow &window, const char *name)
    {
        // qFatal stops the run, so a renamed widget fails here instead of as a null dereference
        // later.
        T *widget = window.findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

private slots:
    void init()
    {
        QFile::remove("config.ini");
        QFile::remove(autostart::entryPath(QCoreApplication::applicationFilePath()));
        sensorList.clear();
        sensorTypeNames.clear();
        displayDir = 0;
        seam::setProgramFolder(QString());
    }

    void freshStart()
    {
        MainWindow window;
        // init cleared sensorTypeNames, so the window itself fills all nine.
        QCOMPARE(sensorTypeNames.size(), 9);
        for (const sensorInfo &info : sensorList) // no config.dat: only the program's own readings
            QCOMPARE(info.hwType, 0);
        QCOMPARE(child<QLineEdit>(window, "lineEdit_backlightOffTime")->text(), QString("0"));
        QVERIFY(child<QRadioButton>(window, "radioButton_cDegree")->isChecked());
        QVERIFY(!child<QRadioButton>(window, "radioButton_fDegree")->isChecked());
        QVERIFY(!child<QCheckBox>(window, "checkBox_autoRun")->isChecked());
        QVERIFY(!child<QCheckBox>(window, "checkBox_minimize")->isChecked());
        QCOMPARE(child<QComboBox>(window, "comboBox_displayDir")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>(window, "comboBox_Language")->currentText(), QString("English"));
        QCOMPARE(displayDir, 0);
        QVERIFY(!stored("brightness/percent").isValid()); // unset stays unset
        window.updateSensorData(); // unbound: nothing happens
        window.slotExit();
    }

    void settingsAreRestored()
    {
        // The language combo names the language the window runs in: its
        // translation lies beside the program.
        const QString folder = testsupport::workFolder() + "/restored";
        // The settings are written before the window exists, so the constructor must read them.
        // The Korean text of the home button shows the translation beside the program was loaded,
        // not just the name in the combo.
        QVERIFY(QDir().mkpath(folder));
        QFile::remove(folder + "/Korean.qm");
        QVERIFY(QFile::copy(VISTREL_TRANSLATIONS_DIR "/Korean.qm", folder + "/Korean.qm"));
        seam::setProgramFolder(folder);
        saveLanguage("Korean");
        settings::saveCity("Lyon");
        settings::saveBlTurnOffTime(12);
        settings::saveBrightness(80);
        settings::saveDegreeIsF(true);
        settings::saveDisplayDir(3);
        autostart::setEnabled(true, QCoreApplication::applicationFilePath(), seam::programFolder());

        MainWindow window;
        QCOMPARE(child<QLineEdit>(window, "lineEdit_backlightOffTime")->text(), QString("12"));
        QCOMPARE(child<QLineEdit>(window, "lineEdit_cityName")->text(), QString("Lyon"));
        QCOMPARE(child<QSlider>(window, "horizontalSlider_brightness")->value(), 80);
        QVERIFY(child<QRadioButton>(window, "radioButton_fDegree")->isChecked());
        QVERIFY(!child<QRadioButton>(window, "radioButton_cDegree")->isChecked());
        QCOMPARE(child<QComboBox>(window, "comboBox_displayDir")->currentIndex(), 3);
        QCOMPARE(child<QComboBox>(window, "comboBox_Language")->currentText(), QString("Korean"));
        QCOMPARE(child<QPushButton>(window, "pushButton_home")->text(), QString::fromUtf8("홈"));
        QVERIFY(child<QCheckBox>(window, "checkBox_autoRun")->isChecked());
        QCOMPARE(displayDir, 3);
        QCOMPARE(stored("display/dir").toInt(), 3);
    }

    void outOfRangeStoredValuesAreClamped()
    {
        // -5 and 250 lie outside the ranges and come back as 0 and 100.
        settings::saveBlTurnOffTime(-5);
        settings::saveBrightness(250);
        MainWindow window;
        QCOMPARE(child<QLineEdit>(window, "lineEdit_backlightOffTime")->text(), QString("0"));
        QCOMPARE(child<QSlider>(window, "horizontalSlider_brightness")->value(), 100);
    }

    void backlightField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Typed values above 30 show as 30, and text that is not a number or is negative shows as
        // 0. The stored value always equals what is shown.
        QTest::newRow("12") << "12" << "12";
        QTest::newRow("45") << "45" << "30";
        QTest::newRow("31") << "31" << "30";
        QTest::newRow("abc") << "abc" << "0";
        QTest::newRow("-5") << "-5" << "0";
    }

    void backlightField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        MainWindow window;
        QLineEdit *edit = child<QLineEdit>(window, "lineEdit_backlightOffTime");
        edit->setText(typed);
        emit edit->editingFinished();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(stored("blTurnOffTime/time").toString(), shown);
    }

    void brightness_data()
    {
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("saved");
        // A display report at or below 0 is saved as 1, and one above 100 as 100.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-3") << -3 << 1;
        QTest::newRow("64") << 64 << 64;
        QTest::newRow("300") << 300 << 100;
    }

    void brightness()
    {
        QFETCH(int, reported);
        MainWindow window;
        QSlider *slider = child<QSlider>(window, "horizontalSlider_brightness");
        slider->setValue(40);
        // Only the saved value changes; releasing the slider then saves its own 40 over the
        // report.
        window.slotSetBrightness(reported);
        QTEST(stored("brightness/percent").toInt(), "saved");
        QCOMPARE(slider->value(), 40); // the display's report does not move the slider
        emit slider->sliderReleased();
        QCOMPARE(stored("brightness/percent").toInt(), 40);
    }

    void repeatedBrightnessReportIsNotRewritten()
    {
        MainWindow window;
        window.slotSetBrightness(64);
        QCOMPARE(stored("brightness/percent").toInt(), 64);
        // Changed behind the window's back. A second report of 64 leaves the 7, so an unchanged
        // report is not written again; 65 is written.
        QSettings("./config.ini", QSettings::IniFormat).setValue("brightness/percent", 7);
        window.slotSetBrightness(64);
        QCOMPARE(stored("brightness/percent").toInt(), 7);
        window.slotSetBrightness(65);
        QCOMPARE(stored("brightness/percent").toInt(), 65);
    }

    void temperatureUnit()
    {
        MainWindow window;
        QRadioButton *celsius = child<QRadioButton>(window, "radioButton_cDegree");
        QRadioButton *fahrenheit = child<QRadioButton>(window, "radioButton_fDegree");
        fahrenheit->click();
        QVERIFY(fahrenheit->isChecked() && !celsius->isChecked());
        QCOMPARE(stored("degree/isF").toBool(), true);
        celsius->click();
        QVERIFY(celsius->isChecked() && !fahrenheit->isChecked());
        QCOMPARE(stored("degree/isF").toBool(), false);
    }

    // A setting that cannot be saved (here a full disk) is said once in the
    // status line and on the warning output; config.ini stays as it was.
    void unsavedSettingIsShownOnce()
    {
        settings::saveCity("Lyon");
        MainWindow window;
        // Lets startup work settle before the file is captured.
        QCoreApplication::processEvents();
        QFile file("config.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QSignalSpy status(&window, &MainWindow::emitSetStatusBar);
        const QString line = QString("The settings could not be saved to %1/config.ini: the disk is full.")
                                 .arg(QDir::currentPath());
        QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
        {
            // The limit is the file's present size in bytes, and it holds only inside this block.
            FileSizeLimit limit(rlim_t(before.size()));
            child<QRadioButton>(window, "radioButton_fDegree")->click();
            // Polls the status label while events run, for up to 20 seconds.
            QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(window, "label_msg")->text(), line, 20000);
            QCoreApplication::processEvents();
        }
        int shown = 0;
        // Every status signal is scanned, so a repeated message would be counted.
        for (const QList<QVariant> &signal : status)
            shown += signal.at(0).toString() == line ? 1 : 0;
        QCOMPARE(shown, 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void displayDirection()
    {
        MainWindow window;
        QComboBox *combo = child<QComboBox>(window, "comboBox_displayDir");
        // Each change updates both the global displayDir and the stored value. Index 0 is checked
        // too, to show the first entry is also saved.
        combo->setCurrentIndex(3);
        QCOMPARE(displayDir, 3);
        QCOMPARE(stored("display/dir").toInt(), 3);
        combo->setCurrentIndex(1);
        QCOMPARE(stored("display/dir").toInt(), 1);
        combo->setCurrentIndex(0);
        QCOMPARE(displayDir, 0);
        QCOMPARE(stored("display/dir").toInt(), 0);
    }

    void minimizeAndAutorun()
    {
        MainWindow window;
        const QString exe = QCoreApplication::applicationFilePath();
        QCheckBox *minimize = child<QCheckBox>(window, "checkBox_minimize");
        minimize->setChecked(true);
        QCOMPARE(stored("minimize/state").toBool(), true);
        minimize->setChecked(false);
        QCOMPARE(stored("minimize/state").toBool(), false);

        QCheckBox *autoRun = child<QCheckBox>(window, "checkBox_autoRun");
        // The autostart entry file appears and disappears with the box, and isAutoRun follows it.
        autoRun->setChecked(true);
        QVERIFY(window.isAutoRun());
        QVERIFY(QFile::exists(autostart::entryPath(exe)));
        autoRun->setChecked(false);
        QVERIFY(!window.isAutoRun());
        QVERIFY(!QFile::exists(autostart::entryPath(exe)));
    }

    void deviceChoicesSaveForNextStart()
    {
        // A machine with two adapters: the choice is saved, the running
        // program keeps the devices chosen at start.
        QVERIFY(fakelib::install(testsupport::workFolder() + "/devices",
                                 "item|GPU A\nreading|type=1|index=0|class=13|code=10|value=60|unit=C|label=GPU Temperature\n"
                                 "item|GPU B\nreading|type=1|index=0|class=13|code=10|value=70|unit=C|label=GPU Temperature\n"));
        // Set before the window is built, so the window finds the installed library in this
        // folder.
        seam::setProgramFolder(testsupport::workFolder() + "/devices");
        MainWindow window;
        QComboBox *gpu = child<QComboBox>(window, "comboBox_gpu");
        QCOMPARE(gpu->count(), 2);
        // With no saved choice, the first adapter becomes the default and is saved at once.
        // Picking GPU B saves it for the next start, while defaultGpuName keeps GPU A.
        QCOMPARE(gpu->currentText(), QString("GPU A"));
        QCOMPARE(defaultGpuName, QString("GPU A"));
        QCOMPARE(stored("defaultDeviceName/gpuName").toString(), QString("GPU A"));
        gpu->setCurrentIndex(1);
        QCOMPARE(stored("defaultDeviceName/gpuName").toString(), QString("GPU B"));
        QCOMPARE(defaultGpuName, QString("GPU A"));
        window.slotExit();
    }

    void libraryReadingsAndRefresh()
    {
        const QString folder = testsupport::workFolder() + "/library";
        QVERIFY(fakelib::install(folder, "item|CPU\n"
                                         "reading|type=1|index=0|class=11|code=10|value=50;60;70|unit=C|label=CPU Package\n"
                                         "reading|type=6|index=0|class=11|code=0|value=3000;3100;3200|unit=MHz|label=Core #0 Clock\n"));
        seam::setProgramFolder(folder);
        MainWindow window;
        // Only the two library readings have a non-zero hardware class.
        QCOMPARE(int(std::count_if(sensorList.begin(), sensorList.end(), [](const sensorInfo &info) { return info.hwType != 0; })), 2);
        // The fake library takes the value at index update count minus one. 50 here means one
        // update so far, then 60 and 70 follow after the next two, which is why update is counted
        // three times.
        QCOMPARE(entryOf("CPU", "CPU Package").value, 50.0);

        child<QRadioButton>(window, "radioButton_fDegree")->click();
        window.updateSensorData();
        // 60 C is 60 × 9 / 5 + 32 = 140 F, and the unit follows; the clock reading is not
        // converted.
        QCOMPARE(entryOf("CPU", "CPU Package").value, 140.0);
        QCOMPARE(entryOf("CPU", "CPU Package").unit, QString("F"));
        QCOMPARE(entryOf("CPU", "Core #0 Clock").value, 3100.0);

        child<QRadioButton>(window, "radioButton_cDegree")->click();
        window.updateSensorData();
        QCOMPARE(entryOf("CPU", "CPU Package").value, 70.0);
        QCOMPARE(entryOf("CPU", "CPU Package").unit, QString("C"));

        window.slotExit();
        // Exit reaches the library once, and the update after it adds no library call.
        QCOMPARE(fakelib::calls(folder, "exit"), 1);
        window.updateSensorData(); // the library is never called after its exit
        QCOMPARE(fakelib::calls(folder, "update"), 3);
    }

    void reportButton()
    {
        ScriptedPrompt prompt;
        FakeClock clock;
        MainWindow window;
        // sensorList is replaced after the window is built, so only this one reading goes into the
        // report.
        sensorList = {testsupport::sensorReading("CPU", 11, "Package", 10, 1, "C", 45)};
        // One queued answer: the first click saves to info.txt, and the second finds the queue
        // empty.
        prompt.fileAnswers.enqueue("info.txt");
        child<QPushButton>(window, "pushButton_infoOutput")->click();
        QCOMPARE(prompt.fileCaptions, QStringList({"save info"}));
        QCOMPARE(prompt.fileFilters, QStringList({"info(*.txt)"}));
        QFile file("info.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Type 1 and the ids 11 and 10 are printed as three zero-padded digits, then the value
        // with its unit.
        QCOMPARE(file.readAll(), QByteArray("type: 001\nid:   011  CPU\nid:   010  Package\nvalue:     45C\n\n\n"));

        child<QPushButton>(window, "pushButton_infoOutput")->click(); // cancelled
        QCOMPARE(prompt.fileCaptions.size(), 2);
    }
};

VISTREL_TEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindowsettings.moc"
