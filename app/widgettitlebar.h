// The title strip of our frameless windows. It draws nothing; it turns presses
// and drags on itself into emitMouseState offsets, and the owning window moves
// itself (MainWindow::slotTitleMove and the editor's windows).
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
