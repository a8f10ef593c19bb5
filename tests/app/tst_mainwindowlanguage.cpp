// The interface language: the translation files built beside the program,
// installed at start and when the user picks another language, re-labelling
// every text of the main window, and texts that fit their widgets in every
// language.
#include "app/mainwindow.h"
#include "base/externaltool.h"
#include "base/programfolder.h"
#include "compiler/deviceimagebuilder.h"
#include "compiler/mediaconversion.h"
#include "device/downloadsize.h"
#include "device/fakeportcandidates.h"
#include "device/usbcdcconn.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "theme/themedocumentreader.h"
#include "tests/support/child.h"
#include "tests/support/inifile.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testmain.h"
#include "tools/displaysim/displaysim.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTabWidget>

#include <memory>

namespace {
// These files are copied beside the program in initTestCase. missingFileKeepsLanguage renames and
// damages them there to show that the window reads them from that folder.
const QStringList translationFiles = {"zh_CN.qm", "zh_CN_Traditional.qm", "Korean.qm"};

// The combo's display names are built from UTF-8 on each call and are compared literally with the
// combo's entries and the stored setting.
QString simplified() { return QString::fromUtf8("简体中文"); }
QString traditional() { return QString::fromUtf8("繁体中文"); }

// Every text of the window the user can read, by object name: widget texts
// and tool tips, tab titles ("name/2"), list entries ("name[2]") and menu
// entries.
QMap<QString, QString> visibleTexts(QWidget *window)
{
    QMap<QString, QString> texts;
    // Actions are keyed by object name alone; unnamed actions and actions without text are left
    // out.
    for (QAction *action : window->findChildren<QAction *>()) {
        if (!action->text().isEmpty() && !action->objectName().isEmpty())
            texts.insert(action->objectName(), action->text());
    }
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Tab titles are keyed "name/index" and combo entries "name[index]". The tab widget still
        // passes through below, where it adds only a tooltip if it has one.
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.insert(w->objectName() + "/" + QString::number(i), tabs->tabText(i));
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < list->count(); ++i)
                texts.insert(w->objectName() + "[" + QString::number(i) + "]", list->itemText(i));
        }
        // Line edits contribute their placeholder and not their content, so anything the user has
        // typed is not counted as a translatable text.
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w))
            text = l->text();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            text = e->placeholderText();
        // Unnamed widgets are left out because their key would be empty and could collide with
        // other unnamed widgets.
        if (!text.isEmpty() && !w->objectName().isEmpty())
            texts.insert(w->objectName(), text);
        if (!w->toolTip().isEmpty())
            texts.insert(w->objectName() + ".toolTip", w->toolTip());
    }
    // QMap keeps its keys sorted, so comparing keys() between two snapshots does not depend on the
    // order in which children were found.
    return texts;
}

using testsupport::child;

// The same markup as the form's labels, used to compare translated label texts whole.
QString white(const QString &text)
{
    return QStringLiteral("<html><head/><body><p><span style=\" color:#ffffff;\">%1</span></p></body></html>").arg(text);
}
}

class TestMainWindowLanguage : public QObject
{
    Q_OBJECT

    void choose(MainWindow &window, const QString &language)
    {
        // Selects the language as a user would. setCurrentText changes nothing unless an item with
        // that text exists, and only a real change makes the window react.
        child<QComboBox>(&window, "comboBox_Language")->setCurrentText(language);
    }

private slots:
    // Removes each target before copying because QFile::copy does not overwrite an existing file.
    void initTestCase()
    {
        for (const QString &file : translationFiles) {
            const QString target = seam::programFolder() + "/" + file;
            QFile::remove(target);
            QVERIFY2(QFile::copy(QStringLiteral(VISTREL_TRANSLATIONS_DIR "/") + file, target), qPrintable(file));
        }
    }

    // Runs before each test function. It deletes config.ini so every window starts with the
    // language and other settings unset, and it clears the global sensor list.
    void init()
    {
        QFile::remove("config.ini");
        sensorList.clear();
    }

