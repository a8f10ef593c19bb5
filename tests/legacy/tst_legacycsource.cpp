/*
 * Tests the older build's C source export. legacy::canvasCSource and legacy::writeCSource turn
 * theme elements into creation calls for the display's widget library, append the characters each
 * widget shows to a caller's string and record picture symbols in the global
 * legacy::imageSymbolList. The worked example must come out byte for byte, both in-process and
 * from the VISTREL_CSOURCE command. Texts holding quotes, backslashes, trigraphs and line breaks
 * must still compile with the system's cc against libraryDeclarations, and alignments outside the
 * library's three names are refused with an error naming the widget. Further tests fix
 * cStringContent escaping, the naming of font symbols and the choice of an English family from a
 * TrueType name table.
 */
#include "compiler/fontnametable.h"
#include "editor/canvasbase.h"
#include "legacy/csourceexport.h"
#include "legacy/widgetfromxml.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "tests/support/testmain.h"

#include <QDomDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QtEndian>

namespace {
// The example theme: a picture canvas and one widget of each kind, every
// element carrying all the children the export reads.
const char *const exampleTheme = R"(<ui>
<widgetParent objectName="background" type="1">
 <geometry><x>0</x><y>0</y><width>320</width><height>240</height></geometry>
 <backgroundType>1</backgroundType><backgroundColor>ffffffff</backgroundColor>
 <backgroundImagePath>./images/sky_0.jpg</backgroundImagePath><imageDelay>100</imageDelay>
</widgetParent>
<widget objectName="StaticText 1" parentName="background" type="2" globalID="0" sameTypeID="1">
 <geometry><x>10</x><y>20</y><width>80</width><height>30</height></geometry><isHide>0</isHide>
 <font><text>Hello</text><fontName>Arial</fontName><fontColor>ff000000</fontColor><fontSize>12</fontSize><bold>0</bold><italic>0</italic></font>
 <characterSet>0</characterSet><isTransparent>0</isTransparent><isAutoLineBreak>1</isAutoLineBreak>
 <backgroundColor>ffffffff</backgroundColor><hAlign>1</hAlign><vAlign>1</vAlign><isEnable>1</isEnable>
</widget>
<widget objectName="Number 2" parentName="background" type="5" globalID="1" sameTypeID="2">
 <geometry><x>100</x><y>20</y><width>80</width><height>30</height></geometry><isHide>0</isHide>
 <font><text>42.0</text><fontName>Plain Sans</fontName><fontColor>ffff0000</fontColor><fontSize>16</fontSize><bold>1</bold><italic>0</italic></font>
 <characterSet>0</characterSet><isTransparent>1</isTransparent><isAutoLineBreak>0</isAutoLineBreak>
 <backgroundColor>ff000000</backgroundColor><hAlign>2</hAlign><vAlign>0</vAlign><isEnable>0</isEnable>
 <sensor><fastSensor>0</fastSensor></sensor>
</widget>
<widget objectName="DateTime 1" parentName="background" type="6" globalID="2" sameTypeID="1">
 <geometry><x>0</x><y>200</y><width>200</width><height>30</height></geometry><isEnable>1</isEnable><isHide>0</isHide>
 <font><text>2022-01-01 12:00:00</text><fontName>Arial</fontName><fontColor>ffffffff</fontColor><fontSize>14</fontSize><bold>0</bold><italic>1</italic></font>
 <backgroundColor>ff000000</backgroundColor><isTransparent>1</isTransparent>
 <dateTimeFormat>yyyy-mm-dd hh:nn:ss</dateTimeFormat><hAlign>1</hAlign><vAlign>1</vAlign><fontColor>ffffffff</fontColor>
</widget>
<widget objectName="Image 1" parentName="background" type="4" globalID="3" sameTypeID="1">
 <geometry><x>150</x><y>60</y><width>100</width><height>100</height></geometry><isHide>0</isHide>
 <imagePath>./images/logo.png</imagePath><isEnable>1</isEnable><imageDelay>0</imageDelay>
</widget>
<widget objectName="ProgressBar 1" parentName="background" type="3" globalID="4" sameTypeID="1">
 <geometry><x>20</x><y>120</y><width>120</width><height>20</height></geometry><isHide>0</isHide>
 <font><fontName>Arial</fontName><fontColor>ff000000</fontColor><fontSize>9</fontSize><bold>0</bold><italic>0</italic></font>
 <isEnable>1</isEnable><defaultPercent>50</defaultPercent><showPercentText>1</showPercentText>
 <style><showType>0</showType></style>
</widget>
</ui>)";

