/*
 * Tests the picture scaling dialog and the startup image dialog by driving them through their
 * named child widgets, with a ScriptedPrompt answering message boxes, file choosers and colour
 * choosers in place of a user. Each slot starts from a fresh theme folder made in init and writes
 * a two-colour test picture with savePicture. The tests then check dialog geometry and zoom, what
 * OK writes back to disk, and the values the startup dialog publishes after OK or rejection. Where
 * a prompt is expected, its answers are queued before the click that raises it.
 */
#include "editor/scalepicturedialog.h"
#include "editor/startupimagedialog.h"
#include "tests/editor/editorfixtures.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {
// Left half red, right half blue.
void savePicture(const QString &path, QSize size = QSize(200, 100))
{
    // The default picture is 200x100, so the red/blue split falls at x = 100; tests that scale or
    // move the picture sample each half to see where the split ended up.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Starting at width / 2 makes columns 100..199 blue for the default width and leaves 0..99
    // red.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = size.width() / 2; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    }
    // The parent folder is created first so the picture can be saved into folders that do not
    // exist yet.
    QDir().mkpath(QFileInfo(path).path());
    // QVERIFY in a void helper only returns from the helper on failure; the calling test goes on
    // and fails later on the missing file.
    QVERIFY(picture.save(path));
}

template <class W>
W *child(QWidget &dialog, const char *name)
{
    // Returns null when no child of that type has that object name, and callers dereference the
    // result without a check.
    return dialog.findChild<W *>(QLatin1String(name));
}

bool near(QRgb a, QRgb b)
{
    // A tolerance of 40 per channel absorbs compression and scaling blur: 230,10,5 still matches
    // red 255,0,0 (differences 25, 10, 5).
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
}
}

class TestPictureDialogs : public QObject
{
    Q_OBJECT

    QString folder;

private slots:
    void init()
    {
        // Each slot gets its own theme folder, so files written by one row cannot leak into the
        // next; the concatenations below rely on it ending with a separator.
        folder = freshThemeFolder("Pics");
        QDir().mkpath(folder + "images");
    }

    void scaleDialogGeometryAndZoom()
    {
        savePicture(folder + "images/bg.jpg");
        ScalePictureDialog dialog;
        // The path is theme-relative and the numbers are the target canvas size, 480x320.
        dialog.setImage("./images/bg.jpg", 480, 320);
        // The dialog is the canvas plus margins, 480 + 70 by 320 + 100, with the frame placed at
        // 30,30.
        QCOMPARE(dialog.size(), QSize(550, 420));
        QCOMPARE(dialog.frameLabel->geometry(), QRect(30, 30, 480, 320));
        // Before any fill, the picture label starts at the frame's origin at 100x30 rather than at
        // the 200x100 picture size.
        QCOMPARE(dialog.pictureLabel->geometry(), QRect(0, 0, 100, 30));
        // Here one zoom step widens the label by one pixel (100 to 101) and leaves the height at
        // 30; zooming out returns it exactly to 100.
        child<QPushButton>(dialog, "pushButton_zoomIn")->click();
        QCOMPARE(dialog.pictureLabel->size(), QSize(101, 30));
        child<QPushButton>(dialog, "pushButton_zoomOut")->click();
        QCOMPARE(dialog.pictureLabel->size(), QSize(100, 30));
    }

