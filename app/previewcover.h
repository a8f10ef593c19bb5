// Lies over the home page's preview label while its animation steps through
// prepared frames and paints, as an opaque widget, the part of the label's
// picture that every frame covers fully. Qt then repaints a step there with a
// plain copy of those pixels instead of filling the window's background,
// drawing its picture and blending the frame over both; only where a frame is
// not fully opaque (the round panel's cut corners and their soft edge) does
// the label still show it over the window. The pixels shown are the same.
// Used by the main window's preview (mainwindow_preview.cpp).
#pragma once

#include <QRegion>
#include <QWidget>

class QLabel;

class PreviewCover : public QWidget
{
public:
    explicit PreviewCover(QLabel *label);

    // Covers the label where opaque says (the label's coordinates); nothing
    // when that is empty.
    void cover(const QRegion &opaque);
    void uncover() { hide(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label;
};
