// Fixtures of the editor-window tests: a theme of every widget kind written
// by the real writer, and the plain text and time of saved files.
#pragma once

#include "editor/canvas.h"
#include "base/externaltool.h"
#include "editor/themedocument.h"
#include "tests/theme/themefixtures.h"
#include "theme/zuarc.h"
#include "theme/zuimage.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
#include "theme/zudatetime.h"
#include "theme/zutext.h"

#include <QFile>
#include <QFileInfo>

// theme_<name>/<name>.ui of size 480 x 320 with one widget of every kind and
// an images folder; the path of the theme file.
inline QString makeFullTheme(const QString &name, QSize size = QSize(480, 320))
{
    const QString folder = freshThemeFolder(name);
    QDir().mkpath(folder + QStringLiteral("images"));
    Canvas canvas(nullptr, false);
    canvas.resize(size);
    drop<zuText>(canvas, "StaticText", QPoint(10, 10))->setShowText(QStringLiteral("Hello"));
    drop<zuNumber>(canvas, "Number", QPoint(10, 60));
    drop<zuImage>(canvas, "Image", QPoint(200, 10));
    drop<zuProgressBar>(canvas, "ProgressBar", QPoint(10, 120));
    drop<zuDateTime>(canvas, "DateTime", QPoint(10, 200));
    drop<zuArc>(canvas, "Arc", QPoint(300, 150));
    const QString path = folder + name + QStringLiteral(".ui");
    if (!saveThemeDocument(&canvas, path))
        return QString();
    return path;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Widget kinds on a canvas, by class name, in stacking order.
inline QStringList themeWidgetClasses(QWidget *canvas)
{
    QStringList names;
    for (QObject *child : canvas->children()) {
        if (child->isWidgetType() && !child->objectName().isEmpty())
            names << QString::fromLatin1(child->metaObject()->className());
    }
    return names;
}

// A three-frame animated GIF made by the converter the program uses.
inline bool makeGif(const QString &path)
{
    const ToolRun made = runTool(QStringLiteral("ffmpeg"),
                                 {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                  "color=c=blue:size=64x48:rate=10", "-frames:v", "3", path},
                                 QFileInfo(path).path(), 30000);
    return made.status == ToolRun::Ok;
}
