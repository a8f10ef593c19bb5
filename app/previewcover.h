// Lies over the home page's preview label while its animation steps through
// prepared frames, as an opaque widget, on the largest rectangle that every
// frame covers fully, and paints the label's picture there. Qt then repaints
// a step in that rectangle by copying the picture's pixels, instead of
// filling the window's background, drawing its picture and blending the
// frame over both. Outside it (the round panel's cut corners, their soft edge
// and the strips beside them) the label still shows the frame over the
// window. The pixels shown are the same.
// Used by the main window's preview (mainwindow_preview.cpp).
#pragma once

#include <QWidget>

class QLabel;
class QRegion;

class PreviewCover : public QWidget
{
public:
    explicit PreviewCover(QLabel *label);

    // Covers the largest rectangle of opaque (the label's coordinates);
    // nothing when that is empty. The label's picture must fill the label.
    void cover(const QRegion &opaque);
    void uncover() { hide(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label;
};
