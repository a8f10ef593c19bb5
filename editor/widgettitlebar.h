// The title strip of our frameless windows. It draws nothing; it turns presses
// and drags on itself into emitMouseState offsets, and the owning window moves
// itself through a TitleBarDrag (the main window and the editor's windows).
#pragma once

#include <QEvent>
#include <QPoint>
#include <QWidget>

class widgetTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit widgetTitleBar(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Press, release and double click carry (0, 0); a move carries the cursor's
    // offset from where the press happened, in screen pixels.
    void emitMouseState(QEvent::Type type, QPoint pos);

private:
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
