#include "theme/themepaths.h"

#include "theme/themesettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString currentThemeFile;
QString currentThemeDir;
QString currentThemeName;

QString themeConfigPath(const QString &themeFolder)
{
    return themeFolder + QStringLiteral("/config.ini");
}

namespace {
const QString relativePrefix = QStringLiteral("./");

// The cleaned absolute form, used only to decide what lies where.
QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isInside(const QString &absolutePath, const QString &absoluteFolder)
{
    return absolutePath.startsWith(absoluteFolder + QLatin1Char('/'));
}

// The path of a "./" path below the theme folder, or empty when it leaves it.
QString belowThemeFolder(const QString &relative)
{
    const QString cleaned = QDir::cleanPath(relative.mid(relativePrefix.size()));
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        return QString();
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String("/"))
        return QStringLiteral(".");
    return cleaned.startsWith(QLatin1Char('/')) ? cleaned.mid(1) : cleaned;
}
}

void setCurrentThemeFile(const QString &uiPath)
{
    const QFileInfo info(uiPath);
    currentThemeFile = uiPath;
    currentThemeDir = info.path() + QLatin1Char('/');
    currentThemeName = info.fileName();
}

CurrentThemeScope::CurrentThemeScope(const QString &uiPath)
    : file(currentThemeFile), dir(currentThemeDir), name(currentThemeName)
{
    if (!uiPath.isEmpty())
        setCurrentThemeFile(uiPath);
}

CurrentThemeScope::~CurrentThemeScope()
{
    currentThemeFile = file;
    currentThemeDir = dir;
    currentThemeName = name;
}

QString toThemeAbsolutePath(QString path)
{
    if (!path.startsWith(relativePrefix))
        return path;
    const QString below = belowThemeFolder(path);
    if (below.isEmpty())
        return QString();
    if (below == QLatin1String("."))
        return QDir::cleanPath(currentThemeDir);
    if (currentThemeDir == relativePrefix)
        return relativePrefix + below;
    return QDir::cleanPath(currentThemeDir + below);
}

QString toThemeRelativePath(QString path)
{
    if (path.contains(relativePrefix) || currentThemeDir.isEmpty())
        return path;
    if (path.startsWith(currentThemeDir))
        return relativePrefix + path.mid(currentThemeDir.size());
    return path;
}

QString themeAssetPath(const QString &storedPath)
{
    if (storedPath.isEmpty() || currentThemeDir.isEmpty())
        return QString();
    const QString resolved = toThemeAbsolutePath(storedPath);
    if (resolved.isEmpty())
        return QString();
    return isInside(absoluteClean(resolved), absoluteClean(currentThemeDir)) ? resolved : QString();
}

bool importImageToTheme(const QString &sourcePath, QString &absolutePath, QString &relativePath)
{
    absolutePath.clear();
    relativePath.clear();
    const QFileInfo source(sourcePath);
    if (sourcePath.isEmpty() || source.fileName().isEmpty())
        return false;

    const QString imagesDir = currentThemeDir + QStringLiteral("images/");
    const QString themeRoot = absoluteClean(currentThemeDir);
    const QString sourceAbs = absoluteClean(sourcePath);
    if (isInside(sourceAbs, absoluteClean(imagesDir))) {
        // Already imported: name it where it is.
        const QString below = sourceAbs.mid(themeRoot.size() + 1);
        absolutePath = currentThemeDir + below;
        relativePath = relativePrefix + below;
        return QFileInfo(sourceAbs).isFile();
    }

    // Uniqueness is tested on the name the copy really gets, so that a.b.png
    // never lands on an existing a.b.png.
    const QString stem = source.completeBaseName();
    const QString suffix = source.suffix();
    QString name = source.fileName();
    QString decorated = stem;
    while (QFileInfo::exists(imagesDir + name)) {
        decorated += QLatin1Char('_');
        name = suffix.isEmpty() ? decorated : decorated + QLatin1Char('.') + suffix;
    }
    const QString target = imagesDir + name;
    QDir().mkpath(QFileInfo(target).path());
    const bool copied = QFile::copy(sourcePath, target);

    absolutePath = target;
    relativePath = relativePrefix + QStringLiteral("images/") + name;
    return copied;
}

namespace {
const QString fontColourGroup = QStringLiteral("fastFontColor");
const QString fontColourKey = QStringLiteral("color");
}

void writeFastFontColor(const QString &themeFolder, QRgb rgb)
{
    themesettings::setValues(themeFolder, fontColourGroup,
                             {{fontColourKey, QString::number(quint32(rgb & 0x80FFFFFFu))}});
}

bool readFastFontColor(const QString &themeFolder, QRgb &colour)
{
    colour = 0;
    bool ok = false;
    const qint64 stored = themesettings::value(themeFolder, fontColourGroup, fontColourKey).toLongLong(&ok);
    const quint32 word = ok ? quint32(quint64(stored) & 0xFFFFFFFFu) : 0;
    if (!(word & 0x80000000u))
        return false;
    // Bit 31 only marks the override; what is left is a colour like any other
    // and becomes opaque where it is used, whatever else the word held.
    colour = word & 0x00FFFFFFu;
    return true;
}

void clearFastFontColor(const QString &themeFolder)
{
    // Every text, number and date-time writer clears; only the first of a
    // save changes the file, the rest find it cleared and write nothing.
    themesettings::setValues(themeFolder, fontColourGroup, {{fontColourKey, QStringLiteral("0")}});
}
