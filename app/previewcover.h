// Lies over the home page's preview label while its animation steps through
// prepared frames: an opaque sibling just above the label, masked to the
// pixels that every frame covers fully, painting the frame of the step. A
// step repaints only the tiles that differ from the frame before, by copying
// the frame's pixels, instead of refilling the window beneath and blending
// the whole frame over it. Outside the mask (the round panel's cut corners
// and their soft edge) the label still shows its picture over the window; it
// is given a new one only when a step changes those pixels. The pixels shown
// are the same. Used by the main window's preview (mainwindow_preview.cpp).
#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>

class QLabel;

class PreviewCover : public QWidget
{
public:
    explicit PreviewCover(QLabel *label);

    // Lies over the label, which must show frame, masked to opaque (the
    // label's coordinates); nothing when that is empty.
    void cover(const QPixmap &frame, const QRegion &opaque);
    void uncover();
    bool isCovering() const { return covering; }
    // Shows frame, which differs from the one shown only in changed.
    void showFrame(const QPixmap &frame, const QRegion &changed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label;
    QPixmap frame;
    bool covering = false;
};
