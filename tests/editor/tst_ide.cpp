/*
 * Tests the Ide window by clicking its named buttons, then checking theme files on disk, the
 * global current theme variables and what ScriptedPrompt recorded. Each test makes themes in the
 * program folder with the editor fixtures and builds an Ide, which opens whatever theme those
 * globals name. Answers for file dialogs, message boxes and dialog execs are queued before the
 * click that asks for them. A FileSizeLimit scope around the one call that must write makes that
 * write fail for the full-disk rows, and ends before the results are read.
 */
#include "base/programfolder.h"
#include "editor/designer.h"
#include "editor/ide.h"
#include "editor/themefolders.h"
#include "tests/editor/editorfixtures.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "theme/startuppic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// Clears all three globals that name the open theme, so an Ide built afterwards starts with no
// theme and a hidden designer.
void forgetCurrentTheme()
{
    currentThemeFile.clear();
    currentThemeDir.clear();
    currentThemeName.clear();
}

// findChild searches all descendants by object name and returns null when no child has that name.
QPushButton *button(Ide &ide, const char *name)
{
    return ide.findChild<QPushButton *>(QLatin1String(name));
}

// Joins with a single slash, so "Copy" becomes "<program folder>/Copy"; themes, copies and scratch
// folders all live under that folder here.
QString inProgramFolder(const QString &name)
{
    return seam::programFolder() + QLatin1Char('/') + name;
}

// Parent folders are created first so deep paths such as images/sub/deep/b.png can be written.
// QVERIFY in a void helper returns only from the helper, so the calling test goes on after a
// failed open.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
}

