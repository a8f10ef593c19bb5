/*
 * Checks the text report of a sensor list and its export to a chosen file. sensorReportText turns
 * each entry into a fixed block of lines. sensorReportDefaultName builds a file name from a time.
 * exportSensorReport asks the ScriptedPrompt for a file name and writes the report of the global
 * sensorList there. An empty answer queue acts as a cancel. Tests that set sensorList clear it
 * again afterwards.
 */
#include "sensors/sensorreport.h"
#include "tests/support/fakeclock.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/sensorfixtures.h"
#include "tests/support/testmain.h"

#include <QFile>

namespace {
// A file that cannot be opened reads as empty, so a missing file fails the comparison instead of
// stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSensorReport : public QObject
{
    Q_OBJECT
private slots:
    void blocks()
    {
        const QList<sensorInfo> list = {
            testsupport::sensorReading("Intel Core i7", 11, "CPU Package", 10, 1, QString::fromUtf8("°C"), 45.0),
            testsupport::sensorReading("System", 0, "Disk Total", 0, 8, "GB", 1234567.0),
        };
        // Each block holds the type in three zero-padded digits, the hwType id with the item and
        // the readingId with the label. The value is followed by its unit with no space, then two
        // blank lines. 1234567 prints as 1.23457e+06, with six significant digits. An empty list
        // gives an empty string.
        QCOMPARE(sensorReportText(list),
                 QString::fromUtf8("type: 001\n"
                                   "id:   011  Intel Core i7\n"
                                   "id:   010  CPU Package\n"
                                   "value:     45°C\n\n\n"
                                   "type: 008\n"
                                   "id:   000  System\n"
                                   "id:   000  Disk Total\n"
                                   "value:     1.23457e+06GB\n\n\n"));
        QCOMPARE(sensorReportText({}), QString());
    }

    void numbers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("typeLine");
        QTest::addColumn<QString>("valueLine");
        // -1 becomes "-01" because the sign counts toward the width of 3. 1234 is longer than that
        // width and prints in full. Values show no trailing zeros.
        QTest::newRow("half") << 7 << 0.5 << "type: 007" << "value:     0.5";
        QTest::newRow("negative type") << -1 << 45.0 << "type: -01" << "value:     45";
        QTest::newRow("wide type") << 1234 << -3.25 << "type: 1234" << "value:     -3.25";
    }

    void numbers()
    {
        QFETCH(int, type);
        QFETCH(double, value);
        const QStringList lines = sensorReportText({testsupport::sensorReading("s", 0, "r", 0, type, "", value)}).split('\n');
        QTEST(lines.at(0), "typeLine");
        QTEST(lines.at(3), "valueLine");
    }

    void defaultName()
    {
        // Seconds are dropped: the name ends with the date and then hours and minutes joined by
        // '-'.
        QCOMPARE(sensorReportDefaultName(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
                 QString("./zuVadeInfo 2026-03-04 05-06"));
    }

    void exportWritesTheChosenFile()
    {
        ScriptedPrompt prompt;
        FakeClock clock;
        sensorList = {testsupport::sensorReading("CPU", 11, "Package", 10, 1, "C", 50.0)};
        prompt.fileAnswers.enqueue("report.txt");
        QFile old("report.txt");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'x')); // a longer file is replaced, not overwritten in part
        old.close();
        // The caption and filter go to the prompt unchanged, and the file receives the report as
        // UTF-8.
        QVERIFY(exportSensorReport(nullptr, "save info", "info(*.txt)"));
        QCOMPARE(prompt.fileCaptions, QStringList({"save info"}));
        QCOMPARE(prompt.fileFilters, QStringList({"info(*.txt)"}));
        QCOMPARE(readFile("report.txt"), sensorReportText(sensorList).toUtf8());
        sensorList.clear();
    }

    void cancelWritesNothing()
    {
        ScriptedPrompt prompt; // no answer: cancelled
        sensorList = {testsupport::sensorReading("CPU", 11, "Package", 10, 1, "C", 50.0)};
        const QStringList before = QDir().entryList(QDir::Files);
        // Without an answer the export returns false, and the folder's file list stays the same.
        QVERIFY(!exportSensorReport(nullptr, "save info", "info(*.txt)"));
        QCOMPARE(QDir().entryList(QDir::Files), before);
        sensorList.clear();
    }

    void unwritableFileIsSkipped()
    {
        ScriptedPrompt prompt;
        prompt.fileAnswers.enqueue("missing-folder/report.txt");
        // The missing folder is not created, so the write fails and the export returns false.
        QVERIFY(!exportSensorReport(nullptr, "save info", "info(*.txt)"));
        QVERIFY(!QFile::exists("missing-folder/report.txt"));
    }
};

VISTREL_TEST_MAIN(TestSensorReport)
#include "tst_sensorreport.moc"
