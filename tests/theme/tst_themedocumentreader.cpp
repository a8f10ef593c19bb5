// Theme documents from shared theme folders are outside input: whatever the
// file holds, the reader and every consumer built on it (the theme sensor
// list, the editor's open) either take the whole document or nothing.
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "tests/support/dropwidget.h"
#include "tests/support/testmain.h"
#include "tests/theme/themefixtures.h"
#include "theme/themedocumentreader.h"
#include "theme/themefile.h"
#include "theme/themesensorlist.h"
#include "theme/zunumber.h"
#include "theme/zutext.h"

#include <QDomDocument>

namespace {
// A small real theme: a text between two numbers, as the writer saves it.
QByteArray writtenTheme()
{
    Canvas canvas(nullptr, false);
    drop<zuNumber>(canvas, "Number", QPoint(10, 10));
    drop<zuText>(canvas, "StaticText", QPoint(20, 40));
    drop<zuNumber>(canvas, "Number", QPoint(30, 80));
    return serializeThemeDocument(&canvas);
}

QByteArray nested(int levels)
{
    return "<ui>" + QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels) + "</ui>";
}
}

class TestThemeDocumentReader : public QObject
{
    Q_OBJECT

    QString themePath;

private slots:
    void init()
    {
        themePath = freshThemeFolder("Reader") + "Reader.ui";
    }

    void wholeDocumentIsTaken()
    {
        const QByteArray xml = writtenTheme();
        QDomDocument doc;
        QString error = "stale";
        QVERIFY(parseThemeDocument(xml, doc, &error));
        QCOMPARE(doc.documentElement().elementsByTagName("widget").count(), 3);

        QCOMPARE(readThemeSensorList(xml).size(), 2);
        QByteArray stored = xml;
        QVERIFY(writeThemeFile(themePath, stored));
        Canvas canvas(nullptr, false);
        QVERIFY(openThemeDocument(&canvas, themePath));
        QCOMPARE(canvas.findChildren<zuNumber *>().size(), 2);
        QCOMPARE(canvas.findChildren<zuText *>().size(), 3);   // numbers are texts too
    }

    // Each document is refused as a whole: no element of it reaches the
    // sensor list or the canvas, and the reader says why.
    void refusedDocuments_data()
    {
        QTest::addColumn<QByteArray>("xml");
        const QByteArray theme = writtenTheme();
        const int afterFirstWidget = theme.indexOf("</widget>") + 9;

        // About 175 KB, deep enough to exhaust the stack of a recursive parse.
        QTest::newRow("nested 25000 deep") << nested(25000);
        QTest::newRow("nested one level too deep") << nested(themereader::maxDepth);
        QTest::newRow("truncated after the first widget") << theme.left(afterFirstWidget + 20);
        QTest::newRow("truncated inside the last widget") << theme.left(theme.lastIndexOf("</widget>"));
        QByteArray broken = theme;
        const int lastGeometryEnd = theme.lastIndexOf("</geometry>");
        broken.replace(lastGeometryEnd, 11, "</geometri>");
        QTest::newRow("malformed last widget") << broken;
        QByteArray unclosed = theme;
        unclosed.replace("</ui>", "");
        QTest::newRow("root never closed") << unclosed;
        QTest::newRow("two roots") << theme + "<ui/>";
        // The streaming pass stops at the first fault; the DOM parse must
        // not go on past it into what was never measured.
        QTest::newRow("duplicate attribute, then nested deep")
            << "<ui a=\"1\" a=\"2\">" + nested(25000) + "</ui>";
        QTest::newRow("entities expanding a billion times")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE ui [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                          "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
                          "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]>"
                          "<ui><widget>&i;</widget></ui>");
        QTest::newRow("empty") << QByteArray();
        QByteArray large = theme;
        large.replace("</ui>", QByteArray(int(themereader::maxDocumentBytes), ' ') + "</ui>");
        QTest::newRow("larger than a theme can be") << large;
    }

    void refusedDocuments()
    {
        QFETCH(QByteArray, xml);
        QDomDocument doc;
        doc.setContent(QByteArray("<left><over/></left>"));
        QString error;
        QVERIFY(!parseThemeDocument(xml, doc, &error));
        QVERIFY(doc.documentElement().isNull());
        QVERIFY(!error.isEmpty());

        QString listError;
        QVERIFY(readThemeSensorList(xml, &listError).isEmpty());
        QCOMPARE(listError, error);

        QByteArray stored = xml;
        QVERIFY(writeThemeFile(themePath, stored));
        QList<sensorInfo> list{sensorInfo()};
        QString rebuildError;
        QVERIFY(rebuildThemeSensorList(themePath, list, &rebuildError));
        QVERIFY(list.isEmpty());
        QCOMPARE(rebuildError, error);

        Canvas canvas(nullptr, false);
        QString openError;
        QVERIFY(!openThemeDocument(&canvas, themePath, &openError));
        QCOMPARE(openError, error);
        QVERIFY(canvas.findChildren<zuText *>().isEmpty());
    }

    void nestingUpToTheLimitIsTaken()
    {
        QDomDocument doc;
        QVERIFY(parseThemeDocument(nested(themereader::maxDepth - 1), doc));
        QCOMPARE(doc.documentElement().tagName(), QString("ui"));
    }

    void missingAndOversizeFiles()
    {
        QDomDocument doc;
        QString error;
        QVERIFY(!loadThemeDocument(themePath + ".gone", doc, &error));
        QVERIFY(!error.isEmpty());

        // Too large is refused from the file size, before it is read.
        QFile file(themePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(themereader::maxDocumentBytes + 1));
        file.close();
        error.clear();
        QVERIFY(!loadThemeDocument(themePath, doc, &error));
        QVERIFY(error.contains("large"));
    }
};

VISTREL_TEST_MAIN(TestThemeDocumentReader)
#include "tst_themedocumentreader.moc"