    // Fill then OK: the picture stretched to the canvas, written in place.
    void fillAndOk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        // Only jpg and png answered Yes are written; No, a bmp and the upper-case JPEG extension
        // all leave the file as it was.
        QTest::newRow("jpg, yes") << "bg.jpg" << int(QMessageBox::Yes) << true;
        QTest::newRow("png, yes") << "bg.png" << int(QMessageBox::Yes) << true;
        QTest::newRow("jpg, no") << "bg.jpg" << int(QMessageBox::No) << false;
        QTest::newRow("bmp, yes") << "bg.bmp" << int(QMessageBox::Yes) << false;
        QTest::newRow("JPEG, yes") << "bg.JPEG" << int(QMessageBox::Yes) << false;
    }

    void fillAndOk()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(bool, written);
        savePicture(folder + "images/" + name);
        ScalePictureDialog dialog;
        dialog.setImage("./images/" + name, 480, 320);
        dialog.show();
        child<QPushButton>(dialog, "pushButton_fill")->click();
        ScriptedPrompt prompt;
        // The answer is queued before OK is clicked because the prompt only takes answers from its
        // queue when the dialog asks.
        prompt.buttonAnswers << QMessageBox::StandardButton(answer);
        child<QPushButton>(dialog, "pushButton_ok")->click();
        // Every row, including those that write nothing, raises exactly one notice.
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.first().title, QString("notice"));
        // The dialog closes only on Yes; after No it stays visible.
        QCOMPARE(dialog.isVisible(), answer != QMessageBox::Yes);
        const QImage result(folder + "images/" + name);
        // Rows that do not write still hold the original 200x100 picture on disk.
        QCOMPARE(result.size(), written ? QSize(480, 320) : QSize(200, 100));
        if (written) {
            // At mid-height, x = 10 lies in the stretched red half and x = 470 in the blue half,
            // so a wrong stretch would swap or mix these samples.
            QVERIFY(near(result.pixel(10, 160), qRgb(255, 0, 0)));
            QVERIFY(near(result.pixel(470, 160), qRgb(0, 0, 255)));
        }
    }

    // A picture dragged half out of the frame leaves black where it was.
    void draggedPictureLeavesBlack()
    {
        savePicture(folder + "images/bg.png");
        ScalePictureDialog dialog;
        dialog.setImage("./images/bg.png", 480, 320);
        child<QPushButton>(dialog, "pushButton_fill")->click();
        // With the filled picture 480 wide, moving it to x = 240 uncovers frame columns 0..239,
        // which render black; x = 300 is 60 pixels into the picture's red left half.
        dialog.pictureLabel->move(240, 0);
        const QImage frame = dialog.frameImage();
        QCOMPARE(frame.size(), QSize(480, 320));
        QVERIFY(near(frame.pixel(100, 160), qRgb(0, 0, 0)));
        QVERIFY(near(frame.pixel(300, 160), qRgb(255, 0, 0)));
    }

    // Without a picture OK would write a black frame over the file.
    void unreadablePictureDisablesOk_data()
    {
        QTest::addColumn<QString>("path");
        // Rows: a damaged file, a missing file, an empty path, and a path that climbs out of the
        // theme folder with "..".
        QTest::newRow("damaged") << "./images/broken.jpg";
        QTest::newRow("missing") << "./images/missing.jpg";
        QTest::newRow("none") << "";
        QTest::newRow("outside the theme") << "./../x.jpg";
    }

    void unreadablePictureDisablesOk()
    {
        QFETCH(QString, path);
        // broken.jpg is written in every row, so the final size check shows that nothing overwrote
        // it; 13 is the length of the text written.
        QFile broken(folder + "images/broken.jpg");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        ScalePictureDialog dialog;
        dialog.setImage(path, 320, 240);
        QVERIFY(!child<QPushButton>(dialog, "pushButton_ok")->isEnabled());
        ScriptedPrompt prompt;
        // The slot is called directly because click() does nothing on a disabled button; this
        // shows the slot itself writes nothing and raises no prompt.
        dialog.on_pushButton_ok_clicked();
        QVERIFY(prompt.messages.isEmpty());
        QCOMPARE(QFileInfo(folder + "images/broken.jpg").size(), qint64(13));
    }

    void startupDialogStartsFromStoredValues_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("picture there") << true;
        QTest::newRow("picture gone") << false;
    }

    void startupDialogStartsFromStoredValues()
    {
        QFETCH(bool, fileExists);
        if (fileExists)
            savePicture(folder + "images/logo.jpg");
        StartupImageDialog dialog;
        // The stored delay is 40 and the cycle count 3, as the spin box checks below show.
        dialog.setParams("./images/logo.jpg", 40, 3, QColor(Qt::blue));
        // When the stored picture is gone, every field starts empty: no path, zero counts and a
        // black background instead of the blue passed in.
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit_startupPicPath")->text(),
                 fileExists ? QString("./images/logo.jpg") : QString());
        QCOMPARE(child<QSpinBox>(dialog, "spinBox_startupCycleNum")->value(), fileExists ? 3 : 0);
        QCOMPARE(child<QSpinBox>(dialog, "spinBox_startupDelayTime")->value(), fileExists ? 40 : 0);
        QCOMPARE(child<QLabel>(dialog, "label_bgColor")->palette().color(QPalette::Window),
                 fileExists ? QColor(Qt::blue) : QColor(Qt::black));
        child<QPushButton>(dialog, "pushButton_ok")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // OK publishes the shown values through path, cycleNum and delayMs, the counts as quint16.
        QCOMPARE(dialog.path, fileExists ? QString("./images/logo.jpg") : QString());
        QCOMPARE(dialog.cycleNum, quint16(fileExists ? 3 : 0));
        QCOMPARE(dialog.delayMs, quint16(fileExists ? 40 : 0));
    }

    void startupPictureChoice_data()
    {
        QTest::addColumn<QString>("answer");   // empty: chooser cancelled
        QTest::addColumn<QString>("shown");
        // Outside pictures are copied into images keeping the upper-case extension, a clashing
        // name gets an underscore, a picture already in the theme is used where it is, and a gif
        // is split into frames with the first frame shown.
        QTest::newRow("cancelled") << "" << "./images/logo.jpg";
        QTest::newRow("outside picture") << "outside/pic.JPG" << "./images/pic.JPG";
        QTest::newRow("taken name") << "outside/logo.jpg" << "./images/logo_.jpg";
        QTest::newRow("already in the theme") << "theme" << "./images/logo.jpg";
        QTest::newRow("video") << "outside/clip.gif" << "./images/clip_gif/clip_0.jpg";
        // Refused by name: the picture chosen before stays.
        QTest::newRow("text named .png") << "outside/fake.png" << "./images/logo.jpg";
        QTest::newRow("the theme's own file") << "theme file" << "./images/logo.jpg";
    }

    void startupPictureChoice()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        savePicture(folder + "images/logo.jpg");
        // These pictures sit outside the theme, under the current directory; outside/logo.jpg
        // clashes with the theme's own logo.jpg.
        savePicture(QDir::currentPath() + "/outside/pic.JPG");
        savePicture(QDir::currentPath() + "/outside/logo.jpg");
        if (answer.endsWith(".gif")) {
            QVERIFY(makeGif(QDir::currentPath() + "/" + answer));
        }
        QString chosen = QDir::currentPath() + "/" + answer;
        if (answer == "theme")
            chosen = folder + "images/logo.jpg";
        // The theme's own document is saved at its real path, so choosing it offers a real
        // document file rather than an empty one.
        if (answer == "theme file") {   // as the real writer leaves it
            chosen = currentThemeFile;
            Canvas canvas(nullptr, false);
            QVERIFY(saveThemeDocument(&canvas, chosen));
        }
        // Rows whose file cannot be read as a picture are refused with a message and leave the
        // earlier choice in place.
        const bool refused = answer.contains("fake") || answer == "theme file";
        if (answer.contains("fake")) {
            QFile text(chosen);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("no picture");
        }
        StartupImageDialog dialog;
        dialog.setParams("./images/logo.jpg", 40, 3, QColor(Qt::blue));
        ScriptedPrompt prompt;
        // With nothing queued, the chooser counts as cancelled.
        if (!answer.isEmpty())
            prompt.fileAnswers << chosen;
        child<QToolButton>(dialog, "toolButton_startupPic")->click();
        // The chooser's filter must list the upper-case *.JPG pattern so that files like pic.JPG
        // can be picked.
        QVERIFY(prompt.fileFilters.first().contains("*.JPG"));
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit_startupPicPath")->text(), shown);
        if (refused) {
            QCOMPARE(prompt.messages.size(), 1);
            QCOMPARE(prompt.messages.first().text, "The file " + chosen + " cannot be read as a picture.");
            // A refused file is never copied into the theme's images folder.
            QVERIFY(!QFileInfo::exists(folder + "images/" + QFileInfo(chosen).fileName()));
        } else {
            QVERIFY(prompt.messages.isEmpty());
        }
        // Whatever the line edit shows must resolve against the theme to an existing file.
        QVERIFY(QFileInfo(toThemeAbsolutePath(shown)).isFile());
        child<QPushButton>(dialog, "pushButton_ok")->click();
        QCOMPARE(dialog.path, shown);
    }

    void cleanThenOkClearsButKeepsTheColour()
    {
        savePicture(folder + "images/logo.jpg");
        StartupImageDialog dialog;
        dialog.setParams("./images/logo.jpg", 40, 3, QColor(Qt::blue));
        // Cleaning empties the path and counts, and OK then publishes those empty values.
        child<QPushButton>(dialog, "pushButton_cleanStartup")->click();
        child<QPushButton>(dialog, "pushButton_ok")->click();
        QCOMPARE(dialog.path, QString());
        QCOMPARE(dialog.cycleNum, quint16(0));
        QCOMPARE(dialog.delayMs, quint16(0));
        // Cleaning leaves the background colour alone.
        QCOMPARE(dialog.bgColor, QColor(Qt::blue));
    }

    void colourChooser_data()
    {
        QTest::addColumn<QColor>("answer");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("chosen") << QColor(Qt::green) << QColor(Qt::green);
        // An invalid colour is the cancel answer, so the stored blue stays.
        QTest::newRow("cancelled") << QColor() << QColor(Qt::blue);
    }

    void colourChooser()
    {
        QFETCH(QColor, answer);
        QFETCH(QColor, expected);
        savePicture(folder + "images/logo.jpg");
        StartupImageDialog dialog;
        dialog.setParams("./images/logo.jpg", 40, 3, QColor(Qt::blue));
        ScriptedPrompt prompt;
        prompt.colorAnswers << answer;
        child<QPushButton>(dialog, "pushButton_setBgColor")->click();
        // The chooser is asked exactly once per click.
        QCOMPARE(prompt.colorRequests, 1);
        QCOMPARE(dialog.bgColor, expected);
        QCOMPARE(child<QLabel>(dialog, "label_bgColor")->palette().color(QPalette::Window), expected);
    }

    void cancelAndExitReject_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::newRow("cancel") << "pushButton_cancel";
        QTest::newRow("exit") << "pushButton_exit";
    }

    void cancelAndExitReject()
    {
        QFETCH(QString, buttonName);
        StartupImageDialog dialog;
        // Empty parameters suffice here, since both buttons reject and hide the dialog whatever it
        // holds.
        dialog.setParams(QString(), 0, 0, QColor());
        dialog.show();
        child<QPushButton>(dialog, qPrintable(buttonName))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
};

VISTREL_TEST_MAIN(TestPictureDialogs)
#include "tst_picturedialogs.moc"
