// The font generator: names made from fonts, the exact text of both forms,
// data-block offsets, refused depths, characters outside the basic plane,
// the character sets, C that the system compiler accepts and whose lattice
// bytes are the rasteriser's, output streamed as it is made, and the warning
// for a family that no font answers to.
#include "base/externaltool.h"
#include "compiler/fontcharsets.h"
#include "compiler/fontmaker.h"
#include "compiler/fontnamesource_fake.h"
#include "compiler/glyphrasteriser.h"
#include "tests/compiler/nametablefixture.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace fixtures;

#if defined(__SANITIZE_ADDRESS__)
// Compilers that define __SANITIZE_ADDRESS__ when building with the address sanitizer take this
// branch; the branch below covers compilers that report the sanitizer only through __has_feature.
#define FONTMAKER_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FONTMAKER_TEST_ASAN 1
#endif
#endif

namespace {
#ifdef FONTMAKER_TEST_ASAN
// largeRunsStream skips itself unless this is true, because the limit it puts on any single
// allocation is an option of the address sanitizer.
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif

// The default arguments give the identifier DejaVu_Sans_12 that embeddedForm and emptyCharacters
// spell out in full; the point size becomes both the last part of the identifier and the record's
// point size.
QFont demoFont(const QString &family = QStringLiteral("DejaVu Sans"), int points = 12)
{
    QFont font(family);
    font.setPointSize(points);
    return font;
}

// A generator whose name lookups see only the given fake tables.
std::unique_ptr<FontMaker> makerWithNames(FakeFontNameSource *source = new FakeFontNameSource)
{
    auto maker = std::make_unique<FontMaker>();
    // Wrapping the raw pointer here passes ownership to the maker, so callers such as identifiers
    // create the source with new and must not delete it. With the default argument, each call gets
    // its own empty fake.
    maker->setFontNameSource(std::unique_ptr<FontNameSource>(source));
    return maker;
}

// Gives the reference lattice that the tests compare generated text and bytes against. Depth is
// bits per pixel, and each row is padded to whole bytes, as dataBlockOffsets checks.
fontGlyph glyphOf(QChar c, const QFont &font, quint8 depth)
{
    fontGlyph glyph;
    rasterizeChar(c, font, glyph, depth);
    return glyph;
}

// Writes each byte as 0x followed by two lower-case hex digits, joined with ", " as in the
// embedded byte arrays; bytes 0x0a and 0xff give "0x0a, 0xff". The uchar cast stops bytes above
// 0x7f from being formatted as negative numbers.
QString hexList(const QByteArray &bytes)
{
    QStringList list;
    for (const char b : bytes)
        list.append(QStringLiteral("0x%1").arg(uchar(b), 2, 16, QLatin1Char('0')));
    return list.join(QStringLiteral(", "));
}

// An empty array stands for a file that could not be opened, so a missing output shows up as a
// failed comparison in the caller.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opens and every byte is written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The display library's header, as small as the generated code needs.
const char zuGeneralHeader[] = R"(#include <stdint.h>
typedef struct {
    uint8_t codeHigh;
    uint8_t codeLow;
    uint16_t width;
    uint16_t height;
    uint8_t *data;
    uint32_t offset;
} zuLatticeInfo;
typedef struct {
    const zuLatticeInfo *table;
    uint8_t depth;
    uint16_t count;
    int16_t pointSize;
} zuLatticeLibraryInfo;
)";

// Prints the library record, then per entry its code, size, offset and the
// bytes its pointer reaches ("-" for none).
const char probeSource[] = R"(#include <stdio.h>
#include "NAME.h"
int main(void)
{
    const zuLatticeLibraryInfo *lib = &NAME_Lib;
    unsigned i, b;
    printf("%u %u %d\n", (unsigned)lib->depth, (unsigned)lib->count, (int)lib->pointSize);
    for (i = 0; i < lib->count; ++i) {
        const zuLatticeInfo *e = &lib->table[i];
        unsigned bytes = (e->width * lib->depth + 7u) / 8u * e->height;
        printf("%02x%02x %u %u %lu ", e->codeHigh, e->codeLow, (unsigned)e->width, (unsigned)e->height,
               (unsigned long)e->offset);
        if (!e->data)
            printf("-");
        for (b = 0; e->data && b < bytes; ++b)
            printf("%02x", e->data[b]);
        printf("\n");
    }
    return 0;
}
)";
}

