/*
 * Checks the ciphers that theme and firmware files go through, and the theme file storage built on
 * them. The RC4 primitives are first held against known vectors. The keystream helper then
 * supplies reference bytes for two ciphers: the theme cipher runs one unbroken stream over the
 * whole buffer, and the firmware cipher restarts its stream every 1024 bytes from a key
 * zero-padded to 256 bytes. Both ciphers work in place and undo themselves when applied twice.
 * writeThemeFile enciphers the caller's array in place before writing it, and readThemeFile
 * deciphers what it reads; the failure cases check what is left on disk and in the caller's
 * arrays.
 */
#include "buildkeys.h"
#include "tests/support/testmain.h"
#include "theme/firmwarecipher.h"
#include "theme/rc4.h"
#include "theme/themefile.h"

#include <QDir>
#include <QFile>

namespace {
// Enciphering zeros gives the keystream itself, since each output byte is 0 XOR the stream byte. A
// fresh state on every call makes the stream start at offset 0.
QByteArray keystream(const QByteArray &key, int length)
{
    quint8 state[256];
    rc4Init(state, reinterpret_cast<const quint8 *>(key.constData()), quint16(key.size()));
    QByteArray out(length, '\0');
    rc4Crypt(state, reinterpret_cast<quint8 *>(out.data()), quint32(length));
    return out;
}

// Pads the firmware key with zero bytes up to exactly 256; for the 36-byte key named in
// firmwareKeyIsAll256Bytes that is 36 + 220 zeros.
QByteArray firmwareKeyBytes()
{
    QByteArray key(buildkeys::firmwareKey);
    key.append(QByteArray(256 - key.size(), '\0'));
    return key;
}

// A failed open returns a marker instead of an empty array, so a missing file can never compare
// equal to empty data.
QByteArray readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
}

