#include "tools/bench/benchtheme.h"

#include "editor/canvas.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace bench {
QImage gradient(QSize size, int hue)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, QColor::fromHsv(hue % 360, 180, 230));
    fill.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 220, 60));
    painter.fillRect(image.rect(), fill);
    painter.setPen(Qt::white);
    painter.drawEllipse(QPoint(size.width() / 2, size.height() / 2), size.height() / 3, size.height() / 3);
    return image;
}

QWidget *placeWidget(Canvas &canvas, const char *typeWord, QPoint pos)
{
    bool tab = true;
    return createWidgetByTypeName(QString::fromLatin1(typeWord), &canvas, pos, &canvas, &tab);
}

QString timingSummary(QList<qint64> nanoseconds)
{
    if (nanoseconds.isEmpty())
        return QStringLiteral("no runs");
    std::sort(nanoseconds.begin(), nanoseconds.end());
    auto ms = [](qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 1); };
    return QStringLiteral("median %1 ms over %2 runs (min %3 ms, max %4 ms)")
        .arg(ms(nanoseconds.at(nanoseconds.size() / 2)))
        .arg(nanoseconds.size())
        .arg(ms(nanoseconds.first()), ms(nanoseconds.last()));
}
}
