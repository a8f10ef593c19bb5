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
    const QString backup = file + QStringLiteral(".backup");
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

bool isBaselineJfif(const QByteArray &data)
{
    if (!isWholeJpeg(data))
        return false;
    const auto byteAt = [&](int at) { return quint8(data.at(at)); };
    bool jfif = false;
    bool baseline = false;
    int at = 2;
    // Segments up to the first scan; its compressed data is not walked.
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
        if (marker == 0xd8 || marker == 0xd9 || at + 3 >= data.size())
            return false;
        const int length = (byteAt(at + 2) << 8) | byteAt(at + 3);
        if (length < 2 || at + 2 + length > data.size())
            return false;
        if (marker == 0xe0 && data.mid(at + 4, 5) == QByteArray("JFIF\0", 5))
            jfif = true;
        // C4, C8 and CC share the range but are no frames.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            if (marker != 0xc0 || baseline)
                return false;
            baseline = true;
        }
        if (marker == 0xda)
            return jfif && baseline;
        at += 2 + length;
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
