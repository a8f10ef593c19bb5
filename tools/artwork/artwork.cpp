// Paints every picture the main window uses, at the exact size of the widget
// that shows it (style-sheet pictures are not scaled). Usage:
//   vistrel-artwork <images folder>
// writes <folder>/ruvud.png, <folder>/newUI/* (main window) and
// <folder>/newUIEditor/*, tarmoEditer/topBg.png, exit*.png (editor windows).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {
// The accent is used for active fills, halos, the panel stub and the bar lines.
const QColor accent(56, 152, 236);
const QColor accentLight(120, 196, 255);
// White at alpha 28 of 255 gives a faint tint over the dark backgrounds for idle buttons.
const QColor idle(255, 255, 255, 28);
const QColor glyphIdle(214, 226, 240);
const QColor glyphActive(255, 255, 255);

using Glyph = std::function<void(QPainter &, const QRectF &, const QColor &)>;

// A new QImage holds undefined pixels, so the fill is what leaves every unpainted pixel
// transparent.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// QImage picks the file format from the suffix. Each attempt prints a line, and the result is
// returned so main can combine them.
bool save(const QImage &image, const QString &path)
{
    const bool ok = image.save(path);
    std::printf("%s %dx%d %s\n", ok ? "wrote" : "FAILED", image.width(), image.height(), qPrintable(path));
    return ok;
}

// Round caps and joins keep thin strokes smooth at the small icon sizes.
QPen strokePen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Glyphs, drawn into a square box.
void house(QPainter &p, const QRectF &r, const QColor &c)
{
    // The stroke width is a tenth of the box, so a 24 px box gives 2.4 px.
    p.setPen(strokePen(c, r.width() / 10));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    const qreal l = r.left(), t = r.top(), w = r.width(), h = r.height();
    // The roof, the walls and the door are separate subpaths, each started with moveTo, so they
    // are not joined to one another.
    path.moveTo(l + 0.08 * w, t + 0.5 * h);
    path.lineTo(l + 0.5 * w, t + 0.12 * h);
    path.lineTo(l + 0.92 * w, t + 0.5 * h);
    path.moveTo(l + 0.2 * w, t + 0.42 * h);
    path.lineTo(l + 0.2 * w, t + 0.9 * h);
    path.lineTo(l + 0.8 * w, t + 0.9 * h);
    path.lineTo(l + 0.8 * w, t + 0.42 * h);
    path.moveTo(l + 0.42 * w, t + 0.9 * h);
    path.lineTo(l + 0.42 * w, t + 0.64 * h);
    path.lineTo(l + 0.58 * w, t + 0.64 * h);
    path.lineTo(l + 0.58 * w, t + 0.9 * h);
    p.drawPath(path);
}

void pencil(QPainter &p, const QRectF &r, const QColor &c)
{
    // save and restore keep the translate and rotate from leaking into the caller's painter.
    p.save();
    p.translate(r.center());
    // After the 45 degree turn about the box centre, coordinates are relative to that centre. The
    // body runs from -0.5s to 0.22s and the tip reaches 0.46s.
    p.rotate(45);
    const qreal s = r.width();
    p.setPen(strokePen(c, s / 12));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(-0.13 * s, -0.5 * s, 0.26 * s, 0.72 * s));
    QPainterPath tip;
    tip.moveTo(-0.13 * s, 0.22 * s);
    tip.lineTo(0, 0.46 * s);
    tip.lineTo(0.13 * s, 0.22 * s);
    p.drawPath(tip);
    p.drawLine(QPointF(-0.13 * s, -0.32 * s), QPointF(0.13 * s, -0.32 * s));
    p.restore();
}

