/*
 * Sets the display-screen canvas up as the theme's background element with a light grey colour and
 * a 300 x 300 size, shares one video converter among all canvases, and paints the dot grid with a
 * round-screen outline except when previewing.
 */
#include "editor/canvas.h"

#include "editor/widgetboxtables_current.h"
#include "theme/themepaths.h"
#include "theme/themesettings.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace {
Canvas::MediaConverter &mediaConverter()
{
    // One function-local instance, so the converter set through setMediaConverter serves every
    // canvas, preview ones included.
    static Canvas::MediaConverter converter;
    return converter;
}
}

Canvas::Canvas(QWidget *parent, bool previewMode)
    : CanvasBase(parent, previewMode)
{
    initWidgetBoxTables();
    widgetType = 1;
    backgroundColor = QColor(240, 240, 240);
    setObjectName(QStringLiteral("background"));
    setFocusPolicy(Qt::StrongFocus);
    resize(300, 300);
    setContainer(this);
    applyBackground();

    // Left unnamed, so clear and isThemeWidget never take it for a theme widget.
    previewLabel = new QLabel(this);
    previewLabel->resize(0, 0);
    previewLabel->move(0, 0);
}

Canvas::~Canvas()
{
    clear();
}

void Canvas::setMediaConverter(MediaConverter converter)
{
    mediaConverter() = std::move(converter);
}

CanvasBase::FrameConverter Canvas::backgroundConverter() const
{
    return mediaConverter();
}

void Canvas::paintEvent(QPaintEvent *event)
{
    if (isPreviewMode())
        return;
    QPainter painter(this);
    paintDotGrid(painter, event->rect());
    // The outline of a round 480 x 480 screen.
    if (width() == 480 && height() == 480)
        painter.drawEllipse(QRect(QPoint(0, 0), QPoint(478, 478)));
}
