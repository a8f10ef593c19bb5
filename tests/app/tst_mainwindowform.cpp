/*
 * Checks the generated main-window form against its intended layout and behaviour. initTestCase
 * builds the form once into a bare QMainWindow, and the data-driven widgets slot compares each
 * named widget's class, parent, geometry and text with its row. Further slots check the window
 * size, control properties, the tab pages, the stacking order, retranslation, whether texts fit,
 * radio indicator contrast and style-sheet pictures. The last slot builds a full MainWindow to
 * check the slots it connects by name. All slots but the last share one host and ui, so each one
 * sees the texts, tab and style that earlier slots left behind.
 */
#include "app/mainwindow.h"
#include "editor/widgettitlebar.h"
#include "tests/support/testmain.h"
#include "ui_mainwindow.h"

#include <QMetaMethod>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <memory>

namespace {
// Texts as the user sees them; the setting page frames its label texts in
// white rich text.
QString white(const QString &text)
{
    // Wraps text in the exact rich-text markup that the form stores for the setting page's labels,
    // so that rows compare the whole string. For example, white("GPU") gives that markup with GPU
    // inside the span.
    return QStringLiteral("<html><head/><body><p><span style=\" color:#ffffff;\">%1</span></p></body></html>").arg(text);
}

// Reads the text a user sees on a button, label or line edit. Any other widget gives a null
// QString, which a row only meets when its own text is also null.
QString textOf(QWidget *w)
{
    // QAbstractButton covers push, tool, check and radio buttons, so this single cast handles all
    // four.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    // Widgets such as combo boxes, group boxes and tab widgets land here; their rows use {} so
    // that the text check is skipped.
    return QString();
}

// Kept at file scope because collect is a plain function installed as the Qt message handler and
// can reach no test state. byNameSlotsConnect clears it before each use.
QStringList messages;
// Ignores the message type and context, so warnings, debug output and every other kind of message
// are all kept for inspection.
void collect(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    messages << msg;
}
}

// Holds the one form that most slots share; the slots run in declaration order, so a slot sees any
// state an earlier one left behind.
class TestMainWindowForm : public QObject
{
    Q_OBJECT

    QMainWindow host;
    // Generated form whose widget pointers stay valid for the test's lifetime, because host owns
    // the widgets and lives as long as the test object.
    Ui_MainWindow ui;

private slots:
    // Runs once before the first slot, so the widgets are built only once rather than afresh for
    // each slot.
    void initTestCase()
    {
        ui.setupUi(&host);
    }

