// The pictures of the home page's animated preview, made once when the
// preview loads: every frame of the background sequence with the theme's
// widgets over it, scaled and cut as the preview shows it. A step then only
// shows the next one instead of reading the theme, its settings and the
// frame's file again, and repaints only the tiles that differ from the frame
// before (tiles of 32 pixels: fewer, larger rectangles cost less to repaint
// than the pixels they add). A sequence too large for the budget is not
// kept; the preview then builds each step from the files as before. Used by
// the main window's preview (mainwindow_preview.cpp).
#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QSize>
#include <QVector>

class PreviewFrames
{
public:
    // Room for 72 frames of a 480 x 480 canvas.
    static constexpr qint64 defaultBudgetBytes = qint64(64) * 1024 * 1024;

    // What count frames of a canvas of size take decoded, 32 bits a pixel: no
    // kept picture is larger than the canvas's grab.
    static qint64 bytesFor(int count, const QSize &size);

    void setBudget(qint64 bytes) { budget = bytes; }
    bool fits(int count, const QSize &size) const { return bytesFor(count, size) <= budget; }

    // Forgets the pictures; the next ones are made for shown.
    void reset(const QSize &shown);
    void append(const QPixmap &frame);

    bool isEmpty() const { return frames.isEmpty(); }
    int count() const { return frames.size(); }
    const QPixmap &at(int index) const { return frames.at(index); }
    // The size the pictures were made for: when the preview's size changes,
    // they no longer show what a step would.
    QSize shownSize() const { return shown; }
    // The pixels every picture covers fully: a step shows them by copying.
    QRegion opaqueRegion() const { return opaque; }

    // Where the picture at index differs from the one shown before it (the
    // last before the first): the tiles of changeTile pixels that hold a
    // changed pixel. Found when first asked.
    QRegion changedInto(int index);
    // Whether the pictures at a and b are the same outside opaqueRegion().
    bool sameOutsideOpaque(int a, int b);

    // The fully opaque pixels of a picture, in bands of equal rows.
    static QRegion opaquePart(const QPixmap &picture);
    // The changeTile tiles of after that differ from before; all of it when
    // their sizes or formats differ.
    static QRegion changedTiles(const QImage &before, const QImage &after);
    static constexpr int changeTile = 32;

private:
    qint64 budget = defaultBudgetBytes;
    QSize shown;
    QList<QPixmap> frames;
    QRegion opaque;
    QVector<QRegion> changes;      // by index, once found
    QVector<bool> changeKnown;
    QVector<int> outsideKind;      // by index, the first picture alike outside; once asked
};
