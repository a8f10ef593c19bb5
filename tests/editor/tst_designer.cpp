/*
 * Tests drive a Designer window through opening, editing, saving and reopening themes, timed
 * backups, the unsaved-changes question, refused files, widget box presses, a video background and
 * property edits. Each test builds its own theme with makeFullTheme, which opens with six widgets
 * at 480 x 320. ScriptedPrompt answers the message boxes in the order its answers were queued and
 * records every message shown. FakeClock supplies the time the backups read, and FileSizeLimit
 * makes writes fail. The shared currentThemeFile shows which theme stays open after an open is
 * refused.
 */
#include "editor/designer.h"
#include "editor/propertybrowser.h"
#include "editor/widgetbox.h"
#include "sensors/sensorinfo.h"
#include "tests/editor/editorfixtures.h"
#include "tests/support/fakeclock.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "tests/theme/panelchoices.h"
#include "theme/startuppic.h"

#include <QDrag>
#include <QSignalSpy>

namespace {
// Lists the file names in the "backup" folder beside the theme file, sorted by name. If no backup
// was ever written the folder does not exist, and the list is empty.
QStringList backups(const QString &themePath)
{
    return QDir(QFileInfo(themePath).path() + QStringLiteral("/backup")).entryList(QDir::Files, QDir::Name);
}

// Collects the first argument of every recorded emitShowFileName call, in the order they were
// emitted. A trailing "*" on a name marks a theme with unsaved changes.
QStringList shownNames(const QSignalSpy &spy)
{
    QStringList names;
    for (const QList<QVariant> &call : spy)
        names << call.at(0).toString();
    return names;
}
}

class TestDesigner : public QObject
{
    Q_OBJECT

private slots:
    // Three names are expected: one for the open, one for the first change and one for the save.
    // The second change, the text edit, adds no further "*" name, and a resize to the same size
    // counts as no change.
    void openEditSaveReopen()
    {
        const QString path = makeFullTheme("Edit");
        Designer designer;
        // The spy is made before the open, so the name the open shows is the first one recorded.
        QSignalSpy names(&designer, SIGNAL(emitShowFileName(QString)));
        QVERIFY(designer.slotOpenFile(path));
        QCOMPARE(themeWidgetClasses(designer.canvas),
                 QStringList({"zuText", "zuNumber", "zuImage", "zuProgressBar", "zuDateTime", "zuArc"}));
        QCOMPARE(designer.canvas->size(), QSize(480, 320));

        // Same size: no change.
        designer.resizeCanvas(QSize(480, 320));
        QVERIFY(!designer.isModified());
        designer.resizeCanvas(QSize(320, 240));
        // The text edit is a second change on top of the resize, and both must reach the file.
        designer.canvas->findChild<zuText *>()->setShowText(QStringLiteral("Changed"));
        QVERIFY(designer.isModified());
        QVERIFY(designer.saveTheme(path, false));
        QVERIFY(!designer.isModified());
        QCOMPARE(shownNames(names), QStringList({"Edit.ui", "Edit.ui*", "Edit.ui"}));

        // A second Designer reads the theme back from disk, so these checks test what was written,
        // not what the first Designer still holds.
        Designer reopened;
        QVERIFY(reopened.slotOpenFile(path));
        QCOMPARE(reopened.canvas->size(), QSize(320, 240));
        QCOMPARE(reopened.canvas->findChild<zuText *>()->showText(), QString("Changed"));
        QCOMPARE(themeWidgetClasses(reopened.canvas).size(), 6);
    }

    void saveWithoutChangesWritesNothing()
    {
        const QString path = makeFullTheme("Still");
        {
            // The file is opened and closed only to set its modification time to a fixed past
            // moment. A rewrite with identical bytes would still change that time, so the time
            // check shows no write happened.
            QFile touch(path);
            QVERIFY(touch.open(QIODevice::ReadWrite));
            QVERIFY(touch.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
        }
        const QByteArray before = fileBytes(path);
        Designer designer;
        QVERIFY(designer.slotOpenFile(path));
        QVERIFY(designer.saveTheme(path, false));
        // A backup request on an unchanged theme must not create the backup folder or any file in
        // it.
        designer.slotBackupSave();
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        QVERIFY(backups(path).isEmpty());
    }

    // Only Control with S alone saves. Adding Shift, or pressing S without Control, leaves the
    // change unsaved.
    void ctrlSSavesOtherKeysDoNot_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("saved");
        QTest::newRow("ctrl+s") << int(Qt::ControlModifier) << true;
        QTest::newRow("ctrl+shift+s") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("s") << int(Qt::NoModifier) << false;
    }

