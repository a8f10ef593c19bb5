// The older build's editing surface: the parent of every widget of the open
// theme and the theme's background element (widgetType 1). It edits like the
// current canvas, except that a widget dragged with snapping off stays where
// it was left, that drops and pastes build the older widget classes, that
// it reads and writes the older canvas element (no quick background), that
// videos become frames through mplayer, and that every older canvas, the
// preview's too, paints its dot grid and background.
#pragma once

#include "editor/canvasbase.h"
#include "theme/widgetbase.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>

namespace legacy {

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

    explicit Canvas(QWidget *parent = nullptr);

    int getWidgetType() const { return widgetType; }
    enumBackgroundType getBackgroundType() const { return enumBackgroundType(backgroundType); }
    void setBackgroundType(int type);
    QColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // theme-relative
    QString getBackgroundImagePath() const { return backgroundImagePath; }
    // Takes a picture, or a video made into frames by mplayer, into the theme
    // as the background. A path naming no file yet (a path being typed)
    // changes nothing and asks nothing; a failed conversion is told and
    // leaves the background as it was.
    void setBackgroundImagePath(const QString &path);
    int getImageDelay() const { return imageDelay; }
    void setImageDelay(int ms) { imageDelay = ms < 0 ? 0 : ms; }

    // The older canvas element of a theme document.
    void writeXml(QDomDocument &doc, QDomElement &root);
    void readXml(QDomNode node);

protected:
    void paintEvent(QPaintEvent *event) override;
    QPoint unsnappedDropPosition(const QPoint &pos, QWidget *area) const override;
    QWidget *createPastedWidget(int type, const QDomElement &element) override;
    QWidget *createDroppedWidget(const QString &typeWord, const QPoint &pos, bool *tab) override;

private:
    void applyBackground();

    QColor backgroundColor;
    int backgroundType = 0;
    QString backgroundImagePath;   // theme-relative
    int imageDelay = 0;            // ms per frame of a picture sequence
};
}