void gear(QPainter &p, const QRectF &r, const QColor &c)
{
    const QPointF o = r.center();
    const qreal outer = r.width() * 0.48, inner = r.width() * 0.36;
    QPainterPath path;
    const int teeth = 8;
    // Thirty-two points make four per tooth: steps 0 and 1 sit on the outer radius and steps 2 and
    // 3 on the inner one. With a step of 11.25 degrees and the half-step offset, tooth k spans 45k
    // ± 5.625 degrees.
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal a = (i - 0.5) * M_PI * 2 / (teeth * 4);
        const qreal rad = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF pt(o.x() + rad * qCos(a), o.y() + rad * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    // With the odd-even rule, the hub circle is left unfilled as a hole.
    path.addEllipse(o, r.width() * 0.15, r.width() * 0.15);
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

void info(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(strokePen(c, s / 11));
    p.setBrush(Qt::NoBrush);
    // The ring is inset by 6% so the stroke stays inside the box.
    p.drawEllipse(r.adjusted(s * 0.06, s * 0.06, -s * 0.06, -s * 0.06));
    p.drawLine(QPointF(r.center().x(), r.top() + 0.45 * s), QPointF(r.center().x(), r.top() + 0.74 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(r.center().x(), r.top() + 0.3 * s), s * 0.065, s * 0.065);
}

void cross(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, r.width() / 7));
    // The cross fills only the middle half of the box.
    const QRectF b = r.adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25, -r.height() * 0.25);
    p.drawLine(b.topLeft(), b.bottomRight());
    p.drawLine(b.topRight(), b.bottomLeft());
}

void chevron(QPainter &p, const QRectF &r, const QColor &c, bool right)
{
    p.setPen(strokePen(c, r.width() / 6));
    p.setBrush(Qt::NoBrush);
    const qreal cx = r.center().x(), cy = r.center().y(), dx = r.width() * 0.18, dy = r.height() * 0.22;
    QPainterPath path;
    // sgn mirrors the chevron: when right is true the apex points right.
    const qreal sgn = right ? 1 : -1;
    path.moveTo(cx - sgn * dx, cy - dy);
    path.lineTo(cx + sgn * dx, cy);
    path.lineTo(cx - sgn * dx, cy + dy);
    p.drawPath(path);
}

