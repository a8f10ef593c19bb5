// English family names: the choice of record in a font's 'name' table, the
// tables of the fonts installed here, truncated and hostile tables (read
// from buffers of their exact size, so that a read past the end trips the
// address sanitizer), and the names made from them.
#include "compiler/fontnamesource.h"
#include "compiler/fontnamesource_fake.h"
#include "compiler/fontnametable.h"
#include "tests/compiler/nametablefixture.h"
#include "tests/support/testmain.h"

#include <QRandomGenerator>
#include <QRawFont>

#include <vector>

using namespace fixtures;

namespace {
// Parses a copy in a buffer of exactly its size.
QString parseExact(const QByteArray &table)
{
    // The copy gives the parser a buffer that ends exactly at the table's last byte, because a
    // QByteArray keeps a terminating NUL past its size that would hide a one-byte overread; an
    // empty table becomes a null pointer with size 0 rather than whatever an empty vector's data()
    // returns.
    std::vector<uchar> exact(table.cbegin(), table.cend());
    return parseFontNameTable(exact.empty() ? nullptr : exact.data(), quint32(exact.size()));
}

// Writes a 16-bit field big-endian, high byte first, as the 'name' table stores it; set16(t, 2,
// 0xffff) puts 0xff at t[2] and 0xff at t[3].
void set16(QByteArray &table, int at, quint16 v)
{
    table[at] = char(v >> 8);
    table[at + 1] = char(v & 0xff);
}

QByteArray installedNameTable(const QString &family)
{
    return createFontNameSource()->nameTable(family);
}
}

