/*
 * Implements the older editing surface on top of CanvasBase. The constructor gives the canvas its
 * background identity and default look. The overrides change how drops, pastes and background
 * videos are handled. writeXml and readXml move the geometry and background fields through a
 * canvasElement, so the shared writer and reader do the XML work. readXml seeds that element with
 * the current values, so a child the file lacks leaves its field unchanged, and then reapplies the
 * background.
 */
#include "legacy/canvas.h"

#include "legacy/canvaselement.h"
#include "legacy/mediaconversion.h"
#include "legacy/widgetboxtables.h"
#include "legacy/widgetfromxml.h"
#include "legacy/zudatetime.h"
#include "legacy/zutext.h"
#include "theme/widgetkinds.h"

#include <QPaintEvent>
#include <QPainter>

namespace legacy {
Canvas::Canvas(QWidget *parent)
    : CanvasBase(parent, false)
{
    initWidgetBoxTables();
    widgetType = 1;
    backgroundColor = QColor(240, 240, 240);
    // writeXml stores this name; readXml keeps it rather than taking the name stored in the file.
    setObjectName(QStringLiteral("background"));
    // StrongFocus lets the canvas take keyboard focus both by tab and by click.
    setFocusPolicy(Qt::StrongFocus);
    resize(300, 300);
    // Dropped and pasted widgets are parented to container, which here is the canvas itself.
    setContainer(this);
    applyBackground();
}

CanvasBase::FrameConverter Canvas::backgroundConverter() const
{
    // The converter always writes through error, so every caller must pass a non-null pointer; the
    // message is copied even when a frame was produced.
    return [](const QString &suffix, const QString &absolutePath, QString *error) {
        const FrameConversion conversion = legacy::convertMedia(suffix, absolutePath);
        *error = conversion.message;
        return conversion.firstFrame;
    };
}

void Canvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Only the rectangle this event exposes is handed to the grid painter.
    paintDotGrid(painter, event->rect());
}

QPoint Canvas::unsnappedDropPosition(const QPoint &pos, QWidget *) const
{
    // No clamping: a widget may be left partly or wholly off the canvas.
    return pos;
}

QWidget *Canvas::createPastedWidget(int type, const QDomElement &element)
{
    return createWidgetFromXml(type, container, element, true);
}

QWidget *Canvas::createDroppedWidget(const QString &typeWord, const QPoint &pos, bool *tab)
{
    // The older text, number and date-time write the older elements.
    if (typeWord == QLatin1String(zuText::typeWord))
        return dropNewWidget<zuText>(this, pos, container, tab);
    if (typeWord == QLatin1String(zuNumber::typeWord))
        return dropNewWidget<zuNumber>(this, pos, container, tab);
    if (typeWord == QLatin1String(zuDateTime::typeWord))
        return dropNewWidget<zuDateTime>(this, pos, container, tab);
    return CanvasBase::createDroppedWidget(typeWord, pos, tab);
}

void Canvas::writeXml(QDomDocument &doc, QDomElement &root)
{
    canvasElement element;
    element.geometry = geometry();
    element.backgroundType = backgroundType;
    element.backgroundColor = backgroundColor;
    element.backgroundImagePath = backgroundImagePath;
    element.imageDelay = imageDelay;
    writeCanvasElement(doc, root, objectName(), element);
}

void Canvas::readXml(QDomNode node)
{
    canvasElement current;
    current.geometry = geometry();
    current.backgroundType = backgroundType;
    current.backgroundColor = backgroundColor;
    current.backgroundImagePath = backgroundImagePath;
    current.imageDelay = imageDelay;
    const canvasElement read = readCanvasElement(node, current);
    setGeometry(read.geometry);
    backgroundType = read.backgroundType;
    backgroundColor = read.backgroundColor;
    backgroundImagePath = read.backgroundImagePath;
    imageDelay = read.imageDelay;
    // applyBackground puts the new background fields into effect and update() schedules a repaint.
    applyBackground();
    update();
}
}