void landscape(QPainter &p, const QRectF &r, const QColor &c)
{
    // The pen width and the 1.5 px inset are fixed rather than scaled, so the outline stays crisp
    // on 27x21 icons.
    p.setPen(strokePen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    const QRectF b = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.drawRoundedRect(b, 2, 2);
    QPainterPath hills;
    hills.moveTo(b.left() + 1, b.bottom() - 1);
    hills.lineTo(b.left() + b.width() * 0.38, b.top() + b.height() * 0.45);
    hills.lineTo(b.left() + b.width() * 0.6, b.top() + b.height() * 0.7);
    hills.lineTo(b.left() + b.width() * 0.75, b.top() + b.height() * 0.55);
    hills.lineTo(b.right() - 1, b.bottom() - 1);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawPath(hills);
    // This small disc is the sun above the hills.
    p.drawEllipse(QPointF(b.left() + b.width() * 0.75, b.top() + b.height() * 0.3), 2, 2);
}

void play(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    const QRectF b = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.drawRoundedRect(b, 3, 3);
    QPainterPath tri;
    const QPointF o = b.center();
    // The triangle is sized from the inset box height; a 21 px icon gives an 18 px box and s =
    // 5.76.
    const qreal s = b.height() * 0.32;
    tri.moveTo(o.x() - s * 0.8, o.y() - s);
    tri.lineTo(o.x() + s, o.y());
    tri.lineTo(o.x() - s * 0.8, o.y() + s);
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(tri);
}

void letterA(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal w = r.width(), h = r.height();
    p.setPen(strokePen(c, w / 9));
    QPainterPath a;
    a.moveTo(r.left() + 0.18 * w, r.top() + 0.66 * h);
    a.lineTo(r.center().x(), r.top() + 0.1 * h);
    a.lineTo(r.right() - 0.18 * w, r.top() + 0.66 * h);
    a.moveTo(r.left() + 0.32 * w, r.top() + 0.46 * h);
    a.lineTo(r.right() - 0.32 * w, r.top() + 0.46 * h);
    p.drawPath(a);
    // The colour bar under the letter.
    QLinearGradient bar(r.left(), 0, r.right(), 0);
    bar.setColorAt(0, QColor(255, 90, 90));
    bar.setColorAt(0.5, QColor(255, 220, 80));
    bar.setColorAt(1, QColor(90, 200, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    p.drawRoundedRect(QRectF(r.left() + 0.1 * w, r.top() + 0.78 * h, 0.8 * w, 0.14 * h), 1.5, 1.5);
}

void downArrow(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal w = r.width(), h = r.height();
    p.setPen(strokePen(c, w / 8));
    p.setBrush(Qt::NoBrush);
    const qreal cx = r.center().x();
    p.drawLine(QPointF(cx, r.top() + 0.1 * h), QPointF(cx, r.top() + 0.62 * h));
    QPainterPath head;
    head.moveTo(cx - 0.26 * w, r.top() + 0.42 * h);
    head.lineTo(cx, r.top() + 0.66 * h);
    head.lineTo(cx + 0.26 * w, r.top() + 0.42 * h);
    p.drawPath(head);
    // This is the base line under the arrow.
    p.drawLine(QPointF(r.left() + 0.14 * w, r.top() + 0.88 * h), QPointF(r.right() - 0.14 * w, r.top() + 0.88 * h));
}

void report(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(strokePen(c, s / 18));
    p.setBrush(Qt::NoBrush);
    const QRectF page(r.left() + 0.22 * s, r.top() + 0.14 * s, 0.56 * s, 0.72 * s);
    QPainterPath path;
    path.moveTo(page.left(), page.top());
    path.lineTo(page.right() - 0.16 * s, page.top());
    path.lineTo(page.right(), page.top() + 0.16 * s);
    path.lineTo(page.right(), page.bottom());
    path.lineTo(page.left(), page.bottom());
    path.closeSubpath();
    p.drawPath(path);
    // The three text lines sit 0.30, 0.46 and 0.62 of s below the top of the page.
    for (int i = 0; i < 3; ++i) {
        const qreal y = page.top() + (0.3 + 0.16 * i) * s;
        p.drawLine(QPointF(page.left() + 0.1 * s, y), QPointF(page.right() - 0.1 * s, y));
    }
}

void page(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(strokePen(c, s / 16));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(r.left() + 0.22 * s, r.top() + 0.1 * s);
    path.lineTo(r.left() + 0.6 * s, r.top() + 0.1 * s);
    path.lineTo(r.left() + 0.78 * s, r.top() + 0.28 * s);
    path.lineTo(r.left() + 0.78 * s, r.top() + 0.9 * s);
    path.lineTo(r.left() + 0.22 * s, r.top() + 0.9 * s);
    path.closeSubpath();
    p.drawPath(path);
    // These two strokes draw the plus sign on the page.
    p.drawLine(QPointF(r.left() + 0.5 * s, r.top() + 0.42 * s), QPointF(r.left() + 0.5 * s, r.top() + 0.74 * s));
    p.drawLine(QPointF(r.left() + 0.34 * s, r.top() + 0.58 * s), QPointF(r.left() + 0.66 * s, r.top() + 0.58 * s));
}

void folder(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(strokePen(c, s / 16));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // The first subpath is the back of the folder with its tab; the second is the open front flap.
    path.moveTo(r.left() + 0.1 * s, r.top() + 0.82 * s);
    path.lineTo(r.left() + 0.1 * s, r.top() + 0.22 * s);
    path.lineTo(r.left() + 0.38 * s, r.top() + 0.22 * s);
    path.lineTo(r.left() + 0.46 * s, r.top() + 0.32 * s);
    path.lineTo(r.left() + 0.84 * s, r.top() + 0.32 * s);
    path.lineTo(r.left() + 0.84 * s, r.top() + 0.44 * s);
    path.moveTo(r.left() + 0.1 * s, r.top() + 0.82 * s);
    path.lineTo(r.left() + 0.26 * s, r.top() + 0.46 * s);
    path.lineTo(r.left() + 0.94 * s, r.top() + 0.46 * s);
    path.lineTo(r.left() + 0.78 * s, r.top() + 0.82 * s);
    path.closeSubpath();
    p.drawPath(path);
}

void disk(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(strokePen(c, s / 16));
    p.setBrush(Qt::NoBrush);
    const QRectF body(r.left() + 0.14 * s, r.top() + 0.14 * s, 0.72 * s, 0.72 * s);
    p.drawRoundedRect(body, s * 0.06, s * 0.06);
    // These are the shutter at the top edge and the label area below it.
    p.drawRect(QRectF(body.left() + 0.16 * s, body.top(), 0.4 * s, 0.22 * s));
    p.drawRect(QRectF(body.left() + 0.12 * s, body.top() + 0.4 * s, 0.48 * s, 0.32 * s));
}

void crop(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = r.width();
    p.setPen(strokePen(c, s / 14));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // Two interlocking L shapes form the crop marks.
    path.moveTo(r.left() + 0.28 * s, r.top() + 0.08 * s);
    path.lineTo(r.left() + 0.28 * s, r.top() + 0.72 * s);
    path.lineTo(r.left() + 0.92 * s, r.top() + 0.72 * s);
    path.moveTo(r.left() + 0.08 * s, r.top() + 0.28 * s);
    path.lineTo(r.left() + 0.72 * s, r.top() + 0.28 * s);
    path.lineTo(r.left() + 0.72 * s, r.top() + 0.92 * s);
    p.drawPath(path);
}

// Alignment: a line on one side and two bars against it. side 0 top,
// 1 bottom, 2 left, 3 right.
void align(QPainter &p, const QRectF &r, const QColor &c, int side)
{
    p.save();
    p.translate(r.center());
    // The top-side drawing is rotated onto the other sides. At -90 degrees, the line at y = -0.38s
    // moves to x = -0.38s, the left side; at 90 it moves to the right side.
    p.rotate(side == 0 ? 0 : side == 1 ? 180 : side == 2 ? -90 : 90);
    const qreal s = r.width();
    p.setPen(strokePen(c, s / 12));
    p.drawLine(QPointF(-0.4 * s, -0.38 * s), QPointF(0.4 * s, -0.38 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Two bars hang from the line, 0.62s and 0.4s long.
    p.drawRect(QRectF(-0.3 * s, -0.28 * s, 0.22 * s, 0.62 * s));
    p.drawRect(QRectF(0.08 * s, -0.28 * s, 0.22 * s, 0.4 * s));
    p.restore();
}

// A side button: a rounded bar, the glyph in the 60 pixels left of its text.
QImage sideButton(int w, int h, const Glyph &glyph, bool active)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The bar is inset 1 px at the sides and 4 px at the top and bottom. With h = 58 it is 50 px
    // high with a 14.5 px corner radius.
    const QRectF bar(1, 4, w - 2, h - 8);
    if (active) {
        QLinearGradient g(bar.topLeft(), bar.topRight());
        g.setColorAt(0, accent);
        // The active fill fades from the full accent to alpha 90 towards the right.
        g.setColorAt(1, QColor(accent.red(), accent.green(), accent.blue(), 90));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.setBrush(idle);
    }
    p.drawRoundedRect(bar, h / 4.0, h / 4.0);
    // The 24 px glyph box starts at x 20 and is centred vertically; for h = 58 that is y 17.
    glyph(p, QRectF(20, (h - 24) / 2.0, 24, 24), active ? glyphActive : glyphIdle);
    return image;
}

// A small picture button: the glyph alone, brighter with a halo when pressed.
QImage iconButton(int w, int h, const Glyph &glyph, bool active)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (active) {
        // The halo radius is half the larger side, fading to zero alpha at the edge.
        QRadialGradient halo(QPointF(w / 2.0, h / 2.0), qMax(w, h) / 2.0);
        halo.setColorAt(0, QColor(accent.red(), accent.green(), accent.blue(), 120));
        halo.setColorAt(1, QColor(accent.red(), accent.green(), accent.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawRect(image.rect());
    }
    // The glyph gets a square of the smaller side, centred. For 27x21 that is a 21 px square at x
    // 3.
    const qreal side = qMin(w, h);
    glyph(p, QRectF((w - side) / 2.0, (h - side) / 2.0, side, side), active ? accentLight : glyphIdle);
    return image;
}

// The tall previous/next arrows beside the preview.
QImage arrowButton(int w, int h, bool right, bool active)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, active ? 120 : 50), 1));
    p.setBrush(active ? QColor(accent.red(), accent.green(), accent.blue(), 150) : idle);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 8, 8);
    // The chevron is drawn in a w-by-w square centred vertically; for 38x73 that is y 17.5.
    chevron(p, QRectF(0, (h - w) / 2.0, w, w), active ? glyphActive : glyphIdle, right);
    return image;
}

