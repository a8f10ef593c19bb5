// What the home page's editor button opens until the theme editor window is
// part of the program: the current theme's preview in a modal window with a
// close button. It reads, edits and saves nothing.
#pragma once

#include <QDialog>

class QPixmap;

class EditorStandIn : public QDialog
{
    Q_OBJECT
public:
    EditorStandIn(const QPixmap &preview, QWidget *parent = nullptr);
};