    void ctrlSSavesOtherKeysDoNot()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, saved);
        const QString path = makeFullTheme("Keys");
        Designer designer;
        QVERIFY(designer.slotOpenFile(path));
        // The resize makes the theme modified, so a save has something to write. Without a save, a
        // reopen finds the original 480 x 320.
        designer.resizeCanvas(QSize(240, 320));
        QTest::keyClick(&designer, Qt::Key_S, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(designer.isModified(), !saved);
        Designer reopened;
        QVERIFY(reopened.slotOpenFile(path));
        QCOMPARE(reopened.canvas->size(), saved ? QSize(240, 320) : QSize(480, 320));
    }

    // One backup per five minutes on the clock seam, only after a change,
    // and a save starts the five minutes again.
    void backupEveryFiveMinutesWhileChanged()
    {
        // The fake clock exists before the Designer and lives for the whole test, so the open, the
        // change and every tick read its time.
        FakeClock clock;
        const QString path = makeFullTheme("Back");
        const QString folder = QFileInfo(path).path();
        // A settings file is written and its bytes kept, so the test can show that a backup leaves
        // the theme's settings alone.
        writeFastBgPath(folder, QStringLiteral("./images/none.png"));
        const QByteArray settings = fileBytes(themeConfigPath(folder));
        Designer designer;
        QVERIFY(designer.slotOpenFile(path));
        const QByteArray saved = fileBytes(path);

        designer.resizeCanvas(QSize(320, 240));
        // The open and the change happen at the same fake time. One millisecond before a full
        // interval has passed, the tick writes nothing. The millisecond added next brings it to
        // exactly one interval, and the backup appears.
        clock.advance(Designer::backupIntervalMs - 1);
        designer.slotBackupTick();
        QVERIFY(backups(path).isEmpty());
        clock.advance(1);
        designer.slotBackupTick();
        // The backup name is the theme's base name followed by the fake clock's current time,
        // inside the backup folder.
        QCOMPARE(backups(path), QStringList({"Back_2026.01.02_03.09.05.ui"}));
        QByteArray backup;
        // The backup is read back through readThemeFile and holds the unsaved 320 width. The theme
        // file itself still has the bytes it had at the open.
        QVERIFY(readThemeFile(folder + "/backup/" + backups(path).first(), backup));
        QVERIFY(backup.contains("<width>320</width>"));
        // Still changed, the theme file and its settings untouched.
        QVERIFY(designer.isModified());
        QCOMPARE(fileBytes(path), saved);
        QCOMPARE(fileBytes(themeConfigPath(folder)), settings);

        // Nothing changed since: no second backup.
        clock.advance(Designer::backupIntervalMs);
        // A whole interval has passed, but there was no change after the first backup, so no
        // second one is written.
        designer.slotBackupTick();
        QCOMPARE(backups(path).size(), 1);

        // A save restarts the period.
        clock.advance(Designer::backupIntervalMs / 2);
        // Saving halfway through an interval restarts the count. With the change made right after
        // the save, a tick at the save plus interval minus one writes nothing, and a tick at the
        // full interval writes the second backup.
        QVERIFY(designer.saveTheme(path, false));
        designer.resizeCanvas(QSize(240, 320));
        clock.advance(Designer::backupIntervalMs - 1);
        designer.slotBackupTick();
        QCOMPARE(backups(path).size(), 1);
        clock.advance(1);
        designer.slotBackupTick();
        QCOMPARE(backups(path).size(), 2);
    }

    void backupNameStopsAtTheFirstPoint()
    {
        // The base name is cut at the first dot, so "a.b.ui" becomes "a". The time follows as
        // year.month.day_hour.minute.second, with leading zeros.
        QCOMPARE(themeBackupPath("/t/theme_abc/a.b.ui", QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9))),
                 QString("/t/theme_abc/backup/a_2024.03.07_14.05.09.ui"));
    }

    void unsavedChangesQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("resetOnNo");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("modifiedAfter");
        QTest::addColumn<QString>("shownAfter");
        // Yes saves. No and a closed box both skip writing. In those two cases resetOnNo decides
        // between clearing the modified flag and showing an empty name, or keeping the flag and
        // the starred name.
        QTest::newRow("yes") << int(QMessageBox::Yes) << true << true << false << "Ask.ui";
        QTest::newRow("no, reset") << int(QMessageBox::No) << true << false << false << "";
        QTest::newRow("no, keep") << int(QMessageBox::No) << false << false << true << "Ask.ui*";
        QTest::newRow("closed, reset") << int(QMessageBox::NoButton) << true << false << false << "";
        QTest::newRow("closed, keep") << int(QMessageBox::NoButton) << false << false << true << "Ask.ui*";
    }

    void unsavedChangesQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, resetOnNo);
        QFETCH(bool, written);
        QFETCH(bool, modifiedAfter);
        QFETCH(QString, shownAfter);
        const QString path = makeFullTheme("Ask");
        const QByteArray before = fileBytes(path);
        Designer designer;
        QVERIFY(designer.slotOpenFile(path));
        designer.resizeCanvas(QSize(320, 320));
        QSignalSpy names(&designer, SIGNAL(emitShowFileName(QString)));
        ScriptedPrompt prompt;
        prompt.buttonAnswers << QMessageBox::StandardButton(answer);
        // askToSave returns true in every row, because none of these answers cancels.
        QVERIFY(designer.askToSave(resetOnNo));
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.first().text, QString("Ask.ui\nThe file has not been saved, do you want to save it?"));
        QCOMPARE(fileBytes(path) != before, written);
        QCOMPARE(designer.isModified(), modifiedAfter);
        // A reset only clears the modified flag. The resized canvas stays as it is.
        QCOMPARE(designer.canvas->size(), QSize(320, 320));   // never taken back
        // When no name was emitted after the question, the starred name shown before it is still
        // what the window shows.
        const QString last = names.isEmpty() ? QString("Ask.ui*") : names.last().at(0).toString();
        QCOMPARE(last, shownAfter);
        // A clean theme asks nothing.
        if (!modifiedAfter) {
            QVERIFY(designer.askToSave(true));
            QCOMPARE(prompt.messages.size(), 1);
        }
    }

    // Yes with a save that fails keeps the changes and stops the open that asked.
    void failedSaveKeepsTheChangesAndStopsTheOpen()
    {
        const QString failing = makeFullTheme("Full");
        const QString other = makeFullTheme("Other");
        Designer designer;
        QVERIFY(designer.slotOpenFile(failing));
        designer.resizeCanvas(QSize(320, 240));
        const QByteArray before = fileBytes(failing);
        // The cap makes the save fail partway. The check on the failing file's bytes shows the
        // earlier file content survives the failed write.
        FileSizeLimit full(64);   // as on a full disk
        ScriptedPrompt prompt;
        prompt.buttonAnswers << QMessageBox::Yes;
        // The open of the other theme returns false. The first theme stays current, with its
        // unsaved 320 x 240 size.
        QVERIFY(!designer.slotOpenFile(other));
        QCOMPARE(prompt.messages.size(), 2);   // the question, then the failure
        QVERIFY(prompt.messages.last().text.contains("could not be saved"));
        QVERIFY(designer.isModified());
        QCOMPARE(currentThemeFile, failing);
        QCOMPARE(designer.canvas->size(), QSize(320, 240));
        QCOMPARE(fileBytes(failing), before);
    }

    // Opening the theme that is open with unsaved changes: Yes saves them
    // first, and the open shows the file as saved, not as it was before.
    void reopeningTheOpenThemeAfterTheQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QSize>("size");
        QTest::newRow("yes: the saved changes") << int(QMessageBox::Yes) << "Changed" << QSize(320, 240);
        QTest::newRow("no: the file as it was") << int(QMessageBox::No) << "" << QSize(480, 320);
    }
    void reopeningTheOpenThemeAfterTheQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, shownText);
        QFETCH(QSize, size);
        const QString path = makeFullTheme("Again");
        Designer designer;
        QVERIFY(designer.slotOpenFile(path));
        // The text as loaded is kept, because the No row expects the file's original text back
        // after the reopen.
        const QString original = designer.canvas->findChild<zuText *>()->showText();
        designer.canvas->findChild<zuText *>()->setShowText(QStringLiteral("Changed"));
        designer.resizeCanvas(QSize(320, 240));
        QVERIFY(designer.isModified());
        ScriptedPrompt prompt;
        prompt.buttonAnswers << QMessageBox::StandardButton(answer);
        // Yes saves the changes and then reloads the file. No reloads the file as it is on disk.
        // In both cases the theme ends unmodified, with all six widgets.
        QVERIFY(designer.slotOpenFile(path));
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(designer.canvas->findChild<zuText *>()->showText(), shownText.isEmpty() ? original : shownText);
        QCOMPARE(designer.canvas->size(), size);
        QCOMPARE(themeWidgetClasses(designer.canvas).size(), 6);
        QVERIFY(!designer.isModified());
    }

    // A file the reader refuses is not opened: the canvas keeps the theme
    // that was open, so no save can write an empty theme over the file.
    void refusedFileIsNotOpened_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a theme") << QByteArray("plain text, not enciphered");
        QTest::newRow("empty") << QByteArray();
    }

    void refusedFileIsNotOpened()
    {
        QFETCH(QByteArray, content);
        const QString good = makeFullTheme("Good");
        // The refused content goes into the folder of a theme made only for this purpose, under
        // the name "Bad.ui".
        const QString bad = QFileInfo(makeFullTheme("Bad")).path() + "/Bad.ui";
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        Designer designer;
        QVERIFY(designer.slotOpenFile(good));
        ScriptedPrompt prompt;
        // The reader refuses the file and shows exactly one message. The good theme stays current
        // with its six widgets, and a missing path is refused the same way.
        QVERIFY(!designer.slotOpenFile(bad));
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(currentThemeFile, good);
        QCOMPARE(themeWidgetClasses(designer.canvas).size(), 6);
        QVERIFY(!designer.slotOpenFile(bad + ".missing"));
        QCOMPARE(currentThemeFile, good);
    }

    void categoryPressStartsNoDrag()
    {
        Designer designer;
        QTreeWidgetItem *category = designer.widgetBox->topLevelItem(0);
        // A top-level item is a category with children, not a widget kind. Pressing it must not
        // create a QDrag.
        QVERIFY(category && category->childCount() > 0);
        designer.slotWidgetBoxDrag(category, 0);   // would block in a drag loop otherwise
        QVERIFY(designer.findChildren<QDrag *>().isEmpty());
    }

    // The editor's canvas turns a video into frames for its background.
    void videoBackgroundThroughTheMediaConversion_data()
    {
        QTest::addColumn<bool>("toolWorks");
        QTest::addColumn<QString>("background");
        // The "conversion fails" row points the ffmpeg tool at /bin/false, so the conversion fails
        // and the background stays empty.
        QTest::newRow("converted") << true << "./images/clip_gif/clip_0.jpg";
        QTest::newRow("conversion fails") << false << "";
    }

    void videoBackgroundThroughTheMediaConversion()
    {
        QFETCH(bool, toolWorks);
        QFETCH(QString, background);
        const QString path = makeFullTheme("Video");
        const QString clip = QDir::currentPath() + "/clip.gif";
        // Any earlier clip is removed first, so the GIF that is converted is the one made here.
        QFile::remove(clip);
        QVERIFY(makeGif(clip));
        Designer designer;
        QVERIFY(designer.slotOpenFile(path));
        if (!toolWorks)
            seam::setToolPath("ffmpeg", "/bin/false");
        ScriptedPrompt prompt;
        // Two Ok answers are queued: one for the notice before converting and one for the failure
        // message, which only the failing row uses.
        prompt.buttonAnswers << QMessageBox::Ok << QMessageBox::Ok;
        designer.canvas->setBackgroundImagePath(clip);
        // The tool path is set back to an empty path right after the call, so the override does
        // not reach later tests.
        seam::setToolPath("ffmpeg", QString());
        QCOMPARE(designer.canvas->getBackgroundImagePath(), background);
        // The notice before converting, and the failure when it failed.
        QCOMPARE(prompt.messages.size(), toolWorks ? 1 : 2);
        if (toolWorks)
            QVERIFY(QFileInfo(toThemeAbsolutePath(background)).isFile());
    }

    // Property edits mark the theme changed through the canvas.
    void propertyEditMarksChanged()
    {
        const QString path = makeFullTheme("Prop");
        Designer designer;
        QVERIFY(designer.slotOpenFile(path));
        // The signal is emitted by hand, with no real property edit, to show the browser's change
        // signal alone marks the theme modified.
        emit designer.propertyBrowser->emitPropertyChange();
        QVERIFY(designer.isModified());
    }

    // A first start has no language stored and an English interface: the
    // panel's sensor names are English too.
    void freshSettingsShowEnglishSensorNames()
    {
        const QString path = makeFullTheme("Names");
        // Without config.ini no language is stored, which is the first-start case the test
        // describes.
        QFile::remove("config.ini");
        Designer designer;
        QVERIFY(designer.slotOpenFile(path));
        const QList<QWidget *> bound{designer.canvas->findChild<zuNumber *>(),
                                     designer.canvas->findChild<zuProgressBar *>(),
                                     designer.canvas->findChild<zuArc *>()};
        // Each widget bound to a sensor is selected in turn through the canvas signal. The
        // browser's "Quick Sensor" choices must then equal fastSensorNames.
        for (QWidget *widget : bound) {
            QVERIFY(widget);
            emit designer.canvas->emitSelectedWidget(widget);
            QCOMPARE(enumNames(*designer.propertyBrowser, "Quick Sensor"), fastSensorNames);
        }
    }
};

VISTREL_TEST_MAIN(TestDesigner)
#include "tst_designer.moc"
