// This build's editing surface that stands for the display's screen. It is
// the parent of every widget of the open theme and the theme's background
// element (widgetType 1); the number tables and the editing behaviour come
// from its bases. The editor body edits one; the main window keeps a second
// one in preview mode for the theme preview.
#pragma once

#include "editor/canvasbase.h"
#include "theme/startuppic.h"
#include "theme/widgetbase.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QString>

#include <functional>

class QLabel;

class Canvas : public CanvasBase, public widgetBase
{
    Q_OBJECT
    Q_INTERFACES(widgetBase)
    Q_PROPERTY(int widgetType READ getWidgetType)

public:
    // The largest side a theme can give the canvas: that of the largest display.
    static constexpr int maxSide = 960;

    // previewMode: a preview canvas paints nothing of its own.
    Canvas(QWidget *parent, bool previewMode);
    ~Canvas() override;

    int getWidgetType() const { return widgetType; }

    // Turns a video already copied into the theme (suffix, absolute path)
    // into numbered frames and returns the theme-relative path of the first;
    // empty, with error set, when the conversion failed.
    using MediaConverter = std::function<QString(const QString &suffix, const QString &absolutePath,
                                                 QString *error)>;
    // The program sets the converter once; without one, videos are refused.
    static void setMediaConverter(MediaConverter converter);

    // Created before any theme widget, so every widget lies above it. The
    // canvas never fills it; the main window's preview shows the background in it.
    QLabel *previewLabel = nullptr;

    // The canvas element of a theme document, and the [FastBg] override.
    void writeXml(QDomDocument &doc, QDomElement &root);
    // The canvas element alone (backups leave the theme's settings alone).
    void writeElement(QDomDocument &doc, QDomElement &root) const;
    void readXml(QDomNode node);

protected:
    void paintEvent(QPaintEvent *event) override;
    FrameConverter backgroundConverter() const override;
};
