#include "editor/grid.h"

Grid::Grid(QWidget *parent)
    : QWidget(parent)
{
    // The canvas's background comes from its palette's window brush.
    setAutoFillBackground(true);
}
