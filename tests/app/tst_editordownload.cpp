// The whole way of a theme made in the editor window: opened by the main
// window's editor button, created, given one widget of every kind by drops
// from the widget box, edited, backed up, saved, reopened and downloaded to
// the simulated display, which must receive exactly the image the editor built.
#include "editor/designer.h"
#include "editor/ide.h"
#include "editor/widgetbox.h"
#include "tests/app/windowdisplay.h"
#include "tests/support/fakeclock.h"
#include "tests/theme/themefixtures.h"
#include "theme/themepaths.h"
#include "theme/zutext.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>

using namespace windowdisplay;

namespace {
// A drop from the widget box onto the editor's canvas, as the window system delivers it.
void dropFromWidgetBox(Ide &ide, const QString &typeWord, QPoint at)
{
    // The events only point at the mime data, so the unique_ptr keeps it alive across both sends.
    std::unique_ptr<QMimeData> mime(widgetBoxMimeData(typeWord));
    // The enter is sent before the drop, in the order a real drag delivers them to the canvas.
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ide.designer->canvas, &enter);
    QDropEvent dropped(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ide.designer->canvas, &dropped);
}

// Only named widget children count, sorted by class name, so the order of the drops does not
// matter and unnamed helpers of the canvas are left out.
QStringList widgetKinds(QWidget *canvas)
{
    QStringList kinds;
    for (QObject *child : canvas->children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty())
            kinds << QString::fromLatin1(child->metaObject()->className());
    }
    kinds.sort();
    return kinds;
}

QStringList backupsOf(const QString &themeFile)
{
    return QDir(QFileInfo(themeFile).path() + "/backup").entryList(QDir::Files);
}
}

