// Writes the sample themes a fresh installation lists, so that a new user
// sees something on the first start: a landscape, a portrait and a round
// theme, each with several widget kinds bound to fast sensors every machine
// has. Pictures are painted here; the themes are written by the program's
// own theme writer, exactly as the editor saves them.
//
//   vistrel-samplethemes <program folder>
//
// The build runs it into its bin/ folder; each run replaces the sample
// folders (theme_Horizon, theme_Column, theme_Round) and nothing else.
#include "editor/canvas.h"
#include "theme/startuppic.h"
#include "editor/themedocument.h"
#include "theme/themepaths.h"
#include "theme/widgetkinds.h"
#include "theme/zuarc.h"
#include "theme/zudatetime.h"
#include "theme/zuimage.h"
#include "theme/zunumber.h"
#include "theme/zuprogressbar.h"
#include "theme/zutext.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {
// Indices into the fast-sensor list that every machine can fill. Date and
// time formats use the display's placeholders (mm month, nn minutes).
enum FastSensor { cpuUsage = 3, ramUsed = 10, ramUsage = 12, diskUsage = 17, netUpload = 18, netDownload = 19 };

const QString fontFamily = QStringLiteral("DejaVu Sans");

// Set by check and never cleared; main turns it into exit status 1, while the remaining steps and
// themes still run.
bool failed = false;

// Reports a failed step on standard error and records it without stopping, so one unwritable file
// does not cut the run short.
void check(bool ok, const QString &what)
{
    if (!ok) {
        std::fprintf(stderr, "vistrel-samplethemes: %s\n", qPrintable(what));
        failed = true;
    }
}

// Makes the parent folder first, because pictures go into images/ and images/ring/; with no format
// given, QImage picks it from the suffix, and 92 is the quality used for the JPEGs.
void savePicture(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    check(image.save(path, nullptr, 92), QStringLiteral("cannot write ") + path);
}