// This is the exact export of exampleTheme. hAlign 1 and 2 become zuAlignHCenter and
// zuAlignHRight, vAlign 0 becomes zuAlignVTop, and colours lose their alpha byte (ff000000 becomes
// RGB888(0x000000)). The font symbol is FONT_LIB_C_ plus the upper-cased family with spaces as
// underscores, then modifiers, then the size; Number 2's bold gives BOLD_WEIGHT75. Per the
// declared parameters, the last three flags are line break, transparency and hide. The progress
// bar's two RGB_CONVERT colours do not come from its element.
const char *const exampleSource =
    "    //背景\n"
    "    zuBackgroundQuickCreate(ID_BACKGROUND,ZU_MONITOR_WIDTH,ZU_MONITOR_HEIGHT,false,0,IMAGE_SKY_0_JPG_ADDR);\n"
    "\n"
    "    //文本\n"
    "    zuTextQuickCreate(ID_STATICTEXT_1,ID_BACKGROUND,10,20,80,30,(uint8_t *)\"Hello\",FONT_LIB_C_ARIAL_12,"
    "RGB888(0x000000),RGB888(0xffffff),zuAlignHCenter,zuAlignVCenter,0,0,true,false,false);\n"
    "    nTextSetEnabled(ID_STATICTEXT_1,true);\n"
    "\n"
    "    //文本\n"
    "    zuNumberQuickCreate(ID_NUMBER_2,ID_BACKGROUND,100,20,80,30,(uint8_t *)\"42.0\","
    "FONT_LIB_C_PLAIN_SANS_BOLD_WEIGHT75_16,RGB888(0xff0000),RGB888(0x000000),zuAlignHRight,zuAlignVTop,0,0,"
    "false,true,false);\n"
    "    nTextSetEnabled(ID_NUMBER_2,false);\n"
    "\n"
    "    //日期时间\n"
    "    zuDateTimeQuickCreate(ID_DATETIME_1,ID_BACKGROUND,0,200,200,30,(uint8_t *)\"yyyy-mm-dd hh:nn:ss\","
    "FONT_LIB_C_ARIAL_ITALIC_14,RGB888(0xffffff),RGB888(0x000000),zuAlignHCenter,zuAlignVCenter,true,false);\n"
    "    nDateTimeSetEnabled(ID_DATETIME_1,true);\n"
    "\n"
    "    zuImageCreate(ID_IMAGE_1,ID_BACKGROUND,150,60,IMAGE_LOGO_PNG_ADDR,false);\n"
    "    nImageSetEnabled(ID_IMAGE_1,true);\n"
    "\n"
    "    zuProgressBarQuickCreate(ID_PROGRESSBAR_1,ID_BACKGROUND,20,120,120,20,FONT_LIB_C_ARIAL_9,RGB888(0x000000),"
    "RGB_CONVERT(230,230,230),RGB_CONVERT(6,176,37),0,true,false);\n"
    "    nProgressBarSetEnabled(ID_PROGRESSBAR_1,true);\n"
    "    nProgressBarSetPercent(ID_PROGRESSBAR_1,50);\n"
    "\n"
    "\n";

QDomElement parsed(QDomDocument &doc, const QString &xml)
{
    // Parse errors are ignored; on bad XML, documentElement returns a null element.
    doc.setContent(xml);
    return doc.documentElement();
}

// A canvas of the older preview, holding widgets read from their elements.
struct Board
{
    Board()
    {
        // Widgets name their parent background in the export, so the canvas takes that object
        // name.
        canvas.setObjectName(QStringLiteral("background"));
        // imageSymbolList is global and grows with every export, so each Board starts it empty and
        // the tests can count entries.
        legacy::imageSymbolList.clear();
        // Sets a current theme file inside the work folder before anything reads an element.
        setCurrentThemeFile(testsupport::workFolder() + "/theme_x/x.ui");
    }
    QWidget *read(const QDomElement &element)
    {
        // The element's type attribute picks the class to build, for example 2 for text, 5 for
        // number and 6 for date and time. The new widget's parent is the board's canvas.
        return legacy::createWidgetFromXml(element.attribute("type").toInt(), &canvas, element, false);
    }
    // Reads the one widget element of xml and exports it.
    QString exportOne(const QString &xml)
    {
        const QDomElement element = parsed(doc, xml);
        widget = read(element);
        return widget ? legacy::writeCSource(widget, element, characters, font) : QStringLiteral("<none>");
    }
    CanvasBase canvas{nullptr, true};
    QDomDocument doc;
    QWidget *widget = nullptr;
    // characters keeps growing across exports on one board, and font is passed in and updated by
    // each export.
    QString characters;
    QFont font;
};

QString textElement(const QString &children)
{
    // Builds a text widget element (type 2). Tests make a number from it by replacing type="2"
    // with type="5".
    return QStringLiteral("<widget objectName=\"StaticText 1\" parentName=\"background\" type=\"2\" globalID=\"0\" "
                          "sameTypeID=\"1\">%1</widget>")
        .arg(children);
}

