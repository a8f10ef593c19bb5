// vistrel-csource THEME.ui [OUT.c]: writes the older program's C source for
// the display's widget library from a theme file: the canvas background
// block, then one block per widget in stacking order (UTF-8). Without OUT.c
// the text goes to standard output. The characters the widgets show and the
// picture symbols follow as comments, for building the font and picture
// tables by hand. A theme the widget library cannot express (an alignment it
// has no name for) is refused and nothing is written.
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
            QString refused;
            const QString block = legacy::writeCSource(widget, element, characters, font, &refused);
            if (!refused.isEmpty()) {
                err << args.at(0) << ": " << refused << '\n';
                return 1;
            }
            source += block;
        }
    }
    // Written as inside a C string: a line break or a final backslash would
    // end the comment or carry it onto the next line.
    source += QStringLiteral("    // characters: ") + legacy::cStringContent(characters) + QLatin1Char('\n');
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
