/*
 * Checks that commitWhole and writeThemeFile treat a write cut off by the file size limit as a
 * failure and leave the old file in place, and that both succeed when the data fits. Each row
 * first writes "old" into both targets. It then writes size bytes of 'n' to each under a 1024-byte
 * limit and reads the results back once the limit is out of scope.
 */
#include "base/savefile.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testmain.h"
#include "theme/themefile.h"

#include <QFile>
#include <QSaveFile>

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    // A write cut off by a full disk is a failure and leaves the old file.
    void cutOffWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("written");
        // 100 bytes fit under the 1024-byte limit, so both writes succeed and replace "old".
        QTest::newRow("fits") << 100 << true;
        // 5000 bytes exceed the limit, so both writes must fail and the files keep their three
        // bytes.
        QTest::newRow("cut off") << 5000 << false;
    }

    void cutOffWriteKeepsTheOldFile()
    {
        QFETCH(int, size);
        QFETCH(bool, written);
        const QString path = QStringLiteral("target.bin");
        const QString themePath = QStringLiteral("target.ui");
        // Both targets start as the three bytes "old", so a kept file shows up as size 3.
        for (const QString &p : {path, themePath}) {
            QFile old(p);
            QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old");
        }
        const QByteArray data(size, 'n');
        bool committed = false;
        bool themeWritten = false;
        {
            // The limit exists only inside this block, so the checks below run after it has gone
            // out of scope.
            FileSizeLimit disk(1024);
            QSaveFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(data);
            committed = commitWhole(file);
            QByteArray theme = data;
            themeWritten = writeThemeFile(themePath, theme);
        }
        QCOMPARE(committed, written);
        QCOMPARE(themeWritten, written);
        QFile result(path);
        QVERIFY(result.open(QIODevice::ReadOnly));
        // Either the whole new data or the untouched "old", never a partial write.
        QCOMPARE(result.readAll(), written ? data : QByteArray("old"));
        // The theme file is checked by size: 100 after a write that fits, 3 after one that was cut
        // off.
        QCOMPARE(QFileInfo(themePath).size(), written ? qint64(size) : qint64(3));
    }
};

VISTREL_TEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
