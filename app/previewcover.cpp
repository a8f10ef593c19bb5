#include "app/previewcover.h"

#include <QLabel>
#include <QPainter>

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
    if (opaque.isEmpty()) {
        hide();
        return;
    }
    setGeometry(label->rect());
    // Outside the mask the label and the window beneath show through.
    setMask(opaque);
    show();
}

void PreviewCover::paintEvent(QPaintEvent *)
{
    // The label's own picture, placed as the label places it: the cover is
    // only used while that picture fills the label exactly.
    QPainter painter(this);
    painter.drawPixmap(0, 0, label->pixmap(Qt::ReturnByValue));
}