// Each private slot is one test, and each slot ending in _data supplies the named rows that its
// partner reads with QFETCH.
class TestFontMaker : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix the naming rules. Weight 50 adds nothing, 75 and 63 add Bold with the weight,
    // and 57 and 25 add only the weight. Hyphens and spaces become underscores. The three
    // name-table rows show every '.' and '/' in "../../etc/x.h" turned into '_' (six underscores,
    // then etc_x_h), an underscore put before a leading digit, and 300 letters cut to 64. For
    // "Demo 9" the expected name keeps no family part.
    void identifiers_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<int>("points");   // -1: sized in pixels
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Demo Sans" << 50 << false << false << false << 12 << "Demo_Sans_12";
        QTest::newRow("bold") << "Demo Sans" << 75 << false << false << false << 12 << "Demo_Sans_Bold_Weight75_12";
        QTest::newRow("demibold italic")
            << "Demo Sans" << 63 << true << false << false << 12 << "Demo_Sans_Bold_Italic_Weight63_12";
        QTest::newRow("italic underlined")
            << "Demo Sans" << 50 << true << true << false << 12 << "Demo_Sans_Italic_Underline_12";
        QTest::newRow("struck out") << "Demo-Sans" << 50 << false << false << true << 9 << "Demo_Sans_StrikeOut_9";
        QTest::newRow("medium") << "Demo Sans" << 57 << false << false << false << 12 << "Demo_Sans_Weight57_12";
        QTest::newRow("light") << "Demo Sans" << 25 << false << false << false << 12 << "Demo_Sans_Weight25_12";
        QTest::newRow("pixel sized") << "Demo Sans" << 50 << false << false << false << -1 << "Demo_Sans__1";
        QTest::newRow("no readable name") << "Demo 9" << 50 << false << false << false << 12 << "_12";
        QTest::newRow("name table leads elsewhere")
            << "Evil 1" << 50 << false << false << false << 12 << "______etc_x_h_12";
        QTest::newRow("name table starts with a digit")
            << "Three 3" << 50 << false << false << false << 12 << "_3D_Type_12";
        QTest::newRow("name table far too long")
            << "Long 1" << 50 << false << false << false << 12 << QString(64, QLatin1Char('L')) + "_12";
    }
    void identifiers()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(bool, strikeOut);
        QFETCH(int, points);
        QFETCH(QString, name);
        // Only these three families get fake name tables; the other families have no table in the
        // fake.
        auto *names = new FakeFontNameSource;
        names->tables.insert(QStringLiteral("Evil 1"), nameTable({macName("../../etc/x.h")}));
        names->tables.insert(QStringLiteral("Three 3"), nameTable({macName("3D-Type")}));
        names->tables.insert(QStringLiteral("Long 1"), nameTable({macName(QString(300, QLatin1Char('L')))}));
        const auto maker = makerWithNames(names);
        QFont font(family);
        // A pixel-sized font reports point size -1. With its minus sign turned into an underscore,
        // this gives the "__1" ending expected in the pixel sized row.
        if (points > 0)
            font.setPointSize(points);
        else
            font.setPixelSize(16);
        font.setWeight(weight);
        font.setItalic(italic);
        font.setUnderline(underline);
        font.setStrikeOut(strikeOut);
        QCOMPARE(maker->fontIdentifier(font), name);
    }

    // The whole text of both files for two characters, line by line.
    void embeddedForm()
    {
        const auto maker = makerWithNames();
        const QFont font = demoFont(QStringLiteral("DejaVu Sans"));
        // The list holds the .c text first and the header second.
        const QStringList texts = maker->buildFontSources(QStringLiteral("AB"), font, 8);
        QCOMPARE(texts.size(), 2);
        const fontGlyph a = glyphOf(QLatin1Char('A'), font, 8);
        const fontGlyph b = glyphOf(QLatin1Char('B'), font, 8);
        // Both glyphs must have pixels, or they would get no data array and pointer 0 (see
        // emptyLattice), and the expected text would not match.
        QVERIFY(a.width > 0 && b.width > 0);
        // Each glyph with pixels gets an array named by its position in the list. Each table entry
        // gives the code as high and low byte (A is 0x00,0x41), then width, height, the data
        // pointer and offset 0. The record ends with the table, depth 8, count 2 and point size
        // 12.
        const QString source = QStringLiteral(
                                   "#include \"DejaVu_Sans_12.h\"\n\n"
                                   "const static uint8_t DejaVu_Sans_12_Data_0[]={\n    %1\n};\n\n"
                                   "const static uint8_t DejaVu_Sans_12_Data_1[]={\n    %2\n};\n\n"
                                   "const static zuLatticeInfo DejaVu_Sans_12[]={\n"
                                   "    {0x00,0x41,%3,%4,(uint8_t*)DejaVu_Sans_12_Data_0,0}, /* A */\n"
                                   "    {0x00,0x42,%5,%6,(uint8_t*)DejaVu_Sans_12_Data_1,0}, /* B */\n"
                                   "};\n\n"
                                   "zuLatticeLibraryInfo DejaVu_Sans_12_Lib={\n    DejaVu_Sans_12,8,2,12\n};\n")
                                   .arg(hexList(a.data), hexList(b.data))
                                   .arg(a.width)
                                   .arg(a.height)
                                   .arg(b.width)
                                   .arg(b.height);
        QCOMPARE(texts.at(0), source);
        // The include guard is the identifier upper-cased, with an underscore before it and _H_
        // after it.
        QCOMPARE(texts.at(1), QStringLiteral("#ifndef _DEJAVU_SANS_12_H_\n#define _DEJAVU_SANS_12_H_\n\n"
                                             "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n"
                                             "#include \"ZU_General.h\"\n\n"
                                             "extern zuLatticeLibraryInfo DejaVu_Sans_12_Lib;\n\n"
                                             "#ifdef __cplusplus\n}\n#endif\n\n"
                                             "#endif // _DEJAVU_SANS_12_H_\n"));
    }

    void tableLines_data()
    {
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("line");
        // A character above 0xff has both code bytes set: U+4E2D splits into 0x4e and 0x2d.
        QTest::newRow("hanzi code") << QString::fromUtf16(u"\u4e2d") << QString::fromUtf16(u"    {0x4e,0x2d,");
        QTest::newRow("hanzi in the comment") << QString::fromUtf16(u"\u4e2d") << QString::fromUtf16(u" /* \u4e2d */\n");
        // Control characters are named as U+ and four hex digits in the comment rather than
        // written out, so a line break cannot split the C comment.
        QTest::newRow("line break named in the comment") << "\n" << " /* U+000A */\n";
        QTest::newRow("NUL named in the comment") << QString(QChar(0)) << " /* U+0000 */\n";
        // The 0 before the closing brace is the entry's offset, and the percent sign appears in
        // the comment as itself.
        QTest::newRow("percent sign kept") << "%" << "0}, /* % */\n";
    }
    void tableLines()
    {
        QFETCH(QString, chars);
        QFETCH(QString, line);
        const auto maker = makerWithNames();
        const QStringList texts = maker->buildFontSources(chars, demoFont(), 8);
        // value(0) returns an empty string when the list is empty, so a refused build fails the
        // check instead of indexing out of range.
        QVERIFY2(texts.value(0).contains(line), qPrintable(texts.value(0)));
    }

    // Without characters there is no table at all: a zero-length array is
    // not C, and the record's table pointer is 0.
    void emptyCharacters()
    {
        const auto maker = makerWithNames();
        // With no characters, the record holds a null table, depth 4, count 0 and point size 12,
        // and no arrays are emitted.
        QCOMPARE(maker->buildFontSources(QString(), demoFont(), 4).value(0),
                 QStringLiteral("#include \"DejaVu_Sans_12.h\"\n\n"
                                "zuLatticeLibraryInfo DejaVu_Sans_12_Lib={\n    0,4,0,12\n};\n"));
    }

    // A character without pixels gets no byte array, width 0 and pointer 0.
    void emptyLattice()
    {
        // A zero-width space rasterises to no bytes, as the next line confirms before the
        // generator is exercised.
        const QChar zeroWidth(0x200b);
        QVERIFY(glyphOf(zeroWidth, demoFont(), 8).data.isEmpty());
        const auto maker = makerWithNames();
        // Array names follow each character's position, so A gets Data_1 even though no Data_0 is
        // emitted.
        const QString source = maker->buildFontSources(QString(zeroWidth) + 'A', demoFont(), 8).value(0);
        QVERIFY(!source.contains(QLatin1String("_Data_0")));
        QVERIFY(source.contains(QLatin1String("DejaVu_Sans_12_Data_1[]")));
        // The entry for U+200B has width 0, any height, a null pointer and offset 0.
        QVERIFY2(source.contains(QRegularExpression(QStringLiteral("\\n    \\{0x20,0x0b,0,\\d+,0,0\\}, "))),
                 qPrintable(source));
    }

    void dataBlockOffsets_data()
    {
        QTest::addColumn<int>("depth");
        // Depth 1 checks that rows are padded to whole bytes, and depth 8 checks the case of one
        // byte per pixel.
        QTest::newRow("depth 8") << 8;
        QTest::newRow("depth 1") << 1;
    }
    void dataBlockOffsets()
    {
        QFETCH(int, depth);
        const auto maker = makerWithNames();
        const QFont font = demoFont();
        const fontGlyph i = glyphOf(QLatin1Char('i'), font, quint8(depth));
        const fontGlyph w = glyphOf(QLatin1Char('W'), font, quint8(depth));
        // Each row takes width times depth bits, rounded up to whole bytes. A glyph 3 pixels wide
        // takes 1 byte per row at depth 1 and 3 bytes per row at depth 8.
        QCOMPARE(i.data.size(), (i.width * depth + 7) / 8 * i.height);

        // The running offset belongs to the class, not to one maker, so earlier tests may already
        // have advanced it; the test reads it first instead of assuming zero.
        const quint32 start = FontMaker::fontDataOffset();
        // The stale contents must be replaced, not appended to, for the comparison below to pass.
        QByteArray data("stale");
        const QString source = maker->buildFontSourcesWithOffsets(QStringLiteral("iW"), font, quint8(depth), data).value(0);
        QCOMPARE(data, i.data + w.data);
        // Building with offsets advances the shared offset by exactly the size of the block it
        // returns.
        QCOMPARE(FontMaker::fontDataOffset(), start + quint32(data.size()));
        QVERIFY(!source.contains(QLatin1String("_Data_")));
        // In this form the entries have no arrays and a null pointer. Their offsets are positions
        // in the shared data block: i starts at start, and W starts at start plus the size of i's
        // bytes.
        QVERIFY(source.contains(QStringLiteral("    {0x00,0x69,%1,%2,0,%3}, /* i */\n").arg(i.width).arg(i.height).arg(start)));
        QVERIFY(source.contains(QStringLiteral("    {0x00,0x57,%1,%2,0,%3}, /* W */\n")
                                    .arg(w.width)
                                    .arg(w.height)
                                    .arg(start + quint32(i.data.size()))));

        QByteArray next;
        const QString again = maker->buildFontSourcesWithOffsets(QStringLiteral("i"), font, quint8(depth), next).value(0);
        // A later call continues where the previous block ended, so offsets from separate calls
        // never overlap.
        QVERIFY(again.contains(QStringLiteral(",0,%1}, /* i */").arg(start + quint32(data.size()))));
    }

    void refusedDepths_data()
    {
        // These depths are outside 1, 2, 4 and 8, the only values the command line accepts.
        QTest::addColumn<int>("depth");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        QTest::newRow("16") << 16;
    }
    void refusedDepths()
    {
        QFETCH(int, depth);
        QTemporaryDir dir;
        const auto maker = makerWithNames();
        QSignalSpy written(maker.get(), &FontMaker::emitNewFilePath);
        // Each of the four entry points must refuse the depth: empty results, false and ok set to
        // false.
        QVERIFY(maker->buildFontSources(QStringLiteral("A"), demoFont(), quint8(depth)).isEmpty());
        const quint32 start = FontMaker::fontDataOffset();
        QByteArray data;
        QVERIFY(maker->buildFontSourcesWithOffsets(QStringLiteral("A"), demoFont(), quint8(depth), data).isEmpty());
        QVERIFY(!maker->writeFontSources(demoFont(), QStringLiteral("A"), dir.path(), quint8(depth)));
        // ok starts true so that the test can see the call set it to false.
        bool ok = true;
        QVERIFY(maker->writeFontSourcesWithData(demoFont(), QStringLiteral("A"), dir.path(), quint8(depth), &ok).isEmpty());
        QVERIFY(!ok);
        // A refused depth must not move the shared offset, must emit no file signal and must leave
        // the folder empty.
        QCOMPARE(FontMaker::fontDataOffset(), start);
        QCOMPARE(written.count(), 0);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void charactersOutsideTheBasicPlane_data()
    {
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QStringList>("leftOut");
        // In UTF-16 this character is the surrogate pair 0xd83d 0xde00, which the two lone
        // surrogates below reuse.
        const QString face = QString::fromUtf16(u"\U0001F600");
        const QString high(QChar(0xd83d));
        const QString low(QChar(0xde00));
        // Table codes are 16-bit, so anything outside the basic plane is dropped. A well-formed
        // pair is reported as one string; an unpaired or reversed surrogate is reported on its
        // own.
        QTest::newRow("pair left out whole") << "A" + face + "B" << "AB" << QStringList{face};
        QTest::newRow("two pairs") << face + face << "" << QStringList{face, face};
        QTest::newRow("lone high at the end") << "A" + high << "A" << QStringList{high};
        QTest::newRow("lone low") << low + "A" << "A" << QStringList{low};
        QTest::newRow("reversed pair") << low + high << "" << QStringList{low, high};
        // Repeated characters are not merged: each one gets its own entry.
        QTest::newRow("duplicates kept") << "AA" << "AA" << QStringList();
    }
    void charactersOutsideTheBasicPlane()
    {
        QFETCH(QString, chars);
        QFETCH(QString, kept);
        QFETCH(QStringList, leftOut);
        QStringList seen;
        QCOMPARE(FontMaker::tableCharacters(chars, &seen), kept);
        QCOMPARE(seen, leftOut);
        const auto maker = makerWithNames();
        const QString source = maker->buildFontSources(chars, demoFont(), 1).value(0);
        QCOMPARE(source.count(QLatin1String("/* ")), kept.size());
        // No surrogate code byte may reach the table.
        QVERIFY(!source.contains(QLatin1String("0xd8")) && !source.contains(QLatin1String("0xde")));
    }

    void writing()
    {
        QTemporaryDir dir;
        const auto maker = makerWithNames();
        QSignalSpy written(maker.get(), &FontMaker::emitNewFilePath);
        // A depth of 2 is accepted just like 1, 4 and 8.
        QVERIFY(maker->writeFontSources(demoFont(), QStringLiteral("AB"), dir.path(), 2));
        const QString base = dir.filePath(QStringLiteral("DejaVu_Sans_12"));
        // One signal per file, the .c path first and then the .h path, each named after the font
        // identifier.
        QCOMPARE(written.count(), 2);
        QCOMPARE(written.at(0).at(0).toString(), base + ".c");
        QCOMPARE(written.at(1).at(0).toString(), base + ".h");
        const QStringList texts = maker->buildFontSources(QStringLiteral("AB"), demoFont(), 2);
        // The files hold exactly the UTF-8 of the in-memory build, so writing adds nothing to the
        // text and changes nothing in it.
        QCOMPARE(readFile(base + ".c"), texts.at(0).toUtf8());
        QCOMPARE(readFile(base + ".h"), texts.at(1).toUtf8());

        // Clearing the spy lets the counts below refer only to the data-block write.
        written.clear();
        const quint32 start = FontMaker::fontDataOffset();
        bool ok = false;
        const QByteArray block = maker->writeFontSourcesWithData(demoFont(), QStringLiteral("AB"), dir.path(), 2, &ok);
        QVERIFY(ok);
        QCOMPARE(written.count(), 2);
        // The bytes returned are the whole block, since the offset advances by exactly their size.
        QCOMPARE(FontMaker::fontDataOffset(), start + quint32(block.size()));
        // A is the first entry in the rewritten .c file, so its offset is the value read just
        // before the write.
        QVERIFY(readFile(base + ".c").contains(QStringLiteral(",0,%1}, /* A */").arg(start).toUtf8()));
    }

    // A folder that cannot be written: nothing is signalled, and the next
    // data block starts where this one would have.
    void writeFailure()
    {
        QTemporaryDir dir;
        // Neither folder level exists, and nothing creates them.
        const QString missing = dir.filePath(QStringLiteral("missing/deeper"));
        const auto maker = makerWithNames();
        QSignalSpy written(maker.get(), &FontMaker::emitNewFilePath);
        QVERIFY(!maker->writeFontSources(demoFont(), QStringLiteral("A"), missing, 8));
        // The offset is read after the first failed call, so the check below covers only the
        // data-block path.
        const quint32 start = FontMaker::fontDataOffset();
        bool ok = true;
        QVERIFY(maker->writeFontSourcesWithData(demoFont(), QStringLiteral("A"), missing, 8, &ok).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(FontMaker::fontDataOffset(), start);
        QCOMPARE(written.count(), 0);
    }

    // The block written to a device is the one returned as bytes; a device
    // that refuses the block leaves no source behind and the offset alone.
    void dataBlockToDevice()
    {
        QTemporaryDir dir;
        const auto maker = makerWithNames();
        const quint32 start = FontMaker::fontDataOffset();
        bool ok = false;
        // This first write moves the shared offset by bytes.size().
        const QByteArray bytes = maker->writeFontSourcesWithData(demoFont(), QStringLiteral("AB"), dir.path(), 4, &ok);
        QVERIFY(ok);

        QBuffer device;
        QVERIFY(device.open(QIODevice::WriteOnly));
        // This overload writes the block to the device instead of returning it.
        QVERIFY(maker->writeFontSourcesWithData(demoFont(), QStringLiteral("AB"), dir.path(), 4, device));
        // Offsets appear only in the source text, never in the block, so the same characters give
        // the same bytes even though the offset has moved on.
        QCOMPARE(device.data(), bytes);
        // Two successful writes have moved the offset by twice the block size.
        QCOMPARE(FontMaker::fontDataOffset(), start + 2 * quint32(bytes.size()));
        // The second call rewrote the .c file, so A now starts where the first block ended.
        QVERIFY(readFile(dir.filePath("DejaVu_Sans_12.c"))
                    .contains(QStringLiteral(",0,%1}, /* A */").arg(start + quint32(bytes.size())).toUtf8()));

        QTemporaryDir fresh;
        QSignalSpy written(maker.get(), &FontMaker::emitNewFilePath);
        // A buffer opened read-only refuses writes, so writing the block to it fails.
        QBuffer readOnly;
        QVERIFY(readOnly.open(QIODevice::ReadOnly));
        QVERIFY(!maker->writeFontSourcesWithData(demoFont(), QStringLiteral("AB"), fresh.path(), 4, readOnly));
        // When the block cannot be written, the offset stays as it was, no signal fires, and the
        // fresh folder stays empty.
        QCOMPARE(FontMaker::fontDataOffset(), start + 2 * quint32(bytes.size()));
        QCOMPARE(written.count(), 0);
        QVERIFY(QDir(fresh.path()).isEmpty());
    }

    // The tool under a bound on any one allocation, far below the output's
    // size: each lattice has to leave before the next is made. The files are
    // those the in-memory builders give.
    void largeRunsStream_data()
    {
        // The arguments are the family, points, depth, character set and output folder; --data and
        // a path come first when a block file is wanted.
        QTest::addColumn<QStringList>("arguments");   // OUT stands for the folder
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("dataBlock");
        // At 100 points and depth 8, the printable ASCII set gives about 12 MB of embedded source,
        // three times the bound.
        QTest::newRow("embedded, 12 MB of source") << QStringList{"DejaVu Sans", "100", "8", "ascii", "OUT"} << 100
                                                   << false;
        QTest::newRow("data block of 8 MB")
            << QStringList{"--data", "OUT/font.bin", "DejaVu Sans", "200", "8", "ascii", "OUT"} << 200 << true;
    }
    void largeRunsStream()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, points);
        QFETCH(bool, dataBlock);
        if (!underAddressSanitizer)
            QSKIP("the bound on one allocation comes from the address sanitizer");
        // The bound is given in megabytes. Both runs produce more than this, as the checks after
        // the run confirm.
        const int boundMb = 4;
        QTemporaryDir dir;
        for (QString &argument : arguments)
            argument.replace(QLatin1String("OUT"), dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Existing sanitizer options are kept and the new ones are appended after a colon, the
        // separator ASAN_OPTIONS uses.
        QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        if (!asan.isEmpty())
            asan += QLatin1Char(':');
        // max_allocation_size_mb caps every single allocation, and allocator_may_return_null makes
        // an allocation over the cap return null instead of aborting. A tool that held the whole
        // output in one buffer would fail this run.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + QStringLiteral("max_allocation_size_mb=%1:allocator_may_return_null=1").arg(boundMb));
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(VISTREL_FONTGEN_TOOL), arguments);
        QVERIFY(tool.waitForFinished(240000));
        // Only the last 2000 bytes of the error output are shown, so a long sanitizer report still
        // fits in the failure message.
        QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
                 tool.readAllStandardError().right(2000).constData());

        const auto maker = makerWithNames();
        const QFont font = demoFont(QStringLiteral("DejaVu Sans"), points);
        const QString base = dir.filePath(maker->fontIdentifier(font));
        const QByteArray source = readFile(base + ".c");
        // The embedded run only proves something if its source exceeds the bound; for the
        // data-block run, the block is checked instead.
        QVERIFY(source.size() > boundMb * 1024 * 1024 || dataBlock);
        if (dataBlock) {
            QByteArray block;
            const QString text = maker->buildFontSourcesWithOffsets(printableAsciiChars(), font, 8, block).value(0);
            QVERIFY(block.size() > boundMb * 1024 * 1024);
            QCOMPARE(readFile(dir.filePath("font.bin")), block);
            // Printable ASCII has 95 characters, one table entry each.
            QCOMPARE(source.count("}, /* "), 95);
            // The tool's entries carry offsets from the tool's own running count, which this
            // process's count need not equal. Only the text from the end of the table onward is
            // compared.
            QVERIFY(source.endsWith(text.mid(text.indexOf(QLatin1String("};\n\nzuLattice"))).toUtf8()));
        } else {
            QCOMPARE(source, maker->buildFontSources(printableAsciiChars(), font, 8).value(0).toUtf8());
        }
        // The header does not depend on the characters, so the build with an empty string gives
        // the expected text.
        QCOMPARE(readFile(base + ".h"), maker->buildFontSources(QString(), font, 8).value(1).toUtf8());
    }

    // The family the glyphs come from when no font answers to the family
    // asked for; none for a family installed under any name or case.
    void substituteFamily_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("substituted");
        // A family counts as installed under its own name, in any letter case, or under a
        // localised name; none of these is substituted.
        QTest::newRow("installed") << "DejaVu Sans" << false;
        QTest::newRow("installed, other case") << "dejavu sans" << false;
        QTest::newRow("installed, localised name") << QString::fromUtf16(u"文泉驿微米黑") << false;
        QTest::newRow("not installed") << "No Such Family" << true;
        QTest::newRow("not installed, Chinese name") << QString::fromUtf16(u"不存在的字体") << true;
    }
    void substituteFamily()
    {
        QFETCH(QString, family);
        QFETCH(bool, substituted);
        const QFont font = demoFont(family);
        // QFontInfo gives the family actually matched, which is the one the glyphs would be drawn
        // from.
        const QString drawn = QFontInfo(font).family();
        QVERIFY(!drawn.isEmpty());
        // substituteFamily returns that matched family only when the requested family was
        // replaced, and returns an empty string otherwise.
        QCOMPARE(FontMaker().substituteFamily(font), substituted ? drawn : QString());
    }

    void characterSets_data()
    {
        QTest::addColumn<QString>("chars");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Printable ASCII runs from space to tilde, 95 characters.
        QTest::newRow("ascii") << printableAsciiChars() << 95 << " " << "~";
        QTest::newRow("gb2312") << gb2312HanziChars() << 6763 << QString::fromUtf16(u"\u554a")
                                << QString::fromUtf16(u"\u9f44");
        QTest::newRow("common") << commonHanziChars() << 3508 << QString::fromUtf16(u"一乙二十丁厂七卜人入")
                                << QString::fromUtf16(u"矗醛阈圳妍哦噢喔");
        // The slice starting at index 2501 holds the remaining 3508 - 2501 = 1007 common
        // characters.
        QTest::newRow("common, second run")
            << commonHanziChars().mid(2501) << 1007 << QString::fromUtf16(u"匕刁丐歹戈夭仑讥冗邓")
            << QString::fromUtf16(u"矗醛阈圳妍哦噢喔");
        QTest::newRow("punctuation") << fullWidthPunctuation() << 27 << QString::fromUtf16(u"，。？")
                                     << QString::fromUtf16(u"（）");
    }
    void characterSets()
    {
        QFETCH(QString, chars);
        QFETCH(int, size);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QCOMPARE(chars.size(), size);
        QVERIFY(chars.startsWith(first));
        QVERIFY(chars.endsWith(last));
        // All these sets lie in the basic plane, so tableCharacters keeps every character and
        // drops none.
        QCOMPARE(FontMaker::tableCharacters(chars), chars);
    }

    // Every common character is a GB 2312 hanzi, and none repeats.
    void commonHanziWithinGb2312()
    {
        const QString gb = gb2312HanziChars();
        const QSet<QChar> gbSet(gb.cbegin(), gb.cend());
        // A set the same size as its string means no character repeats.
        QCOMPARE(gbSet.size(), gb.size());
        const QString common = commonHanziChars();
        const QSet<QChar> commonSet(common.cbegin(), common.cend());
        QCOMPARE(commonSet.size(), common.size());
        // QSet::contains with a set is true only when every common character is also in the GB
        // 2312 set.
        QVERIFY(gbSet.contains(commonSet));
    }

    // The system compiler takes both forms at every depth, strictly as ISO
    // C, and the lattices it holds are byte for byte the rasteriser's.
    void compilesWithTheSystemCompiler_data()
    {
        QTest::addColumn<QString>("chars");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("dataBlock");
        const QString mixed = QStringLiteral("Ag*/\\%") + QChar(0x200b) + QChar('\n') + QChar(0x4e2d)
                              + QString::fromUtf16(u"\U0001F600") + QChar(0xd800);
        QTest::newRow("depth 1 embedded") << mixed << 1 << false;
        QTest::newRow("depth 2 data block") << mixed << 2 << true;
        QTest::newRow("depth 4 embedded") << mixed << 4 << false;
        QTest::newRow("depth 8 data block") << mixed << 8 << true;
        QTest::newRow("depth 8 embedded") << mixed << 8 << false;
        // The empty rows check that a null table with count 0 also compiles and links.
        QTest::newRow("no characters") << QString() << 8 << false;
        QTest::newRow("no characters, data block") << QString() << 1 << true;
    }
    void compilesWithTheSystemCompiler()
    {
        QFETCH(QString, chars);
        QFETCH(int, depth);
        QFETCH(bool, dataBlock);
        // A missing compiler fails the test rather than skipping it.
        if (seam::toolPath(QStringLiteral("cc")).isEmpty())
            QFAIL("the system C compiler (cc) is needed");
        QTemporaryDir dir;
        const QFont font = demoFont();
        const auto maker = makerWithNames();
        const QString name = maker->fontIdentifier(font);
        // The offset is read before writing, so the expected offsets in the data-block rows start
        // here.
        const quint32 start = FontMaker::fontDataOffset();
        QByteArray block;
        if (dataBlock) {
            bool ok = false;
            block = maker->writeFontSourcesWithData(font, chars, dir.path(), quint8(depth), &ok);
            QVERIFY(ok);
        } else {
            QVERIFY(maker->writeFontSources(font, chars, dir.path(), quint8(depth)));
        }
        QVERIFY(writeFile(dir.filePath("ZU_General.h"), zuGeneralHeader));
        // The probe refers to the generated record through its identifier, substituted for NAME.
        QVERIFY(writeFile(dir.filePath("probe.c"), QByteArray(probeSource).replace("NAME", name.toLatin1())));
        // With -pedantic-errors and -Werror, any warning or extension outside C99 fails the build.
        const ToolRun compile =
            runTool(QStringLiteral("cc"),
                    {QStringLiteral("-std=c99"), QStringLiteral("-pedantic-errors"), QStringLiteral("-Wall"),
                     QStringLiteral("-Werror"), QStringLiteral("-o"), QStringLiteral("probe"),
                     QStringLiteral("probe.c"), name + ".c"},
                    dir.path(), 60000);
        QVERIFY2(compile.ok(), compile.standardError.constData());
        // The probe is run through runTool under this name, and the name is reset straight after
        // the run.
        seam::setToolPath(QStringLiteral("fontprobe"), dir.filePath("probe"));
        const ToolRun probe = runTool(QStringLiteral("fontprobe"), {}, dir.path(), 30000);
        seam::setToolPath(QStringLiteral("fontprobe"), QString());
        QVERIFY2(probe.ok(), qPrintable(probe.message));

        const QString entries = FontMaker::tableCharacters(chars);
        const QStringList lines = QString::fromLatin1(probe.standardOutput).split('\n', Qt::SkipEmptyParts);
        // One line for the record, then one line per kept character.
        QCOMPARE(lines.size(), entries.size() + 1);
        // The record line shows the depth, the number of kept characters and the 12-point size.
        QCOMPARE(lines.at(0), QStringLiteral("%1 %2 12").arg(depth).arg(entries.size()));
        quint32 offset = start;
        for (int i = 0; i < entries.size(); ++i) {
            const fontGlyph glyph = glyphOf(entries.at(i), font, quint8(depth));
            // A glyph without pixels is listed with width 0, matching emptyLattice.
            const int width = glyph.data.isEmpty() ? 0 : glyph.width;
            // In the data-block form no pointer is set, and a glyph without pixels has none
            // either; the probe prints "-" for both.
            QString bytes = dataBlock || glyph.data.isEmpty() ? QStringLiteral("-")
                                                              : QString::fromLatin1(glyph.data.toHex());
            // The code is shown as four hex digits (A gives 0041), followed by width, height and
            // offset; the offset is 0 in the embedded form.
            QCOMPARE(lines.at(i + 1), QStringLiteral("%1 %2 %3 %4 %5")
                                          .arg(uint(entries.at(i).unicode()), 4, 16, QLatin1Char('0'))
                                          .arg(width)
                                          .arg(glyph.height)
                                          .arg(dataBlock ? offset : 0)
                                          .arg(bytes));
            if (dataBlock) {
                // Each glyph's bytes sit at its offset within the block, in table order.
                QCOMPARE(block.mid(int(offset - start), glyph.data.size()), glyph.data);
                offset += quint32(glyph.data.size());
            }
        }
        // The block holds nothing but the glyph bytes, with no gaps and no trailing bytes.
        if (dataBlock)
            QCOMPARE(quint32(block.size()), offset - start);
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");   // OUT stands for the folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("error");
        // Character sets join with '+'. The file list is in name order and includes chars.txt, the
        // input the test writes itself.
        QTest::newRow("ascii at depth 4") << QStringList{"DejaVu Sans", "10", "4", "ascii+punctuation", "OUT"} << 0
                                          << QStringList{"DejaVu_Sans_10.c", "DejaVu_Sans_10.h", "chars.txt"} << "";
        // A leading @ reads the characters from a file. The character outside the basic plane is
        // reported as left out, and the run still succeeds.
        QTest::newRow("bold italic with a data block")
            << QStringList{"--bold", "--italic", "--data", "OUT/font.bin", "DejaVu Sans", "9", "1", "@OUT/chars.txt", "OUT"}
            << 0 << QStringList{"DejaVu_Sans_Bold_Italic_Weight75_9.c", "DejaVu_Sans_Bold_Italic_Weight75_9.h", "chars.txt", "font.bin"}
            << "left out (no 16-bit code): U+1F600";
        // Bad arguments end with exit code 2, after which the folder holds only the input file.
        QTest::newRow("depth 3 refused") << QStringList{"DejaVu Sans", "10", "3", "ascii", "OUT"} << 2
                                         << QStringList{"chars.txt"} << "the depth must be 1, 2, 4 or 8";
        QTest::newRow("unknown set") << QStringList{"DejaVu Sans", "10", "8", "ascii+latin", "OUT"} << 2
                                     << QStringList{"chars.txt"} << "latin: unknown character set";
        QTest::newRow("size out of range") << QStringList{"DejaVu Sans", "0", "8", "ascii", "OUT"} << 2
                                           << QStringList{"chars.txt"} << "the size must be 1 to 500 points";
        // The warning names the family used instead, yet the files keep the name of the family
        // asked for.
        QTest::newRow("family not installed")
            << QStringList{"No Such Family", "10", "1", "@OUT/chars.txt", "OUT"} << 0
            << QStringList{"No_Such_Family_10.c", "No_Such_Family_10.h", "chars.txt"}
            << QStringLiteral("warning: no font is named \"No Such Family\"; using \"%1\"")
                   .arg(QFontInfo(QFont(QStringLiteral("No Such Family"))).family());
        // When the block cannot be written, the run ends with exit code 1 and leaves no .c or .h
        // file.
        QTest::newRow("data block cannot be written")
            << QStringList{"--data", "OUT/missing/font.bin", "DejaVu Sans", "10", "1", "ascii", "OUT"} << 1
            << QStringList{"chars.txt"} << "font.bin: cannot write the data block";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, files);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // The input holds a, b, a space, U+1F600, a line break and c.
        QVERIFY(writeFile(dir.filePath("chars.txt"), QString::fromUtf16(u"ab \U0001F600\nc").toUtf8()));
        for (QString &argument : arguments)
            argument.replace(QLatin1String("OUT"), dir.path());
        QProcess tool;
        tool.start(QStringLiteral(VISTREL_FONTGEN_TOOL), arguments);
        QVERIFY(tool.waitForFinished(120000));
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(tool.exitCode(), exitCode);
        QVERIFY2(err.contains(error), qPrintable(err));
        // The missing-family warning must appear exactly in the row that expects it, and nowhere
        // else.
        QCOMPARE(err.contains(QLatin1String("no font is named")), error.contains(QLatin1String("no font is named")));
        // Entries sorted by name, to match the expected list.
        QStringList present = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(present, files);
        if (exitCode == 0) {
            // Standard output lists the .c and .h paths; in name order these are the first two
            // expected files.
            const QStringList printed = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(printed, (QStringList{dir.filePath(files.at(0)), dir.filePath(files.at(1))}));
        }
    }
};

VISTREL_TEST_MAIN(TestFontMaker)
#include "tst_fontmaker.moc"
