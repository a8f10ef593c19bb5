// The body of the theme editor: widget box, canvas and property panel, and the
// life cycle of the open theme file.
#pragma once

#include <QString>

class QWidget;

class Designer
{
public:
    // canvas itself when it carries objectName, else its first direct child of
    // that name when that child is a widget, else null. Theme files name a
    // widget's parent this way; "background" is the canvas.
    static QWidget *findCanvasChild(QWidget *canvas, const QString &objectName);
};