class TestEditorDownload : public QObject
{
    Q_OBJECT

private slots:
    void themeMadeInTheEditorReachesTheDisplay()
    {
        // The current theme is cleared so that the later comparisons prove the editor set it.
        resetProgramState();
        currentThemeFile.clear();
        currentThemeDir.clear();
        displaysim::Simulator::Options options = quietOptions();
        // The simulator writes each received image here; it is compared with the editor's image at
        // the end.
        options.saveDownloadPath = testsupport::workFolder() + "/received.dat";
        Rig rig(options);
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));

        const QString themeFile = seam::programFolder() + "/theme_Made/Made.ui";
        const QStringList allKinds{"zuArc", "zuDateTime", "zuImage", "zuNumber", "zuProgressBar", "zuText"};
        QByteArray built;
        bool done = false;
        // Runs while the main window execs the editor from the click at the end. A failing QVERIFY
        // here only leaves the lambda, so done stays false and the check after the click catches
        // it.
        rig.prompt.onExec = [&](QDialog *dialog) {
            auto *ide = qobject_cast<Ide *>(dialog);
            QVERIFY(ide);
            auto button = [&](const char *name) { return ide->findChild<QPushButton *>(name); };

            // Answers the file prompt that the New button opens; the theme goes to
            // theme_Made/Made.ui, as the next comparison checks.
            rig.prompt.fileAnswers.enqueue(seam::programFolder() + "/Made");
            button("pushButton_new")->click();
            QCOMPARE(currentThemeFile, themeFile);
            QVERIFY(!ide->designer->isModified());

            // Each type word gives one of the six classes in allKinds, dropped at points apart
            // from each other.
            const QList<QPair<QString, QPoint>> drops{
                {"StaticText", {10, 10}}, {"Number", {10, 60}}, {"Image", {200, 10}},
                {"ProgressBar", {10, 120}}, {"DateTime", {10, 200}}, {"Arc", {300, 150}}};
            for (const auto &drop : drops)
                dropFromWidgetBox(*ide, drop.first, drop.second);
            QCOMPARE(widgetKinds(ide->designer->canvas), allKinds);
            QVERIFY(ide->designer->isModified());
            // A text the file can be searched for, to tell saved from unsaved content.
            ide->designer->canvas->findChild<zuText *>()->setShowText("Made here");

            // Five minutes of changes make a backup; the theme file is untouched until saved.
            {
                // The fake clock starts at the real wall time, so only the monotonic jump past
                // backupIntervalMs is seen; the event loop runs for up to 30 s until one backup
                // file appears.
                FakeClock clock(QDateTime::currentDateTime());
                // Only the monotonic time moves: the display checks the wall time it is sent.
                clock.elapsed = Clock().monotonicMs() + Designer::backupIntervalMs + 1;
                QTRY_COMPARE_WITH_TIMEOUT(backupsOf(themeFile).size(), 1, 30000);
            }
            // The backup leaves the theme file itself without the edit.
            QVERIFY(!plainFile(themeFile).contains("Made here"));

            button("pushButton_save")->click();
            QVERIFY(!ide->designer->isModified());
            QVERIFY(plainFile(themeFile).contains("Made here"));

            // Reopened from the file, the theme is what was edited.
            rig.prompt.fileAnswers.enqueue(themeFile);
            button("pushButton_load")->click();
            QCOMPARE(widgetKinds(ide->designer->canvas), allKinds);
            QCOMPARE(ide->designer->canvas->findChild<zuText *>()->showText(), QString("Made here"));

            // Removed first so the file read after the click is the one this download built.
            QFile::remove(seam::programFolder() + "/img.dat");
            button("pushButton_download")->click();
            // The click builds img.dat before returning and keeps the button disabled while the
            // download runs.
            QVERIFY(!button("pushButton_download")->isEnabled());
            QFile image(seam::programFolder() + "/img.dat");
            QVERIFY(image.open(QIODevice::ReadOnly));
            built = image.readAll();
            // The end of the download gives the button back.
            QTRY_VERIFY_WITH_TIMEOUT(button("pushButton_download")->isEnabled(), 60000);
            // Rejecting ends the dialog's exec, so the click on pushButton_setStyle returns.
            ide->reject();
            done = true;
        };
        rig.button("pushButton_setStyle")->click();
        // Exactly one dialog was executed, the editor.
        QCOMPARE(rig.prompt.execClasses, QStringList{"Ide"});
        QVERIFY(done);
        QVERIFY(rig.prompt.messages.isEmpty());

        // The simulator must receive one theme download, not firmware, with a matching CRC and
        // exactly the bytes built, both in memory and in the saved file.
        QVERIFY(built.size() > 4096);
        QCOMPARE(rig.sim.downloads().size(), 1);
        QVERIFY(!rig.sim.downloads().last().firmware);
        QVERIFY(rig.sim.downloads().last().crcOk);
        QCOMPARE(rig.sim.lastDownloadData(), built);
        QFile received(options.saveDownloadPath);
        QVERIFY(received.open(QIODevice::ReadOnly));
        QCOMPARE(received.readAll(), built);

        // After the download the display comes back to streaming within 10 s, and the theme made
        // in the editor stays current.
        CHECKED(endedAndStreamingAgain(rig, 10000));
        QCOMPARE(currentThemeFile, themeFile);
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }

    // The editor opens another theme than the one the list shows and closes:
    // the list then shows the theme the preview shows, and Download sends it.
    void themeOpenedInTheEditorIsListedAndSent_data()
    {
        // The same opening is checked for a theme under the program folder and for one in a
        // temporary folder.
        QTest::addColumn<bool>("installed");
        QTest::newRow("an installed theme") << true;
        QTest::newRow("a theme from elsewhere") << false;
    }
    void themeOpenedInTheEditorIsListedAndSent()
    {
        QFETCH(bool, installed);
        resetProgramState();
        currentThemeFile.clear();
        currentThemeDir.clear();
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString column = seam::programFolder() + "/theme_Column/Column.ui";
        const QString round = installed ? seam::programFolder() + "/theme_Round/Round.ui"
                                        : elsewhere.path() + "/Round/Round.ui";
        // Blue and red themes build different images, so the download shows which theme was sent.
        QVERIFY(writeColouredTheme(column, Qt::blue));
        QVERIFY(writeColouredTheme(round, Qt::red));
        const QByteArray expected = builtImage(round);
        QVERIFY(!expected.isEmpty());
        QVERIFY(expected != builtImage(column));
        // The stored target makes the list start on Column.
        saveTargetUiPath(column);

        Rig rig;
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        auto *themes = rig.window->findChild<QComboBox *>("comboBox_defaultThemes");
        QCOMPARE(themes->currentText(), QString("Column"));
        bool opened = false;
        rig.prompt.onExec = [&](QDialog *dialog) {
            auto *ide = qobject_cast<Ide *>(dialog);
            QVERIFY(ide);
            // Load opens the red theme instead of the listed one.
            rig.prompt.fileAnswers.enqueue(round);
            ide->findChild<QPushButton *>("pushButton_load")->click();
            QCOMPARE(currentThemeFile, round);
            ide->reject();
            opened = true;
        };
        rig.button("pushButton_setStyle")->click();
        QVERIFY(opened);

        // An installed theme is selected by its name; a theme from elsewhere leaves the list on
        // its first entry.
        QCOMPARE(themes->currentIndex(), installed ? themes->findText("Round") : 0);
        const QImage preview = rig.label("label_preview")->pixmap(Qt::ReturnByValue).toImage();
        // The preview shows the red of the opened theme, and the stored target now points to it.
        QCOMPARE(preview.pixel(10, 10), qRgb(255, 0, 0));
        QCOMPARE(loadTargetUiPath(), round);
        rig.button("pushButton_download")->click();
        // Download from the main window, then the display must stream again within 60 s with no
        // message shown.
        CHECKED(endedAndStreamingAgain(rig, 60000));
        QVERIFY(rig.prompt.messages.isEmpty());
        QCOMPARE(rig.sim.downloads().size(), 1);
        // The bytes sent are the red theme's, and the list stays where the editor left it.
        QCOMPARE(rig.sim.lastDownloadData(), expected);
        QCOMPARE(currentThemeFile, round);
        QCOMPARE(themes->currentIndex(), installed ? themes->findText("Round") : 0);
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }
};

VISTREL_TEST_MAIN(TestEditorDownload)
#include "tst_editordownload.moc"
