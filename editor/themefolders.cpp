/*
 * Creates and copies theme folders. A typed name maps to a theme file path, createNewTheme makes
 * that folder and writes a document holding only the default canvas element, and copyFolder copies
 * a folder tree without overwriting existing files. textElement builds the small text nodes of the
 * default canvas.
 */
#include "editor/themefolders.h"

#include "theme/themedocumentwriter.h"
#include "theme/themefile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {
QDomElement textElement(QDomDocument &doc, const QString &tag, const QString &text)
{
    QDomElement element = doc.createElement(tag);
    element.appendChild(doc.createTextNode(text));
    return element;
}
}

QString themeFileForChosenName(const QString &chosen)
{
    const QFileInfo info(chosen);
    const QString base = info.baseName();
    // A name such as ".ui" has an empty base and gives no theme.
    if (base.isEmpty())
        return QString();
    // "d/My.v2.ui" gives "d/theme_My/My.ui".
    return info.path() + QStringLiteral("/theme_") + base + QLatin1Char('/') + base + QStringLiteral(".ui");
}

bool copyFolder(const QString &srcDir, const QString &dstDir)
{
    const QDir source(srcDir);
    if (!source.exists())
        return false;
    if (!QDir(dstDir).exists() && !QDir().mkpath(dstDir))
        return false;
    bool ok = true;
    // Hidden and system entries are copied too, so the copy does not lose dot-files.
    const QFileInfoList entries = source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden
                                                       | QDir::System);
    for (const QFileInfo &entry : entries) {
        // A link could lead the copy anywhere on the disk, or round in circles.
        if (entry.isSymLink())
            continue;
        const QString name = entry.fileName();
        if (entry.isDir()) {
            // Paths are joined by plain concatenation, which is why both folders must end in '/'.
            const QString target = dstDir + name + QLatin1Char('/');
            if (!QDir(target).exists() && !QDir(dstDir).mkdir(name))
                return false;
            // A failing sub-folder does not stop the copy of the remaining entries, but the result
            // becomes false. A folder that cannot be created or a file that cannot be copied stops
            // at once.
            ok = copyFolder(srcDir + name + QLatin1Char('/'), target) && ok;
        } else if (entry.isFile() && !QFileInfo::exists(dstDir + name)) {
            if (!QFile::copy(srcDir + name, dstDir + name))
                return false;
        }
    }
    return ok;
}

void appendDefaultBackground(QDomDocument &doc, QDomElement &root)
{
    QDomElement canvas = doc.createElement(QStringLiteral("widgetParent"));
    canvas.setAttribute(QStringLiteral("objectName"), QStringLiteral("background"));
    canvas.setAttribute(QStringLiteral("type"), 1);
    root.appendChild(canvas);
    QDomElement geometry = doc.createElement(QStringLiteral("geometry"));
    geometry.appendChild(textElement(doc, QStringLiteral("x"), QStringLiteral("10")));
    geometry.appendChild(textElement(doc, QStringLiteral("y"), QStringLiteral("50")));
    geometry.appendChild(textElement(doc, QStringLiteral("width"), QStringLiteral("480")));
    geometry.appendChild(textElement(doc, QStringLiteral("height"), QStringLiteral("320")));
    canvas.appendChild(geometry);
    canvas.appendChild(textElement(doc, QStringLiteral("backgroundType"), QStringLiteral("0")));
    // Written as hex digits without a prefix: fff1f1f1.
    canvas.appendChild(textElement(doc, QStringLiteral("backgroundColor"), QString::number(0xFFF1F1F1u, 16)));
    canvas.appendChild(textElement(doc, QStringLiteral("backgroundImagePath"), QString()));
}

bool createNewTheme(const QString &themeFile)
{
    const QString folder = QFileInfo(themeFile).path();
    // An existing folder is refused, so a new theme never mixes into an old one.
    if (themeFile.isEmpty() || QFileInfo::exists(folder))
        return false;
    // mkpath makes the theme folder and its images folder in one step.
    if (!QDir().mkpath(folder + QStringLiteral("/images")))
        return false;
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    appendDefaultBackground(doc, root);
    QByteArray bytes = themeDocumentText(doc);
    return writeThemeFile(themeFile, bytes);
}
