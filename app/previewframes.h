// The pictures of the home page's animated preview, made once when the
// preview loads: every frame of the background sequence with the theme's
// widgets over it, scaled and cut as the preview shows it. A step then only
// shows the next one instead of reading the theme, its settings and the
// frame's file again. A sequence too large for the budget is not kept; the
// preview then builds each step from the files as before. Used by the main
// window's preview (mainwindow_preview.cpp).
#pragma once

#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QSize>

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

    // The fully opaque pixels of a picture, in bands of equal rows.
    static QRegion opaquePart(const QPixmap &picture);

private:
    qint64 budget = defaultBudgetBytes;
    QSize shown;
    QList<QPixmap> frames;
    QRegion opaque;
};
