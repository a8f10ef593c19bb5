#include "base/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace seam {
namespace {
QRect chosenArea;
}

QRect availableScreenArea(const QWidget *window)
{
    if (!chosenArea.isEmpty())
        return chosenArea;
    const QWidget *parent = window->parentWidget();
    QScreen *screen = parent ? parent->window()->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void setAvailableScreenArea(const QRect &area)
{
    chosenArea = area;
}
}

namespace {
bool framed(const QWidget *window)
{
    return !(window->windowFlags() & Qt::FramelessWindowHint);
}

QMargins reportedFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The window system's frame around window: none for a frameless window; as
// the window system reports it once the window has been framed; before that,
// as another framed window of ours has it, or a typical title bar and border.
QMargins windowFrameMargins(const QWidget *window)
{
    if (!framed(window))
        return QMargins();
    const QMargins own = reportedFrame(window);
    if (!own.isNull())
        return own;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows) {
        if (other == window || !other->isVisible() || !framed(other))
            continue;
        const QMargins margins = reportedFrame(other);
        if (!margins.isNull())
            return margins;
    }
    // Ten pixels across and forty down, as Qt itself guesses for a dialog.
    return QMargins(5, 35, 5, 5);
}

// Reacts to the program showing a window, not to the window system showing
// it again (restored from minimised, back on its desktop).
class ScreenFitter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
                fitIntoScreenArea(widget);
        }
        return false;
    }
};
}

void fitIntoScreenArea(QWidget *window)
{
    if (!window->isWindow()
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QRect area = seam::availableScreenArea(window);
    if (area.isEmpty())
        return;
    const QMargins frame = windowFrameMargins(window);
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);

    // A top-level window's position is its frame's.
    const QSize outer = size.grownBy(frame);
    const QRect placed(window->pos(), outer);
    if (area.contains(placed))
        return;
    QPoint at = placed.topLeft();
    if (!window->testAttribute(Qt::WA_Moved))
        at = area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
    // Where even the smallest window is larger than the area, its top-left
    // corner (the title bar) is the part that stays on the screen.
    at.setX(qMax(area.left(), qMin(at.x(), area.right() + 1 - outer.width())));
    at.setY(qMax(area.top(), qMin(at.y(), area.bottom() + 1 - outer.height())));
    window->move(at);
}

void keepWindowsOnScreen()
{
    static QPointer<ScreenFitter> fitter;
    if (fitter || !qApp)
        return;
    fitter = new ScreenFitter(qApp);
    qApp->installEventFilter(fitter);
}
