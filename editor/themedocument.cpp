/*
 * Converts a canvas with its widgets into theme document bytes and back. Serialising builds a DOM
 * with root "ui", the canvas element, then the widgets, and turns it into text; saving writes that
 * text through writeThemeFile. Opening clears the canvas, makes the path current and, from a
 * freshly read or a given DOM, builds the canvas and widgets element by element.
 */
#include "editor/themedocument.h"

#include "editor/canvas.h"
#include "editor/designer.h"
#include "theme/themedocumentreader.h"
#include "theme/themedocumentwriter.h"
#include "theme/themefile.h"
#include "theme/themexml.h"
#include "theme/themepaths.h"
#include "theme/themesettings.h"
#include "theme/widgetkinds.h"

#include <QDomDocument>
#include <QFileInfo>

QByteArray serializeThemeDocument(Canvas *canvas, bool recordQuickBackground)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ui"));
    doc.appendChild(root);
    if (recordQuickBackground)
        canvas->writeXml(doc, root);
    else
        canvas->writeElement(doc, root);
    // Widgets are written in the canvas's child order.
    Designer::writeWidgetsXml(canvas->children(), doc, root);
    return themeDocumentText(doc);
}

bool saveThemeDocument(Canvas *canvas, const QString &path)
{
    QByteArray bytes = serializeThemeDocument(canvas);
    return writeThemeFile(path, bytes);
}

QString themeBackupPath(const QString &themePath, const QDateTime &when)
{
    const QFileInfo info(themePath);
    // baseName stops at the first dot: "dir/a.ui" gives "dir/backup/a_<timestamp>.ui".
    return info.path() + QStringLiteral("/backup/") + info.baseName()
           + when.toString(QStringLiteral("_yyyy.MM.dd_hh.mm.ss")) + QStringLiteral(".ui");
}

namespace {
void buildThemeDocument(Canvas *canvas, const QDomDocument &doc)
{
    // The theme's config.ini is read once for the whole open, not once for
    // every element that looks at its quick settings.
    const themesettings::ReadScope settings;
    QDomElement root = doc.documentElement();
    // Runs over the whole root before any element is built.
    themexml::reserveStoredIds(canvas, root);
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull())
            continue;
        // A missing or non-numeric type reads as 0.
        const int type = element.attribute(QStringLiteral("type")).toInt();
        if (element.tagName() == QLatin1String("widgetParent")) {
            if (type == 1)
                canvas->readXml(element);
        } else if (element.tagName() == QLatin1String("widget")) {
            // Elements are built in document order, so a widget finds only a parent that an
            // earlier element has already created.
            QWidget *parent = Designer::findCanvasChild(canvas, element.attribute(QStringLiteral("parentName")));
            createWidgetFromXml(type, parent, element, false, false);
        }
    }
}
}

bool openThemeDocument(Canvas *canvas, const QString &path, QString *error)
{
    canvas->clear();
    // Set before loading, because the load reads currentThemeFile rather than path.
    setCurrentThemeFile(path);
    QDomDocument doc;
    if (!loadThemeDocument(currentThemeFile, doc, error))
        return false;   // nothing of a refused document is built
    buildThemeDocument(canvas, doc);
    return true;
}

void openThemeDocument(Canvas *canvas, const QString &path, const QDomDocument &doc)
{
    canvas->clear();
    setCurrentThemeFile(path);
    buildThemeDocument(canvas, doc);
}
