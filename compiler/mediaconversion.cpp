#include "compiler/mediaconversion.h"

#include "compiler/diskuse.h"
#include "compiler/ppmstream.h"
#include "theme/picturereader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QThread>

#include <deque>
#include <future>
#include <system_error>

namespace {
// Named, so the translation tools file these messages under "MediaConversion".
struct MediaConversion {
    Q_DECLARE_TR_FUNCTIONS(MediaConversion)
};

// The decoder counts a picture's width padded to its row alignment (64 at
// most), and some decoders pad the height: a bound at maxPixels itself
// would refuse 4097 x 4095. This margin lets through every picture the
// limits accept; the frame gate refuses the few beyond them it lets by.
constexpr qint64 toolMaxPixels = picturereader::maxPixels + 128 * qint64(picturereader::maxSide);

struct EncodedFrame {
    QImage picture;
    QByteArray jpeg;   // empty when it could not be encoded
};

// A picture as a JPEG of quality 90, the frames' format.
EncodedFrame encodeFrame(QImage picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(90);
    if (!writer.write(picture))
        jpeg.clear();
    return EncodedFrame{std::move(picture), jpeg};
}

// The tool sizes its thread pools (the decoder's, and the filters' that
// convert to RGB) by the machine's CPUs unless told, and each thread's stack
// counts against its memory: left to itself it fails on a machine of 32
// CPUs. Each decoder thread also holds pictures of its own. Two of each keep
// the tool within its memory on any machine; encoding the frames, not
// decoding them, sets the pace.
constexpr int toolThreads = 2;

// Takes the tool's pictures as they come and stores each as frame n (from
// 0) in outFolder, until one is refused or the budget would be passed. A few
// are encoded at once, each on a thread of its own, and stored in order.
class FrameWriter
{
public:
    FrameWriter(const ConversionScratch &scratch, const QFileInfo &media, qint64 budget)
        : outFolder(scratch.outFolder()), base(media.baseName()), mediaName(media.fileName()), budget(budget),
          inFlight(qBound(1, QThread::idealThreadCount(), 4)), disk(scratch.path(), outFolder, budget)
    {
    }

    bool take(QProcess &tool)
    {
        QImage picture;
        for (;;) {
            switch (stream.read(tool, picture)) {
            case PpmStream::NeedMore:
                return true;
            case PpmStream::Refused:
                finish();
                if (!failed())
                    problem = pictureRefusal(written + 1, mediaName);
                return false;
            case PpmStream::Picture:
                pending.push_back(encodeLater(picture));
                picture = QImage();
                while (int(pending.size()) >= inFlight) {
                    if (!storeOldest())
                        return false;
                }
                break;
            }
        }
    }

    // Stores what is still being encoded.
    void finish()
    {
        while (!pending.empty() && storeOldest()) {
        }
        pending.clear();
    }

    // After finish(), once the tool ended well: a picture it left
    // unfinished is refused.
    FrameConversion outcome() const
    {
        if (failed())
            return problem;
        if (stream.inPicture())
            return pictureRefusal(written + 1, mediaName);
        if (written == 0)
            return failedConversion(MediaConversion::tr("ffmpeg found no pictures in %1.").arg(mediaName));
        return FrameConversion();
    }
    bool failed() const { return problem.status == FrameConversion::Failed; }

private:
    // On a thread of its own; here when no thread can be had.
    static std::future<EncodedFrame> encodeLater(const QImage &picture)
    {
        try {
            return std::async(std::launch::async, encodeFrame, picture);
        } catch (const std::system_error &) {
            return std::async(std::launch::deferred, encodeFrame, picture);
        }
    }

    bool storeOldest()
    {
        EncodedFrame done = pending.front().get();
        pending.pop_front();
        stream.giveBack(std::move(done.picture));
        const QByteArray &jpeg = done.jpeg;
        if (jpeg.isEmpty()) {
            problem = pictureRefusal(written + 1, mediaName);
            return false;
        }
        // Refused before it is written: what the conversion holds on disk
        // does not pass the budget.
        if (!disk.hasRoomFor(jpeg.size())) {
            problem = diskBudgetRefusal(mediaName, budget);
            return false;
        }
        QFile file(outFolder + QLatin1Char('/') + frameFileName(base, written));
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.flush()) {
            problem = failedConversion(
                MediaConversion::tr("Picture %1 of %2 could not be stored.").arg(written + 1).arg(mediaName));
            return false;
        }
        file.close();
        if (!disk.count(file.fileName())) {
            problem = diskBudgetRefusal(mediaName, budget);
            return false;
        }
        ++written;
        return true;
    }

    const QString outFolder;
    const QString base;
    const QString mediaName;
    const qint64 budget;
    const int inFlight;
    DiskTally disk;
    PpmStream stream;
    std::deque<std::future<EncodedFrame>> pending;
    FrameConversion problem;
    int written = 0;
};
}

FrameConversion convertMedia(const QString &suffix, const QString &mediaPath, int timeoutMs, qint64 diskBudget)
{
    if (!isMediaSuffix(suffix))
        return FrameConversion();

    const QFileInfo media(mediaPath);
    const QString frameFolder = media.absolutePath() + QLatin1Char('/')
                                + media.fileName().replace(QLatin1Char('.'), QLatin1Char('_'));
    const ConversionScratch scratch(media, frameFolder);
    if (!scratch.ready())
        return scratch.refusal();

    // "file:" keeps a name such as "pipe:x.mp4" a file; -filter_threads and
    // -threads bound the tool's threads and so its memory; -max_pixels stops
    // the decoder at a picture far larger than we would read (any container,
    // before it allocates one); -fps_mode passthrough keeps every frame as the
    // source has it (no frames doubled or dropped to meet a rate); -nostdin,
    // so the tool never waits for an answer. The pictures come over the pipe
    // as RGB, the pixels a 24-bit picture file would hold.
    const QStringList arguments = {
        QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
        QStringLiteral("error"), QStringLiteral("-filter_threads"), QString::number(toolThreads),
        QStringLiteral("-threads"), QString::number(toolThreads),
        QStringLiteral("-max_pixels"), QString::number(toolMaxPixels),
        QStringLiteral("-i"), QStringLiteral("file:") + media.absoluteFilePath(),
        QStringLiteral("-fps_mode"), QStringLiteral("passthrough"), QStringLiteral("-f"),
        QStringLiteral("image2pipe"), QStringLiteral("-c:v"), QStringLiteral("ppm"), QStringLiteral("-pix_fmt"),
        QStringLiteral("rgb24"), QStringLiteral("pipe:1")};
    FrameWriter frames(scratch, media, diskBudget);
    const ToolRun run = runTool(QStringLiteral("ffmpeg"), arguments, scratch.toolFolder(), timeoutMs,
                                mediaToolLimits(diskBudget), [&frames](QProcess &tool) { return frames.take(tool); });
    frames.finish();
    if (!frames.failed() && !run.ok())
        return failedConversion(run.message);
    const FrameConversion stored = frames.outcome();
    if (stored.status == FrameConversion::Failed)
        return stored;
    return installFrames(scratch.outFolder(), frameFolder, media);
}

QString convertMediaToFrames(const QString &suffix, const QString &mediaPath)
{
    return convertMedia(suffix, mediaPath).firstFrame;
}
