// Fixtures the theme tests share: a fresh theme folder made current, elements
// parsed from text, kinds dropped on a canvas as the editor's palette does,
// and saved theme files read back as plain XML or edited by hand.
#pragma once

#include "editor/canvas.h"
#include "editor/propertybrowser.h"
#include "tests/support/dropwidget.h"
#include "theme/themefile.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"

#include <QDir>
#include <QDomDocument>
#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>

// theme_<name>/ in the working folder, emptied, with <name>.ui in it as the
// current theme. Returns the folder with its trailing slash.
inline QString freshThemeFolder(const QString &name)
{
    const QString folder = QDir::currentPath() + QStringLiteral("/theme_") + name + QLatin1Char('/');
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    setCurrentThemeFile(folder + name + QStringLiteral(".ui"));
    return folder;
}

inline QDomElement parseElement(QDomDocument &doc, const QString &xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

inline QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

// The properties an element's class declares, in declaration order: the
// order the panel and the files depend on. With base, those of every class
// between base and the element's own.
inline QStringList ownPropertyNames(const QObject *object, const QMetaObject *base = nullptr)
{
    const QMetaObject *meta = object->metaObject();
    QStringList names;
    for (int i = base ? base->propertyCount() : meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    return names;
}

// The plain XML of a saved theme file.
inline QByteArray plainFile(const QString &path)
{
    QByteArray bytes;
    readThemeFile(path, bytes);
    return bytes;
}

// Replaces every from by to in a saved theme file, as a hand edit would;
// false when from is not there or the file cannot be rewritten.
inline bool handEditTheme(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QByteArray xml = plainFile(path);
    if (!xml.contains(from))
        return false;
    xml.replace(from, to);
    return writeThemeFile(path, xml);
}

// The editor's wiring of its panel: the kinds' pages, rebuilt whenever the
// canvas announces a widget.
inline void showSelectionIn(PropertyBrowser &panel, Canvas &canvas)
{
    panel.setCanvas(&canvas);
    panel.setPageFiller(fillPropertyBrowserByType);
    QObject::connect(&canvas, &Canvas::emitSelectedWidget, &panel, &PropertyBrowser::slotShowProperty);
}
