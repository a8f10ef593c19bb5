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

public:
    explicit Canvas(QWidget *parent = nullptr);

    int getWidgetType() const { return widgetType; }

    // The older canvas element of a theme document.
    void writeXml(QDomDocument &doc, QDomElement &root);
    void readXml(QDomNode node);

protected:
    void paintEvent(QPaintEvent *event) override;
    QPoint unsnappedDropPosition(const QPoint &pos, QWidget *area) const override;
    QWidget *createPastedWidget(int type, const QDomElement &element) override;
    QWidget *createDroppedWidget(const QString &typeWord, const QPoint &pos, bool *tab) override;
    // Videos become frames through mplayer.
    FrameConverter backgroundConverter() const override;
};
}
