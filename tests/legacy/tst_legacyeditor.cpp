/*
 * Drives the older theme editor's window, designer and canvas through their buttons, signals and
 * prompts, and checks the theme files, backups, settings and download image they leave in the test
 * work folder. Helpers in the anonymous namespace write themes the way the older editor does,
 * count the widget elements in a saved file, and simulate widget box drops and size combo picks.
 * The shared `currentThemeDir` and the device theme path stored through `saveTargetUiPath` are
 * global state, so each test sets or clears them before it builds an `Ide`. Dialogs and message
 * boxes are answered from the queues of a `ScriptedPrompt`, and `DialogDriver` lets a test fill in
 * and press a real dialog.
 */
#include "base/externaltool.h"
#include "base/programfolder.h"
#include "editor/propertybrowser.h"
#include "editor/widgetbox.h"
#include "editor/widgetboxtables.h"
#include "legacy/canvas.h"
#include "legacy/designer.h"
#include "legacy/ide.h"
#include "legacy/startupimagedialog.h"
#include "legacy/startuppicsettings.h"
#include "legacy/zutext.h"
#include "propertybrowser/qtpathproperty.h"
#include "sensors/sensorinfo.h"
#include "sensors/settings.h"
#include "tests/legacy/legacyfixtures.h"
#include "tests/support/fakeclock.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tests/theme/panelchoices.h"
#include "theme/themedocumentwriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidgetItem>

#include <functional>

namespace {
QString work(const QString &name)
{
    // Every file a test makes sits in the shared work folder, so `init` and the helpers can remove
    // it again by the same name.
    return QDir(testsupport::workFolder()).filePath(name);
}

// A theme as a New of the older editor writes it, with texts at the given
// places; returns the theme file.
QString writeTheme(const QString &name, const QList<QPoint> &texts = {})
{
    // The folder is removed first, so a theme left by an earlier test or data row never leaks
    // widgets or images into this one.
    const QString folder = work("theme_" + name);
    QDir(folder).removeRecursively();
    // The `images` subfolder is made the way New makes it, so tests that put pictures beside the
    // theme have somewhere to write them.
    QDir().mkpath(folder + "/images");
    // The canvas only serves as the parent for the placed texts; nothing from it is shown or saved
    // except each text's own XML.
    legacy::Canvas canvas;
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    // The default background element comes first, and `widgetElements` does not count it: a theme
    // written with no positions counts as zero widgets.
    legacy::Ide::appendDefaultBackground(doc, root);
    for (const QPoint &pos : texts)
        placeOlder<legacy::zuText>(canvas, pos)->writeXml(doc, root);
    QByteArray bytes = themeDocumentText(doc);
    const QString path = folder + "/" + name + ".ui";
    writeThemeFile(path, bytes);
    return path;
}

// The plain document of a theme file.
QDomElement readTheme(QDomDocument &doc, const QString &path)
{
    // The caller passes in the document it owns, so the returned root element can still be walked
    // after this helper returns. A file that cannot be read or parsed gives a null element here,
    // not an error.
    QByteArray bytes;
    readThemeFile(path, bytes);
    doc.setContent(bytes);
    return doc.documentElement();
}

// Counts `widget` elements at any depth. A theme from `writeTheme` with two positions gives 2, and
// an empty one gives 0.
int widgetElements(const QString &path)
{
    QDomDocument doc;
    return readTheme(doc, path).elementsByTagName(QStringLiteral("widget")).size();
}

// If the file cannot be opened, `readAll` on the unopened device returns an empty array, so a
// comparison made afterwards still runs.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Changes the open theme as a drop from the widget box does.
QWidget *dropText(legacy::Ide &ide, QPoint pos = QPoint(40, 40))
{
    // `createWidgetAtDrop` takes a global point, so the canvas-local position is mapped first. The
    // widget it returns, or null, is passed back, and the drop marks the open theme changed.
    legacy::Canvas *canvas = ide.designer->canvas;
    return canvas->createWidgetAtDrop(QStringLiteral("StaticText"), canvas->mapToGlobal(pos));
}

// Runs the window's own dialogs: drive sets them up and presses their
// buttons, and the dialog's own result is the answer.
class DialogDriver : public ScriptedPrompt
{
public:
    // Set by the test before the dialog opens. It may read the dialog's fields and press OK or
    // Cancel, which sets the result that `exec` returns.
    std::function<void(QDialog *)> drive;
    // Records the class name of each dialog that is run, so a test can check which dialog the
    // window opened without showing it on screen.
    int exec(QDialog *dialog) override
    {
        execClasses.append(QString::fromLatin1(dialog->metaObject()->className()));
        // Starts from Rejected, so a dialog that the driver leaves alone, or that has no driver,
        // counts as cancelled.
        dialog->setResult(QDialog::Rejected);
        if (drive)
            drive(dialog);
        return dialog->result();
    }
};

// A size chosen by the user, as the combo announces it.
void choose(legacy::Ide &ide, const QString &text)
{
    // Invokes the combo's `activated` signal with the text, as a user's pick does. Setting the
    // current text would emit only the index-change signals, not `activated`.
    QMetaObject::invokeMethod(ide.ui->comboBox_lcdInfo, "activated", Q_ARG(QString, text));
}

QStringList backupsOf(const QString &themePath)
{
    // Backup names carry a zero-padded timestamp, so sorting by name also puts the backups in the
    // order they were written.
    return QDir(QFileInfo(themePath).path() + "/backup").entryList(QDir::Files, QDir::Name);
}
}