QFont font(int points, bool bold = false)
{
    QFont f(fontFamily);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// Creates a widget of Kind from its type word at the rect's top-left corner; setGeometry then
// applies the full rect, size included.
template <class Kind>
Kind *place(Canvas &canvas, QRect rect)
{
    auto *widget = qobject_cast<Kind *>(
        createWidgetByTypeName(QString::fromLatin1(Kind::typeWord), &canvas, rect.topLeft(), &canvas, nullptr));
    widget->setGeometry(rect);
    return widget;
}

void text(Canvas &canvas, QRect rect, const QString &shown, QColor colour, int points, bool bold = false,
          int align = zuText::zuAlignHLeft)
{
    auto *label = place<zuText>(canvas, rect);
    label->setFont(font(points, bold));
    label->setFontColor(colour);
    label->setShowText(shown);
    label->setHAlign(align);
}

void number(Canvas &canvas, QRect rect, int sensor, QColor colour, int points, int align = zuText::zuAlignHLeft)
{
    auto *value = place<zuNumber>(canvas, rect);
    value->setFont(font(points, true));
    value->setFontColor(colour);
    value->setIFastSensor(sensor);
    value->setHAlign(align);
}

// Every bar shares the dark track and frame colours; only the sensor and the fill colour differ.
void bar(Canvas &canvas, QRect rect, int sensor, QColor fill)
{
    auto *progress = place<zuProgressBar>(canvas, rect);
    progress->setIFastSensor(sensor);
    progress->setShowType(zuProgressBar::color);
    progress->setBgColor(QColor(40, 48, 64));
    progress->setFgColor(fill);
    progress->setFrameColor(QColor(70, 80, 100));
    progress->setDefaultPercent(60);
}

void arc(Canvas &canvas, QRect rect, int sensor, QColor fill, int width)
{
    auto *gauge = place<zuArc>(canvas, rect);
    gauge->setIFastSensor(sensor);
    gauge->setBgColor(QColor(40, 48, 64));
    gauge->setFgColor(fill);
    gauge->setArcWidth(width);
}

void clock(Canvas &canvas, QRect rect, const QString &format, QColor colour, int points,
           int align = zuText::zuAlignHLeft)
{
    auto *time = place<zuDateTime>(canvas, rect);
    time->setFont(font(points, true));
    time->setFontColor(colour);
    time->setDateTimeFormat(format);
    time->setHAlign(align);
}

// A theme folder made from nothing: the canvas element as the editor's
// new-theme command writes it, then the widgets, then the writer's save.
void writeTheme(const QString &programFolder, const QString &name, QSize size, QColor colour,
                const QString &backgroundPicture, int imageDelay,
                const std::function<void(const QString &folder)> &paint,
                const std::function<void(Canvas &)> &widgets)
{
    // The folder is removed first, so files left from an earlier run do not linger among the new
    // ones.
    const QString folder = programFolder + QStringLiteral("/theme_") + name;
    QDir(folder).removeRecursively();
    check(QDir().mkpath(folder + QStringLiteral("/images")), QStringLiteral("cannot make ") + folder);
    const QString uiPath = folder + QLatin1Char('/') + name + QStringLiteral(".ui");
    // Made current before paint and widgets run: the Column widgets build the emblem path from
    // currentThemeDir, and the theme is saved to this same path.
    setCurrentThemeFile(uiPath);
    // The paint functions append images/... to this folder, so it ends with a slash.
    paint(folder + QLatin1Char('/'));

    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("widgetParent"));
    const auto child = [&](const QString &tag, const QString &value) {
        QDomElement item = doc.createElement(tag);
        item.appendChild(doc.createTextNode(value));
        element.appendChild(item);
    };
    QDomElement geometry = doc.createElement(QStringLiteral("geometry"));
    for (const auto &[tag, value] : {std::pair{"width", size.width()}, std::pair{"height", size.height()}}) {
        QDomElement item = doc.createElement(QString::fromLatin1(tag));
        item.appendChild(doc.createTextNode(QString::number(value)));
        geometry.appendChild(item);
    }
    element.appendChild(geometry);
    // backgroundType is 0 for a plain colour and 1 when a picture path is given; the colour goes
    // in as hex ARGB, so QColor(10, 14, 40) is written ff0a0e28.
    child(QStringLiteral("backgroundType"), backgroundPicture.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    child(QStringLiteral("backgroundColor"), QString::number(colour.rgba(), 16));
    child(QStringLiteral("backgroundImagePath"), backgroundPicture);
    // Round passes 100 for its twelve-frame background; the other two pass 0.
    child(QStringLiteral("imageDelay"), QString::number(imageDelay));

    Canvas canvas(nullptr, false);
    // The canvas takes its size and background from this element before any widget is placed on
    // it.
    canvas.readXml(element);
    canvas.setObjectName(QStringLiteral("background"));
    widgets(canvas);
    check(saveThemeDocument(&canvas, uiPath), QStringLiteral("cannot write ") + uiPath);
    // Every paint function ends with paintStartup, so the startup.jpg named here exists in each
    // theme.
    saveStartupPicSettings(folder, QStringLiteral("./images/startup.jpg"), 1, 20, QColor(Qt::black));
}

// The startup picture: the theme's name on a dark field.
void paintStartup(const QString &folder, QSize size, const QString &title, QColor accent)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(8, 10, 16));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(accent, 4));
    // A ring a third of the shorter side across, just above the centre, with the title below: at
    // 480 × 320 the side is 106, the ring spans y 54 to 160, and the title starts at 170.
    const int side = qMin(size.width(), size.height()) / 3;
    painter.drawEllipse(QRect(0, 0, side, side).translated(size.width() / 2 - side / 2, size.height() / 2 - side));
    painter.setFont(font(20, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, size.height() / 2 + 10, size.width(), 40), Qt::AlignCenter, title);
    painter.end();
    savePicture(image, folder + QStringLiteral("images/startup.jpg"));
}

void paintHorizon(const QString &folder)
{
    // Not filled: the sky gradient below covers every pixel.
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stops 0.62 and 0.64 put a sharp bright band at about y 198 to 205, the height the grid lines
    // fan out from.
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor(10, 14, 40));
    sky.setColorAt(0.62, QColor(38, 30, 84));
    sky.setColorAt(0.64, QColor(220, 96, 60));
    sky.setColorAt(1, QColor(24, 12, 30));
    painter.fillRect(image.rect(), sky);
    painter.setPen(QPen(QColor(255, 140, 90, 90), 1));
    // Lines from (240, 205) to points 40 pixels apart along the bottom edge, reaching past both
    // sides, give a floor in perspective.
    for (int x = -480; x < 960; x += 40)
        painter.drawLine(QPointF(240, 205), QPointF(x, 320));
    // The step (y − 190) / 3 grows with y, so lines spread toward the bottom: 215, 223, 234, 248
    // and so on; it is at least 8, so the loop ends.
    for (int y = 215; y < 320; y += (y - 190) / 3)
        painter.drawLine(0, y, 480, y);
    painter.setPen(Qt::NoPen);
    // Translucent panels behind the two widget columns: the CPU widgets at x 28 and the RAM
    // widgets at x 264 sit inside the panels at 14 and 250.
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRoundedRect(QRect(14, 16, 216, 124), 10, 10);
    painter.drawRoundedRect(QRect(250, 16, 216, 124), 10, 10);
    painter.end();
    savePicture(image, folder + QStringLiteral("images/background.jpg"));
    paintStartup(folder, QSize(480, 320), QStringLiteral("Horizon"), QColor(255, 140, 90));
}

