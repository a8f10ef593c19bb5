// The title strip of our frameless windows. It draws nothing; it turns presses
// and drags on itself into emitMouseState offsets, and the owning window moves
// itself through a TitleBarDrag (the main window and the editor's windows).
// Its buttons (the window's close button) sit at its right edge, and stay
// there when the strip follows a window narrower or wider than its form.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QVector>
#include <QWidget>

class widgetTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit widgetTitleBar(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // From now on each button on the strip keeps the distance to the strip's
    // right edge it has now. Called once the form has placed them.
    void keepButtonsAtRightEdge();

signals:
    // Press, release and double click carry (0, 0); a move carries the cursor's
    // offset from where the press happened, in screen pixels.
    void emitMouseState(QEvent::Type type, QPoint pos);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();

    struct RightEdgeButton {
        QPointer<QWidget> button;
        int gap;   // from its right edge to the strip's
    };
    QVector<RightEdgeButton> rightEdgeButtons;
    bool pressed = false;
    QPoint pressPos;
};

// Moves a frameless window by its title strip. The window system's own move
// is asked for first (the only way on Wayland, where a window cannot place
// itself); where it refuses, the window follows the reported offsets.
class TitleBarDrag
{
public:
    // Press and move of emitMouseState; other types do nothing.
    void follow(QWidget *window, QEvent::Type type, QPoint offset);

private:
    QPoint pressPos;
    bool systemMoving = false;
};