    // The language names and the numbers of the direction choice are never
    // translated: the setting and the program compare them.
    void languageNamesStayUntranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Simplified Chinese") << simplified();
        QTest::newRow("Traditional Chinese") << traditional();
        QTest::newRow("Korean") << "Korean";
    }

    void languageNamesStayUntranslated()
    {
        QFETCH(QString, language);
        // Each row builds a fresh window, so rows do not share a translator or a combo state.
        MainWindow window;
        choose(window, language);
        auto *languages = child<QComboBox>(&window, "comboBox_Language");
        // The chosen name itself stays as it was after the translation is applied.
        QCOMPARE(languages->currentText(), language);
        const QStringList names = {"English", simplified(), traditional(), "Korean"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(languages->itemText(i), names.at(i));
        auto *directions = child<QComboBox>(&window, "comboBox_displayDir");
        // The direction entries stay 0, 90, 180 and 270 in every language.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(directions->itemText(i), QString::number(i * 90));
    }

    // Each language re-labels every text of the window at once; English
    // brings the form's own texts back.
    void eachLanguageSwitchesEveryText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("status");
        // The column named detect is the expected text of pushButton_cityAutoInput.
        QTest::addColumn<QString>("detect");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("exit");
        QTest::newRow("Simplified Chinese") << simplified() << QString::fromUtf8("首页") << QString::fromUtf8("城市")
                                            << QString::fromUtf8("未连接") << QString::fromUtf8("自动/保存")
                                            << QString::fromUtf8("其他") << QString::fromUtf8("退出");
        QTest::newRow("Traditional Chinese") << traditional() << QString::fromUtf8("首頁") << QString::fromUtf8("城市")
                                             << QString::fromUtf8("未連線") << QString::fromUtf8("自動/儲存")
                                             << QString::fromUtf8("其他") << QString::fromUtf8("結束");
        QTest::newRow("Korean") << "Korean" << QString::fromUtf8("홈") << QString::fromUtf8("도시")
                                << QString::fromUtf8("연결 끊김") << QString::fromUtf8("자동/저장")
                                << QString::fromUtf8("기타") << QString::fromUtf8("종료");
    }

    void eachLanguageSwitchesEveryText()
    {
        QFETCH(QString, language);
        QFETCH(QString, home);
        QFETCH(QString, city);
        QFETCH(QString, status);
        QFETCH(QString, detect);
        QFETCH(QString, other);
        QFETCH(QString, exit);
        MainWindow window;
        // This English snapshot is taken before any language is chosen. It must hold more than 30
        // texts so that the loop below really compares something.
        const QMap<QString, QString> english = visibleTexts(&window);
        QCOMPARE(english.value("pushButton_home"), QString("Home"));
        QCOMPARE(english.value("comboBox_defaultThemes[0]"), QString("Other"));
        QCOMPARE(english.value("action_exit"), QString("exit"));
        QCOMPARE(english.value("tabWidget/0"), QString("home"));
        QVERIFY(english.size() > 30);

        choose(window, language);
        // loadLanguage returns the stored setting, so choosing a language must also store it.
        QCOMPARE(loadLanguage(), language);
        const QMap<QString, QString> translated = visibleTexts(&window);
        QCOMPARE(translated.value("pushButton_home"), home);
        QCOMPARE(translated.value("label_16"), white(city));
        QCOMPARE(translated.value("label_usb_status"), status);
        QCOMPARE(translated.value("pushButton_cityAutoInput"), detect);
        // The version label reads the same in every language and keeps its value after the switch.
        QCOMPARE(translated.value("label_version"), QString("Vistrel V2.1.0_alpha_22"));
        QCOMPARE(translated.value("comboBox_defaultThemes[0]"), other);
        QCOMPARE(translated.value("action_exit"), exit);
        QCOMPARE(translated.value("tabWidget/0"), home);

        // Every text changed, except those that read the same in every
        // language: the product name and version, units, numbers, "GPU"; the
        // language names and directions are data (checked above).
        const QSet<QString> same = {"label_title", "label_version", "radioButton_cDegree", "radioButton_fDegree",
                                    "lineEdit_backlightOffTime", "toolButton_updatePath", "label_9"};
        // The two maps must have the same keys, so no text may appear or vanish; a text that
        // turned empty would drop its key and fail here.
        QCOMPARE(translated.keys(), english.keys());
        for (auto it = english.constBegin(); it != english.constEnd(); ++it) {
            if (same.contains(it.key()) || it.key().startsWith("comboBox_Language[")
                || it.key().startsWith("comboBox_displayDir["))
                continue;
            // Every remaining text must differ from its English form, and the failure message
            // names the key and its English text.
            QVERIFY2(translated.value(it.key()) != it.value(), qPrintable(it.key() + ": " + it.value()));
        }

        // Switching back must restore the whole map exactly, and with the translator removed,
        // translate returns the source text "Home".
        choose(window, "English");
        QCOMPARE(loadLanguage(), QString("English"));
        QCOMPARE(visibleTexts(&window), english);
        QCOMPARE(QCoreApplication::translate("MainWindow", "Home"), QString("Home"));
    }

    // Messages made below the window (tools, theme reader, compiler, media
    // conversion, the download engine's status line and size rules) reach the
    // user in the chosen language too.
    void messagesBelowTheWindowSwitch_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("compiler");
        QTest::addColumn<QString>("media");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("sizeTitle");
        QTest::addColumn<QString>("sizeText");
        QTest::newRow("English") << "English" << "%1 is not installed." << "The theme file does not exist."
                                 << "The theme file %1 does not exist." << "The file to convert does not exist."
                                 << "not file" << "Theme Size" << "Size: 3.99609MB\ntheme size is greater than 4MB.";
        QTest::newRow("Simplified Chinese") << simplified() << QString::fromUtf8("未安装 %1。")
                                            << QString::fromUtf8("主题文件不存在。")
                                            << QString::fromUtf8("主题文件 %1 不存在。")
                                            << QString::fromUtf8("要转换的文件不存在。") << QString::fromUtf8("不是文件")
                                            << QString::fromUtf8("主题大小")
                                            << QString::fromUtf8("大小：3.99609MB\n主题大小超过 4MB。");
        QTest::newRow("Traditional Chinese") << traditional() << QString::fromUtf8("未安裝 %1。")
                                             << QString::fromUtf8("主題檔案不存在。")
                                             << QString::fromUtf8("主題檔案 %1 不存在。")
                                             << QString::fromUtf8("要轉換的檔案不存在。") << QString::fromUtf8("不是檔案")
                                             << QString::fromUtf8("主題大小")
                                             << QString::fromUtf8("大小：3.99609MB\n主題大小超過 4MB。");
        QTest::newRow("Korean") << "Korean" << QString::fromUtf8("%1이(가) 설치되어 있지 않습니다.")
                                << QString::fromUtf8("테마 파일이 없습니다.")
                                << QString::fromUtf8("테마 파일 %1이(가) 없습니다.")
                                << QString::fromUtf8("변환할 파일이 없습니다.") << QString::fromUtf8("파일이 아닙니다")
                                << QString::fromUtf8("테마 크기")
                                << QString::fromUtf8("크기: 3.99609MB\n테마 크기가 4MB를 넘습니다.");
    }

    void messagesBelowTheWindowSwitch()
    {
        QFETCH(QString, language);
        QFETCH(QString, tool);
        QFETCH(QString, reader);
        QFETCH(QString, compiler);
        QFETCH(QString, media);
        QFETCH(QString, link);
        QFETCH(QString, sizeTitle);
        QFETCH(QString, sizeText);
        MainWindow window;
        // The window is built and the language chosen first; the functions below it are then
        // expected to use that language.
        choose(window, language);
        // The base path of files that are expected not to exist in the work folder.
        const QString missing = testsupport::workFolder() + "/missing";

        // Runs a tool name that should not exist; the expected message is filled in with that name
        // through %1.
        QCOMPARE(runTool("vistrel-no-such-tool", {}, QString(), 1000).message, tool.arg("vistrel-no-such-tool"));
        QDomDocument doc;
        QString error;
        // The reader must fail and report its message through the error out-parameter.
        QVERIFY(!loadThemeDocument(missing + ".ui", doc, &error));
        QCOMPARE(error, reader);
        QVERIFY(!buildDeviceImage(missing + ".ui", testsupport::workFolder(), &error));
        // The compiler's message carries the missing path, which is filled in through %1.
        QCOMPARE(error, compiler.arg(missing + ".ui"));
        const FrameConversion conversion = convertMedia("mp4", missing + ".mp4");
        QCOMPARE(conversion.status, FrameConversion::Failed);
        QCOMPARE(conversion.message, media);

        // A connection with no device attached. startDownload must refuse a missing file and emit
        // exactly one status-bar signal carrying the link message.
        usbCdcConn conn;
        QSignalSpy status(&conn, &usbCdcConn::emitSetStatusBar);
        QVERIFY(!conn.startDownload(missing + ".bin", download::Kind::Theme));
        QCOMPARE(status.count(), 1);
        QCOMPARE(status.at(0).at(0).toString(), link);
        // One byte over maxThemeData must be refused, and both the title and the text, including
        // the size figure as formatted, must arrive in the chosen language.
        const download::SizeRefusal refusal = download::checkThemeSize(download::maxThemeData + 1, 0, true);
        QVERIFY(refusal.refused);
        QCOMPARE(refusal.title, sizeTitle);
        QCOMPARE(refusal.text, sizeText);
    }

    // Unset is English, as the setting page shows it, even with every
    // translation file at hand.
    void unsetLanguageIsEnglish()
    {
        // Because init removed config.ini, nothing is stored and the combo shows English.
        MainWindow window;
        QCOMPARE(child<QComboBox>(&window, "comboBox_Language")->currentText(), QString("English"));
        QCOMPARE(child<QAbstractButton>(&window, "pushButton_home")->text(), QString("Home"));
        QCOMPARE(QCoreApplication::translate("MainWindow", "Home"), QString("Home"));
        // Showing English stored nothing.
        QVERIFY(!testsupport::iniOnDiskContains("config.ini", "setting/language"));
    }

    // The saved language is installed while the window is built, and the
    // start-up selection of the combo stores nothing.
    void savedLanguageAtStart()
    {
        // The language is saved before the window exists, so it must be applied while the window
        // is built.
        saveLanguage("Korean");
        auto window = std::make_unique<MainWindow>();
        QCOMPARE(child<QComboBox>(window.get(), "comboBox_Language")->currentText(), QString("Korean"));
        QCOMPARE(child<QAbstractButton>(window.get(), "pushButton_home")->text(), QString::fromUtf8("홈"));
        QCOMPARE(child<QLabel>(window.get(), "label_usb_status")->text(), QString::fromUtf8("연결 끊김"));
        // The window takes its translator away when it goes.
        window.reset();
        QCOMPARE(QCoreApplication::translate("MainWindow", "Home"), QString("Home"));
    }

    // The setting is shared with the older program, which stores its own
    // names: whatever it holds, the combo names the language the window runs
    // in, and choosing another applies it.
    void storedLanguageIsShown_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("chosenHome");
        // Each row gives the stored raw text, the combo entry shown, the Home button's text at
        // start, then a language to choose and the Home text expected after it. The older
        // program's Chinese and any unknown text both show Simplified Chinese.
        QTest::newRow("older program's Chinese") << QString::fromUtf8("中文") << simplified()
                                                 << QString::fromUtf8("首页") << "English" << "Home";
        QTest::newRow("older program's English") << "English" << "English" << "Home" << simplified()
                                                 << QString::fromUtf8("首页");
        QTest::newRow("unknown text") << "Chinese (Traditional)" << simplified() << QString::fromUtf8("首页")
                                      << traditional() << QString::fromUtf8("首頁");
        QTest::newRow("Traditional Chinese") << traditional() << traditional() << QString::fromUtf8("首頁")
                                             << "Korean" << QString::fromUtf8("홈");
        QTest::newRow("Korean") << "Korean" << "Korean" << QString::fromUtf8("홈") << "English" << "Home";
    }

    void storedLanguageIsShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, home);
        QFETCH(QString, chosen);
        QFETCH(QString, chosenHome);
        saveLanguage(stored);
        MainWindow window;
        auto *languages = child<QComboBox>(&window, "comboBox_Language");
        auto *homeButton = child<QAbstractButton>(&window, "pushButton_home");
        QCOMPARE(languages->currentText(), shown);
        QCOMPARE(homeButton->text(), home);
        // Starting stored nothing.
        QCOMPARE(loadLanguage(), stored);

        // Choosing from the combo applies the language and also overwrites the stored value.
        choose(window, chosen);
        QCOMPARE(languages->currentText(), chosen);
        QCOMPARE(homeButton->text(), chosenHome);
        QCOMPARE(loadLanguage(), chosen);
    }

    // A missing translation file leaves the current language in place, and
    // the combo names it; the choice is stored all the same.
    void missingFileKeepsLanguage()
    {
        MainWindow window;
        auto *languages = child<QComboBox>(&window, "comboBox_Language");
        // Korean is chosen first so that a non-English language is current when the file goes
        // missing.
        choose(window, "Korean");
        const QString file = seam::programFolder() + "/zh_CN_Traditional.qm";
        QVERIFY(QFile::rename(file, file + ".away"));
        choose(window, traditional());
        // The file is renamed back before any assertion, so a failing compare cannot leave it
        // missing for later slots; the outcome is kept in restored and checked last.
        const bool restored = QFile::rename(file + ".away", file);
        QCOMPARE(child<QAbstractButton>(&window, "pushButton_home")->text(), QString::fromUtf8("홈"));
        QCOMPARE(languages->currentText(), QString("Korean"));
        // The failed choice is stored even though it was not applied.
        QCOMPARE(loadLanguage(), traditional());
        QVERIFY(restored);
        // With the file back, choosing the language again applies it.
        choose(window, traditional());
        QCOMPARE(child<QAbstractButton>(&window, "pushButton_home")->text(), QString::fromUtf8("首頁"));
        // Back to Korean so that the next choice starts from a known language.
        choose(window, "Korean");

        // A damaged file is the same as a missing one.
        const QString simplifiedFile = seam::programFolder() + "/zh_CN.qm";
        QVERIFY(QFile::rename(simplifiedFile, simplifiedFile + ".away"));
        {
            // Written in an inner scope so that the QFile closes and flushes before the window
            // reads the file.
            QFile damaged(simplifiedFile);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("not a translation");
        }
        choose(window, simplified());
        // The damaged file is removed and the original is put back before any assertion, as above.
        QFile::remove(simplifiedFile);
        QVERIFY(QFile::rename(simplifiedFile + ".away", simplifiedFile));
        QCOMPARE(child<QAbstractButton>(&window, "pushButton_home")->text(), QString::fromUtf8("홈"));
        QCOMPARE(languages->currentText(), QString("Korean"));
    }

    // Texts the window has set itself show what they showed after a
    // language change: the link label its state in the new language, the
    // display's model, the outdoor temperature and a status message as they
    // were.
    void windowTextsSurviveSwitch_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("connected");
        QTest::newRow("Simplified Chinese") << simplified() << QString::fromUtf8("已连接");
        QTest::newRow("Traditional Chinese") << traditional() << QString::fromUtf8("已連線");
        QTest::newRow("Korean") << "Korean" << QString::fromUtf8("연결됨");
    }

    void windowTextsSurviveSwitch()
    {
        QFETCH(QString, language);
        QFETCH(QString, connected);
        // A local HTTP server replies with the same fixed body to every request; the window is
        // expected to show it as 5℃.
        LocalHttpServer weatherService;
        QVERIFY(weatherService.listen());
        weatherService.setHandler([](const QByteArray &) {
            LocalHttpServer::Reply reply;
            reply.body = "\"+5\xC2\xB0" "C\"";
            return reply;
        });
        // The endpoint is stored in the settings so that the window's weather request goes to the
        // local server.
        settings::saveWeatherEndpoint(weatherService.endpoint());
        seam::setToolPath("curl", QString());
        // The scope guard points curl at a path in the work folder when the slot exits, which also
        // happens when a failing QCOMPARE returns early.
        const auto curlOff = qScopeGuard([] { seam::setToolPath("curl", testsupport::workFolder() + "/curl-is-off"); });
        displaysim::Simulator::Options options;
        options.linkPath = testsupport::workFolder() + "/display";
        // The simulated display's link appears at options.linkPath once plug succeeds, and the
        // fake candidate list offers its port to the window.
        displaysim::Simulator sim(options);
        QVERIFY(sim.plug());
        FakePortCandidates ports;
        ports.ports = {{sim.portPath(), 0x1A86, 0x5722}};
        MainWindow window;
        auto *status = child<QLabel>(&window, "label_usb_status");
        // Waits up to 30000 ms for the window to find the simulated display and show the English
        // connected text.
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("connect"), 30000);
        child<QPushButton>(&window, "pushButton_connect")->click();
        auto *model = child<QLabel>(&window, "label_deviceModel");
        // Checked straight after the click without waiting, so the model text is expected to be
        // set during the click itself.
        QCOMPARE(model->text(), QString("VISTREL-SIM"));
        child<QLineEdit>(&window, "lineEdit_cityName")->setText("Oslo");
        // Auto/Save starts the weather request, and the temperature label is then awaited for up
        // to 30000 ms.
        child<QPushButton>(&window, "pushButton_cityAutoInput")->click();
        auto *temperature = child<QLabel>(&window, "label_weatherTemp");
        QTRY_COMPARE_WITH_TIMEOUT(temperature->text(), QString::fromUtf8("5℃"), 30000);
        // Sets a status message with a large second argument before the switch, so that its
        // survival across the language change is what gets checked.
        window.slotSetStatusBar("a status message", 600000);
        auto *message = child<QLabel>(&window, "label_msg");

        choose(window, language);
        // Only the link state is relabelled; the model, temperature, message and version keep
        // their values.
        QCOMPARE(status->text(), connected);
        QCOMPARE(model->text(), QString("VISTREL-SIM"));
        QCOMPARE(temperature->text(), QString::fromUtf8("5℃"));
        QCOMPARE(message->text(), QString("a status message"));
        QCOMPARE(child<QLabel>(&window, "label_version")->text(), QString("Vistrel V2.1.0_alpha_22"));

        choose(window, "English");
        // Back in English, the link state reads "connect" again and the other texts are still
        // unchanged.
        QCOMPARE(status->text(), QString("connect"));
        QCOMPARE(model->text(), QString("VISTREL-SIM"));
        QCOMPARE(temperature->text(), QString::fromUtf8("5℃"));
        QCOMPARE(message->text(), QString("a status message"));
    }

    // Every text has room in its widget, in every language.
    void textsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("Simplified Chinese") << simplified();
        QTest::newRow("Traditional Chinese") << traditional();
        QTest::newRow("Korean") << "Korean";
    }

    void textsFit()
    {
        QFETCH(QString, language);
        // The language is saved before construction, so the window is built in it from the start.
        saveLanguage(language);
        MainWindow window;
        // Shows the connected text, which the window sets only after linking, so that its
        // translation is also measured in the status label.
        child<QLabel>(&window, "label_usb_status")->setText(QCoreApplication::translate("MainWindow", "connect"));
        // Both texts a label shows for a while are checked: "Startup" from
        // the form, "Wait..." during a conversion.
        auto *startup = child<QLabel>(&window, "label_startup");
        // The form's Startup text is checked before the label is given its Wait... text, so both
        // texts are measured.
        QVERIFY(startup->sizeHint().width() <= startup->width());
        startup->setText(QCoreApplication::translate("MainWindow", "Wait..."));
        for (QLabel *label : window.findChildren<QLabel *>()) {
            // Word-wrapped labels are skipped because they can break their text over lines instead
            // of needing the full width.
            if (!label->text().isEmpty() && !label->wordWrap())
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
        }
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            // Picture buttons hide their text.
            const bool hidden = button->styleSheet().contains("color: transparent");
            // Buttons on the pages not shown count; those hidden for good do not.
            if (button->text().isEmpty() || hidden || button->isHidden())
                continue;
            // Other buttons keep 20 pixels back for their indicator. Push buttons instead take the
            // width of the style's contents rect, which already leaves out the frame and padding.
            int room = button->width() - 20; // check boxes and radio buttons: the indicator
            if (qobject_cast<QPushButton *>(button)) {
                QStyleOptionButton option;
                option.initFrom(button);
                room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            }
            // Measured with the button's own font, so a font that differs from the default is
            // taken into account.
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= room,
                     qPrintable(button->objectName() + ": " + button->text()));
        }
    }
};

VISTREL_TEST_MAIN(TestMainWindowLanguage)
#include "tst_mainwindowlanguage.moc"