QImage panel(int w, int h)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(40, 62, 96, 200));
    g.setColorAt(1, QColor(24, 38, 64, 200));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 170, 230, 110), 1.5));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 14, 14);
    p.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
    // A short accent stub runs along the top edge from x 22 to x 90.
    p.drawLine(QPointF(22, 2), QPointF(90, 2));
    return image;
}

QImage background(int w, int h)
{
    // RGB32 has no alpha, and fillRect covers every pixel, so no transparent fill is needed; main
    // saves this as a JPEG.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(16, 26, 46));
    g.setColorAt(1, QColor(8, 14, 28));
    p.fillRect(image.rect(), g);
    // The side column behind the page buttons.
    QLinearGradient side(0, 0, 254, 0);
    side.setColorAt(0, QColor(22, 40, 70));
    side.setColorAt(1, QColor(14, 26, 48));
    p.fillRect(QRect(0, 0, 254, h), side);
    p.setPen(QPen(QColor(70, 120, 190, 120), 1));
    p.drawLine(254, 0, 254, h);
    // The title strip.
    p.setPen(QPen(QColor(70, 120, 190, 90), 1));
    // The title strip's lower border runs at y 91 from the column edge to the right side.
    p.drawLine(254, 91, w, 91);
    // A faint grid of dots, like the display's pixels.
    p.setPen(QPen(QColor(255, 255, 255, 14), 1.5));
    // The dots are 24 px apart, starting at (270, 110), right of the column and below the title
    // strip.
    for (int y = 110; y < h; y += 24) {
        for (int x = 270; x < w; x += 24)
            p.drawPoint(x, y);
    }
    // The glow is laid over everything, centred a little right of and above the middle.
    QRadialGradient glow(QPointF(w * 0.55, h * 0.45), h * 0.6);
    glow.setColorAt(0, QColor(56, 152, 236, 40));
    glow.setColorAt(1, QColor(56, 152, 236, 0));
    p.fillRect(image.rect(), glow);
    return image;
}

