#include "compiler/jpegcheck.h"
#include "base/savefile.h"

#include "base/externaltool.h"
#include "theme/picturereader.h"
#include "theme/themepaths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>

namespace {
// Named, so the translation tools file these messages under "JpegOptimiser".
struct JpegOptimiser {
    Q_DECLARE_TR_FUNCTIONS(JpegOptimiser)
};

// A picture the tool wrote can be no larger than this; anything bigger is not
// a transcoding of a theme picture.
constexpr qint64 maxOutputBytes = 64 * 1024 * 1024;

jpegOptimisation failed(const QByteArray &content, const QString &message)
{
    jpegOptimisation result;
    result.outcome = jpegOptimisation::Failed;
    result.bytes = content;
    result.message = message;
    return result;
}

bool replaceKeepingBackup(const QString &file, const QByteArray &bytes)
{
    const QString backup = file + QLatin1String(jpegtool::backupSuffix);
    if (QFileInfo::exists(backup) || !QFile::rename(file, backup))
        return false;
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && commitWhole(out))
        return true;
    QFile::rename(backup, file);
    return false;
}
}

bool checkJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return true;
    const int stuffed = data.indexOf(QByteArray("\xff\x00", 2));
    if (stuffed < 0) {
        qDebug() << "err";
        return false;
    }
    if (!data.left(stuffed).contains(QByteArray("\xff\xc0", 2))) {
        qDebug() << "not Baseline DCT";
        return false;
    }
    if (data.contains(QByteArray("JFIF\0", 5)))
        return true;
    qDebug() << "not JFIF";
    return false;
}

bool isWholeJpeg(const QByteArray &data)
{
    return data.size() >= 4 && data.startsWith(QByteArray("\xff\xd8", 2))
        && data.endsWith(QByteArray("\xff\xd9", 2));
}

namespace {
// The JPEG standard's baseline process, as far as a file's markers tell it;
// libjpeg is more lenient (standard Huffman tables for missing ones, four
// of each class, 16-bit quantisation tables, repeated component ids, a
// component no scan codes), the display's decoder is not.
struct baselineWalk
{
    explicit baselineWalk(const QByteArray &jpeg) : data(jpeg) {}

    quint8 byteAt(int at) const { return quint8(data.at(at)); }

    // Huffman tables of class DC or AC and id 0 or 1 only; a DC table names
    // only the difference categories of 8-bit samples, 0 to 11, so that no
    // scan can code a larger one.
    bool readHuffmanTables(int at, int end)
    {
        while (at < end) {
            const int tableClass = byteAt(at) >> 4;
            const int id = byteAt(at) & 0x0f;
            if (tableClass > 1 || id > 1 || at + 17 > end)
                return false;
            int codes = 0;
            for (int i = 1; i <= 16; ++i)
                codes += byteAt(at + i);
            if (at + 17 + codes > end)
                return false;
            for (int i = 0; tableClass == 0 && i < codes; ++i) {
                if (byteAt(at + 17 + i) > 11)
                    return false;
            }
            huffman[tableClass][id] = true;
            at += 17 + codes;
        }
        return true;
    }

    // 8-bit quantisation tables only.
    bool readQuantisationTables(int at, int end) const
    {
        for (; at < end; at += 65) {
            if ((byteAt(at) >> 4) != 0 || at + 65 > end)
                return false;
        }
        return true;
    }

    // Component ids, each once.
    bool readFrame(int at, int length)
    {
        if (length < 8 || length != 8 + 3 * byteAt(at + 9))
            return false;
        for (int i = 0; i < byteAt(at + 9); ++i) {
            const char id = data.at(at + 10 + 3 * i);
            if (components.contains(id))
                return false;
            components += id;
        }
        coded.resize(components.size());
        return true;
    }

    // Each component the scan codes is one of the frame's, and its tables
    // are defined by now.
    bool readScan(int at, int length)
    {
        if (components.isEmpty() || length < 8)
            return false;
        const int count = byteAt(at + 4);
        if (length != 6 + 2 * count)
            return false;
        for (int i = 0; i < count; ++i) {
            const int component = components.indexOf(data.at(at + 5 + 2 * i));
            const int dc = byteAt(at + 6 + 2 * i) >> 4;
            const int ac = byteAt(at + 6 + 2 * i) & 0x0f;
            if (component < 0 || dc > 1 || ac > 1 || !huffman[0][dc] || !huffman[1][ac])
                return false;
            ++coded[component];
        }
        ++scans;
        return true;
    }

    // Where the marker that ends the coded data from at stands (its last
    // fill byte): stuffed bytes (FF 00) and restart markers belong to the
    // data. -1 when there is none, or when fill bytes come before a stuffed
    // 0, which libjpeg reads as data although the standard does not.
    int codedDataEnd(int at) const
    {
        for (; at + 1 < data.size(); ++at) {
            if (byteAt(at) != 0xff)
                continue;
            int code = at + 1;
            while (code < data.size() && byteAt(code) == 0xff)
                ++code;
            if (code == data.size() || (byteAt(code) == 0x00 && code > at + 1))
                return -1;
            if (byteAt(code) != 0x00 && (byteAt(code) < 0xd0 || byteAt(code) > 0xd7))
                return code - 1;
            at = code;
        }
        return -1;
    }

