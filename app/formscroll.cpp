/*
 * Puts the main window's fixed-size form into a frameless scroll area and moves its title strip
 * onto the window. The strip's right gap is measured before anything moves. A filter owned by the
 * scroll area then restretches the strip on each viewport resize to keep that gap.
 */
#include "app/formscroll.h"

#include "editor/widgettitlebar.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// Keeps the strip at its place in the form's top-left part and its right
// edge as far from the view's right edge as the form has it from its own.
class TitleOverView : public QObject
{
public:
    TitleOverView(QWidget *view, widgetTitleBar *title, int rightGap, QObject *parent)
        : QObject(parent)
        , view(view)
        , title(title)
        , left(title->x())
        , rightGap(rightGap)
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == view && event->type() == QEvent::Resize)
            follow();
        return false;
    }

private:
    void follow()
    {
        // Example: a 400-wide view with left 10 and gap 20 gives a 370-wide strip; qMax stops a
        // narrow view from giving a negative width, and the QPointer check skips a strip already
        // destroyed.
        if (title)
            title->setGeometry(left, title->y(), qMax(0, view->width() - left - rightGap), title->height());
    }

    QWidget *view;
    QPointer<widgetTitleBar> title;
    int left;
    int rightGap;
};
}

QScrollArea *scrollFormUnderTitle(QMainWindow *window, QWidget *form, widgetTitleBar *title)
{
    const QSize drawn = window->size();
    const int rightGap = drawn.width() - (title->x() + title->width());
    title->keepButtonsAtRightEdge();

    // Taking the central widget keeps the form alive so it can be put into the area;
    // setCentralWidget would otherwise delete it.
    window->takeCentralWidget();
    form->setFixedSize(drawn);
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(form);
    window->setCentralWidget(area);

    title->setParent(window);
    title->raise();
    title->show();
    new TitleOverView(area->viewport(), title, rightGap, area);
    return area;
}
