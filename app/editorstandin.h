// What the home page's editor button opens until the theme editor window is
// part of the program: the current theme, drawn on an editor canvas, in a
// modal window with a close button. It edits and saves nothing.
#pragma once

#include <QDialog>

class Canvas;

class EditorStandIn : public QDialog
{
    Q_OBJECT
public:
    explicit EditorStandIn(QWidget *parent = nullptr);
    ~EditorStandIn() override;

private:
    Canvas *canvas = nullptr;
};
