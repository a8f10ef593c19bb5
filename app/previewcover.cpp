#include "app/previewcover.h"

#include <QLabel>
#include <QPainter>
#include <QRegion>

PreviewCover::PreviewCover(QLabel *label)
    : QWidget(label), label(label)
{
    setObjectName(QStringLiteral("previewCover"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PreviewCover::cover(const QRegion &opaque)
{
    // One rectangle and no mask: a picture drawn through a clip of many
    // rectangles is blended span by span, which costs more than it saves.
    QRect largest;
    for (const QRect &rect : opaque) {
        if (qint64(rect.width()) * rect.height() > qint64(largest.width()) * largest.height())
            largest = rect;
    }
    if (largest.isEmpty()) {
        hide();
        return;
    }
    setGeometry(largest);
    show();
}

void PreviewCover::paintEvent(QPaintEvent *)
{
    // The part of the label's own picture under the cover.
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), label->pixmap(Qt::ReturnByValue), geometry());
}
