// This build's editing surface that stands for the display's screen. It is
// the parent of every widget of the open theme and the theme's background
// element (widgetType 1); the number tables and the editing behaviour come
// from its bases. The editor body edits one; the main window keeps a second
// one in preview mode for the theme preview.
#pragma once

#include "editor/canvasbase.h"
#include "editor/fastbackground.h"
#include "theme/widgetbase.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QString>

class QLabel;

class Canvas : public CanvasBase, public widgetBase
{
    Q_OBJECT
    Q_INTERFACES(widgetBase)
    Q_PROPERTY(int widgetType READ getWidgetType)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)

public:
    // previewMode: a preview canvas paints nothing of its own.
    Canvas(QWidget *parent, bool previewMode);
    ~Canvas() override;

    int getWidgetType() const { return widgetType; }
    QColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // Created before any theme widget, so every widget lies above it. The
    // canvas never fills it; the main window's preview shows the background in it.
    QLabel *previewLabel = nullptr;

public:
    // The canvas element of a theme document, and the [FastBg] override.
    void writeXml(QDomDocument &doc, QDomElement &root);
    void readXml(QDomNode node);
    // 0 plain colour, 1 picture.
    int getBackgroundType() const { return backgroundType; }
    QString getBackgroundImagePath() const { return backgroundImagePath; }
    int getImageDelay() const { return imageDelay; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyBackground();

    QColor backgroundColor;
    int backgroundType = 0;
    QString backgroundImagePath;   // theme-relative
    int imageDelay = 0;            // ms per frame of a picture sequence
};