void paintColumn(const QString &folder)
{
    // ARGB and filled transparent, then saved as PNG, so the emblem keeps its alpha around the
    // glow; its 96 × 96 size matches the zuImage rect it fills.
    QImage emblem(96, 96, QImage::Format_ARGB32);
    emblem.fill(Qt::transparent);
    QPainter painter(&emblem);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(48, 48, 48);
    glow.setColorAt(0, QColor(90, 220, 200));
    glow.setColorAt(1, QColor(20, 90, 120, 0));
    painter.setBrush(glow);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(emblem.rect());
    painter.setPen(QPen(QColor(240, 250, 255), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPolyline(QPolygonF({QPointF(18, 56), QPointF(36, 56), QPointF(44, 30), QPointF(54, 70),
                                    QPointF(62, 48), QPointF(78, 48)}));
    painter.end();
    savePicture(emblem, folder + QStringLiteral("images/emblem.png"));
    paintStartup(folder, QSize(320, 480), QStringLiteral("Column"), QColor(90, 220, 200));
}

// Twelve frames of a slowly turning ring: the animated background.
void paintRound(const QString &folder)
{
    constexpr int frames = 12;
    for (int k = 0; k < frames; ++k) {
        QImage image(480, 480, QImage::Format_RGB32);
        image.fill(QColor(6, 8, 14));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient floor(240, 240, 240);
        floor.setColorAt(0, QColor(24, 30, 52));
        floor.setColorAt(1, QColor(6, 8, 14));
        painter.fillRect(image.rect(), floor);
        for (int i = 0; i < 24; ++i) {
            // Each tick moves 30 / 12 = 2.5 degrees per frame, while the 24 ticks lie 15 degrees
            // apart; every sixth tick, four in all, is brighter and wider.
            const double angle = (i * 15.0 + k * 30.0 / frames) * M_PI / 180.0;
            const QColor tick = i % 6 == 0 ? QColor(120, 200, 255) : QColor(60, 90, 140);
            painter.setPen(QPen(tick, i % 6 == 0 ? 4 : 2, Qt::SolidLine, Qt::RoundCap));
            // Ticks run from radius 200 to 222 around the centre (240, 240).
            painter.drawLine(QPointF(240 + 200 * qCos(angle), 240 + 200 * qSin(angle)),
                             QPointF(240 + 222 * qCos(angle), 240 + 222 * qSin(angle)));
        }
        painter.setPen(QPen(QColor(120, 200, 255, 160), 3));
        // drawArc counts in sixteenths of a degree: a 70-degree arc whose start moves 30 degrees
        // clockwise per frame; its 428-pixel rect gives radius 214, between the tick radii.
        painter.drawArc(QRectF(26, 26, 428, 428), -k * 30 * 16, 70 * 16);
        painter.end();
        // Frames are ring_0.jpg to ring_11.jpg; the Round theme names ring_0.jpg as its
        // background.
        savePicture(image, folder + QStringLiteral("images/ring/ring_%1.jpg").arg(k));
    }
    paintStartup(folder, QSize(480, 480), QStringLiteral("Round"), QColor(120, 200, 255));
}
}

int main(int argc, char *argv[])
{
    // A QApplication rather than a core one, because the themes are built from widgets.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vistrel-samplethemes <program folder>\n");
        return 2;
    }
    // Made absolute so that a relative folder still gives full paths for the theme files.
    const QString programFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QColor white(240, 244, 250);
    const QColor muted(160, 170, 190);

    writeTheme(programFolder, QStringLiteral("Horizon"), QSize(480, 320), QColor(10, 14, 40),
               QStringLiteral("./images/background.jpg"), 0, paintHorizon, [&](Canvas &canvas) {
        text(canvas, QRect(28, 22, 120, 24), QStringLiteral("CPU"), muted, 12, true);
        number(canvas, QRect(28, 48, 190, 48), cpuUsage, QColor(120, 220, 255), 28);
        bar(canvas, QRect(28, 104, 190, 14), cpuUsage, QColor(80, 200, 255));
        text(canvas, QRect(264, 22, 120, 24), QStringLiteral("RAM"), muted, 12, true);
        number(canvas, QRect(264, 48, 190, 48), ramUsage, QColor(255, 170, 120), 28);
        bar(canvas, QRect(264, 104, 190, 14), ramUsage, QColor(255, 140, 90));
        clock(canvas, QRect(28, 150, 260, 56), QStringLiteral("hh:nn:ss"), white, 34);
        clock(canvas, QRect(30, 206, 240, 28), QStringLiteral("yyyy-mm-dd"), muted, 14);
        text(canvas, QRect(300, 160, 60, 22), QStringLiteral("down"), muted, 10);
        number(canvas, QRect(360, 156, 110, 28), netDownload, white, 14);
        text(canvas, QRect(300, 190, 60, 22), QStringLiteral("up"), muted, 10);
        number(canvas, QRect(360, 186, 110, 28), netUpload, white, 14);
    });

    writeTheme(programFolder, QStringLiteral("Column"), QSize(320, 480), QColor(16, 24, 32), QString(), 0,
               paintColumn, [&](Canvas &canvas) {
        // The emblem sits centred across the 320-pixel width (112 + 48 = 160), loaded from the
        // path paintColumn saved in the current theme's folder.
        auto *emblem = place<zuImage>(canvas, QRect(112, 20, 96, 96));
        emblem->setImagePath(currentThemeDir + QStringLiteral("images/emblem.png"));
        clock(canvas, QRect(20, 120, 280, 44), QStringLiteral("hh:nn"), white, 28, zuText::zuAlignHCenter);
        // Each arc is 135 pixels square; the number inside spans 26 to 141, centred on the arc's
        // 83.5, like its label below the arc's bottom edge at 319.
        arc(canvas, QRect(16, 184, 135, 135), cpuUsage, QColor(90, 220, 200), 12);
        number(canvas, QRect(26, 230, 115, 40), cpuUsage, white, 18, zuText::zuAlignHCenter);
        text(canvas, QRect(26, 324, 115, 24), QStringLiteral("CPU"), muted, 11, true, zuText::zuAlignHCenter);
        arc(canvas, QRect(169, 184, 135, 135), ramUsage, QColor(250, 190, 90), 12);
        number(canvas, QRect(179, 230, 115, 40), ramUsage, white, 18, zuText::zuAlignHCenter);
        text(canvas, QRect(179, 324, 115, 24), QStringLiteral("RAM"), muted, 11, true, zuText::zuAlignHCenter);
        text(canvas, QRect(20, 372, 140, 24), QStringLiteral("Disk"), muted, 11, true);
        number(canvas, QRect(160, 368, 140, 28), diskUsage, white, 14, zuText::zuAlignHRight);
        bar(canvas, QRect(20, 402, 280, 14), diskUsage, QColor(90, 220, 200));
        text(canvas, QRect(20, 430, 140, 24), QStringLiteral("RAM used"), muted, 11, true);
        number(canvas, QRect(160, 426, 140, 28), ramUsed, white, 14, zuText::zuAlignHRight);
    });

    // The background names the first of paintRound's twelve frames.
    writeTheme(programFolder, QStringLiteral("Round"), QSize(480, 480), QColor(6, 8, 14),
               QStringLiteral("./images/ring/ring_0.jpg"), 100, paintRound, [&](Canvas &canvas) {
        // 301 pixels square from 90, so the gauge is centred at 240.5 on the 480-pixel round
        // canvas.
        arc(canvas, QRect(90, 90, 301, 301), cpuUsage, QColor(120, 200, 255), 18);
        text(canvas, QRect(140, 160, 200, 30), QStringLiteral("CPU"), QColor(150, 170, 200), 14, true,
             zuText::zuAlignHCenter);
        number(canvas, QRect(140, 200, 200, 70), cpuUsage, white, 40, zuText::zuAlignHCenter);
        clock(canvas, QRect(140, 290, 200, 36), QStringLiteral("hh:nn:ss"), QColor(150, 170, 200), 18,
              zuText::zuAlignHCenter);
        text(canvas, QRect(140, 400, 90, 24), QStringLiteral("RAM"), QColor(150, 170, 200), 11, true,
             zuText::zuAlignHRight);
        number(canvas, QRect(236, 396, 110, 30), ramUsage, white, 14);
    });

    // Each theme is attempted even after failures; the status reports whether any step failed.
    return failed ? 1 : 0;
}
