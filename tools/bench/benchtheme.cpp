/*
 * Builds the pieces the benchmark tools put together into reference themes. gradient paints every
 * picture, writeWidgetPictures saves ten sets of icon and progress-bar pictures from it, and
 * setPictureBackground and placeWidget fill a canvas through the same XML reader and palette path
 * the editor uses. timingSummary then reduces the measured run times to one line.
 */
#include "tools/bench/benchtheme.h"

#include "editor/canvas.h"

#include <QDomDocument>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace bench {
void writeWidgetPictures(const QString &images)
{
    // Each index gets its own hues: icons step 36 degrees, bars step 30, and a front sits 90
    // degrees past its background, so for i = 3 the icon is hue 108, barbg 90 and barfg 180.
    for (int i = 0; i < 10; ++i) {
        gradient(QSize(48, 48), i * 36).convertToFormat(QImage::Format_ARGB32)
            .save(images + QStringLiteral("icon%1.png").arg(i));
        gradient(QSize(120, 14), i * 30).save(images + QStringLiteral("barbg%1.png").arg(i));
        gradient(QSize(120, 14), i * 30 + 90).save(images + QStringLiteral("barfg%1.jpg").arg(i), "JPG", 90);
    }
}

void setPictureBackground(Canvas &canvas, QSize size)
{
    QDomDocument doc;
    // The size is filled into a background element read through Canvas::readXml, so the canvas
    // gets its size and picture as a theme file would give them; the picture path is relative, so
    // bg.jpg must be in the theme's images folder.
    doc.setContent(QStringLiteral("<widgetParent objectName=\"background\" type=\"1\"><geometry><x>0</x><y>0</y>"
                                  "<width>%1</width><height>%2</height></geometry><backgroundType>1"
                                  "</backgroundType><backgroundColor>ff000000</backgroundColor>"
                                  "<backgroundImagePath>./images/bg.jpg</backgroundImagePath>"
                                  "<imageDelay>0</imageDelay></widgetParent>")
                       .arg(size.width())
                       .arg(size.height()));
    canvas.readXml(doc.documentElement());
}

QStringList fontFamilies()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono")};
}

QImage gradient(QSize size, int hue)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, size.width(), size.height());
    // hue % 360 keeps both stops in range: hue 300 runs from 300 to 60.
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
    // The list is a copy, so sorting leaves the caller's order alone; with an even count the
    // median is the upper middle, index 2 of 4, and 1,234,567 ns prints as 1.2.
    std::sort(nanoseconds.begin(), nanoseconds.end());
    auto ms = [](qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 1); };
    return QStringLiteral("median %1 ms over %2 runs (min %3 ms, max %4 ms)")
        .arg(ms(nanoseconds.at(nanoseconds.size() / 2)))
        .arg(nanoseconds.size())
        .arg(ms(nanoseconds.first()), ms(nanoseconds.last()));
}
}
