// What the benchmarks share: painted pictures and widgets placed on a canvas
// the way the editor's palette drops them, so that their themes are written
// by the program's own writer.
#pragma once

#include "theme/widgetkinds.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class Canvas;

namespace bench {
// A diagonal gradient with a ring, different for each hue: pictures that
// compress like real artwork rather than flat colour.
QImage gradient(QSize size, int hue);

// A new element of the palette entry typeWord at pos on canvas.
QWidget *placeWidget(Canvas &canvas, const char *typeWord, QPoint pos);

template <class Kind>
Kind *place(Canvas &canvas, const char *typeWord, QPoint pos)
{
    return qobject_cast<Kind *>(placeWidget(canvas, typeWord, pos));
}

// The ten icons (icon0.png...), progress-bar backgrounds (barbg0.png...)
// and fronts (barfg0.jpg...) the reference themes' widgets show, in images.
void writeWidgetPictures(const QString &images);

// Sets canvas to size over the picture background ./images/bg.jpg.
void setPictureBackground(Canvas &canvas, QSize size);

// The fonts the reference themes' texts take in turn.
QStringList fontFamilies();

// Median, fastest and slowest of a set of timings in nanoseconds, as
// "median X ms over N runs (min X ms, max X ms)".
QString timingSummary(QList<qint64> nanoseconds);
}
