/*
 * Checks the test seams themselves: the upper-case suffix expansion of file filters, the private
 * work folder set up by the test main, and that ScriptedPrompt and FakeClock each take over their
 * seam while they live.
 */
#include "base/prompt.h"
#include "base/clock.h"
#include "base/programfolder.h"
#include "tests/support/fakeclock.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"

#include <QDir>

class TestSeams : public QObject
{
    Q_OBJECT
private slots:
    void fileFiltersMatchUpperCaseSuffixes_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // Suffixes already present in both cases, like jpg, are left alone; only the missing
        // upper-case forms are appended after the existing patterns.
        QTest::newRow("pictures") << "file (*.bmp *.jpeg *.JPG *.jpg)" << "file (*.bmp *.jpeg *.JPG *.jpg *.BMP *.JPEG)";
        // A pattern with a prefix gains both the upper-case suffix and the fully upper-case form.
        QTest::newRow("prefix and two filters") << "file (update*.bin);;all (*)"
                                                << "file (update*.bin update*.BIN UPDATE*.BIN);;all (*)";
        QTest::newRow("no pattern list") << "anything" << "anything";
    }
    void fileFiltersMatchUpperCaseSuffixes()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(withUpperCaseSuffixes(filter), expected);
    }

    void runsInPrivateWorkFolder()
    {
        QCOMPARE(QDir::currentPath(), testsupport::workFolder());
        QCOMPARE(seam::programFolder(), testsupport::workFolder());
        QCOMPARE(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")), testsupport::workFolder() + "/runtime");
    }

    void scriptedPromptAnswersAndRecords()
    {
        ScriptedPrompt prompt;
        prompt.buttonAnswers.enqueue(QMessageBox::Yes);
        QCOMPARE(seam::question(nullptr, "t", "save?"), QMessageBox::Yes);
        // With the answer queue now empty, the warning falls back to Close.
        QCOMPARE(seam::warning(nullptr, "Warning", "x", QMessageBox::Close), QMessageBox::Close);
        QCOMPARE(prompt.messages.size(), 2);
        QCOMPARE(prompt.messages.at(1).text, QString("x"));
        QVERIFY(seam::prompt().openFileName(nullptr, "c", ".", "*.bin").isEmpty());
    }

    void fakeClockMovesOnlyWhenTold()
    {
        FakeClock clock;
        const QDateTime start = seam::clock().now();
        QCOMPARE(seam::clock().now(), start);
        clock.advance(1500);
        QCOMPARE(seam::clock().now(), start.addMSecs(1500));
        // The monotonic reading equals exactly the 1500 ms advanced.
        QCOMPARE(seam::clock().monotonicMs(), qint64(1500));
    }
};

// Runs these tests inside the temporary work folder set up by the shared main.
VISTREL_TEST_MAIN(TestSeams)
#include "tst_seams.moc"
