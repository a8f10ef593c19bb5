// vistrel-csource THEME.ui [OUT.c]: writes the older program's C source for
// the display's widget library from a theme file: the canvas background
// block, then one block per widget in stacking order (UTF-8). Without OUT.c
// the text goes to standard output. The characters the widgets show and the
// picture symbols follow as comments, for building the font and picture
// tables by hand.
#include "editor/canvasbase.h"
#include "legacy/csourceexport.h"
#include "legacy/widgetfromxml.h"
#include "theme/themedocumentreader.h"
#include "theme/themepaths.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // No window is ever shown; it must also run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2) {
        err << "usage: vistrel-csource THEME.ui [OUT.c]\n";
        return 2;
    }
    const QString themePath = QFileInfo(args.at(0)).absoluteFilePath();
    QDomDocument doc;
    QString why;
    if (!loadThemeDocument(themePath, doc, &why)) {
        err << args.at(0) << ": " << why << '\n';
        return 1;
    }
    setCurrentThemeFile(themePath);

    // The widgets are read onto a canvas that is never shown.
    CanvasBase canvas(nullptr, true);
    canvas.setObjectName(QStringLiteral("background"));
    QString source;
    QString characters;
    QFont font;
    for (QDomElement element = doc.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        if (element.tagName() == QLatin1String("widgetParent")) {
            source += legacy::canvasCSource(nullptr, element);
        } else if (element.tagName() == QLatin1String("widget")) {
            const QString parentName = element.attribute(QStringLiteral("parentName"));
            QWidget *parent = &canvas;
            if (parentName != canvas.objectName())
                parent = canvas.findChild<QWidget *>(parentName, Qt::FindDirectChildrenOnly);
            QWidget *widget = parent ? legacy::createWidgetFromXml(element.attribute(QStringLiteral("type")).toInt(),
                                                                  parent, element, false)
                                     : nullptr;
            if (!widget) {
                err << "skipped element " << element.attribute(QStringLiteral("objectName")) << '\n';
                continue;
            }
            source += legacy::writeCSource(widget, element, characters, font);
        }
    }
    // A comment line ends at a line break: a shown line break stays visible as such.
    characters.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
    source += QStringLiteral("    // characters: ") + characters + QLatin1Char('\n');
    for (const auto &symbol : legacy::imageSymbolList)
        source += QStringLiteral("    // picture: ") + symbol.first + QLatin1Char('\n');

    const QByteArray bytes = source.toUtf8();
    if (args.size() == 1) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return 1;
        return 0;
    }
    QSaveFile out(args.at(1));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        err << args.at(1) << ": " << out.errorString() << '\n';
        return 1;
    }
    return 0;
}