class TestFontNameTable : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix the order of preference: a Windows family record in English, then the last
    // Macintosh record, then the first Unicode record. Records that fail the platform, encoding,
    // language or name-id test are passed over, and the next kind is tried.
    void recordChoice_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("family");
        QTest::newRow("Windows English before Macintosh and Unicode")
            << nameTable({unicodeName("Uni"), macName("Mac"), windowsName("Win")}) << "Win";
        QTest::newRow("Windows in another language is never used")
            << nameTable({windowsName("Hei", 0x0804), macName("Mac")}) << "Mac";
        QTest::newRow("English of the United Kingdom qualifies")
            << nameTable({macName("Mac"), windowsName("Brit", 0x0809)}) << "Brit";
        QTest::newRow("Macintosh before Unicode") << nameTable({unicodeName("Uni"), macName("Mac")}) << "Mac";
        QTest::newRow("Unicode alone") << nameTable({unicodeName("Uni")}) << "Uni";
        QTest::newRow("first Unicode wins") << nameTable({unicodeName("One"), unicodeName("Two")}) << "One";
        QTest::newRow("last Macintosh wins") << nameTable({macName("First"), macName("Second")}) << "Second";
        QTest::newRow("first Windows English wins")
            << nameTable({windowsName("First"), windowsName("Second")}) << "First";
        // The record tuples read platform, encoding, language, name id, then string bytes; name id
        // 4 is skipped here, and only name id 1 is taken.
        QTest::newRow("only the family name id counts")
            << nameTable({{3, 1, 0x409, 4, utf16be("Full Name")}, macName("Fam")}) << "Fam";
        QTest::newRow("Windows symbol encoding 0 counts") << nameTable({{3, 0, 0x409, 1, utf16be("Sym")}}) << "Sym";
        QTest::newRow("Windows encoding 10 does not")
            << nameTable({{3, 10, 0x409, 1, utf16be("Wide")}, unicodeName("Uni")}) << "Uni";
        QTest::newRow("Macintosh in another language does not")
            << nameTable({{1, 0, 11, 1, QByteArray("Jp")}}) << "";
        QTest::newRow("Macintosh bytes are Latin-1")
            << nameTable({{1, 0, 0, 1, QByteArray("Caf\xe9")}}) << QString::fromUtf16(u"Caf\u00e9");
        // Windows strings are UTF-16BE, so only whole two-byte units are decoded; the seven bytes
        // here yield the three characters of "Odd".
        QTest::newRow("odd Windows length drops the last byte")
            << nameTable({{3, 1, 0x409, 1, utf16be("Odd") + 'x'}}) << "Odd";
        QTest::newRow("Chinese Windows name decoded")
            << nameTable({windowsName(QString::fromUtf16(u"\u9ed1\u4f53"), 0x0409)})
            << QString::fromUtf16(u"\u9ed1\u4f53");
        QTest::newRow("string ending at the end of the table is not read")
            << nameTable({macName("Mac"), windowsName("Win")}, 0) << "Mac";
        QTest::newRow("no family record") << nameTable({{3, 1, 0x409, 2, utf16be("Regular")}}) << "";
    }
    void recordChoice()
    {
        QFETCH(QByteArray, table);
        QFETCH(QString, family);
        QCOMPARE(parseExact(table), family);
    }

    // Offsets follow the 'name' table layout: format at 0, record count at 2, string storage
    // offset at 4, then 12-byte records from 6 whose length field sits 8 bytes in and whose offset
    // field sits 10 bytes in. Every row must give an empty result.
    void malformedTables_data()
    {
        QTest::addColumn<QByteArray>("table");
        const QByteArray good = nameTable({windowsName("Win")});
        QTest::newRow("empty") << QByteArray();
        // Five bytes cannot hold the six-byte header, and six bytes hold the header but not the
        // record it counts.
        QTest::newRow("shorter than the header") << good.left(5);
        QTest::newRow("header only") << good.left(6);
        QByteArray format1 = good;
        set16(format1, 0, 1);
        QTest::newRow("format 1") << format1;
        QByteArray noRecords = good;
        set16(noRecords, 2, 0);
        QTest::newRow("count 0") << noRecords;
        QByteArray manyRecords = good;
        set16(manyRecords, 2, 0xffff);
        // A count of 0xffff calls for 6 + 12 * 65535 bytes of records, far more than the table
        // holds.
        QTest::newRow("records overrun the strings") << manyRecords;
        QByteArray storageOutside = good;
        // The storage offset equals the table size, so every string would begin at the end of the
        // buffer.
        set16(storageOutside, 4, quint16(good.size()));
        QTest::newRow("string storage at the end") << storageOutside;
        QByteArray farStorage = good;
        set16(farStorage, 4, 0xffff);
        QTest::newRow("string storage far outside") << farStorage;
        QByteArray longString = good;
        set16(longString, 6 + 8, 0xffff);
        QTest::newRow("string length past the end") << longString;
        QByteArray farString = good;
        set16(farString, 6 + 10, 0xfff0);
        QTest::newRow("string offset past the end") << farString;
        // Cutting three bytes removes part of the last string, so its stated length reaches past
        // the end.
        QTest::newRow("truncated inside the string") << good.left(good.size() - 3);
    }
    void malformedTables()
    {
        QFETCH(QByteArray, table);
        QCOMPARE(parseExact(table), QString());
    }

    void nullTable()
    {
        QCOMPARE(parseFontNameTable(nullptr, 100), QString());
    }

    void installedFonts_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("sans") << "DejaVu Sans";
        QTest::newRow("serif") << "DejaVu Serif";
        QTest::newRow("mono") << "DejaVu Sans Mono";
    }
    // Needs the DejaVu fonts installed; a table of six bytes or less has no records, so the test
    // stops with a hint instead of a confusing mismatch. The parsed table and
    // englishFamilyFromNameTable must agree with the family asked for.
    void installedFonts()
    {
        QFETCH(QString, family);
        const QByteArray table = installedNameTable(family);
        QVERIFY2(table.size() > 6, "fonts-dejavu-core is needed");
        QCOMPARE(parseExact(table), family);
        QCOMPARE(englishFamilyFromNameTable(family), family);
    }

    // Every prefix of a real table, and real tables with random bytes
    // overwritten, never read outside the buffer; what comes back is
    // either empty or the real name, or a text no longer than the table.
    void damagedInstalledTables()
    {
        const QByteArray table = installedNameTable(QStringLiteral("DejaVu Sans"));
        QVERIFY(table.size() > 6);
        // Each prefix from 0 bytes up to one short of the whole table is parsed, so every point of
        // truncation is tried once.
        for (int size = 0; size < table.size(); ++size) {
            const QString name = parseExact(table.left(size));
            QVERIFY2(name.isEmpty() || name == QLatin1String("DejaVu Sans"), qPrintable(name));
        }
        // A fixed seed makes the 3000 damaged tables the same on every run, so a failure can be
        // repeated.
        QRandomGenerator random(18);
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = table;
            const int changes = 1 + random.bounded(8);
            for (int i = 0; i < changes; ++i)
                damaged[random.bounded(qMin(damaged.size(), 400))] = char(random.bounded(256));
            // Latin-1 gives one character per byte and UTF-16 one per two bytes, so a name decoded
            // from inside the buffer is never longer than the buffer in bytes.
            QVERIFY(parseExact(damaged).size() <= damaged.size());
        }
    }

    // A face that is not installed reads the name of the font substituted
    // for it, since that is the font a generated file would hold.
    void substitutedFont()
    {
        const QString face = QStringLiteral("No Such Family Anywhere 9");
        // QRawFont reports the family of the font actually chosen for the missing face, and that
        // family is the expected answer.
        const QString used = QRawFont::fromFont(QFont(face)).familyName();
        QVERIFY(!used.isEmpty());
        QCOMPARE(englishFamilyFromNameTable(face), used);
    }

    // The rows show ASCII letters, spaces and hyphens as plain, and the empty string as plain. A
    // digit, an underscore, punctuation or any non-ASCII character makes the name not plain.
    // Checking stops at a NUL, so what follows it is ignored.
    void plainNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::newRow("letters and space") << "Demo Sans" << true;
        QTest::newRow("hyphen") << "Demo-Sans" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("digit") << "Demo Sans 2" << false;
        QTest::newRow("underscore") << "Demo_Sans" << false;
        QTest::newRow("question mark") << "Demo?" << false;
        QTest::newRow("Latin-1 letter") << QString::fromUtf16(u"Caf\u00e9") << false;
        QTest::newRow("Chinese") << QString::fromUtf16(u"\u9ed1\u4f53") << false;
        QTest::newRow("stops at NUL") << QString::fromUtf16(u"Demo\u0000_9") << true;
    }
    void plainNames()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QCOMPARE(isPlainAsciiName(text), plain);
    }

    // The rows show each character outside ASCII letters, digits and underscore becoming one
    // underscore, with upper turning letters to capitals. For "../../etc/x.c" that gives six
    // underscores for "../../", then "etc", then "_x_c".
    void identifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("space") << "Demo Sans" << false << "Demo_Sans";
        QTest::newRow("hyphen") << "Demo-Sans" << false << "Demo_Sans";
        QTest::newRow("upper") << "Demo Sans_12" << true << "DEMO_SANS_12";
        QTest::newRow("path") << "../../etc/x.c" << false << "______etc_x_c";
        QTest::newRow("comment and quote") << "a*/\"b" << false << "a___b";
        QTest::newRow("non-ASCII letter") << QString::fromUtf16(u"Caf\u00e9") << false << "Caf_";
    }
    void identifiers()
    {
        QFETCH(QString, name);
        QFETCH(bool, upper);
        QFETCH(QString, identifier);
        QCOMPARE(toCIdentifier(name, upper), identifier);
    }

    // Plain names are turned into identifiers without asking the source, so lookedUp is false and
    // asked stays empty. Any other name is looked up once. The English family from its table is
    // made into an identifier, and a family with no table gives an empty result.
    void englishFamily_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("english");
        QTest::addColumn<bool>("lookedUp");
        QTest::newRow("plain") << "Demo Sans" << "Demo_Sans" << false;
        QTest::newRow("hyphen") << "Demo-Sans" << "Demo_Sans" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("digit") << "Demo Sans 2" << "Demo_Sans_Two" << true;
        QTest::newRow("Chinese") << QString::fromUtf16(u"\u9ed1\u4f53") << "Demo_Hei" << true;
        QTest::newRow("hostile table") << "Evil 1" << "______etc_passwd" << true;
        QTest::newRow("no table") << QString::fromUtf16(u"\u5b8b") << "" << true;
    }
    void englishFamily()
    {
        QFETCH(QString, family);
        QFETCH(QString, english);
        QFETCH(bool, lookedUp);
        FakeFontNameSource source;
        // The tables are keyed by the family asked for. The Chinese one holds a Windows record in
        // another language ahead of an English one, so "Demo Hei" is chosen.
        source.tables.insert(QStringLiteral("Demo Sans 2"), nameTable({windowsName("Demo Sans-Two")}));
        source.tables.insert(QString::fromUtf16(u"\u9ed1\u4f53"),
                             nameTable({windowsName(QString::fromUtf16(u"\u9ed1\u4f53"), 0x0804),
                                        windowsName("Demo Hei")}));
        // The Macintosh string is taken as a name, but its slashes and dots all become
        // underscores, so only "etc" and "passwd" survive in the identifier.
        source.tables.insert(QStringLiteral("Evil 1"), nameTable({macName("../../etc/passwd")}));
        QCOMPARE(fontEnglishFamily(family, source), english);
        QCOMPARE(source.asked, lookedUp ? QStringList{family} : QStringList());
    }

    void bigEndian()
    {
        // The first byte is the high one, so 0x12 and 0xfe read as 0x12fe.
        const uchar bytes[2] = {0x12, 0xfe};
        QCOMPARE(readBigEndian16(bytes), quint16(0x12fe));
    }
};

VISTREL_TEST_MAIN(TestFontNameTable)
#include "tst_fontnametable.moc"
