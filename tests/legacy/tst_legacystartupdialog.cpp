/*
 * Tests legacy::StartupImageDialog: its fixed form, how setParams accepts or clears a stored path,
 * how choosing a file copies a picture or a video's frames into the theme's images folder, and how
 * Ok and Cancel set the result and fields. Before each dialog is built, freshTheme makes theme_S
 * current with an images/boot.jpg. ScriptedPrompt answers the file, colour and message prompts
 * from queued values and records what was asked. The mplayer tool path is pointed at a shell
 * script in some rows and cleared by cleanup after every test.
 */
#include "base/externaltool.h"
#include "legacy/startupimagedialog.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"
#include "theme/themepaths.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {
QString work(const QString &name)
{
    return QDir(testsupport::workFolder()).filePath(name);
}

// A fresh current theme with images/boot.jpg; returns its folder with "/".
QString freshTheme()
{
    // Removing the folder first means every call starts from just boot.jpg. setCurrentThemeFile
    // makes S.ui the theme against which the dialog judges paths.
    const QString folder = work("theme_S/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "images");
    setCurrentThemeFile(folder + "S.ui");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.save(folder + "images/boot.jpg");
    return folder;
}

// The parent folder is created first. A failed open marks the test failed and returns from this
// helper only.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The colour shown is read from the Window role of the swatch label's palette.
QColor shownColour(legacy::StartupImageDialog &dialog)
{
    return dialog.ui->label_bgColor->palette().color(QPalette::Window);
}
}

class LegacyStartupDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Qt Test runs cleanup after each test. The empty path replaces any script set by
        // choosingAPicture, so it never reaches a later row.
        seam::setToolPath(QStringLiteral("mplayer"), QString());
    }

    void theFormIsAFramedWindowWithItsLimits()
    {
        legacy::StartupImageDialog dialog(nullptr);
        QCOMPARE(dialog.size(), QSize(401, 211));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Startup Image"));
        QVERIFY(!(dialog.windowFlags() & Qt::FramelessWindowHint));
        QCOMPARE(dialog.ui->spinBox_startupTotalTime->maximum(), 30000);
        QCOMPARE(dialog.ui->spinBox_startupTotalTime->singleStep(), 1000);
        QCOMPARE(dialog.ui->spinBox_startupDelayTime->maximum(), 1000);
        QCOMPARE(dialog.ui->spinBox_startupDelayTime->singleStep(), 10);
        QCOMPARE(dialog.ui->label_7->text(), QStringLiteral("Total Time"));
        QCOMPARE(dialog.ui->pushButton_ok->geometry(), QRect(20, 180, 75, 23));
        QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("pushButton_exit")));
    }

    void setParams_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shownPath");
        QTest::addColumn<int>("shownTotal");
        QTest::addColumn<int>("shownDelay");
        QTest::addColumn<QColor>("shownColour");
        // The second argument is the delay (40) and the third the total (5000). Only a file inside
        // the theme keeps them. In every other row, all four fields fall back to empty, 0, 0 and
        // black.
        QTest::newRow("a picture of the theme") << "./images/boot.jpg" << "./images/boot.jpg" << 5000 << 40
                                                << QColor(Qt::blue);
        QTest::newRow("a deleted picture starts empty") << "./images/gone.jpg" << "" << 0 << 0 << QColor(Qt::black);
        QTest::newRow("a folder is no picture") << "./images" << "" << 0 << 0 << QColor(Qt::black);
        QTest::newRow("outside the theme") << "./../theme_S/images/boot.jpg" << "" << 0 << 0 << QColor(Qt::black);
    }

    void setParams()
    {
        QFETCH(QString, path);
        QFETCH(QString, shownPath);
        QFETCH(int, shownTotal);
        QFETCH(int, shownDelay);
        QFETCH(QColor, shownColour);
        freshTheme();
        legacy::StartupImageDialog dialog(nullptr);
        dialog.setParams(path, 40, 5000, Qt::blue);
        QCOMPARE(dialog.ui->lineEdit_startupPicPath->text(), shownPath);
        QCOMPARE(dialog.ui->spinBox_startupTotalTime->value(), shownTotal);
        QCOMPARE(dialog.ui->spinBox_startupDelayTime->value(), shownDelay);
        QCOMPARE(::shownColour(dialog), shownColour);
    }

    void choosingAPicture_data()
    {
        QTest::addColumn<QString>("chosen");    // below the work folder; empty: cancelled
        QTest::addColumn<QByteArray>("player"); // the stand-in player's script
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("warnings");
        // A name already in the theme gets an underscore: boot.jpg is copied as boot_.jpg. A
        // picture already inside the theme is used where it lies.
        QTest::newRow("cancelled") << "" << QByteArray() << "./images/boot.jpg" << 0;
        QTest::newRow("a picture from outside") << "outside/logo.jpg" << QByteArray() << "./images/logo.jpg" << 0;
        QTest::newRow("a taken name gets a new one") << "outside/boot.jpg" << QByteArray() << "./images/boot_.jpg" << 0;
        QTest::newRow("already in the theme") << "theme_S/images/boot.jpg" << QByteArray() << "./images/boot.jpg" << 0;
        // The player's frames are real pictures: one that is none is refused.
        QImage frame(8, 6, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        QVERIFY(frame.save(work("frame.jpg"), "JPG"));
        // The script copies the saved frame as 00000001.jpg and 00000002.jpg into its current
        // folder, from which the dialog takes clip_0.jpg onward.
        const QByteArray copy = "cp '" + work("frame.jpg").toUtf8() + "' ";
        QTest::newRow("a video") << "outside/clip.mp4" << QByteArray(copy + "00000001.jpg\n" + copy + "00000002.jpg")
                                 << "./images/clip/clip_0.jpg" << 0;
        // "exit 0" writes no frames, so the dialog warns once and keeps boot.jpg.
        QTest::newRow("a video without frames") << "outside/clip.gif" << QByteArray("exit 0") << "./images/boot.jpg"
                                                << 1;
        QTest::newRow("a text named .png") << "outside/fake.png" << QByteArray() << "./images/boot.jpg" << 1;
    }

    void choosingAPicture()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, player);
        QFETCH(QString, shown);
        QFETCH(int, warnings);
        const QString folder = freshTheme();
        QDir(work("outside")).removeRecursively();
        // Videos are only named (the player is a stand-in), "fake" files
        // hold text, any other is a picture.
        const bool text = QFileInfo(chosen).fileName().startsWith("fake") || chosen.endsWith(".mp4")
                          || chosen.endsWith(".gif");
        if (!chosen.isEmpty() && !QFile::exists(work(chosen))) {
            // Every chosen file is first written as text. For picture rows the JPG then overwrites
            // it, and because of the short-circuit, save runs only when text is false.
            writeFile(work(chosen), "picture");
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::green);
            QVERIFY(text || picture.save(work(chosen), "JPG"));
        }
        if (!player.isEmpty()) {
            // The script gets read and execute rights for its owner only, then is set as the
            // mplayer path.
            writeFile(work("mplayer-stub"), "#!/bin/sh\n" + player + "\n");
            QFile::setPermissions(work("mplayer-stub"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            seam::setToolPath(QStringLiteral("mplayer"), work("mplayer-stub"));
        }
        ScriptedPrompt prompt;
        legacy::StartupImageDialog dialog(nullptr);
        dialog.setParams(QStringLiteral("./images/boot.jpg"), 0, 0, Qt::black);
        // An empty answer cancels the file prompt.
        prompt.fileAnswers << (chosen.isEmpty() ? QString() : work(chosen));
        dialog.ui->toolButton_startupPic->click();
        QCOMPARE(prompt.fileCaptions, QStringList{"Open File"});
        QVERIFY(prompt.fileFilters.first().startsWith("File (*.bmp *.jpeg *.jpg *.mp4 *.gif"));
        QCOMPARE(dialog.ui->lineEdit_startupPicPath->text(), shown);
        QCOMPARE(prompt.messages.size(), warnings);
        if (QFileInfo(chosen).fileName().startsWith("fake")) {
            QCOMPARE(prompt.messages.first().text, "The file " + work(chosen) + " cannot be read as a picture.");
            QVERIFY(!QFileInfo::exists(folder + "images/" + QFileInfo(chosen).fileName()));
        }
        // shown.mid(2) drops the leading "./", so the path in the field must name a real file
        // inside the theme.
        QVERIFY(QFileInfo(folder + shown.mid(2)).isFile());
        // Only Ok takes the field.
        QCOMPARE(dialog.path, QStringLiteral("./images/boot.jpg"));
    }

    void okTakesTheFields_data()
    {
        QTest::addColumn<bool>("clean");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("delay");
        // Both rows set 45000 and 2000, so "kept" shows the spin boxes clamping to their maxima,
        // 30000 and 1000.
        QTest::newRow("kept") << false << "./images/boot.jpg" << 30000 << 1000;
        QTest::newRow("cleaned") << true << "" << 0 << 0;
    }

    void okTakesTheFields()
    {
        QFETCH(bool, clean);
        QFETCH(QString, path);
        QFETCH(int, total);
        QFETCH(int, delay);
        freshTheme();
        ScriptedPrompt prompt;
        legacy::StartupImageDialog dialog(nullptr);
        dialog.setParams(QStringLiteral("./images/boot.jpg"), 20, 1000, Qt::black);
        dialog.ui->spinBox_startupTotalTime->setValue(45000);
        dialog.ui->spinBox_startupDelayTime->setValue(2000);
        // The colour chooser opens on red; its answer is taken at once.
        prompt.colorAnswers << QColor(Qt::green);
        dialog.ui->pushButton_setBgColor->click();
        QCOMPARE(prompt.colorRequests, 1);
        QCOMPARE(shownColour(dialog), QColor(Qt::green));
        // Cleaning empties the path and zeroes both times, but the chosen green colour survives
        // into bgColor.
        if (clean)
            dialog.ui->pushButton_cleanStartup->click();
        dialog.ui->pushButton_ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.path, path);
        QCOMPARE(int(dialog.totalMs), total);
        QCOMPARE(int(dialog.delayMs), delay);
        QCOMPARE(dialog.bgColor, QColor(Qt::green));
    }

    void cancelRejects()
    {
        freshTheme();
        legacy::StartupImageDialog dialog(nullptr);
        dialog.setParams(QStringLiteral("./images/boot.jpg"), 20, 1000, Qt::black);
        // The result is preset to Accepted, so the test only passes if Cancel actively sets
        // Rejected.
        dialog.setResult(QDialog::Accepted);
        dialog.ui->pushButton_cancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The real player, when it is there, on a clip the real converter makes.
    void theRealPlayerWritesFrames()
    {
        if (seam::toolPath(QStringLiteral("mplayer")).isEmpty() || seam::toolPath(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("mplayer or ffmpeg is not installed");
        const QString folder = freshTheme();
        const QString clip = work("outside/clip.gif");
        QDir().mkpath(work("outside"));
        // A one-second 32x24 test pattern at 5 frames a second gives five frames, hence at least
        // five files up to clip_4.jpg, numbered from 0.
        const ToolRun made = runTool(QStringLiteral("ffmpeg"),
                                     {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                      "testsrc=size=32x24:rate=5:duration=1", clip},
                                     QString(), 30000);
        QVERIFY2(made.ok(), qPrintable(made.message));
        ScriptedPrompt prompt;
        legacy::StartupImageDialog dialog(nullptr);
        dialog.setParams(QString(), 0, 0, Qt::black);
        prompt.fileAnswers << clip;
        dialog.ui->toolButton_startupPic->click();
        QCOMPARE(dialog.ui->lineEdit_startupPicPath->text(), QStringLiteral("./images/clip/clip_0.jpg"));
        const QStringList frames = QDir(folder + "images/clip").entryList(QDir::Files, QDir::Name);
        QVERIFY(frames.size() >= 5);
        QVERIFY(!QImage(folder + "images/clip/clip_0.jpg").isNull());
        QVERIFY(frames.contains("clip_4.jpg"));
    }
};

VISTREL_TEST_MAIN(LegacyStartupDialogTest)
#include "tst_legacystartupdialog.moc"