// What the export's C assumes of the display's widget library: its types,
// colour macros, alignments, monitor size and the creation calls with their
// parameter types.
const char *const libraryDeclarations = R"(#include <stdbool.h>
#include <stdint.h>
typedef struct zuFontTag { int unused; } zuFont;
#define RGB888(c) ((uint32_t)(c))
#define RGB_CONVERT(r, g, b) ((uint32_t)((r) << 16 | (g) << 8 | (b)))
enum { zuAlignHLeft, zuAlignHCenter, zuAlignHRight };
enum { zuAlignVTop, zuAlignVCenter, zuAlignVBottom };
enum { ZU_MONITOR_WIDTH = 320, ZU_MONITOR_HEIGHT = 240, noImage = 0 };
void zuBackgroundQuickCreate(int id, int width, int height, bool colourOnly, uint32_t colour, uint32_t image);
void zuTextQuickCreate(int id, int parent, int x, int y, int w, int h, uint8_t *text, zuFont font, uint32_t colour,
                       uint32_t background, int hAlign, int vAlign, int a, int b, bool lineBreak, bool transparent,
                       bool hide);
void zuNumberQuickCreate(int id, int parent, int x, int y, int w, int h, uint8_t *text, zuFont font, uint32_t colour,
                         uint32_t background, int hAlign, int vAlign, int a, int b, bool lineBreak, bool transparent,
                         bool hide);
void zuDateTimeQuickCreate(int id, int parent, int x, int y, int w, int h, uint8_t *format, zuFont font,
                           uint32_t colour, uint32_t background, int hAlign, int vAlign, bool transparent, bool hide);
void zuImageCreate(int id, int parent, int x, int y, uint32_t image, bool hide);
void zuProgressBarQuickCreate(int id, int parent, int x, int y, int w, int h, zuFont font, uint32_t colour,
                              uint32_t track, uint32_t fill, int a, bool showPercent, bool hide);
void nTextSetEnabled(int id, bool on);
void nDateTimeSetEnabled(int id, bool on);
void nImageSetEnabled(int id, bool on);
void nProgressBarSetEnabled(int id, bool on);
void nProgressBarSetPercent(int id, int percent);
)";

// Compiles exported statements as the body of a function with the system's
// C compiler, after the library's declarations and the symbols the body
// names (widget ids, pictures, fonts). Empty when it compiles; otherwise the
// compiler's complaint.
QString compileC(const QString &body, const QString &name)
{
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("cc"));
    // The "no cc" sentinel lets callers skip the test rather than fail it.
    if (compiler.isEmpty())
        return QStringLiteral("no cc");
    QSet<QString> ids, fonts;
    // Every widget id, picture symbol and font symbol named in the body is collected. Ids and
    // pictures become enumerators of one enum, and fonts become extern declarations. For example,
    // a body naming IMAGE_LOGO_PNG_ADDR and FONT_LIB_C_ARIAL_12 gets "enum { IMAGE_LOGO_PNG_ADDR
    // };" and "extern const zuFont FONT_LIB_C_ARIAL_12;".
    const QRegularExpression symbol(QStringLiteral("\\b(ID_\\w*|IMAGE_\\w*_ADDR|FONT_LIB_C_\\w*)"));
    for (auto it = symbol.globalMatch(body); it.hasNext();) {
        const QString found = it.next().captured(1);
        (found.startsWith(QLatin1String("FONT_")) ? fonts : ids).insert(found);
    }
    QString header = QString::fromUtf8(libraryDeclarations);
    if (!ids.isEmpty())
        header += "enum { " + QStringList(ids.values()).join(", ") + " };\n";
    for (const QString &font : fonts)
        header += "extern const zuFont " + font + ";\n";
    const QString folder = testsupport::workFolder() + "/c_" + name;
    QDir().mkpath(folder);
    auto write = [&folder](const QString &file, const QString &text) {
        QFile out(folder + "/" + file);
        return out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) >= 0;
    };
    // theme.c includes body.c inside a function, so the exported statements compile as a function
    // body, just as the export emits them.
    if (!write("library.h", header) || !write("body.c", body)
        || !write("theme.c", "#include \"library.h\"\nvoid createTheme(void)\n{\n#include \"body.c\"\n}\n"))
        return QStringLiteral("cannot write the C files");
    QProcess cc;
    cc.setWorkingDirectory(folder);
    // The compile is -c only, so the extern fonts never need definitions; -Werror makes any
    // warning a failure.
    cc.start(compiler, {"-std=c99", "-Werror", "-c", "theme.c", "-o", "theme.o"});
    if (!cc.waitForFinished(60000))
        return QStringLiteral("cc did not finish");
    const QString complaint = QString::fromUtf8(cc.readAllStandardError());
    // On failure the complaint is returned with the body appended, so the test output shows the
    // source that failed.
    return cc.exitStatus() == QProcess::NormalExit && cc.exitCode() == 0 ? QString()
                                                                          : complaint + QStringLiteral("\n") + body;
}

QString dateTimeElement(const QString &children)
{
    // Builds a date and time widget element (type 6) with the given children.
    return QStringLiteral("<widget objectName=\"DateTime 1\" parentName=\"background\" type=\"6\" globalID=\"0\" "
                          "sameTypeID=\"1\">%1</widget>")
        .arg(children);
}

