#include "compiler/jpegcheck.h"
#include "base/savefile.h"

#include "base/externaltool.h"
#include "theme/themepaths.h"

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
    if (!checkJpeg(bytes))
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