// QtTest runs `init` before every test function and before each data row of a data-driven one, so
// every case starts with no settings, no download image and no theme folder.
class LegacyEditorTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // With `config.ini` gone, the `Ide` a test builds reads no language and no stored settings
        // from an earlier case.
        QFile::remove(work("config.ini"));
        // A left-over `img.dat` would make `downloadSendsOnlyASavedTheme` see an image that the
        // download button never wrote.
        QFile::remove(work("img.dat"));
        currentThemeDir.clear();
        // Clears the converter path, so only the GIF test, which installs its own stub, can run a
        // conversion.
        seam::setToolPath(QStringLiteral("mplayer"), QString());
    }

    // A first start has no language stored and an English interface: the
    // panel's sensor names are English too, for each kind that takes a sensor.
    void freshSettingsShowEnglishSensorNames()
    {
        QVERIFY(!QFile::exists(work("config.ini")));
        legacy::Designer designer;
        legacy::Canvas *canvas = designer.canvas;
        // These three kinds are the ones this test takes as having a "Quick Sensor" property. Each
        // one is dropped and selected in turn, because the panel fills from the selected widget.
        for (const QString &kind : {QStringLiteral("Number"), QStringLiteral("ProgressBar"), QStringLiteral("Arc")}) {
            QWidget *widget = canvas->createWidgetAtDrop(kind, canvas->mapToGlobal(QPoint(40, 40)));
            QVERIFY2(widget, qPrintable(kind));
            // Selecting the widget rebuilds the property panel for it, and only then can the enum
            // names be read back.
            emit canvas->emitSelectedWidget(widget);
            QCOMPARE(enumNames(*designer.propertyBrowser, "Quick Sensor"), fastSensorNames);
        }
    }

    void withoutADeviceThemeNothingIsOpen()
    {
        ScriptedPrompt prompt;
        legacy::Ide ide;
        // No device theme is stored, so the designer stays hidden and the path falls back to
        // `./newTheme.ui` in `./`.
        QVERIFY(ide.designer->isHidden());
        QCOMPARE(ide.designer->themeFilePath, QStringLiteral("./newTheme.ui"));
        QCOMPARE(currentThemeDir, QStringLiteral("./"));
        QVERIFY(!ide.ui->pushButton_startupImage->isEnabled());
        QVERIFY(!ide.ui->checkBox_freeDrag->isChecked());
        // Save, Ctrl+S and the backup write nothing: there is no theme.
        ide.ui->pushButton_save->click();
        QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QApplication::sendEvent(ide.designer, &ctrlS);
        // The backup slot is called directly, so the timer does not have to fire. It too must
        // write nothing when no theme is open.
        ide.designer->slotBackupSave();
        QVERIFY(!QFile::exists(work("newTheme.ui")));
        // The size combo does nothing either.
        choose(ide, QStringLiteral("480 480"));
        QVERIFY(!ide.designer->isModified());

        QVERIFY(ide.ui->pushButton_selectTheme->isEnabled());
        // With nothing open, selecting stores the fallback path as the device theme and disables
        // the button until another theme is opened.
        ide.ui->pushButton_selectTheme->click();
        QCOMPARE(loadTargetUiPath(), QStringLiteral("./newTheme.ui"));
        QVERIFY(!ide.ui->pushButton_selectTheme->isEnabled());
        QVERIFY(prompt.messages.isEmpty());

        // A status text goes after its own time; a new one restarts it.
        ide.slotSetStatusBar(QStringLiteral("first"), 60000);
        ide.slotSetStatusBar(QStringLiteral("second"), 50);
        QCOMPARE(ide.ui->label_percent->text(), QStringLiteral("second"));
        QTRY_VERIFY(ide.ui->label_percent->text().isEmpty());
    }

    void theWidgetBoxOffersSixKinds()
    {
        // As at program start: nothing has filled the tables yet.
        setWidgetKindRows({});
        legacy::Designer designer;
        WidgetBox *box = designer.widgetBox;
        QCOMPARE(box->topLevelItemCount(), 1);
        QTreeWidgetItem *category = box->topLevelItem(0);
        QVERIFY(category->isExpanded());
        QStringList kinds;
        for (int i = 0; i < category->childCount(); ++i) {
            kinds << category->child(i)->text(0);
            QVERIFY(!category->child(i)->icon(0).isNull());
        }
        QCOMPARE(kinds, (QStringList{"StaticText", "Number", "Image", "ProgressBar", "DateTime", "Arc"}));
        QVERIFY(box->toolTip().isEmpty());
        QCOMPARE(box->iconSize(), QSize(22, 22));
        QVERIFY(box->styleSheet().contains("QTreeWidget::item:selected{background-color:argb(0,0,0,0);color:black}"));
        // The arc's drag picture is the circular one.
        const QImage arc = widgetKindPixmap(QStringLiteral("Arc")).toImage();
        QVERIFY(!arc.isNull());
        QCOMPARE(arc, QImage(QStringLiteral("://images/DIY/circular.png")).convertToFormat(arc.format()));
        // An unknown kind name gives a null pixmap, not a fallback picture.
        QVERIFY(widgetKindPixmap(QStringLiteral("Text")).isNull());
        // Pressing the category starts no drag (a drag would wait for the mouse).
        designer.slotWidgetBoxDrag(category, 0);
        QCOMPARE(typeWordMap.value(7), QStringLiteral("Arc"));
    }

    void theDeviceThemeOpensAtStart()
    {
        // One text at (20, 30) lets the test check that the open at start reads the widgets and
        // their positions from the stored device theme.
        const QString path = writeTheme("Start", {QPoint(20, 30)});
        saveTargetUiPath(path);
        // Cleared here so that the folder checked below can only have been set when the `Ide`
        // opened the theme.
        currentThemeDir.clear();
        legacy::Ide ide;
        QVERIFY(!ide.designer->isHidden());
        QCOMPARE(currentThemeDir, QFileInfo(path).path() + "/");
        QCOMPARE(ide.designer->themeFilePath, path);
        QCOMPARE(ide.ui->label_projectName->text(), QStringLiteral("Start.ui"));
        // The default background written by `writeTheme` selects the 480 by 320 entry in the size
        // combo.
        QCOMPARE(ide.ui->comboBox_lcdInfo->currentText(), QStringLiteral("480 320"));
        QVERIFY(ide.ui->pushButton_selectTheme->isEnabled());
        QVERIFY(ide.ui->pushButton_startupImage->isEnabled());
        const QList<legacy::zuText *> texts = ide.designer->canvas->findChildren<legacy::zuText *>();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first()->pos(), QPoint(20, 30));
    }

    void newCreatesTheFolderAndOpensIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("themeFile");   // below the work folder
        QTest::addColumn<bool>("folderThere");
        // The rows show how a typed name becomes a theme: the folder is `theme_` plus the text
        // before the first point, and `.ui` is added unless some casing of it is already there, so
        // "a.b" gives `theme_a/a.b.ui`.
        QTest::newRow("with suffix") << "Clock.ui" << "theme_Clock/Clock.ui" << false;
        QTest::newRow("the suffix is added") << "Clock" << "theme_Clock/Clock.ui" << false;
        QTest::newRow("upper-case suffix") << "Clock.UI" << "theme_Clock/Clock.UI" << false;
        QTest::newRow("the folder stops at the first point") << "a.b" << "theme_a/a.b.ui" << false;
        QTest::newRow("an existing folder is used as it is") << "Clock.ui" << "theme_Clock/Clock.ui" << true;
    }

    void newCreatesTheFolderAndOpensIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, themeFile);
        QFETCH(bool, folderThere);
        // The folder is the first path section of the expected file, for example `theme_Clock` for
        // `theme_Clock/Clock.ui`.
        const QString folder = work(themeFile.section('/', 0, 0));
        QDir(folder).removeRecursively();
        if (folderThere)
            QDir().mkpath(folder);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        // Selecting first disables the select button, so seeing it enabled again after New shows
        // that opening the new theme turns it back on.
        ide.ui->pushButton_selectTheme->click();
        // Queued after the select click, so this answer goes only to New's file chooser.
        prompt.fileAnswers << work(typed);
        ide.ui->pushButton_new->click();

        QCOMPARE(prompt.fileCaptions, QStringList{"New File"});
        QCOMPARE(prompt.fileFilters, QStringList{"theme (*.ui)"});
        // An `images` folder is made only when New creates the theme folder itself. A folder that
        // already exists is left without one.
        QCOMPARE(QFileInfo(folder + "/images").isDir(), !folderThere);
        QCOMPARE(ide.designer->themeFilePath, work(themeFile));
        QCOMPARE(currentThemeDir, folder + "/");
        QDomDocument doc;
        const QDomElement canvas = readTheme(doc, work(themeFile)).firstChildElement("widgetParent");
        // The written canvas holds the default width of 480 and the default background colour
        // text.
        QCOMPARE(canvas.firstChildElement("geometry").firstChildElement("width").text(), QStringLiteral("480"));
        QCOMPARE(canvas.firstChildElement("backgroundColor").text(), QStringLiteral("fff1f1f1"));
        QVERIFY(!ide.designer->isHidden());
        QCOMPARE(ide.designer->canvas->size(), QSize(480, 320));
        QCOMPARE(ide.ui->comboBox_lcdInfo->currentText(), QStringLiteral("480 320"));
        QCOMPARE(ide.ui->label_projectName->text(), QFileInfo(themeFile).fileName());
        QVERIFY(ide.ui->pushButton_selectTheme->isEnabled());
        QVERIFY(ide.ui->pushButton_startupImage->isEnabled());
        QVERIFY(prompt.messages.isEmpty());
    }

    void newAsksBeforeReplacingATheme_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("widgetsLeft");
        QTest::newRow("kept") << int(QMessageBox::No) << 2;
        QTest::newRow("replaced") << int(QMessageBox::Yes) << 0;
    }

    void newAsksBeforeReplacingATheme()
    {
        QFETCH(int, answer);
        QFETCH(int, widgetsLeft);
        // Two texts, so the kept row can be told from the replaced one: No leaves 2 widget
        // elements and Yes leaves the new, empty theme with 0.
        const QString path = writeTheme("Kept", {QPoint(10, 10), QPoint(50, 50)});
        // An image beside the old theme must survive a replace: New rewrites the `.ui` file but
        // does not clear the folder.
        QFile(QFileInfo(path).path() + "/images/sun.jpg").open(QIODevice::WriteOnly);
        // No device theme is stored, so nothing is open at start, and a No leaves the directory at
        // its `./` fallback with the designer hidden.
        currentThemeDir.clear();
        ScriptedPrompt prompt;
        legacy::Ide ide;
        prompt.fileAnswers << work("Kept.ui");
        prompt.buttonAnswers << QMessageBox::StandardButton(answer);
        ide.ui->pushButton_new->click();
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.first().text, QStringLiteral("Kept.ui already exists. Do you want to replace it?"));
        QCOMPARE(widgetElements(path), widgetsLeft);
        QVERIFY(QFile::exists(QFileInfo(path).path() + "/images/sun.jpg"));
        QCOMPARE(ide.designer->isHidden(), answer == QMessageBox::No);
        QCOMPARE(currentThemeDir, answer == QMessageBox::No ? QStringLiteral("./") : QFileInfo(path).path() + "/");
    }

    void loadTellsWhetherItIsTheDeviceTheme_data()
    {
        QTest::addColumn<bool>("deviceTheme");
        QTest::newRow("the device's theme") << true;
        QTest::newRow("another theme") << false;
    }

    void loadTellsWhetherItIsTheDeviceTheme()
    {
        QFETCH(bool, deviceTheme);
        const QString device = writeTheme("Device");
        const QString other = writeTheme("Other", {QPoint(30, 30)});
        ScriptedPrompt prompt;
        legacy::Ide ide;
        // Stored after the `Ide` is built, so the window opens nothing at start and the load below
        // is the first open.
        saveTargetUiPath(device);
        QSignalSpy refresh(&ide, &legacy::Ide::emitRefreshSensor);
        prompt.fileAnswers << (deviceTheme ? device : other);
        ide.ui->pushButton_load->click();
        QCOMPARE(prompt.fileCaptions, QStringList{"Open File"});
        QCOMPARE(prompt.fileFilters, QStringList{"ui file (*.ui)"});
        // Select is disabled only when the loaded file is the stored device theme, since selecting
        // it again would change nothing.
        QCOMPARE(ide.ui->pushButton_selectTheme->isEnabled(), !deviceTheme);
        QCOMPARE(refresh.size(), 1);
        QCOMPARE(ide.designer->canvas->findChildren<legacy::zuText *>().size(), deviceTheme ? 0 : 1);

        // Cancelling the chooser changes nothing.
        ide.ui->pushButton_load->click();
        QCOMPARE(refresh.size(), 1);

        ide.ui->pushButton_selectTheme->click();
        QCOMPARE(loadTargetUiPath(), deviceTheme ? device : other);
    }

    void aDocumentTheReaderRefusesIsNotOpened_data()
    {
        QTest::addColumn<QByteArray>("document");
        // The first row is well-formed XML cut off inside the canvas element. The second is not
        // XML at all.
        QTest::newRow("cut short") << QByteArray("<?xml version=\"1.0\"?>\n<ui>\n<widgetParent type=\"1\">");
        QTest::newRow("not a document") << QByteArray("\x01\x02 no theme");
    }

    void aDocumentTheReaderRefusesIsNotOpened()
    {
        QFETCH(QByteArray, document);
        const QString path = writeTheme("Good");
        const QString bad = work("theme_Bad/Bad.ui");
        QDir().mkpath(work("theme_Bad"));
        QVERIFY(writeThemeFile(bad, document));
        const QByteArray badBytes = fileBytes(bad);
        saveTargetUiPath(path);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        // The drop leaves the open theme changed, so the test can check that the failed open keeps
        // that change.
        dropText(ide);
        QSignalSpy refresh(&ide, &legacy::Ide::emitRefreshSensor);
        prompt.fileAnswers << bad;
        ide.ui->pushButton_load->click();

        // Only the error message appears: no save question comes before it, even though the open
        // theme has an unsaved change.
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages.first().text.startsWith("The theme " + bad + " could not be opened: "));
        QVERIFY(refresh.isEmpty());
        QCOMPARE(ide.designer->themeFilePath, path);
        QCOMPARE(currentThemeDir, QFileInfo(path).path() + "/");
        // The unsaved change is still there to be saved, into its own file.
        QCOMPARE(ide.ui->label_projectName->text(), QStringLiteral("Good.ui*"));
        ide.ui->pushButton_save->click();
        QCOMPARE(widgetElements(path), 1);
        // The save goes to the theme that is still open, and the refused file keeps its exact
        // bytes.
        QCOMPARE(fileBytes(bad), badBytes);
    }

    void editsAreSavedWithTheOlderElements()
    {
        const QString path = writeTheme("Edit");
        saveTargetUiPath(path);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        // Free drag is off by default, so the point is snapped: the reopened text below sits at
        // (40, 50), not (41, 52).
        QVERIFY(dropText(ide, QPoint(41, 52)));
        QCOMPARE(ide.ui->label_projectName->text(), QStringLiteral("Edit.ui*"));
        QCOMPARE(ide.ui->pushButton_save->text(), QStringLiteral("Save *"));
        QCOMPARE(widgetElements(path), 0);

        ide.ui->pushButton_save->click();
        QCOMPARE(ide.ui->label_projectName->text(), QStringLiteral("Edit.ui"));
        QCOMPARE(ide.ui->pushButton_save->text(), QStringLiteral("Save"));
        QCOMPARE(widgetElements(path), 1);
        // The older text element: no quick colour written beside the theme.
        QVERIFY(!QFile::exists(QFileInfo(path).path() + "/config.ini"));

        // Saving again without a change leaves the file alone.
        const QDateTime written = QFileInfo(path).lastModified();
        // Making the file read-only means any write attempt would fail and show a message. An
        // unchanged time and no message show that an unchanged theme is not written at all.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        ide.ui->pushButton_save->click();
        QCOMPARE(QFileInfo(path).lastModified(), written);
        QVERIFY(prompt.messages.isEmpty());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // The second window opens the stored device theme at start, so it shows what the save
        // really put in the file.
        legacy::Ide reopened;
        const QList<legacy::zuText *> texts = reopened.designer->canvas->findChildren<legacy::zuText *>();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first()->pos(), QPoint(40, 50));
    }

    void aFailedSaveStaysUnsaved()
    {
        // A name so long that no temporary file can be made beside it: the
        // theme can be read but not replaced.
        const QString shortPath = writeTheme("Long");
        // 248 letters plus `.ui` make a 251-character file name, close to the usual 255-byte name
        // limit of common file systems.
        const QString path = QFileInfo(shortPath).path() + "/" + QString(248, 'L') + ".ui";
        QVERIFY(QFile::rename(shortPath, path));
        saveTargetUiPath(path);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        // Shown, so that `reject` below has a visible window it could close.
        ide.show();
        dropText(ide);
        ide.ui->pushButton_save->click();
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.first().text, "The theme could not be saved to " + path + ".");
        QVERIFY(ide.designer->isModified());
        QVERIFY(ide.ui->label_projectName->text().endsWith('*'));

        // Opening another theme or closing, with a Yes that cannot save,
        // keeps the work open.
        const QString other = writeTheme("Other");
        prompt.fileAnswers << other;
        // The Yes answers the save question, and the save fails, so the open is abandoned and the
        // long-named theme stays open.
        prompt.buttonAnswers << QMessageBox::Yes;
        ide.ui->pushButton_load->click();
        QCOMPARE(ide.designer->themeFilePath, path);
        QCOMPARE(currentThemeDir, QFileInfo(path).path() + "/");
        prompt.buttonAnswers << QMessageBox::Yes;
        // The same holds for closing: a Yes whose save fails leaves the window visible and the
        // work unsaved.
        ide.reject();
        QVERIFY(ide.isVisible());
        QVERIFY(ide.designer->isModified());
        QCOMPARE(widgetElements(path), 0);
    }

    void unsavedChangesAreAskedAboutByName_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("firstWidgets");
        QTest::newRow("yes saves the first theme") << int(QMessageBox::Yes) << 1;
        QTest::newRow("no drops the changes") << int(QMessageBox::No) << 0;
    }

    void unsavedChangesAreAskedAboutByName()
    {
        QFETCH(int, answer);
        QFETCH(int, firstWidgets);
        const QString first = writeTheme("First");
        const QString second = writeTheme("Second");
        const QByteArray secondBytes = fileBytes(second);
        saveTargetUiPath(first);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        dropText(ide);
        prompt.fileAnswers << second;
        prompt.buttonAnswers << QMessageBox::StandardButton(answer);
        ide.ui->pushButton_load->click();

        QCOMPARE(prompt.messages.size(), 1);
        // The question is titled "warning" and names the file on its own line before the question
        // itself.
        QCOMPARE(prompt.messages.first().title, QStringLiteral("warning"));
        QCOMPARE(prompt.messages.first().text,
                 QStringLiteral("First.ui\nThe file has not been saved, do you want to save it?"));
        QCOMPARE(widgetElements(first), firstWidgets);
        // Opening the second theme only reads it, whichever answer was given.
        QCOMPARE(fileBytes(second), secondBytes);
        QCOMPARE(ide.designer->themeFilePath, second);
        QCOMPARE(ide.ui->label_projectName->text(), QStringLiteral("Second.ui"));
        QVERIFY(!ide.designer->isModified());
    }

    void noOnTheQuestionDropsTheChangedState()
    {
        const QString path = writeTheme("Drop");
        saveTargetUiPath(path);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        QWidget *text = dropText(ide);
        prompt.buttonAnswers << QMessageBox::No;
        ide.designer->askToSave();
        // A No clears the project label completely and the changed flag with it, although the
        // dropped widget stays on the canvas.
        QCOMPARE(ide.ui->label_projectName->text(), QString());
        QVERIFY(!ide.designer->isModified());
        // The changes stay on the canvas, but the file is as it was.
        QCOMPARE(ide.designer->canvas->findChildren<legacy::zuText *>(), QList<legacy::zuText *>{
                                                                             static_cast<legacy::zuText *>(text)});
        QCOMPARE(widgetElements(path), 0);
    }

    void closingAsksAndSaves()
    {
        const QString path = writeTheme("Close");
        saveTargetUiPath(path);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        ide.show();
        dropText(ide);
        prompt.buttonAnswers << QMessageBox::Yes;
        // `reject` is the close path. After a Yes it saves, which gives the 1 widget element
        // checked below, and then hides the window.
        ide.reject();
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(widgetElements(path), 1);
        QVERIFY(ide.isHidden());
    }

    void aChangedThemeIsBackedUpOncePerChange()
    {
        // A fixed clock makes the backup names predictable: each name is the part of the file name
        // before its first point, then the clock's date and time.
        FakeClock clock(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
        const QString path = writeTheme("a.b");
        saveTargetUiPath(path);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        // Nothing has changed yet, so even a due backup writes no file.
        ide.designer->slotBackupSave();
        QVERIFY(backupsOf(path).isEmpty());

        dropText(ide);
        ide.designer->slotBackupSave();
        // The backup holds the dropped text, while the theme file and its changed mark stay as
        // they were: a backup is not a save.
        QCOMPARE(backupsOf(path), QStringList{"a_2024.03.07_14.05.09.ui"});
        QCOMPARE(widgetElements(QFileInfo(path).path() + "/backup/a_2024.03.07_14.05.09.ui"), 1);
        QCOMPARE(widgetElements(path), 0);
        QCOMPARE(ide.ui->label_projectName->text(), QStringLiteral("a.b.ui*"));

        // A full period passes without a new change, so no second backup is written.
        clock.advance(legacy::Designer::backupIntervalMs);
        ide.designer->slotBackupSave();
        QCOMPARE(backupsOf(path).size(), 1);

        dropText(ide, QPoint(100, 100));
        ide.designer->slotBackupSave();
        // The second name's time is five minutes after the first, since the clock moved by exactly
        // one backup interval.
        QCOMPARE(backupsOf(path), (QStringList{"a_2024.03.07_14.05.09.ui", "a_2024.03.07_14.10.09.ui"}));

        // A save restarts the period and leaves nothing to back up.
        ide.ui->pushButton_save->click();
        QVERIFY(ide.designer->backupTimer->isActive());
        QCOMPARE(ide.designer->backupTimer->interval(), legacy::Designer::backupIntervalMs);
        clock.advance(1000);
        ide.designer->slotBackupSave();
        QCOMPARE(backupsOf(path).size(), 2);
    }

    void ctrlSSavesAndOtherKeysDoNot_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("saved");
        // Only Control alone saves. Adding Shift, or pressing S with no modifier, writes nothing.
        QTest::newRow("ctrl+s") << int(Qt::ControlModifier) << true;
        QTest::newRow("ctrl+shift+s") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("s") << int(Qt::NoModifier) << false;
    }

    void ctrlSSavesAndOtherKeysDoNot()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, saved);
        const QString path = writeTheme("Keys");
        saveTargetUiPath(path);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        dropText(ide);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(ide.designer, &key);
        QCOMPARE(widgetElements(path), saved ? 1 : 0);
    }

    void downloadSendsOnlyASavedTheme()
    {
        const QString path = writeTheme("Send", {QPoint(10, 10)});
        // The stored device theme is another file, so the test can see when the download changes
        // it.
        saveTargetUiPath(work("elsewhere.ui"));
        ScriptedPrompt prompt;
        legacy::Ide ide;
        QSignalSpy download(&ide, &legacy::Ide::emitDownload);
        prompt.fileAnswers << path;
        ide.ui->pushButton_load->click();

        dropText(ide);
        // While the theme has unsaved changes, Download does nothing and shows no message: no
        // signal, no prompt and no image file.
        ide.ui->pushButton_download->click();
        QVERIFY(download.isEmpty());
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(!QFile::exists(work("img.dat")));

        ide.ui->pushButton_save->click();
        ide.ui->pushButton_download->click();
        QCOMPARE(download.size(), 1);
        // The signal carries the image path in the program folder, and the next check reads it
        // from the work folder, so the two folders are expected to be the same in these tests.
        QCOMPARE(download.first().first().toString(), seam::programFolder() + "/img.dat");
        QVERIFY(QFileInfo(work("img.dat")).size() > 0);
        // The display's theme changes only when the display has taken it.
        QCOMPARE(loadTargetUiPath(), work("elsewhere.ui"));
        // The button stays disabled until `slotDownloadEnd` reports the result.
        QVERIFY(!ide.ui->pushButton_download->isEnabled());

        // Closing is refused until the download has ended.
        ide.show();
        ide.reject();
        QVERIFY(ide.isVisible());
        // A failed end enables the button again and keeps the stored device theme.
        ide.slotDownloadEnd(false);
        QVERIFY(ide.ui->pushButton_download->isEnabled());
        QCOMPARE(loadTargetUiPath(), work("elsewhere.ui"));

        ide.ui->pushButton_save->click(); // showing the window marked it changed
        ide.ui->pushButton_download->click();
        QCOMPARE(download.size(), 2);
        // Only a successful end of this window's own download stores the sent theme as the device
        // theme.
        ide.slotDownloadEnd(true);
        QCOMPARE(loadTargetUiPath(), path);
        // An end without a download of this window's saves nothing.
        saveTargetUiPath(work("elsewhere.ui"));
        // This second end has no download of this window's own pending, so it stores nothing.
        ide.slotDownloadEnd(true);
        QCOMPARE(loadTargetUiPath(), work("elsewhere.ui"));
        // With no download running and nothing changed, the window closes without a question.
        ide.reject();
        QVERIFY(ide.isHidden());
    }

    void anImageThatCannotBeWrittenIsNotSent()
    {
        const QString path = writeTheme("Blocked");
        saveTargetUiPath(work("elsewhere.ui"));
        // A folder where the image goes: the compiler cannot write it.
        QDir().mkpath(work("img.dat"));
        ScriptedPrompt prompt;
        legacy::Ide ide;
        prompt.fileAnswers << path;
        ide.ui->pushButton_load->click();
        QSignalSpy download(&ide, &legacy::Ide::emitDownload);
        ide.ui->pushButton_download->click();
        QDir(work("img.dat")).removeRecursively();
        QVERIFY(download.isEmpty());
        // The failure is reported in the status label, Download stays enabled, and no signal is
        // sent.
        QVERIFY(!ide.ui->label_percent->text().isEmpty());
        QVERIFY(ide.ui->pushButton_download->isEnabled());
        QCOMPARE(loadTargetUiPath(), work("elsewhere.ui"));
    }

    void theSizeComboResizesAnOpenTheme()
    {
        const QString path = writeTheme("Size");
        saveTargetUiPath(path);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        // The combo holds three sizes.
        QCOMPARE(ide.ui->comboBox_lcdInfo->count(), 3);
        // Choosing the size the theme already has does not mark it changed.
        choose(ide, QStringLiteral("480 320"));
        QVERIFY(!ide.designer->isModified());
        choose(ide, QStringLiteral("480 480"));
        QCOMPARE(ide.designer->canvas->size(), QSize(480, 480));
        QVERIFY(ide.designer->isModified());
    }

    void freeDragAndAlignment()
    {
        const QString path = writeTheme("Align", {QPoint(20, 40), QPoint(60, 80)});
        saveTargetUiPath(path);
        ScriptedPrompt prompt;
        legacy::Ide ide;
        // The checkbox turns snapping off, and a second click turns it back on.
        ide.ui->checkBox_freeDrag->click();
        QVERIFY(!ide.designer->canvas->isSnapToGrid());
        ide.ui->checkBox_freeDrag->click();
        QVERIFY(ide.designer->canvas->isSnapToGrid());
        const QList<legacy::zuText *> texts = ide.designer->canvas->findChildren<legacy::zuText *>();
        // Each text's position is recorded, with true passed only for the first one. That first
        // text is also made the active widget, so the align buttons line the second text up
        // against it.
        for (legacy::zuText *text : texts)
            ide.designer->canvas->rememberWidgetPos(text, text == texts.first());
        ide.designer->canvas->activeWidget = texts.first();
        ide.ui->pushButton_top->click();
        QCOMPARE(texts.at(1)->y(), texts.at(0)->y());
        ide.ui->pushButton_left->click();
        // After top and then left, the second text sits exactly on the first, at (20, 40).
        QCOMPARE(texts.at(1)->pos(), QPoint(20, 40));
        ide.ui->pushButton_right->click();
        ide.ui->pushButton_bottom->click();
        // Right and bottom, applied to texts that are already on top of each other, leave them in
        // the same place.
        QCOMPARE(texts.at(0)->pos(), texts.at(1)->pos());
    }

    // A GIF path typed into the background's Path: the box before the
    // conversion takes the focus, so the view closes the path editor while
    // its key press is still running; the editor outlives it, and the page
    // is rebuilt with the first frame.
    void aGifTypedAsTheBackgroundIsConverted()
    {
        // The folder returned ends with a separator, so `images` is appended to it directly.
        const QString folder = freshThemeFolder(QStringLiteral("Gif"));
        QDir().mkpath(folder + "images");
        QImage frame(16, 12, QImage::Format_RGB32);
        frame.fill(Qt::yellow);
        QVERIFY(frame.save(work("frame.jpg")));
        // The file only needs to exist at a GIF path: the stub below ignores its input and
        // supplies the frame itself.
        const QString gif = work("outside/anim.gif");
        QDir().mkpath(QFileInfo(gif).path());
        QFile media(gif);
        QVERIFY(media.open(QIODevice::WriteOnly));
        media.write("video");
        media.close();
        const QString stub = work("mplayer-stub");
        QFile script(stub);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The stub copies the prepared JPEG into its working directory under a numbered frame
        // name, standing in for the real extractor's output.
        script.write("#!/bin/sh\ncp '" + work("frame.jpg").toUtf8() + "' 00000001.jpg\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        seam::setToolPath(QStringLiteral("mplayer"), stub);

        ScriptedPrompt prompt;
        // Real message boxes are shown, so the conversion notice really takes focus away from the
        // path editor during its key press.
        prompt.showBoxes = true;
        legacy::Designer designer;
        legacy::Canvas *canvas = designer.canvas;
        PropertyBrowser *panel = designer.propertyBrowser;
        canvas->setBackgroundType(1);
        // The Path item is looked up again each time, because the conversion rebuilds the panel
        // and the earlier items go away. Its name is checked first, so a change in the panel
        // layout fails clearly.
        const auto pathItem = [panel] { return panel->topLevelItems().at(2)->children().at(0); };
        QCOMPARE(pathItem()->property()->propertyName(), QStringLiteral("Path"));
        designer.show();
        // The window must be active before the editor can take focus. The long timeout allows for
        // slow window managers.
        QApplication::setActiveWindow(&designer);
        QVERIFY(QTest::qWaitForWindowActive(&designer));
        panel->editItem(pathItem());
        QPointer<QtPathEditWidget> editor = panel->findChild<QtPathEditWidget *>();
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), 20000);

        QTest::keyClicks(editor.data(), gif);
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.at(0).text,
                 QStringLiteral("Click OK to start converting files. Please wait for a moment."));
        // The background is set to the first extracted frame, stored relative to the theme folder,
        // and the rebuilt panel shows the same path.
        QCOMPARE(canvas->getBackgroundImagePath(), QStringLiteral("./images/anim/anim_0.jpg"));
        QCOMPARE(pathItem()->property()->valueText(), QStringLiteral("./images/anim/anim_0.jpg"));
        // The editor is deleted only when its deferred delete is processed. The guarded pointer
        // still being valid until then shows that it outlived its own key press.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);
    }

    void startupImageSettings_data()
    {
        QTest::addColumn<int>("storedTotal");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("shownTotal");
        QTest::addColumn<int>("savedTotal");
        // A stored total above the spin box maximum is shown and saved as 30000. 70000 is cut to
        // 16 bits, 70000 − 65536 = 4464. A cancel keeps the stored 2000.
        QTest::newRow("above the box's maximum") << 40000 << true << 30000 << 30000;
        QTest::newRow("cut to 16 bits") << 70000 << true << 4464 << 4464;
        QTest::newRow("cancelled") << 2000 << false << 2000 << 2000;
    }

    void startupImageSettings()
    {
        QFETCH(int, storedTotal);
        QFETCH(bool, accept);
        QFETCH(int, shownTotal);
        QFETCH(int, savedTotal);
        const QString path = writeTheme("Boot");
        const QString folder = QFileInfo(path).path();
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(folder + "/images/boot.jpg");
        QFile ini(folder + "/config.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The settings file beside the theme gives the dialog its starting values: image path,
        // total and delay times, and background colour.
        ini.write("[StartupPic]\npath=./images/boot.jpg\ntotalMs=" + QByteArray::number(storedTotal)
                  + "\ndelayMs=50\nbgColor=ff102030\n");
        ini.close();
        saveTargetUiPath(path);
        DialogDriver prompt;
        legacy::Ide ide;
        int shown = -1;
        // The driver checks the values the dialog loaded, records the total it shows after the
        // spin box has clamped it, and then presses OK or Cancel as the data row says.
        prompt.drive = [&](QDialog *dialog) {
            auto *startup = qobject_cast<legacy::StartupImageDialog *>(dialog);
            QVERIFY(startup);
            QCOMPARE(startup->ui->lineEdit_startupPicPath->text(), QStringLiteral("./images/boot.jpg"));
            QCOMPARE(startup->ui->spinBox_startupDelayTime->value(), 50);
            shown = startup->ui->spinBox_startupTotalTime->value();
            (accept ? startup->ui->pushButton_ok : startup->ui->pushButton_cancel)->click();
        };
        ide.ui->pushButton_startupImage->click();
        QCOMPARE(prompt.execClasses, QStringList{"legacy::StartupImageDialog"});
        QCOMPARE(shown, shownTotal);
        QString storedPath;
        quint16 total = 0;
        quint16 delay = 0;
        QColor colour;
        // Reading the settings back from the theme folder shows what the dialog saved. The other
        // fields must come through unchanged in every row.
        legacy::loadStartupPicSettings(folder, storedPath, total, delay, colour);
        QCOMPARE(int(total), savedTotal);
        QCOMPARE(storedPath, QStringLiteral("./images/boot.jpg"));
        QCOMPARE(delay, quint16(50));
        QCOMPARE(colour, QColor(0x10, 0x20, 0x30));
    }
};

VISTREL_TEST_MAIN(LegacyEditorTest)
#include "tst_legacyeditor.moc"