class TestIde : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so a theme made earlier never becomes
    // the starting theme of the next Ide.
    void init()
    {
        forgetCurrentTheme();
    }

    void startsOnTheCurrentTheme()
    {
        // The combo shows the size as "width height" and the project label shows the .ui name
        // without its folder.
        const QString path = makeFullTheme("Start", QSize(320, 240));
        Ide ide;
        QVERIFY(ide.designer->isVisibleTo(&ide));
        QCOMPARE(ide.findChild<QComboBox *>("comboBox_lcdInfo")->currentText(), QString("320 240"));
        QCOMPARE(ide.findChild<QLabel *>("label_projectName")->text(), QString("Start.ui"));
        QCOMPARE(currentThemeFile, path);
        // With the globals cleared, a second Ide has nothing to edit and keeps its designer
        // hidden.
        forgetCurrentTheme();
        Ide empty;
        QVERIFY(!empty.designer->isVisibleTo(&empty));
    }

    void newTheme_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("themeFile");   // empty: refused
        QTest::newRow("plain name") << "demo" << "theme_demo/demo.ui";
        QTest::newRow("with suffix") << "abc.ui" << "theme_abc/abc.ui";
        // Only the part before the first point is kept, so "a.b" gives theme_a/a.ui. ".hidden" has
        // an empty base name and "Taken" clashes with the folder made below; both are refused with
        // the same "already exists" message.
        QTest::newRow("with a point") << "a.b" << "theme_a/a.ui";
        QTest::newRow("no base name") << ".hidden" << "";
        QTest::newRow("existing folder") << "Taken" << "";
    }

    void newTheme()
    {
        QFETCH(QString, typed);
        QFETCH(QString, themeFile);
        // Made for every row so the "existing folder" row has a real clash, and its bytes are kept
        // to show that a refused name leaves it untouched.
        const QString taken = makeFullTheme("Taken", QSize(320, 240));
        const QByteArray takenBytes = fileBytes(taken);
        // Forgotten so the Ide starts empty, and only the New button can open a theme.
        forgetCurrentTheme();
        Ide ide;
        ScriptedPrompt prompt;
        // One answer for the single file dialog; the button turns the chosen name into
        // theme_<base>/<base>.ui.
        prompt.fileAnswers << inProgramFolder(typed);
        button(ide, "pushButton_new")->click();
        QCOMPARE(prompt.fileCaptions, QStringList({"New File"}));
        if (themeFile.isEmpty()) {
            QCOMPARE(prompt.messages.size(), 1);
            QCOMPARE(prompt.messages.first().text, QString("File name already exists."));
            QVERIFY(!ide.designer->isVisibleTo(&ide));
            QCOMPARE(fileBytes(taken), takenBytes);
            return;
        }
        const QString path = inProgramFolder(themeFile);
        QVERIFY(QFileInfo(path).isFile());
        // A new theme also gets an images folder beside its .ui file.
        QVERIFY(QFileInfo(QFileInfo(path).path() + "/images").isDir());
        QCOMPARE(currentThemeFile, path);
        QVERIFY(ide.designer->isVisibleTo(&ide));
        // A new theme starts at 480x320 whatever size the earlier theme had.
        QCOMPARE(ide.designer->canvas->size(), QSize(480, 320));
        QCOMPARE(ide.findChild<QComboBox *>("comboBox_lcdInfo")->currentText(), QString("480 320"));
        const QByteArray plain = plainFile(path);
        QVERIFY(plain.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(plain.contains("<backgroundColor>fff1f1f1</backgroundColor>"));
        // Removed so a later row is not refused because this folder already exists.
        QDir(QFileInfo(path).path()).removeRecursively();
    }

    void saveAsCopiesTheThemeWithItsChanges()
    {
        const QString path = makeFullTheme("Orig");
        const QString folder = QFileInfo(path).path() + "/";
        writeFile(folder + "images/a.png", "a");
        writeFile(folder + "images/sub/deep/b.png", "b");
        // The link points outside the theme, and the copy must leave it out while copying real
        // files at any depth.
        QVERIFY(QFile::link("/etc", folder + "images/outside"));
        saveStartupPicSettings(folder, "./images/a.png", 2, 30, Qt::red);
        const QByteArray original = fileBytes(path);
        Ide ide;
        // An unsaved change: the copy must contain width 320, while the original file stays byte
        // for byte the same.
        ide.designer->resizeCanvas(QSize(320, 320));

        ScriptedPrompt prompt;
        // One answer per click. The first names the existing Orig, so it is refused with one
        // message and the Ide stays on the original theme.
        prompt.fileAnswers << inProgramFolder("Orig") << inProgramFolder("Copy");
        button(ide, "pushButton_saveAs")->click();
        QCOMPARE(prompt.messages.size(), 1);   // the folder exists
        QCOMPARE(prompt.messages.first().text, QString("File name already exists."));
        QCOMPARE(currentThemeFile, path);

        // The second click takes "Copy". No new message appears, the Ide now edits the copy, and
        // the copy counts as saved.
        button(ide, "pushButton_saveAs")->click();
        const QString copy = inProgramFolder("theme_Copy/Copy.ui");
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(currentThemeFile, copy);
        QVERIFY(!ide.designer->isModified());
        QCOMPARE(fileBytes(inProgramFolder("theme_Copy/images/a.png")), QByteArray("a"));
        QCOMPARE(fileBytes(inProgramFolder("theme_Copy/images/sub/deep/b.png")), QByteArray("b"));
        QVERIFY(!QFileInfo::exists(inProgramFolder("theme_Copy/images/outside")));
        QString startup;
        quint16 cycles = 0, delay = 0;
        QColor colour;
        // The startup picture settings written into the original folder come back from the copy's
        // folder.
        loadStartupPicSettings(inProgramFolder("theme_Copy"), startup, cycles, delay, colour);
        QCOMPARE(startup, QString("./images/a.png"));
        QVERIFY(plainFile(copy).contains("<width>320</width>"));
        QCOMPARE(fileBytes(path), original);
    }

    void copyFolderReportsSubFolderFailures()
    {
        // A file named two sits where copyFolder must create a folder, two levels down, so that
        // copy must report failure.
        writeFile(inProgramFolder("src/one/two/file.png"), "x");
        writeFile(inProgramFolder("dst/one/two"), "a file where a folder must go");
        QVERIFY(!copyFolder(inProgramFolder("src/"), inProgramFolder("dst/")));
        // Into a fresh destination the whole tree is rebuilt. A source folder that does not exist
        // also gives false.
        QVERIFY(copyFolder(inProgramFolder("src/"), inProgramFolder("dst2/")));
        QCOMPARE(fileBytes(inProgramFolder("dst2/one/two/file.png")), QByteArray("x"));
        QVERIFY(!copyFolder(inProgramFolder("missing/"), inProgramFolder("dst3/")));
    }

    // Without an open theme these would write into "/config.ini" or the
    // working folder.
    void themeCommandsNeedATheme_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::newRow("save as") << "pushButton_saveAs";
        QTest::newRow("startup") << "pushButton_startupImage";
        QTest::newRow("cut") << "pushButton_cut";
        QTest::newRow("download") << "pushButton_download";
    }

    // The Ide starts with no theme because init cleared the globals.
    void themeCommandsNeedATheme()
    {
        QFETCH(QString, buttonName);
        Ide ide;
        QSignalSpy downloads(&ide, SIGNAL(emitDownload(QString)));
        ScriptedPrompt prompt;
        // Answers are queued so that any dialog the click opened would be answered and recorded.
        // Every record below must stay empty.
        prompt.fileAnswers << inProgramFolder("Never");
        prompt.execAnswers << QDialog::Accepted;
        button(ide, qPrintable(buttonName))->click();
        QVERIFY(prompt.fileCaptions.isEmpty());
        QVERIFY(prompt.execClasses.isEmpty());
        QVERIFY(downloads.isEmpty());
        QVERIFY(!QFileInfo::exists(inProgramFolder("theme_Never")));
        QVERIFY(!QFileInfo::exists("config.ini") && !QFileInfo::exists("/config.ini"));
        // isChecked is false for a button that is not checkable, so this check holds for every
        // row.
        QVERIFY(!button(ide, qPrintable(buttonName))->isChecked());
    }

    void openAsksAboutTheThemeBeingEdited_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void openAsksAboutTheThemeBeingEdited()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        // First is made last, so it is the theme the Ide opens, and the box names First.ui.
        const QString other = makeFullTheme("Next", QSize(320, 240));
        const QString first = makeFullTheme("First");
        Ide ide;
        QSignalSpy refreshed(&ide, SIGNAL(emitRefreshSensor()));
        // The resize is unsaved, and the save button shows it with " *".
        ide.designer->resizeCanvas(QSize(240, 320));
        QCOMPARE(button(ide, "pushButton_save")->text(), QString("Save *"));
        ScriptedPrompt prompt;
        prompt.fileAnswers << other;
        // Yes saves the width into First before switching and No drops it. Either way Next opens,
        // the sensor refresh fires once, the combo takes Next's size and the save mark goes.
        prompt.buttonAnswers << QMessageBox::StandardButton(answer);
        button(ide, "pushButton_load")->click();
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages.first().text.startsWith("First.ui\n"));
        QCOMPARE(plainFile(first).contains("<width>240</width>"), saved);
        QCOMPARE(currentThemeFile, other);
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(ide.findChild<QComboBox *>("comboBox_lcdInfo")->currentText(), QString("320 240"));
        QCOMPARE(button(ide, "pushButton_save")->text(), QString("Save"));
        // The open dialog's filter also accepts an upper-case .UI suffix.
        QVERIFY(prompt.fileFilters.first().contains("*.UI"));
    }

    void closing_data()
    {
        QTest::addColumn<bool>("downloading");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        const int yes = QMessageBox::Yes, no = QMessageBox::No;
        // Answers are consumed in the order the boxes appear. With a download running, the first
        // box is about the download: No keeps the window open, while Yes leads on to the save
        // question, answered No here.
        QTest::newRow("save and close") << false << QList<int>{yes} << false << true << true;
        QTest::newRow("drop and close") << false << QList<int>{no} << false << true << false;
        QTest::newRow("save fails, stays") << false << QList<int>{yes} << true << false << false;
        QTest::newRow("downloading, stays") << true << QList<int>{no} << false << false << false;
        QTest::newRow("downloading, close anyway") << true << QList<int>{yes, no} << false << true << false;
    }

    void closing()
    {
        QFETCH(bool, downloading);
        QFETCH(QList<int>, answers);
        QFETCH(bool, fullDisk);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        const QString path = makeFullTheme("Close");
        Ide ide;
        ide.designer->resizeCanvas(QSize(240, 320));
        // A disabled download button marks a download in progress; downloadBuildsThenRequests
        // shows the Ide disabling it while a request is out.
        button(ide, "pushButton_download")->setEnabled(!downloading);
        QSignalSpy rejected(&ide, SIGNAL(rejected()));
        ScriptedPrompt prompt;
        for (int a : answers)
            prompt.buttonAnswers << QMessageBox::StandardButton(a);
        {
            // 64 bytes is too small for the theme file, so saving fails and the window must stay
            // open. RLIM_INFINITY lifts the limit for the other rows.
            FileSizeLimit disk(fullDisk ? 64 : RLIM_INFINITY);
            ide.reject();
        }
        QCOMPARE(rejected.size(), closed ? 1 : 0);
        QCOMPARE(plainFile(path).contains("<width>240</width>"), saved);
        // A closed window no longer counts as modified, even in "drop and close" where nothing was
        // written.
        QCOMPARE(ide.designer->isModified(), !closed);
    }

    // The image is built first; the request goes out only after that.
    void downloadBuildsThenRequests_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<bool>("requested");
        // "changed, not saved" answers No to saving, and then nothing is requested. "build fails"
        // gets no save box because nothing changed.
        QTest::newRow("clean") << false << int(QMessageBox::NoButton) << false << true;
        QTest::newRow("changed, saved") << true << int(QMessageBox::Yes) << false << true;
        QTest::newRow("changed, not saved") << true << int(QMessageBox::No) << false << false;
        QTest::newRow("build fails") << false << int(QMessageBox::NoButton) << true << false;
    }

    void downloadBuildsThenRequests()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, fullDisk);
        QFETCH(bool, requested);
        const QString path = makeFullTheme("Down");
        // Removed first so that a non-empty file at signal time proves it was built by this click.
        const QString image = inProgramFolder("img.dat");
        QFile::remove(image);
        Ide ide;
        if (changed)
            ide.designer->resizeCanvas(QSize(320, 240));
        bool builtWhenAsked = false;
        // Connected before the spy and checked at the moment of emission, so the image is already
        // complete when the request goes out.
        connect(&ide, &Ide::emitDownload, this, [&](const QString &p) { builtWhenAsked = QFileInfo(p).size() > 0; });
        QSignalSpy downloads(&ide, SIGNAL(emitDownload(QString)));
        ScriptedPrompt prompt;
        prompt.buttonAnswers << QMessageBox::StandardButton(answer);
        {
            // 1024 bytes lets the click start but makes building the image fail, and one box then
            // explains why.
            FileSizeLimit disk(fullDisk ? 1024 : RLIM_INFINITY);
            button(ide, "pushButton_download")->click();
        }
        QCOMPARE(downloads.size(), requested ? 1 : 0);
        // The button stays disabled while a request is out, and slotDownloadEnd enables it again.
        QCOMPARE(button(ide, "pushButton_download")->isEnabled(), !requested);
        if (requested) {
            QCOMPARE(downloads.first().at(0).toString(), image);
            QVERIFY(builtWhenAsked);
            QVERIFY(!ide.designer->isModified());
            ide.slotDownloadEnd();
            QVERIFY(button(ide, "pushButton_download")->isEnabled());
        }
        if (fullDisk)
            QCOMPARE(prompt.messages.size(), 1);   // why nothing went out
        // No row switches theme, not even the one that saves first.
        QCOMPARE(currentThemeFile, path);
    }

    void sizeComboResizesOnlyAnOpenTheme()
    {
        Ide empty;
        // With no theme open, choosing a size changes nothing.
        empty.on_comboBox_lcdInfo_activated("480 480");
        QVERIFY(!empty.designer->isModified());
        makeFullTheme("Size");
        Ide ide;
        // Choosing the size the theme already has does not count as a change. A different size
        // resizes the canvas, marks it modified and adds "*" to the project label.
        ide.on_comboBox_lcdInfo_activated("480 320");
        QVERIFY(!ide.designer->isModified());
        ide.on_comboBox_lcdInfo_activated("480 480");
        QCOMPARE(ide.designer->canvas->size(), QSize(480, 480));
        QVERIFY(ide.designer->isModified());
        QCOMPARE(ide.findChild<QLabel *>("label_projectName")->text(), QString("Size.ui*"));
    }

    void freeDragSwitchesSnapping()
    {
        Ide ide;
        auto *box = ide.findChild<QCheckBox *>("checkBox_freeDrag");
        // A ticked box means snapping is off; one click flips both together.
        QCOMPARE(box->isChecked(), !ide.designer->canvas->isSnapToGrid());
        box->click();
        QCOMPARE(ide.designer->canvas->isSnapToGrid(), !box->isChecked());
    }

    void startupSettingsStoredOnlyWhenAccepted_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << int(QDialog::Accepted);
        QTest::newRow("cancelled") << int(QDialog::Rejected);
    }

    void startupSettingsStoredOnlyWhenAccepted()
    {
        QFETCH(int, result);
        const QString path = makeFullTheme("Boot");
        const QString folder = QFileInfo(path).path();
        writeFile(folder + "/images/logo.jpg", "not checked");
        saveStartupPicSettings(folder, "./images/logo.jpg", 3, 40, QColor(Qt::blue));
        QFile::remove(folder + "/images/logo.jpg");   // the dialog then starts empty
        // Kept to show that cancelling leaves the config file byte for byte the same.
        const QByteArray before = fileBytes(themeConfigPath(folder));
        Ide ide;
        ScriptedPrompt prompt;
        prompt.execAnswers << result;
        button(ide, "pushButton_startupImage")->click();
        // execClasses records the class name of each dialog run, and here exactly one
        // StartupImageDialog runs.
        QCOMPARE(prompt.execClasses, QStringList({"StartupImageDialog"}));
        QString stored;
        quint16 cycles = 0, delay = 0;
        QColor colour;
        loadStartupPicSettings(folder, stored, cycles, delay, colour);
        if (result == QDialog::Accepted) {
            // Accepting stores the dialog's empty state: no picture, zero cycles and black, in
            // place of the blue settings saved before.
            QCOMPARE(stored, QString());
            QCOMPARE(cycles, quint16(0));
            QCOMPARE(colour, QColor(Qt::black));
        } else {
            QCOMPARE(fileBytes(themeConfigPath(folder)), before);
        }
    }

    // Where the window system offers no move of its own, the window follows
    // the title strip's offsets.
    void titleBarMovesAndMaximises()
    {
        Ide ide;
        ide.move(100, 100);
        // Press, move by (30, 20), release: the window at (100, 100) ends at (130, 120). Each
        // double click toggles maximised.
        ide.slotTitleMove(QEvent::MouseButtonPress, QPoint());
        ide.slotTitleMove(QEvent::MouseMove, QPoint(30, 20));
        ide.slotTitleMove(QEvent::MouseButtonRelease, QPoint());
        QCOMPARE(ide.pos(), QPoint(130, 120));
        ide.slotTitleMove(QEvent::MouseButtonDblClick, QPoint());
        QVERIFY(ide.windowState() & Qt::WindowMaximized);
        ide.slotTitleMove(QEvent::MouseButtonDblClick, QPoint());
        QCOMPARE(ide.windowState(), Qt::WindowStates(Qt::WindowNoState));
    }

    // The fitted picture replaces the background file and the canvas shows it.
    void cutFitsTheBackgroundToTheCanvas()
    {
        const QString path = makeFullTheme("Cut", QSize(320, 240));
        const QString picture = QFileInfo(path).path() + "/images/bg.jpg";
        // A 200x100 picture on a 320x240 canvas, so the fitted size differs from both sides of the
        // source.
        QImage small(200, 100, QImage::Format_RGB32);
        small.fill(Qt::red);
        QVERIFY(small.save(picture));
        Ide ide;
        ide.designer->canvas->setProperty("backgroundImagePath", "./images/bg.jpg");
        ide.designer->canvas->setProperty("backgroundType", 1);
        ScriptedPrompt prompt;
        prompt.buttonAnswers << QMessageBox::Yes;
        // Runs inside the dialog's exec: fill is chosen, then OK closes it. The box before it is
        // answered Yes.
        prompt.onExec = [](QDialog *dialog) {
            dialog->findChild<QPushButton *>("pushButton_fill")->click();
            dialog->findChild<QPushButton *>("pushButton_ok")->click();
        };
        button(ide, "pushButton_cut")->click();
        QCOMPARE(prompt.execClasses, QStringList({"ScalePictureDialog"}));
        // The file on disk is rewritten at the canvas size, and the canvas palette's texture has
        // that same size.
        QCOMPARE(QImage(picture).size(), QSize(320, 240));
        QCOMPARE(ide.designer->canvas->palette().window().texture().size(), QSize(320, 240));
    }

    void statusMessageShownForItsTime()
    {
        Ide ide;
        auto *label = ide.findChild<QLabel *>("label_percent");
        // The later message replaces the earlier one and its shorter time applies: the label
        // clears although the first asked for 100000.
        ide.slotSetStatusBar("first", 100000);
        ide.slotSetStatusBar("second", 50);
        QCOMPARE(label->text(), QString("second"));
        // QTRY_COMPARE polls until the label is empty or its timeout runs out.
        QTRY_COMPARE(label->text(), QString());
    }
};

VISTREL_TEST_MAIN(TestIde)
#include "tst_ide.moc"
