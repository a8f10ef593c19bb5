#include "app/previewcover.h"

#include <QLabel>
#include <QPainter>

PreviewCover::PreviewCover(QLabel *label)
    : QWidget(label->parentWidget()), label(label)
{
    setObjectName(QStringLiteral("previewCover"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // Directly above the label, under whatever lay above it. A sibling, not a
    // child, so a step that leaves the label alone repaints only this.
    const QObjectList &siblings = label->parentWidget()->children();
    for (int i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
        auto *above = qobject_cast<QWidget *>(siblings.at(i));
        if (above && above != this) {
            stackUnder(above);
            break;
        }
    }
}

void PreviewCover::cover(const QPixmap &shown, const QRegion &opaque)
{
    const QRegion masked = opaque & label->rect();
    if (masked.isEmpty()) {
        uncover();
        return;
    }
    frame = shown;
    covering = true;
    setGeometry(label->geometry());
    if (masked == QRegion(rect()))
        clearMask();
    else
        setMask(masked);
    show();
    update();
}

void PreviewCover::uncover()
{
    covering = false;
    frame = QPixmap();
    hide();
}

void PreviewCover::showFrame(const QPixmap &shown, const QRegion &changed)
{
    frame = shown;
    // Qt keeps the repaint inside the mask.
    update(changed);
}

void PreviewCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), frame);
}
