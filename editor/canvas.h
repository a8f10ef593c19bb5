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
    Q_PROPERTY(enumBackgroundType backgroundType READ getBackgroundType WRITE setBackgroundType)
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QString backgroundImagePath READ getBackgroundImagePath WRITE setBackgroundImagePath)
    Q_PROPERTY(int imageDelay READ getImageDelay WRITE setImageDelay)

public:
    enum enumBackgroundType { color = 0, image = 1 };
    Q_ENUM(enumBackgroundType)

    // The largest side a theme can give the canvas: that of the largest display.
    static constexpr int maxSide = 960;

    // previewMode: a preview canvas paints nothing of its own.
    Canvas(QWidget *parent, bool previewMode);
    ~Canvas() override;

    int getWidgetType() const { return widgetType; }
    enumBackgroundType getBackgroundType() const { return enumBackgroundType(backgroundType); }
    void setBackgroundType(int type);
    QColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // theme-relative
    QString getBackgroundImagePath() const { return backgroundImagePath; }
    // Takes a picture, or a video made into a frame sequence, into the theme
    // as the background. A path naming no file yet (a path being typed)
    // changes nothing and asks nothing.
    void setBackgroundImagePath(const QString &path);
    int getImageDelay() const { return imageDelay; }
    void setImageDelay(int ms) { imageDelay = ms < 0 ? 0 : ms; }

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

private:
    void applyBackground();

    QColor backgroundColor;
    int backgroundType = 0;
    QString backgroundImagePath;   // theme-relative
    int imageDelay = 0;            // ms per frame of a picture sequence
};