// A TrueType "name" table with the given (platform, encoding, language, text)
// records of name id 1, the text stored in UTF-16 or Latin-1 by platform.
struct NameRecord
{
    // A platform of 1 stores its text as Latin-1, and any other platform as UTF-16 big-endian.
    quint16 platform, encoding, language;
    QString text;
};
QByteArray nameTable(const QList<NameRecord> &records)
{
    // The 6-byte header holds format 0, then the record count at offset 2 and the storage offset 6
    // + 12 × count at offset 4.
    QByteArray head(6, 0), storage;
    qToBigEndian<quint16>(quint16(records.size()), head.data() + 2);
    qToBigEndian<quint16>(quint16(6 + 12 * records.size()), head.data() + 4);
    for (const NameRecord &r : records) {
        QByteArray bytes;
        if (r.platform == 1) {
            bytes = r.text.toLatin1();
        } else {
            for (QChar c : r.text) {
                bytes.append(char(c.unicode() >> 8));
                bytes.append(char(c.unicode() & 0xff));
            }
        }
        QByteArray entry(12, 0);
        // Each 12-byte record holds platform, encoding, language, name id 1, the length, and the
        // offset into storage. For example, one Windows record "Cut" gives 6 + 12 = 18 bytes of
        // header and record plus 6 bytes of text, 24 in all, so left(20) cuts the text.
        const quint16 values[] = {r.platform, r.encoding, r.language, 1, quint16(bytes.size()),
                                  quint16(storage.size())};
        for (int i = 0; i < 6; ++i)
            qToBigEndian<quint16>(values[i], entry.data() + 2 * i);
        head += entry;
        storage += bytes;
    }
    return head + storage;
}
}