    bool everyComponentCodedOnce() const
    {
        return !coded.isEmpty() && std::all_of(coded.cbegin(), coded.cend(), [](int n) { return n == 1; });
    }

    const QByteArray &data;
    QByteArray components;
    QVector<int> coded;              // scans coding each component
    bool huffman[2][2] = {};         // [DC, AC][id] defined so far
    int scans = 0;
};
}

bool isBaselineJfif(const QByteArray &data)
{
    if (!isWholeJpeg(data))
        return false;
    baselineWalk walk(data);
    const auto byteAt = [&](int at) { return quint8(data.at(at)); };
    bool jfif = false;
    int at = 2;
    for (;;) {
        if (at + 1 >= data.size() || byteAt(at) != 0xff)
            return false;
        while (at + 1 < data.size() && byteAt(at + 1) == 0xff)   // fill bytes
            ++at;
        if (at + 1 >= data.size())
            return false;
        const quint8 marker = byteAt(at + 1);
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {   // no length field
            at += 2;
            continue;
        }
        if (marker == 0xd9)
            return jfif && walk.everyComponentCodedOnce();
        // No marker (FF 00), a second image, or its height given only after
        // the scan (DNL).
        if (marker == 0x00 || marker == 0xd8 || marker == 0xdc || at + 3 >= data.size())
            return false;
        const int length = (byteAt(at + 2) << 8) | byteAt(at + 3);
        const int end = at + 2 + length;
        if (length < 2 || end > data.size())
            return false;
        if (marker == 0xe0 && walk.scans == 0 && data.mid(at + 4, 5) == QByteArray("JFIF\0", 5))
            jfif = true;
        // C4, C8 and CC share the range but are no frames.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            if (marker != 0xc0 || !walk.components.isEmpty() || !walk.readFrame(at, length))
                return false;
        }
        if ((marker == 0xc4 && !walk.readHuffmanTables(at + 4, end))
            || (marker == 0xdb && !walk.readQuantisationTables(at + 4, end)))
            return false;
        if (marker == 0xda) {
            if (!walk.readScan(at, length))
                return false;
            at = walk.codedDataEnd(end);
            if (at < 0)
                return false;
            continue;
        }
        at = end;
    }
}

QByteArray baselineJpegOfPicture(const QString &absolutePath)
{
    const QImage picture = picturereader::read(absolutePath);
    if (picture.isNull())
        return QByteArray();
    // Qt writes baseline JFIF; transparency has no place in a JPEG.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 90) || !isBaselineJfif(bytes))
        return QByteArray();
    return bytes;
}

jpegOptimisation optimizeJpeg(const QString &absolutePath, const QByteArray &content, int timeoutMs)
{
    if (checkJpeg(content)) {
        jpegOptimisation passed;
        passed.bytes = content;
        return passed;
    }
    const QString name = QFileInfo(absolutePath).fileName();
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return failed(content, JpegOptimiser::tr("%1: no temporary folder for jpegtran.").arg(name));
    // The tool sees only its private folder: a copy in, a picture out.
    const QString input = scratch.filePath(QStringLiteral("in.jpg"));
    const QString output = scratch.filePath(QStringLiteral("out.jpg"));
    QFile copy(input);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size())
        return failed(content, JpegOptimiser::tr("%1: no temporary folder for jpegtran.").arg(name));
    copy.close();
    const ToolRun run = runTool(QStringLiteral("jpegtran"),
                                {QStringLiteral("-copy"), QStringLiteral("none"),
                                 QStringLiteral("-optimize"), QStringLiteral("-perfect"),
                                 QStringLiteral("-outfile"), output, input},
                                scratch.path(), timeoutMs);
    if (!run.ok())
        return failed(content, name + QStringLiteral(": ") + run.message);

    QFile written(output);
    if (written.size() > maxOutputBytes || !written.open(QIODevice::ReadOnly))
        return failed(content, JpegOptimiser::tr("%1: jpegtran wrote no picture.").arg(name));
    const QByteArray bytes = written.readAll();
    if (bytes.isEmpty())
        return failed(content, JpegOptimiser::tr("%1: jpegtran wrote no picture.").arg(name));
    if (!isBaselineJfif(bytes))
        return failed(content, JpegOptimiser::tr("%1: jpegtran could not make a baseline JFIF picture.").arg(name));

    jpegOptimisation result;
    result.outcome = jpegOptimisation::Rewritten;
    result.bytes = bytes;
    // Pictures outside the theme are the user's own files: never rewritten.
    if (!themeAssetPath(absolutePath).isEmpty() && !replaceKeepingBackup(absolutePath, bytes))
        qDebug() << "kept" << absolutePath << "unchanged: its backup name is taken";
    return result;
}

QStringList optimizeJpegs(const QStringList &paths, int timeoutMs)
{
    QStringList problems;
    for (const QString &path : paths) {
        const QString file = QFileInfo(toThemeAbsolutePath(path)).filePath();
        QFile in(file);
        if (!QFileInfo(file).isFile() || in.size() > maxOutputBytes || !in.open(QIODevice::ReadOnly))
            continue;
        const jpegOptimisation result = optimizeJpeg(file, in.readAll(), timeoutMs);
        if (result.outcome == jpegOptimisation::Failed)
            problems << result.message;
    }
    return problems;
}
