#include "editor/canvasscroll.h"

#include <QChildEvent>
#include <QScrollArea>
#include <QWidget>

namespace {
// Keeps the pane as large as the widgets on it, whatever moves or resizes
// them (the size list, an opened theme).
class PaneFollowsCanvas : public QObject
{
public:
    PaneFollowsCanvas(QWidget *pane, QObject *parent)
        : QObject(parent)
        , pane(pane)
    {
        pane->installEventFilter(this);
        for (QWidget *child : pane->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == pane) {
            if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
                QObject *child = static_cast<QChildEvent *>(event)->child();
                if (event->type() == QEvent::ChildAdded && child->isWidgetType())
                    child->installEventFilter(this);
                follow();
            }
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            follow();
        }
        return false;
    }

private:
    void follow()
    {
        QRect covered;
        for (QWidget *child : pane->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            covered |= child->geometry();
        pane->setMinimumSize(qMax(0, covered.right() + 1), qMax(0, covered.bottom() + 1));
    }

    QWidget *pane;
};
}

QScrollArea *scrollingCanvasPane(QWidget *pane)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Keys stay with the canvas and the body, as without the scroll area.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(pane);
    new PaneFollowsCanvas(pane, area);
    return area;
}
