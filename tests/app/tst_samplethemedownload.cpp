// The sample themes a fresh installation lists: the command-line compiler and
// the image checker accept each, and the main window downloads each to the
// simulated display, which receives the very image the compiler wrote.
#include "compiler/deviceimagebuilder.h"
#include "tests/app/windowdisplay.h"
#include "theme/themepaths.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>

using namespace windowdisplay;

namespace {
// Runs a build tool headless; its exit status, with its output on failure.
int runBuildTool(const QString &program, const QStringList &args, QString *output)
{
    QProcess tool;
    // Standard input comes from the null device, so a tool that reads input sees end of file at
    // once instead of waiting on the test.
    tool.setStandardInputFile(QProcess::nullDevice());
    // Merged channels put standard error into the same output, so a failing tool's messages reach
    // the QVERIFY2 text.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, args);
    // A tool still running after 120 s counts as failure (-1), and output keeps whatever it held
    // before.
    if (!tool.waitForFinished(120000))
        return -1;
    *output = QString::fromLocal8Bit(tool.readAll());
    // A crash also gives -1, so the callers' checks pass only on a normal exit with code 0.
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array, which then differs from any compiled
    // image in the comparisons below.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

class TestSampleThemeDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        resetProgramState();
        QString output;
        // Runs once before all rows on the program folder; each row then expects
        // theme_<name>/<name>.ui there.
        QCOMPARE(runBuildTool(VISTREL_SAMPLETHEMES, {seam::programFolder()}, &output), 0);
    }

    void init()
    {
        // The two globals are zeroed so one row's values cannot carry into the next.
        resetProgramState();
        startupJpegSize = 0;
        jpegDuplicateFlag = 0;
    }

    void compilesAndDownloads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("landscape") << "Horizon";
        QTest::newRow("portrait") << "Column";
        QTest::newRow("round, animated") << "Round";
    }
    void compilesAndDownloads()
    {
        QFETCH(QString, name);
        // For the row "landscape" this is <program folder>/theme_Horizon/Horizon.ui, compiled into
        // <work folder>/compiled_Horizon/img.dat.
        const QString theme = seam::programFolder() + "/theme_" + name + "/" + name + ".ui";
        const QString outDir = testsupport::workFolder() + "/compiled_" + name;
        QString output;
        QVERIFY2(runBuildTool(VISTREL_COMPILE_TOOL, {theme, outDir}, &output) == 0, qPrintable(output));
        QVERIFY2(runBuildTool(VISTREL_IMGCHECK_TOOL, {outDir + "/img.dat"}, &output) == 0, qPrintable(output));
        const QByteArray compiled = fileBytes(outDir + "/img.dat");
        // More than 4096 bytes keeps an empty or stub image from passing the equality checks
        // further down.
        QVERIFY(compiled.size() > 4096);

        displaysim::Simulator::Options options = quietOptions();
        options.saveDownloadPath = testsupport::workFolder() + "/received_" + name + ".dat";
        Rig rig(options);
        QVERIFY(rig.plugged);
        CHECKED(connected(rig));
        auto *themes = rig.window->findChild<QComboBox *>("comboBox_defaultThemes");
        // setCurrentText changes nothing when the list lacks the text, so the name is checked
        // first.
        QVERIFY2(themes->findText(name) >= 0, qPrintable(name));
        themes->setCurrentText(name);
        rig.button("pushButton_download")->click();
        QVERIFY(rig.prompt.messages.isEmpty());
        CHECKED(endedAndStreamingAgain(rig, 120000));
        QCOMPARE(currentThemeFile, theme);

        // The window's own build writes img.dat into the program folder, and it must match the
        // command-line compiler's output byte for byte.
        QCOMPARE(fileBytes(seam::programFolder() + "/img.dat"), compiled);
        QCOMPARE(rig.sim.downloads().size(), 1);
        // Exactly one download, not a firmware one, with a good CRC and the same bytes in memory
        // and in the saved file.
        QVERIFY(!rig.sim.downloads().last().firmware);
        QVERIFY(rig.sim.downloads().last().crcOk);
        QCOMPARE(rig.sim.lastDownloadData(), compiled);
        QCOMPARE(fileBytes(options.saveDownloadPath), compiled);
        QVERIFY2(rig.sim.passed(), qPrintable(rig.sim.violations().join("; ")));
    }
};

VISTREL_TEST_MAIN(TestSampleThemeDownload)
#include "tst_samplethemedownload.moc"