class TestThemeCipher : public QObject
{
    Q_OBJECT
private slots:
    void rc4PublishedVectors_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("Key") << QByteArray("Key") << QByteArray("Plaintext")
                             << QByteArray::fromHex("bbf316e8d940af0ad3");
        QTest::newRow("Wiki") << QByteArray("Wiki") << QByteArray("pedia")
                              << QByteArray::fromHex("1021bf0420");
        QTest::newRow("Secret") << QByteArray("Secret") << QByteArray("Attack at dawn")
                                << QByteArray::fromHex("45a01f645fc35b383552544b9bf5");
        // RFC 6229, 40-bit key, keystream at offset 0.
        QTest::newRow("rfc6229-40bit") << QByteArray::fromHex("0102030405") << QByteArray(16, '\0')
                                       << QByteArray::fromHex("b2396305f03dc027ccc3524a0a1118a8");
    }
    // Uses a fresh state for each row, so every cipher text is compared from keystream offset 0.
    // The comparison runs on hex so that a mismatch prints readably.
    void rc4PublishedVectors()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        quint8 state[256];
        rc4Init(state, reinterpret_cast<const quint8 *>(key.constData()), quint16(key.size()));
        QByteArray data = plain;
        rc4Crypt(state, reinterpret_cast<quint8 *>(data.data()), quint32(data.size()));
        QCOMPARE(data.toHex(), cipher.toHex());
    }

    // With 3000 bytes the buffer spans almost three 1024-byte blocks. Because the second block
    // differs from the first, the theme cipher does not restart per block the way the firmware
    // cipher does.
    void themeCipherIsOneStream()
    {
        const int length = 3000;
        QByteArray zeros(length, '\0');
        cryptThemeData(zeros);
        QCOMPARE(zeros, keystream(QByteArray(buildkeys::themeKey), length));
        QVERIFY(zeros.mid(0, 1024) != zeros.mid(1024, 1024));
    }

    void themeCipherTwiceGivesBackAndLeavesCopiesAlone()
    {
        const QByteArray original("<?xml version=\"1.0\"?><ui/>");
        QByteArray data = original;
        // This copy shares its bytes with data, so cryptThemeData has to detach before writing;
        // otherwise shared would change too.
        const QByteArray shared = data;
        cryptThemeData(data);
        QVERIFY(data != original);
        QCOMPARE(shared, original);
        cryptThemeData(data);
        QCOMPARE(data, original);
    }

    void firmwareCipherRestartsEveryBlock_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("1 byte") << 1;
        QTest::newRow("one block") << 1024;
        QTest::newRow("block and a byte") << 1025;
        QTest::newRow("two blocks") << 2048;
        QTest::newRow("uneven") << 3333;
    }
    // Only 1024 keystream bytes are made, because the firmware cipher reuses them for every block.
    // Byte i is XORed with stream[i % 1024], so index 1024 uses stream[0] again.
    void firmwareCipherRestartsEveryBlock()
    {
        QFETCH(int, length);
        const QByteArray stream = keystream(firmwareKeyBytes(), 1024);
        QByteArray data(length, '\0');
        for (int i = 0; i < length; ++i)
            data[i] = char(i * 7);
        const QByteArray plain = data;
        cryptFirmwareData(data);
        for (int i = 0; i < length; ++i)
            QCOMPARE(quint8(data.at(i)), quint8(plain.at(i) ^ stream.at(i % 1024)));
        // XOR with the same stream a second time restores the plain bytes.
        cryptFirmwareData(data);
        QCOMPARE(data, plain);
    }

    void firmwareKeyIsAll256Bytes()
    {
        // The zero padding is part of the key: a 36-byte schedule differs.
        QByteArray data(16, '\0');
        cryptFirmwareData(data);
        // The reference here is the key schedule of the unpadded key, which must not match.
        QVERIFY(data != keystream(QByteArray(buildkeys::firmwareKey), 16));
        QByteArray empty;
        // An empty buffer is passed through and stays empty.
        cryptFirmwareData(empty);
        QVERIFY(empty.isEmpty());
    }

    void storageRoundTrip()
    {
        const QString path = QDir::currentPath() + "/round.ui";
        const QByteArray plain("<ui>\n    <widget/>\n</ui>\n");
        QByteArray data = plain;
        QVERIFY(writeThemeFile(path, data));
        QCOMPARE(data, readRaw(path));          // the caller holds the ciphertext
        QVERIFY(readRaw(path) != plain);
        QByteArray back;
        QVERIFY(readThemeFile(path, back));
        QCOMPARE(back, plain);

        // Overwriting replaces the whole file, also with something shorter.
        QByteArray shorter("<ui/>");
        // If the file were not truncated, the old longer ciphertext would leave a tail behind the
        // new bytes and the read would differ.
        QVERIFY(writeThemeFile(path, shorter));
        QVERIFY(readThemeFile(path, back));
        QCOMPARE(back, QByteArray("<ui/>"));
    }

    void storageFailures()
    {
        // Missing folder: nothing written, the caller keeps plain text, told false.
        const QString inMissing = QDir::currentPath() + "/no/such/folder/t.ui";
        QByteArray data("<ui/>");
        QVERIFY(!writeThemeFile(inMissing, data));
        QCOMPARE(data, QByteArray("<ui/>"));
        QVERIFY(!QFile::exists(inMissing));

        // A folder where the file should be: refused, the folder untouched.
        QDir().mkpath("occupied.ui");
        // The relative name resolves against the working directory, where the folder was just
        // made.
        QVERIFY(!writeThemeFile("occupied.ui", data));
        QVERIFY(QFileInfo("occupied.ui").isDir());

        // Missing file: the caller's array is left exactly as passed.
        QByteArray out("untouched");
        QVERIFY(!readThemeFile(QDir::currentPath() + "/missing.ui", out));
        QCOMPARE(out, QByteArray("untouched"));

        // Empty data gives an empty file, which reads back empty.
        QByteArray empty;
        // Zero bytes in, a zero-length file out. The earlier value of out shows that the read
        // clears the array rather than appending to it.
        QVERIFY(writeThemeFile("empty.ui", empty));
        QCOMPARE(QFileInfo("empty.ui").size(), qint64(0));
        out = "x";
        QVERIFY(readThemeFile("empty.ui", out));
        QVERIFY(out.isEmpty());
    }
};

VISTREL_TEST_MAIN(TestThemeCipher)
#include "tst_themecipher.moc"
