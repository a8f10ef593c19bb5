#include "editor/canvas.h"

#include <QLabel>
#include <QPainter>

Canvas::Canvas(QWidget *parent, bool previewMode)
    : CanvasBase(parent, previewMode)
{
    widgetType = 1;
    backgroundColor = QColor(240, 240, 240);
    setObjectName(QStringLiteral("background"));
    setFocusPolicy(Qt::StrongFocus);
    resize(300, 300);
    setContainer(this);
    applyBackground();

    previewLabel = new QLabel(this);
    previewLabel->resize(0, 0);
    previewLabel->move(0, 0);
}

Canvas::~Canvas()
{
    clear();
}

void Canvas::setBackgroundColor(const QColor &color)
{
    backgroundColor = color;
    applyBackground();
    update();
}

void Canvas::applyBackground()
{
    if (isPreviewMode())
        return;
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(backgroundColor));
    setPalette(palette);
}

void Canvas::paintEvent(QPaintEvent *)
{
    if (isPreviewMode())
        return;
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    for (int x = 0; x < width(); x += 10) {
        for (int y = 0; y < height(); y += 10)
            painter.drawPoint(x, y);
    }
    // The outline of a round 480 x 480 screen.
    if (width() == 480 && height() == 480)
        painter.drawEllipse(QRect(QPoint(0, 0), QPoint(478, 478)));
}