// The tray icon: a small display showing a gauge.
QImage trayIcon(int s)
{
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF screen(s * 0.06, s * 0.14, s * 0.88, s * 0.64);
    p.setPen(QPen(QColor(200, 220, 240), s / 20.0));
    p.setBrush(QColor(18, 32, 56));
    p.drawRoundedRect(screen, s * 0.08, s * 0.08);
    p.setBrush(QColor(200, 220, 240));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(s * 0.38, s * 0.8, s * 0.24, s * 0.1), s * 0.03, s * 0.03);
    const QRectF arc(screen.center().x() - s * 0.24, screen.top() + s * 0.12, s * 0.48, s * 0.48);
    p.setPen(QPen(QColor(255, 255, 255, 60), s / 12.0, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arc angles in sixteenths of a degree, counterclockwise. The grey track runs from
    // -30 to 210 degrees; the accent runs from 100 to 210, ending where the track ends.
    p.drawArc(arc, -30 * 16, 240 * 16);
    p.setPen(QPen(accentLight, s / 12.0, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(arc, 100 * 16, 110 * 16);
    return image;
}

// An editor command button: the glyph in the top 50 pixels, room for the
// white text below it.
QImage commandButton(int w, int h, const Glyph &glyph, bool active)
{
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, 3, w - 2, h - 6);
    p.setPen(QPen(QColor(255, 255, 255, active ? 90 : 30), 1));
    p.setBrush(active ? QColor(accent.red(), accent.green(), accent.blue(), 110) : idle);
    p.drawRoundedRect(box, 8, 8);
    // The 34 px glyph sits at y 12, inside the top 50 px, leaving the rest for the text.
    glyph(p, QRectF((w - 34) / 2.0, 12, 34, 34), active ? glyphActive : glyphIdle);
    return image;
}

// The editor's command bar and the startup dialog's title strip.
QImage commandBar(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(22, 40, 70));
    g.setColorAt(1, QColor(12, 22, 40));
    p.fillRect(image.rect(), g);
    // Only tall bars get the divider at y 52: the 150 px editor bar does, the 27 px dialog strip
    // does not.
    if (h > 60) {
        p.setPen(QPen(QColor(70, 120, 190, 110), 1));
        p.drawLine(0, 52, w, 52);
    }
    p.setPen(QPen(accent, 2));
    // The accent line sits on the bottom pixel row.
    p.drawLine(0, h - 1, w, h - 1);
    return image;
}
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage, 1 means at least one save failed, and 0 means every file was
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vistrel-artwork <images folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString ui = root + "/newUI/";
    // The result of mkpath is not checked; a folder that cannot be made shows up as FAILED lines
    // from save.
    QDir().mkpath(ui);
    // ok starts from this save and every later one is combined with &=, which still calls save
    // each time. One failure therefore sets exit code 1 without skipping the remaining files.
    bool ok = save(trayIcon(64), root + "/ruvud.png");

    struct Side { const char *word; Glyph glyph; };
    // Each entry yields an idle Release image and an active Press image, both 179x58.
    const Side sides[] = {{"home", house}, {"ThemeEditor", pencil}, {"setting", gear}, {"about", info}};
    for (const Side &s : sides) {
        ok &= save(sideButton(179, 58, s.glyph, false), ui + s.word + "Release.png");
        ok &= save(sideButton(179, 58, s.glyph, true), ui + s.word + "Press.png");
    }

    struct Icon { const char *word; int w; int h; Glyph glyph; };
    const Icon icons[] = {
        {"exit", 16, 16, cross},
        {"Background", 27, 21, landscape},
        {"startup", 27, 21, play},
        {"TextColor", 27, 36, letterA},
        {"download", 27, 29, downArrow},
        {"warn", 51, 51, report},
    };
    for (const Icon &i : icons) {
        ok &= save(iconButton(i.w, i.h, i.glyph, false), ui + i.word + "Release.png");
        ok &= save(iconButton(i.w, i.h, i.glyph, true), ui + i.word + "Press.png");
    }
    for (bool right : {false, true}) {
        const QString word = right ? "right" : "left";
        ok &= save(arrowButton(38, 73, right, false), ui + word + "Release.png");
        ok &= save(arrowButton(38, 73, right, true), ui + word + "Press.png");
    }
    // Panel file names come from their size, for example 528x261.png.
    const QSize panels[] = {{528, 261}, {528, 348}, {514, 629}, {557, 275}};
    for (const QSize &s : panels)
        ok &= save(panel(s.width(), s.height()), ui + QString("%1x%2.png").arg(s.width()).arg(s.height()));
    ok &= save(background(1500, 900), ui + "bg.jpg");
    const QString editor = root + "/newUIEditor/";
    QDir().mkpath(editor);
    ok &= save(commandBar(1800, 150), editor + "topBg.png");
    const Icon commands[] = {
        {"new", 77, 86, page}, {"open", 77, 86, folder}, {"save", 77, 86, disk},
        {"startup", 77, 86, play}, {"cut", 77, 86, crop}, {"down", 77, 86, downArrow},
    };
    for (const Icon &i : commands) {
        ok &= save(commandButton(i.w, i.h, i.glyph, false), editor + i.word + "Release.png");
        ok &= save(commandButton(i.w, i.h, i.glyph, true), editor + i.word + "Press.png");
    }
    // These words are used as file names exactly as spelled.
    const char *alignWords[] = {"top", "buttom", "left", "right"};
    for (int side = 0; side < 4; ++side) {
        // side is captured by value, so each glyph keeps its own side after the loop moves on.
        const Glyph glyph = [side](QPainter &p, const QRectF &r, const QColor &c) { align(p, r, c, side); };
        ok &= save(iconButton(22, 22, glyph, false), editor + alignWords[side] + "Release.png");
        ok &= save(iconButton(22, 22, glyph, true), editor + alignWords[side] + "Press.png");
    }
    ok &= save(iconButton(16, 16, cross, false), editor + "exitRelease.png");
    ok &= save(iconButton(16, 16, cross, true), editor + "exitPress.png");
    // Only the idle image is written, under the DIY folder as "align right.png".
    ok &= save(iconButton(16, 16, [](QPainter &p, const QRectF &r, const QColor &c) { align(p, r, c, 3); }, false),
               root + "/DIY/align right.png");
    const QString dialog = root + "/tarmoEditer/";
    // At 27 px tall this strip gets no divider line.
    ok &= save(commandBar(401, 27), dialog + "topBg.png");
    ok &= save(iconButton(26, 26, cross, false), dialog + "exitRelease.png");
    ok &= save(iconButton(26, 26, cross, true), dialog + "exitPress.png");
    return ok ? 0 : 1;
}