    // Each row's name is both its row tag and the object name that widgets looks up with
    // findChild.
    void widgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");   // width -1: only the position is fixed
        QTest::addColumn<QString>("text");
        // A {} text becomes a null QString and skips the text check, while "" is empty but not
        // null and so asserts that the widget shows no text at all.
        auto row = [](const char *name, const char *cls, const char *parent, QRect r, const QString &text) {
            QTest::newRow(name) << QString(name) << QString(cls) << QString(parent) << r << text;
        };
        // at(x, y) gives width -1 so only the position is compared. at(-1, -1) also has x of -1,
        // so neither the geometry nor the position is checked, only the class, parent and text.
        auto at = [](int x, int y) { return QRect(x, y, -1, -1); };
        // The parent name MainWindow is the object name that setupUi gives host; centralwidget is
        // placed by QMainWindow itself, hence at(-1, -1).
        row("centralwidget", "QWidget", "MainWindow", at(-1, -1), {});
        row("pushButton_setStyle", "QPushButton", "centralwidget", {56, 260, 179, 58}, "Theme Editor");
        row("pushButton_setConnect", "QPushButton", "centralwidget", {56, 360, 179, 58}, "Setting");
        row("pushButton_About", "QPushButton", "centralwidget", {56, 460, 179, 58}, "About");
        // The background label covers the whole 1500 by 900 window that the window slot checks.
        row("label_bg", "QLabel", "centralwidget", {0, 0, 1500, 900}, "");
        row("label_version", "QLabel", "centralwidget", {70, 650, 131, 71}, "");
        row("label_title", "QLabel", "centralwidget", {499, 30, 491, 61}, "Vistrel");
        row("label_msg", "QLabel", "centralwidget", {50, 780, 291, 31}, "");
        row("widget_title", "widgetTitleBar", "centralwidget", {254, 0, 1241, 91}, {});
        // The exit button's geometry is relative to the title bar, not to the central widget.
        row("pushButton_exit", "QPushButton", "widget_title", {1225, 1, 16, 16}, "Exit");
        row("pushButton_home", "QPushButton", "centralwidget", {56, 170, 179, 58}, "Home");
        row("tabWidget", "QTabWidget", "centralwidget", {254, 100, 1201, 761}, {});
        row("label_usb_status", "QLabel", "centralwidget", {80, 720, 111, 41}, "disconnect");
        // The parents home, setting and about are the tab pages, so these geometries are relative
        // to the page.
        row("label_frame", "QLabel", "home", {90, 62, 811, 501}, "");
        row("label_preview", "QLabel", "home", {128, 40, 480, 480}, "");
        row("label_previewBg", "QLabel", "home", {128, 40, 480, 480}, "");
        row("pushButton_left", "QPushButton", "home", {28, 255, 38, 73}, "");
        row("pushButton_right", "QPushButton", "home", {927, 255, 38, 73}, "");
        row("label_2", "QLabel", "home", {260, 650, 131, 31}, "Theme List:");
        row("comboBox_defaultThemes", "QComboBox", "home", {400, 650, 281, 31}, {});
        row("pushButton_fastSetFontColor", "QPushButton", "home", {1052, 465, 27, 36}, "");
        row("label_startup_2", "QLabel", "home", {1080, 465, 118, 40}, "Text Color");
        row("pushButton_fastSetStartupImage", "QPushButton", "home", {1050, 550, 27, 21}, "");
        row("label_startup", "QLabel", "home", {1081, 540, 119, 40}, "Startup");
        row("pushButton_fastSetBg", "QPushButton", "home", {1050, 620, 27, 21}, "");
        row("label_download_2", "QLabel", "home", {1080, 610, 118, 40}, "Background");
        row("pushButton_download", "QPushButton", "home", {1050, 685, 27, 29}, "Download");
        row("label_download", "QLabel", "home", {1080, 680, 118, 40}, "Download");
        row("groupBox_3", "QGroupBox", "setting", {50, 68, 527, 261}, {});
        row("label_5", "QLabel", "groupBox_3", at(90, 50), white("Auto Run"));
        row("checkBox_autoRun", "QCheckBox", "groupBox_3", at(60, 50), "");
        row("label_15", "QLabel", "groupBox_3", at(-1, -1), white("Minimize after startup"));
        row("checkBox_minimize", "QCheckBox", "groupBox_3", at(-1, -1), "");
        // The two leading spaces are part of the expected text and must match exactly.
        row("radioButton_cDegree", "QRadioButton", "groupBox_3", at(60, 130), QString::fromUtf8("  ℃"));
        row("label_17", "QLabel", "groupBox_3", at(110, 130), white("(Please restart the software)"));
        row("radioButton_fDegree", "QRadioButton", "groupBox_3", at(60, 170), QString::fromUtf8("  ℉"));
        row("label_18", "QLabel", "groupBox_3", at(110, 170), white("(Please restart the software)"));
        row("label_3", "QLabel", "groupBox_3", {0, 0, 528, 261}, "");
        row("groupBox_4", "QGroupBox", "setting", {50, 350, 528, 348}, {});
        row("label_9", "QLabel", "groupBox_4", at(60, 90), white("GPU"));
        row("comboBox_gpu", "QComboBox", "groupBox_4", {130, 90, 261, 22}, {});
        row("label_8", "QLabel", "groupBox_4", at(60, 150), white("Disk"));
        row("comboBox_disk", "QComboBox", "groupBox_4", {130, 150, 261, 22}, {});
        row("label_7", "QLabel", "groupBox_4", at(60, 200), white("Network"));
        row("comboBox_network", "QComboBox", "groupBox_4", {130, 200, 261, 22}, {});
        row("label_23", "QLabel", "groupBox_4", {0, 0, 528, 348}, "");
        row("groupBox_2", "QGroupBox", "setting", {610, 68, 514, 629}, {});
        row("label_4", "QLabel", "groupBox_2", at(30, 60), white("Language"));
        row("comboBox_Language", "QComboBox", "groupBox_2", {110, 60, 261, 22}, {});
        row("label_6", "QLabel", "groupBox_2", at(-1, -1), white("Brightness"));
        row("horizontalSlider_brightness", "QSlider", "groupBox_2", {110, 120, 261, 22}, {});
        row("label_21", "QLabel", "groupBox_2", at(-1, -1), white("Auto BL Off"));
        row("lineEdit_backlightOffTime", "QLineEdit", "groupBox_2", {110, 180, 171, 20}, "");
        row("label_22", "QLabel", "groupBox_2", at(-1, -1), white("S"));
        row("label_16", "QLabel", "groupBox_2", at(-1, -1), white("City"));
        row("lineEdit_cityName", "QLineEdit", "groupBox_2", {110, 240, 171, 20}, "");
        row("pushButton_cityAutoInput", "QPushButton", "groupBox_2", {290, 240, 75, 23}, "Auto/Save");
        row("label_weatherTemp", "QLabel", "groupBox_2", {110, 260, 261, 21}, "");
        row("label_19", "QLabel", "groupBox_2", at(-1, -1), white("Direction"));
        row("comboBox_displayDir", "QComboBox", "groupBox_2", {110, 300, 171, 22}, {});
        row("label_24", "QLabel", "groupBox_2", {0, 0, 514, 629}, "");
        row("label_12", "QLabel", "about", at(230, 18), "About");
        row("groupBox_5", "QGroupBox", "about", {230, 60, 557, 275}, {});
        row("label_28", "QLabel", "groupBox_5", at(-1, -1), "");
        row("label_13", "QLabel", "about", at(230, 360), "Update");
        row("groupBox", "QGroupBox", "about", {230, 400, 557, 275}, {});
        row("label_11", "QLabel", "groupBox", at(-1, -1), "Device:");
        row("label_deviceModel", "QLabel", "groupBox", {140, 70, 201, 21}, "");
        row("pushButton_connect", "QPushButton", "groupBox", {390, 70, 75, 23}, "Connect");
        row("pushButton_reset", "QPushButton", "groupBox", {390, 100, 75, 23}, "Reset");
        row("pushButton_boot", "QPushButton", "groupBox", {390, 130, 75, 23}, "Boot Mode");
        row("label_10", "QLabel", "groupBox", at(-1, -1), "Update File:");
        row("lineEdit_updatePath", "QLineEdit", "groupBox", {170, 160, 151, 20}, "");
        row("toolButton_updatePath", "QToolButton", "groupBox", {338, 162, 37, 18}, "...");
        row("pushButton_update", "QPushButton", "groupBox", {390, 160, 75, 23}, "Update");
        row("label_updateState", "QLabel", "groupBox", at(-1, -1), "");
        row("label", "QLabel", "groupBox", at(-1, -1), "");
        row("label_14", "QLabel", "about", at(940, 640), "Data Output");
        row("pushButton_infoOutput", "QPushButton", "about", {1070, 633, 51, 51}, "");
    }

    // findChild searches recursively, so widgets inside the tab pages and group boxes are found
    // from host. QVERIFY2 stops the row before a null pointer is used below.
    void widgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);

        auto *w = host.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        // metaObject reports the most-derived class, so a promoted widget such as widgetTitleBar
        // must really be built as that class and not as a plain QWidget.
        QCOMPARE(QString(w->metaObject()->className()), className);
        QCOMPARE(w->parentWidget()->objectName(), parentName);
        // The cascade follows the helper at: for example, at(60, 50) gives width -1 and x 60 and
        // compares only pos(); at(-1, -1) fails both tests and compares nothing.
        if (geometry.width() >= 0)
            QCOMPARE(w->geometry(), geometry);
        else if (geometry.x() >= 0)
            QCOMPARE(w->pos(), geometry.topLeft());
        // Only rows with non-null text check the widget's text.
        if (!text.isNull())
            QCOMPARE(textOf(w), text);
    }

    // A maximum size equal to the current size means the window cannot grow past 1500 by 900,
    // while the 0 by 0 minimum sets no lower bound.
    void window()
    {
        QCOMPARE(host.size(), QSize(1500, 900));
        QCOMPARE(host.maximumSize(), QSize(1500, 900));
        QCOMPARE(host.minimumSize(), QSize(0, 0));
        // Accepts either an empty title or the application's name.
        QVERIFY(host.windowTitle().isEmpty() || host.windowTitle() == QCoreApplication::applicationName());
    }

    void controls()
    {
        // The four side buttons must be checkable and must all start unchecked.
        for (QPushButton *b : {ui.pushButton_home, ui.pushButton_setStyle, ui.pushButton_setConnect, ui.pushButton_About}) {
            QVERIFY(b->isCheckable());
            QVERIFY(!b->isChecked());
            // The font family is compared literally, as the form names it.
            QCOMPARE(b->font().family(), QString::fromUtf8("思源黑体"));
            QCOMPARE(b->font().pointSize(), 12);
        }
        QCOMPARE(ui.label_title->font().pointSize(), 30);
        QCOMPARE(ui.label_title->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(ui.label_usb_status->font().pointSize(), 14);
        // Tested as a bit because alignment carries its horizontal and vertical flags in one
        // value.
        QVERIFY(ui.label_usb_status->alignment() & Qt::AlignHCenter);
        QCOMPARE(ui.comboBox_defaultThemes->font().pointSize(), 10);
        QCOMPARE(ui.comboBox_defaultThemes->toolTip(), QString("Scroll to select a theme"));
        QCOMPARE(ui.pushButton_download->font().pointSize(), 18);
        QCOMPARE(ui.label_12->font().pointSize(), 16);
        QCOMPARE(ui.label_13->font().pointSize(), 16);
        QCOMPARE(ui.label_14->font().pointSize(), 16);

        // The four language entries must appear in exactly this order, index 0 through 3.
        QCOMPARE(ui.comboBox_Language->count(), 4);
        const QStringList languages = {"English", QString::fromUtf8("简体中文"), QString::fromUtf8("繁体中文"), "Korean"};
        for (int i = 0; i < languages.size(); ++i)
            QCOMPARE(ui.comboBox_Language->itemText(i), languages.at(i));
        QCOMPARE(ui.comboBox_displayDir->count(), 4);
        // The direction entries must read 0, 90, 180 and 270 for indexes 0 to 3.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ui.comboBox_displayDir->itemText(i), QString::number(i * 90));
        QCOMPARE(ui.horizontalSlider_brightness->orientation(), Qt::Horizontal);
        QCOMPARE(ui.horizontalSlider_brightness->minimum(), 1);
        QCOMPARE(ui.horizontalSlider_brightness->maximum(), 100);
        QCOMPARE(ui.lineEdit_backlightOffTime->placeholderText(), QString("0-30"));
        QCOMPARE(ui.lineEdit_backlightOffTime->maxLength(), 30);
        // Every group box title is empty.
        for (QGroupBox *g : {ui.groupBox_3, ui.groupBox_4, ui.groupBox_2, ui.groupBox_5, ui.groupBox})
            QVERIFY(g->title().isEmpty());
    }

    // Checks three pages named and titled home, setting and about, with the first one current.
    // Once the window is shown, the tab bar must give the user nothing to click.
    void tabsChangeOnlyThroughSideButtons()
    {
        QCOMPARE(ui.tabWidget->count(), 3);
        QCOMPARE(ui.tabWidget->currentIndex(), 0);
        const QStringList pages = {"home", "setting", "about"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ui.tabWidget->widget(i)->objectName(), pages.at(i));
            QCOMPARE(ui.tabWidget->tabText(i), pages.at(i));
        }
        host.show();
        // The window must be exposed so that layout has run and the tab bar's size and visibility
        // are real values.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTabBar *bar = ui.tabWidget->tabBar();
        // Accepts any of the three ways the bar can be out of reach: zero width, zero height or
        // hidden.
        QVERIFY(bar->width() == 0 || bar->height() == 0 || !bar->isVisible());
        // Hidden again so that later slots start from a window that is not shown.
        host.hide();
    }

    void stackingOrder()
    {
        // Listed from bottom to top: label_bg lies under everything and label_msg on top.
        const QStringList raised = {"label_bg", "widget_title", "tabWidget", "label_title", "pushButton_About",
                                    "pushButton_setConnect", "pushButton_setStyle", "pushButton_home",
                                    "label_usb_status", "label_version", "label_msg"};
        QStringList order;
        // children() lists sibling widgets in stacking order with the topmost last. Filtering to
        // the raised names and comparing the result with the list checks their relative order and
        // ignores any other children.
        for (QObject *o : ui.centralwidget->children()) {
            if (raised.contains(o->objectName()))
                order << o->objectName();
        }
        QCOMPARE(order, raised);
    }

    // Sets texts on the labels and the window title, then calls retranslateUi again. The form's
    // empty labels return to empty and label_usb_status returns to its form text, while the window
    // title is left as set.
    void retranslateKeepsEmptyLabelsEmpty()
    {
        ui.label_msg->setText("status");
        ui.label_version->setText("version");
        host.setWindowTitle("title");
        ui.retranslateUi(&host);
        QVERIFY(ui.label_msg->text().isEmpty());
        QVERIFY(ui.label_version->text().isEmpty());
        QCOMPARE(host.windowTitle(), QString("title"));
        QCOMPARE(ui.label_usb_status->text(), QString("disconnect"));
    }

    // Every label has room for its whole text at the default font.
    void labelTextsFit()
    {
        // Compares each label's sizeHint width with its actual width; labels with empty text are
        // skipped and rich-text labels are included.
        for (QLabel *label : host.findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
        }
    }

    // The chosen temperature unit is plain to see on the panel: the chosen
    // button's indicator shows a bright dot on the dark panel, the other an
    // empty ring with the panel showing through.
    void chosenUnitPlainToSee()
    {
        // Shows the window and switches to the setting page (index 1) so that the group box is
        // laid out and painted when it is grabbed.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        ui.tabWidget->setCurrentIndex(1);
        // Under a style that draws white indicators with a grey dot, too.
        std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
        QVERIFY(windows);
        ui.radioButton_cDegree->setStyle(windows.get());
        ui.radioButton_fDegree->setStyle(windows.get());
        // Checks the two buttons explicitly, so the result does not depend on which one the form
        // leaves checked.
        ui.radioButton_cDegree->setChecked(true);
        ui.radioButton_fDegree->setChecked(false);
        // Fixing the 50 by 20 button rects here keeps the indicator's centre at a known point
        // inside each grabbed image.
        QCOMPARE(ui.radioButton_cDegree->geometry(), QRect(60, 130, 50, 20));
        QCOMPARE(ui.radioButton_fDegree->geometry(), QRect(60, 170, 50, 20));
        // qGray gives a weighted luminance from 0 to 255.
        auto luminance = [](QRgb c) { return qGray(c); };
        // Grabs the button's own rect from the group box, so the panel painted behind it is
        // included. The indicator rect is in button coordinates, which matches the origin of the
        // grabbed image.
        auto centre = [this](QRadioButton *button) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
            return ui.groupBox_3->grab(button->geometry()).toImage().pixel(indicator.center());
        };
        // Takes a 20 by 60 strip left of both buttons, which start at x 60. Pixel (10, 30) is
        // group-box point (40, 150), between the rows at y 130 and 170, so it shows only the
        // panel.
        const QImage panel = ui.groupBox_3->grab(QRect(30, 120, 20, 60)).toImage();
        const int background = luminance(panel.pixel(10, 30));
        const int chosen = luminance(centre(ui.radioButton_cDegree));
        const int other = luminance(centre(ui.radioButton_fDegree));
        const QString figures = QString("panel %1, chosen %2, other %3").arg(background).arg(chosen).arg(other);
        // The chosen dot must be more than 100 levels brighter than the panel, and the other
        // centre within 30 of it. For example, panel 40, chosen 200 and other 50 pass, but other
        // 90 fails.
        QVERIFY2(chosen - background > 100, qPrintable(figures));
        QVERIFY2(qAbs(other - background) < 30, qPrintable(figures));
        host.hide();
        ui.tabWidget->setCurrentIndex(0);
        // Restoring nullptr gives the buttons the application style again.
        ui.radioButton_cDegree->setStyle(nullptr);
        ui.radioButton_fDegree->setStyle(nullptr);
    }

    // Every picture a style sheet names is one of ours, at the size of the
    // widget that shows it (style sheets do not scale background pictures).
    void styleSheetPicturesResolve()
    {
        // Captures the path inside url(...), with optional quotes and whitespace around it; for
        // example, url( 'a/b.png' ) yields a/b.png.
        static const QRegularExpression url(QStringLiteral("url\\(\\s*['\"]?([^'\")]+)['\"]?\\s*\\)"));
        QSet<QString> used;
        QList<QWidget *> all = host.findChildren<QWidget *>();
        // Prepended because findChildren does not return host itself, and host may carry its own
        // style sheet.
        all.prepend(&host);
        for (QWidget *w : all) {
            auto it = url.globalMatch(w->styleSheet());
            while (it.hasNext()) {
                const QString path = it.next().captured(1);
                // The path is loaded directly into a QImage, which is null if the file is missing
                // or cannot be decoded.
                const QImage image(path);
                QVERIFY2(!image.isNull(), qPrintable(w->objectName() + ": " + path));
                QVERIFY2(path.startsWith(":/images/newUI/"), qPrintable(path));
                // The image must match the widget's size exactly, because the style sheet does not
                // scale it.
                QCOMPARE(image.size(), w->size());
                // The set keeps only the part after the folder prefix, and a picture used by
                // several widgets is counted once.
                used.insert(path.mid(QStringLiteral(":/images/newUI/").size()));
            }
        }
        // Twelve picture buttons with two states, the background and five panels.
        QCOMPARE(used.size(), 12 * 2 + 1 + 4);
        // Also checks that a resource outside that folder exists.
        QVERIFY(!QImage(":/images/ruvud.png").isNull());
    }

    // Every on_<object>_<signal> slot of the window finds its object and
    // signal when the form is built, and the build warns about nothing.
    void byNameSlotsConnect()
    {
        // The handler is installed only while MainWindow is built, so the by-name connection
        // warnings from that build are caught. The previous handler is restored at once so QTest's
        // own output resumes.
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        MainWindow window;
        qInstallMessageHandler(previous);
        // Any captured message that mentions connectSlotsByName fails the slot and is shown as the
        // reason.
        for (const QString &m : qAsConst(messages))
            QVERIFY2(!m.contains("connectSlotsByName"), qPrintable(m));

        const QMetaObject *meta = window.metaObject();
        int slotCount = 0;
        // Walks every method of the window's meta-object, inherited ones included; only slots
        // whose names start with on_ are counted and checked.
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod slot = meta->method(i);
            const QByteArray name = slot.name();
            if (slot.methodType() != QMetaMethod::Slot || !name.startsWith("on_"))
                continue;
            ++slotCount;
            bool found = false;
            // Several children can match a prefix. For example, on_pushButton_home_clicked matches
            // pushButton_home, leaving the signal name clicked. The search moves on until some
            // child has a fitting signal, and once found is true the inner loop is skipped.
            for (QObject *object : window.findChildren<QObject *>()) {
                const QByteArray prefix = "on_" + object->objectName().toLatin1() + '_';
                if (object->objectName().isEmpty() || !name.startsWith(prefix))
                    continue;
                const QByteArray signal = name.mid(prefix.size());
                const QMetaObject *om = object->metaObject();
                for (int s = 0; s < om->methodCount() && !found; ++s) {
                    const QMetaMethod m = om->method(s);
                    // checkConnectArgs requires the slot's arguments to be compatible with the
                    // leading arguments of the signal.
                    found = m.methodType() == QMetaMethod::Signal && m.name() == signal
                        && QMetaObject::checkConnectArgs(m, slot);
                }
            }
            QVERIFY2(found, name.constData());
        }
        // Requiring at least four such slots keeps the check from passing with nothing to check.
        QVERIFY(slotCount >= 4);
    }
};

VISTREL_TEST_MAIN(TestMainWindowForm)
#include "tst_mainwindowform.moc"
