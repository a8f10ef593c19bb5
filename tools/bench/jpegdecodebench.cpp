// vistrel-jpegdecodebench [FRAMES [RUNS]]: what decoding every JPEG frame of a
// sequence costs the compiler before it stores them: FRAMES (default 1000)
// different 480x320 pictures as Qt writes them at quality 85 (the frames a
// media conversion leaves), each decoded as the compiler does, RUNS times
// (default 5); prints the median, fastest and slowest pass.
#include "compiler/jpegdecode.h"
#include "tools/bench/benchtheme.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1000;
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    QList<QByteArray> jpegs;
    qint64 bytes = 0;
    for (int i = 0; i < frames; ++i) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        bench::gradient(QSize(480, 320), i * 7 % 360).save(&buffer, "JPG", 85);
        jpegs << jpeg;
        bytes += jpeg.size();
    }
    QList<qint64> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const QByteArray &jpeg : jpegs) {
            if (!isDisplayableJpeg(jpeg)) {
                QTextStream(stderr) << "a frame does not decode: " << decodeJpeg(jpeg).problem << '\n';
                return 1;
            }
        }
        times << timer.nsecsElapsed();
    }
    QTextStream(stdout) << frames << " frames of 480x320 (" << bytes / frames << " bytes each): "
                        << bench::timingSummary(times) << '\n';
    return 0;
}
