// Base of the theme editor's canvas: the editing behaviour (selection,
// dragging, snapping, clipboard, drops, alignment) lives here, acting on the
// canvas it is given as its container.
#pragma once

#include <QWidget>

class Grid : public QWidget
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);

    // The widget whose area bounds drops and pastes; a canvas is its own.
    void setContainer(QWidget *widget) { container = widget; }

protected:
    QWidget *container = nullptr;
};
