/*
 * Tests PpmStream, which turns a byte stream of binary PPM pictures into QImages. feed hands the
 * bytes over in pieces through a growing QBuffer and calls read until it stops giving Picture. The
 * tests check that pictures come out whole whatever the piece size, that other formats and sizes
 * past the limits are Refused, and that a picture cut short leaves the stream waiting in the
 * middle of a picture.
 */
#include "compiler/ppmstream.h"
#include "tests/support/testmain.h"

#include <QBuffer>

namespace {
// Feeds bytes to the stream in pieces of chunk bytes, as a pipe would, and
// notes what each read gave.
QList<PpmStream::Result> feed(PpmStream &stream, const QByteArray &bytes, int chunk, QList<QImage> &pictures)
{
    QList<PpmStream::Result> results;
    QByteArray arrived;
    // The buffer reads from arrived, so bytes appended later can be read from its current
    // position.
    QBuffer pipe(&arrived);
    pipe.open(QIODevice::ReadOnly);
    for (int at = 0; at < bytes.size(); at += chunk) {
        arrived.append(bytes.mid(at, chunk));
        QImage picture;
        // After each Picture, read is called again, since one piece can complete several pictures.
        // Any other result waits for the next piece.
        for (PpmStream::Result result = stream.read(pipe, picture);; result = stream.read(pipe, picture)) {
            results << result;
            if (result == PpmStream::Picture)
                pictures << picture;
            else
                break;
        }
        // Feeding stops at a refusal; later bytes are not offered.
        if (results.last() == PpmStream::Refused)
            break;
    }
    return results;
}
}

class TestPpmStream : public QObject
{
    Q_OBJECT
private slots:
    void picturesComeWholeWhateverThePieces_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::newRow("a byte at a time") << 1;
        QTest::newRow("odd pieces") << 7;
        QTest::newRow("all at once") << 1000;
    }
    void picturesComeWholeWhateverThePieces()
    {
        QFETCH(int, chunk);
        // Two pictures of 2 x 1, the second header with other white space.
        const QByteArray bytes = QByteArray("P6\n2 1\n255\n") + QByteArray::fromHex("ff00000000ff")
                                 + QByteArray("P6  2\t1\r\n255 ") + QByteArray::fromHex("0000ff102030");
        // Each picture is 11 header bytes plus 2*1*3 = 6 pixel bytes.
        PpmStream stream;
        QList<QImage> pictures;
        const QList<PpmStream::Result> results = feed(stream, bytes, chunk, pictures);
        QVERIFY(!results.contains(PpmStream::Refused));
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(pictures.at(0).size(), QSize(2, 1));
        QCOMPARE(pictures.at(0).pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(pictures.at(0).pixel(1, 0), qRgb(0, 0, 255));
        QCOMPARE(pictures.at(1).pixel(0, 0), qRgb(0, 0, 255));
        QCOMPARE(pictures.at(1).pixel(1, 0), qRgb(16, 32, 48));
        // After the last complete picture, the stream is not in the middle of one.
        QVERIFY(!stream.inPicture());
    }

    // Nothing but 8-bit binary PPM within the picture limits: the size is
    // refused before a pixel is allocated.
    void refuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text PPM") << QByteArray("P3\n1 1\n255\n0 0 0\n");
        QTest::newRow("16-bit samples") << QByteArray("P6\n1 1\n65535\n") + QByteArray(6, '\0');
        QTest::newRow("wider than any side") << QByteArray("P6\n8193 1\n255\n");
        // 4097 * 4097 = 16,785,409 pixels, past the limit although each side is under 8193.
        QTest::newRow("more pixels than the limit") << QByteArray("P6\n4097 4097\n255\n");
        QTest::newRow("no size") << QByteArray("P6\nx 1\n255\n");
        QTest::newRow("no pixels") << QByteArray("P6\n0 5\n255\n");
        // 100 digits with no white space, so the header cannot end and is refused instead of
        // waiting.
        QTest::newRow("a header without end") << QByteArray(100, '1');
    }
    void refuses()
    {
        QFETCH(QByteArray, bytes);
        PpmStream stream;
        QList<QImage> pictures;
        QCOMPARE(feed(stream, bytes, 1000, pictures).last(), PpmStream::Refused);
        QVERIFY(pictures.isEmpty());
    }

    void aPictureCutShortIsUnfinished()
    {
        PpmStream stream;
        QList<QImage> pictures;
        // A 2 x 2 picture needs 12 pixel bytes and gets 9, so the stream asks for more instead of
        // refusing.
        QCOMPARE(feed(stream, QByteArray("P6\n2 2\n255\n") + QByteArray(9, 'x'), 4, pictures).last(),
                 PpmStream::NeedMore);
        QVERIFY(stream.inPicture());
    }
};

VISTREL_TEST_MAIN(TestPpmStream)
#include "tst_ppmstream.moc"