class TestLegacyCSource : public QObject
{
    Q_OBJECT
private slots:
    // Exports the example as the command would: the canvas element through canvasCSource, and each
    // widget through writeCSource with a fresh character string and font.
    void workedExampleByteForByte()
    {
        Board board;
        QDomDocument doc;
        const QDomElement root = parsed(doc, QString::fromUtf8(exampleTheme));
        QString source;
        QStringList collections;
        for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
            if (element.tagName() == "widgetParent") {
                source += legacy::canvasCSource(&board.canvas, element);
                continue;
            }
            QWidget *widget = board.read(element);
            QVERIFY2(widget, qPrintable(element.attribute("objectName")));
            QString characters;
            QFont font;   // no underline, no strike-out
            source += legacy::writeCSource(widget, element, characters, font);
            collections << characters;
        }
        QCOMPARE(source.toUtf8(), QByteArray(exampleSource));
        // The date and time widget adds the ten digits after its format text, the progress bar
        // adds "%" and the digits, and the image adds nothing.
        QCOMPARE(collections, (QStringList{"Hello", "42.0", "2022-01-01 12:00:000123456789", "", "%0123456789"}));
        QCOMPARE(legacy::imageSymbolList.size(), 2);
        QCOMPARE(legacy::imageSymbolList.at(0).first, QString("IMAGE_SKY_0_JPG_ADDR"));
        QCOMPARE(legacy::imageSymbolList.at(1).first, QString("IMAGE_LOGO_PNG_ADDR"));
        // Both pictures are recorded in document order, the canvas background first, and each with
        // an empty second field.
        QVERIFY(legacy::imageSymbolList.at(0).second.isEmpty() && legacy::imageSymbolList.at(1).second.isEmpty());
        // The widgets were brought up to date from their elements.
        auto *image = board.canvas.findChild<QWidget *>("Image 1");
        QVERIFY(image);
        // Reading an element also places the widget at the element's geometry.
        QCOMPARE(image->geometry(), QRect(150, 60, 100, 100));
    }

    void commandWritesTheExampleFromAThemeFile()
    {
        const QString folder = testsupport::workFolder() + "/theme_example";
        QVERIFY(QDir().mkpath(folder));
        QByteArray data(exampleTheme);
        // writeThemeFile stores the example as a theme file, which is the input the command reads.
        QVERIFY(writeThemeFile(folder + "/example.ui", data));
        QProcess tool;
        tool.start(VISTREL_CSOURCE, {folder + "/example.ui"});
        QVERIFY(tool.waitForFinished(30000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        const QByteArray out = tool.readAllStandardOutput();
        QVERIFY2(out.startsWith(exampleSource), out.constData());
        // Without an output path, the command prints the source to standard output and then
        // comment lines with all collected characters and one picture line per symbol.
        QCOMPARE(out.mid(int(qstrlen(exampleSource))),
                 QByteArray("    // characters: Hello42.02022-01-01 12:00:000123456789%0123456789\n"
                            "    // picture: IMAGE_SKY_0_JPG_ADDR\n    // picture: IMAGE_LOGO_PNG_ADDR\n"));

        QProcess broken;
        broken.start(VISTREL_CSOURCE, {folder + "/missing.ui"});
        QVERIFY(broken.waitForFinished(30000));
        // A missing theme file makes the command exit with 1 and print nothing to standard output.
        QCOMPARE(broken.exitCode(), 1);
        QVERIFY(broken.readAllStandardOutput().isEmpty());
    }

    // Inside the quotes: what the widget shows, with exactly the characters
    // that would end or change the literal escaped; all else as it was.
    void cStringContent_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Hello" << "Hello";
        QTest::newRow("date format") << "yyyy-mm-dd hh:nn:ss" << "yyyy-mm-dd hh:nn:ss";
        // A stored backslash-n is kept as it is. The next rows show that a backslash before any
        // other letter, such as t, is doubled.
        QTest::newRow("stored line break") << "a\\nb" << "a\\nb";
        QTest::newRow("wide characters and percent") << "温度 50% °C" << "温度 50% °C";
        QTest::newRow("question marks that make no trigraph") << "why?? ?? ?x?" << "why?? ?? ?x?";
        QTest::newRow("quote") << "say \"hi\"" << "say \\\"hi\\\"";
        QTest::newRow("ends in a backslash") << "C:\\" << "C:\\\\";
        QTest::newRow("backslash before a letter") << "a\\tb" << "a\\\\tb";
        QTest::newRow("trigraph of a backslash") << "what?\?/" << "what?\\?/";
        QTest::newRow("every trigraph") << "?\?=?\?(?\?/?\?)?\?'?\?<?\?!?\?>?\?-"
                                        << "?\\?=?\\?(?\\?/?\\?)?\\?'?\\?<?\\?!?\\?>?\\?-";
        // Of three question marks before =, only the pair that forms the trigraph is split.
        QTest::newRow("three question marks") << "??\?=" << "??\\?=";
        // A real line feed or carriage return becomes its two-character escape.
        QTest::newRow("real line feed") << "a\nb" << "a\\nb";
        QTest::newRow("carriage return") << "a\rb" << "a\\rb";
    }
    void cStringContent()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QCOMPARE(legacy::cStringContent(stored), written);
    }

    // Every hostile text still gives C that compiles; the kinds that quote a
    // text take it from the element.
    void hostileTextsCompile_data()
    {
        QTest::addColumn<QString>("element");
        QTest::newRow("plain text") << textElement("<font><text>Hello</text></font>");
        QTest::newRow("quote") << textElement("<font><text>say \"hi\"</text></font>");
        QTest::newRow("ends in a backslash") << textElement("<font><text>C:\\</text></font>");
        QTest::newRow("trigraph") << textElement("<font><text>what?\?/</text></font>");
        // The character references &#10; and &#13; put a real line feed and carriage return into
        // the text.
        QTest::newRow("line break") << textElement("<font><text>two&#10;lines&#13;</text></font>");
        QTest::newRow("number with quote and backslash")
            << textElement("<font><text>\"\\</text></font>").replace("type=\"2\"", "type=\"5\"");
        QTest::newRow("date/time format with quote")
            << dateTimeElement("<dateTimeFormat>\"hh\":nn\\n?\?/</dateTimeFormat>");
        QTest::newRow("date/time format with line break")
            << dateTimeElement("<dateTimeFormat>hh&#10;nn\\</dateTimeFormat>");
    }
    void hostileTextsCompile()
    {
        QFETCH(QString, element);
        Board board;
        const QString source = board.exportOne(element);
        // The export must produce a creation call, so the compile checks escaped text rather than
        // an empty body.
        QVERIFY2(source.contains("QuickCreate("), qPrintable(source));
        const QString complaint = compileC(source, QTest::currentDataTag());
        if (complaint == "no cc")
            QSKIP("no C compiler on this machine");
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
    }

    // An alignment outside the library's three names is refused, naming the
    // widget; nothing is written for it.
    void alignmentsRefused_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("why");
        // hAlign 3, vAlign -1 and 7 each fall outside the three names of zuAlignH and zuAlignV,
        // which are 0 to 2.
        QTest::newRow("text, horizontal 3")
            << textElement("<hAlign>3</hAlign><vAlign>1</vAlign>") << "StaticText 1 has the horizontal alignment 3";
        QTest::newRow("text, vertical -1")
            << textElement("<hAlign>0</hAlign><vAlign>-1</vAlign>") << "StaticText 1 has the vertical alignment -1";
        QTest::newRow("number, horizontal 7")
            << textElement("<hAlign>7</hAlign>").replace("type=\"2\"", "type=\"5\"")
            << "StaticText 1 has the horizontal alignment 7";
        QTest::newRow("date/time, horizontal 3")
            << dateTimeElement("<hAlign>3</hAlign><vAlign>1</vAlign>") << "DateTime 1 has the horizontal alignment 3";
        QTest::newRow("date/time, vertical 3")
            << dateTimeElement("<hAlign>1</hAlign><vAlign>3</vAlign>") << "DateTime 1 has the vertical alignment 3";
        // The rows named w%2 require the name to appear exactly as written, with %2 untouched, and
        // a semicolon to follow the alignment.
        QTest::newRow("text named w%2, horizontal 3")
            << textElement("<hAlign>3</hAlign><vAlign>1</vAlign>").replace("StaticText 1", "w%2")
            << "The widget w%2 has the horizontal alignment 3;";
        QTest::newRow("date/time named w%2, vertical 3")
            << dateTimeElement("<hAlign>1</hAlign><vAlign>3</vAlign>").replace("DateTime 1", "w%2")
            << "The widget w%2 has the vertical alignment 3;";
    }
    void alignmentsRefused()
    {
        QFETCH(QString, element);
        QFETCH(QString, why);
        Board board;
        const QDomElement parsedElement = parsed(board.doc, element);
        QWidget *widget = board.read(parsedElement);
        QVERIFY(widget);
        QString error;
        // A refused widget exports an empty string, and the reason goes into the optional error
        // out-parameter.
        QCOMPARE(legacy::writeCSource(widget, parsedElement, board.characters, board.font, &error), QString());
        QVERIFY2(error.contains(why), qPrintable(error));
    }

    // The command's whole output compiles: the worked example with hostile
    // texts beside it. A theme it cannot express is refused, nothing written.
    void commandOutputCompiles()
    {
        const QString folder = testsupport::workFolder() + "/theme_hostile";
        QVERIFY(QDir().mkpath(folder));
        QByteArray data(exampleTheme);
        // A text ending in a backslash and a date format with a quote and a trigraph are appended
        // to the example, so the whole file exercises escaping.
        data.replace("</ui>", textElement("<font><text>end\\</text></font>").toUtf8()
                                  + dateTimeElement("<dateTimeFormat>\"?\?/</dateTimeFormat>").toUtf8() + "</ui>");
        QVERIFY(writeThemeFile(folder + "/hostile.ui", data));
        QProcess tool;
        // With a second argument, the command writes the source to that file instead of standard
        // output.
        tool.start(VISTREL_CSOURCE, {folder + "/hostile.ui", folder + "/hostile.c"});
        QVERIFY(tool.waitForFinished(30000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        QFile written(folder + "/hostile.c");
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray source = written.readAll();
        QVERIFY(source.startsWith(exampleSource));
        QVERIFY2(source.contains("    // characters: Hello42.0"), source.constData());
        // The appended lines starting with // compile as C99 comments, so the whole file is
        // compiled as one body.
        const QString complaint = compileC(QString::fromUtf8(source), "command");
        if (complaint == "no cc")
            QSKIP("no C compiler on this machine");
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));

        // Only Number 2 has hAlign 2 in the example, so this replacement refuses exactly that
        // widget.
        data = QByteArray(exampleTheme).replace("<hAlign>2</hAlign>", "<hAlign>3</hAlign>");
        QVERIFY(writeThemeFile(folder + "/refused.ui", data));
        tool.start(VISTREL_CSOURCE, {folder + "/refused.ui", folder + "/refused.c"});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY(tool.readAllStandardError().contains("Number 2 has the horizontal alignment 3"));
        // A refused theme leaves no output file behind, not even a partial one.
        QVERIFY(!QFile::exists(folder + "/refused.c"));
    }

    void canvasBlock_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("symbols");
        // Background types 0 and 2 both give a colour background, true followed by the colour,
        // with no picture symbol.
        QTest::newRow("colour") << "<backgroundType>0</backgroundType><backgroundColor>fff1f1f1</backgroundColor>"
                                << "true,RGB888(0xf1f1f1),0" << 0;
        QTest::newRow("type 2 is colour") << "<backgroundType>2</backgroundType><backgroundColor>ff102030</backgroundColor>"
                                          << "true,RGB888(0x102030),0" << 0;
        // A picture background without a path writes noImage and records no symbol.
        QTest::newRow("picture without path")
            << "<backgroundType>1</backgroundType><backgroundImagePath></backgroundImagePath>"
            << "false,0,noImage" << 0;
        // The folder is dropped, the name is upper-cased, and the space, dash and dot become
        // underscores, giving IMAGE_MY_LOGO_2_PNG_ADDR.
        QTest::newRow("picture name with space and dash")
            << "<backgroundType>1</backgroundType><backgroundImagePath>./images/my-logo 2.png</backgroundImagePath>"
            << "false,0,IMAGE_MY_LOGO_2_PNG_ADDR" << 1;
    }
    void canvasBlock()
    {
        QFETCH(QString, element);
        QFETCH(QString, call);
        QFETCH(int, symbols);
        Board board;
        const QDomElement canvas
            = parsed(board.doc, "<widgetParent objectName=\"my background\" type=\"1\">" + element + "</widgetParent>");
        // The call passes no canvas, so the call text comes from the element alone. The object
        // name "my background" becomes ID_MY_BACKGROUND.
        QCOMPARE(legacy::canvasCSource(nullptr, canvas),
                 "    //背景\n    zuBackgroundQuickCreate(ID_MY_BACKGROUND,ZU_MONITOR_WIDTH,ZU_MONITOR_HEIGHT,"
                     + call + ");\n\n");
        QCOMPARE(legacy::imageSymbolList.size(), symbols);
    }

    void widgetEdgeCases_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("expectedPart");
        // A missing geometry exports 0, 0, 0, 0.
        QTest::newRow("no geometry writes zeros")
            << "<font><text>a</text></font>" << "(ID_STATICTEXT_1,ID_BACKGROUND,0,0,0,0,";
        // The stored text is say "hi", backslash-n, and two backslashes. The quotes are escaped,
        // the backslash-n is kept, and each of the two backslashes is doubled, four in all.
        QTest::newRow("quote and backslash escaped, stored line break kept")
            << "<font><text>say \"hi\"\\n\\\\</text></font>" << "(uint8_t *)\"say \\\"hi\\\"\\n\\\\\\\\\",";
        // Without isEnable, the widget's own enabled state is written, expected true here.
        QTest::newRow("no isEnable: the widget's own")
            << "<isHide>1</isHide>" << ",true);\n    nTextSetEnabled(ID_STATICTEXT_1,true);\n";
        // A non-numeric coordinate exports as 0, while a valid negative number is kept.
        QTest::newRow("not a number gives 0")
            << "<geometry><x>ten</x><y>-5</y><width>8</width><height>9</height></geometry>"
            << ",0,-5,8,9,";
        QTest::newRow("hand-made numbers beyond a rectangle written as stored")
            << "<geometry><x>99999</x><y>-99999</y><width>2147483647</width><height>-1</height></geometry>"
            << ",99999,-99999,2147483647,-1,";
        // When a child repeats, the last one wins: isEnable 1 then 0 exports false.
        QTest::newRow("later child overrides")
            << "<isEnable>1</isEnable><isEnable>0</isEnable>" << "nTextSetEnabled(ID_STATICTEXT_1,false);";
    }
    void widgetEdgeCases()
    {
        QFETCH(QString, children);
        QFETCH(QString, expectedPart);
        Board board;
        const QString source = board.exportOne(textElement(children));
        QVERIFY2(source.contains(expectedPart), qPrintable(source));
        QVERIFY(source.startsWith("    //文本\n    zuTextQuickCreate("));
        QVERIFY(source.endsWith(");\n\n"));
    }

    void missingGeometryLeavesTheWidgetWhereItWas()
    {
        Board board;
        const QString withGeometry = textElement("<geometry><x>5</x><y>6</y><width>70</width><height>20</height></geometry>");
        const QDomElement placed = parsed(board.doc, withGeometry);
        QWidget *widget = board.read(placed);
        QVERIFY(widget);
        QDomDocument bare;
        // The second element has no geometry, so writeCSource must keep the position from the
        // first read while still applying isEnable 0 to the widget.
        legacy::writeCSource(widget, parsed(bare, textElement("<isEnable>0</isEnable>")), board.characters, board.font);
        QCOMPARE(widget->geometry(), QRect(5, 6, 70, 20));
        QCOMPARE(widget->property("isEnable").toBool(), false);
    }

    void characterSets_data()
    {
        QTest::addColumn<int>("set");
        // The values include sets outside the usual range, -1 and 6, and none of them may change
        // which characters are collected.
        for (int set : {-1, 0, 1, 5, 6})
            QTest::newRow(qPrintable(QString::number(set))) << set;
    }
    void characterSets()
    {
        QFETCH(int, set);
        Board board;
        board.characters = "abc";
        board.exportOne(textElement(QString("<characterSet>%1</characterSet><font><text>xy</text></font>").arg(set)));
        // The older build's character-set strings are all empty.
        QCOMPARE(board.characters, QString("abcxy"));
    }

    void fontSymbols_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("symbol");
        // Weight 50 adds nothing to the symbol, any other weight adds WEIGHTn, and weight 63
        // already counts as bold, which comes before the weight.
        QTest::newRow("plain") << "Arial" << 50 << false << false << "FONT_LIB_C_ARIAL_12";
        QTest::newRow("weight 63 is bold") << "Arial" << 63 << false << false << "FONT_LIB_C_ARIAL_BOLD_WEIGHT63_12";
        QTest::newRow("light") << "Arial" << 25 << false << false << "FONT_LIB_C_ARIAL_WEIGHT25_12";
        // ITALIC comes before UNDERLINE in the symbol.
        QTest::newRow("italic underline") << "Arial" << 50 << true << true << "FONT_LIB_C_ARIAL_ITALIC_UNDERLINE_12";
    }
    void fontSymbols()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(QString, symbol);
        QFont font(family);
        font.setPointSize(12);
        font.setWeight(weight);
        font.setItalic(italic);
        font.setUnderline(underline);
        QCOMPARE(legacy::fontSymbol(font), symbol);
    }

    void familyFromTheSystemFont()
    {
        // Not only letters: the name comes from the font the system picks,
        // as an identifier; an empty name leaves the base empty.
        const QString family = fontEnglishFamily(QStringLiteral("无此字体 2"));
        // For an unknown family, the name comes from whatever font the system substitutes, so the
        // test checks only its form.
        QVERIFY(!family.contains(' ') && !family.contains('-'));
        QFont font(QStringLiteral("无此字体 2"));
        font.setPointSize(12);
        QCOMPARE(legacy::fontSymbol(font), "FONT_LIB_C_" + family.toUpper() + "_12");
        // Dashes and spaces in a family name become underscores.
        QCOMPARE(fontEnglishFamily(QStringLiteral("Plain-Sans Two")), QString("Plain_Sans_Two"));
    }

    void callersFontKeepsWhatTheElementLacks()
    {
        Board board;
        board.font.setWeight(63);
        board.font.setPointSize(10);
        // The element names only the family, so the caller's weight 63 and size 10 shape the
        // symbol.
        const QString source = board.exportOne(textElement("<font><text>a</text><fontName>Arial</fontName></font>"));
        QVERIFY2(source.contains(",FONT_LIB_C_ARIAL_BOLD_WEIGHT63_10,"), qPrintable(source));
        // The caller's font comes back carrying the element's family.
        QCOMPARE(board.font.family(), QString("Arial"));
    }

    void englishNameFromTheNameTable_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("family");
        // A Windows record with language 0x0409 wins over the Unicode and Macintosh records and
        // over a 0x0809 record listed after it.
        QTest::newRow("windows English wins over the rest")
            << nameTable({{0, 3, 0, "Uni"}, {1, 0, 0, "Mac"}, {3, 1, 0x0804, "本地"}, {3, 1, 0x0409, "Song Ti"},
                          {3, 1, 0x0809, "Second"}})
            << "Song Ti";
        // Without a Windows English record, the last Macintosh Roman record wins over a Unicode
        // one.
        QTest::newRow("last macintosh roman") << nameTable({{1, 0, 0, "First"}, {1, 0, 0, "Last"}, {0, 3, 0, "U"}})
                                              << "Last";
        // Without either of those, the first Unicode record wins.
        QTest::newRow("first unicode") << nameTable({{0, 3, 0, "One"}, {0, 4, 0, "Two"}, {3, 1, 0x0804, "本地"}})
                                       << "One";
        // Only a non-English Windows record, a cut-off table or no table at all each give an empty
        // name.
        QTest::newRow("none") << nameTable({{3, 1, 0x0804, "本地"}}) << "";
        QTest::newRow("truncated") << nameTable({{3, 1, 0x0409, "Cut"}}).left(20) << "";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void englishNameFromTheNameTable()
    {
        QFETCH(QByteArray, table);
        QFETCH(QString, family);
        QCOMPARE(parseFontNameTable(reinterpret_cast<const uchar *>(table.constData()), quint32(table.size())), family);
    }

    void imageRegistersEveryCallAndArcWritesNothing()
    {
        Board board;
        const QString image = "<widget objectName=\"Image 1\" parentName=\"background\" type=\"4\" globalID=\"0\" "
                              "sameTypeID=\"1\"><imagePath></imagePath></widget>";
        const QDomElement element = parsed(board.doc, image);
        QWidget *widget = board.read(element);
        QVERIFY(widget);
        QString none;
        QFont font;
        const QString first = legacy::writeCSource(widget, element, none, font);
        // An empty image path gives the symbol IMAGE__ADDR, with nothing between the underscores,
        // and the enabled flag follows the widget's own isEnable.
        QCOMPARE(first, QString("    zuImageCreate(ID_IMAGE_1,ID_BACKGROUND,0,0,IMAGE__ADDR,false);\n"
                                "    nImageSetEnabled(ID_IMAGE_1,%1);\n\n")
                            .arg(widget->property("isEnable").toBool() ? "true" : "false"));
        legacy::writeCSource(widget, element, none, font);
        // Exporting the same widget twice records its symbol twice; the list is not deduplicated.
        QCOMPARE(legacy::imageSymbolList.size(), 2);
        QCOMPARE(legacy::imageSymbolList.at(1).first, QString("IMAGE__ADDR"));

        board.characters = "kept";
        const QFont before = board.font;
        // An arc element (type 7) builds a widget but exports an empty string.
        QCOMPARE(board.exportOne("<widget objectName=\"Arc 1\" parentName=\"background\" type=\"7\" globalID=\"1\" "
                                 "sameTypeID=\"1\"><font><fontName>X</fontName></font></widget>"),
                 QString());
        QCOMPARE(board.characters, QString("kept"));
        // The arc export leaves the caller's characters and font exactly as they were.
        QCOMPARE(board.font, before);
    }
};

VISTREL_TEST_MAIN(TestLegacyCSource)
#include "tst_legacycsource.moc"
