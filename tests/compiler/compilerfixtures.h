// Fixtures of the compiler tests: pictures made with QImage, themes written
// by the real widgets and writer, a fake lattice renderer whose bytes the
// tests can predict, and big-endian reads of an image.
#pragma once

#include "compiler/textlattice.h"
#include "editor/canvas.h"
#include "editor/themedocument.h"
#include "tests/support/dropwidget.h"
#include "tests/support/testmain.h"
#include "theme/themepaths.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

namespace fixtures {
inline QString freshTheme(const QString &name)
{
    const QString folder = testsupport::workFolder() + QStringLiteral("/theme_") + name + QLatin1Char('/');
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("images"));
    setCurrentThemeFile(folder + name + QStringLiteral(".ui"));
    return folder;
}

// A picture file of one colour; the format follows the suffix.
inline QString picture(const QString &path, QSize size, QRgb colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path, nullptr, 90);
    return path;
}

// A baseline JFIF JPEG of noise: its coded data holds stuffed FF 00 pairs,
// so it passes the JPEG check as it is.
inline QString noisyJpeg(const QString &path, QSize size, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random{seed};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    image.save(path, "JPG", 90);
    return path;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Applies a canvas element as a theme file would hold it.
inline void setBackground(Canvas &canvas, QSize size, int type, const QString &picturePath,
                          const QString &colour = QStringLiteral("ff102030"))
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<widgetParent objectName=\"background\" type=\"1\"><geometry><x>0</x>"
                                  "<y>0</y><width>%1</width><height>%2</height></geometry>"
                                  "<backgroundType>%3</backgroundType><backgroundColor>%4</backgroundColor>"
                                  "<backgroundImagePath>%5</backgroundImagePath><imageDelay>50</imageDelay>"
                                  "</widgetParent>")
                       .arg(size.width()).arg(size.height()).arg(type).arg(colour, picturePath));
    canvas.readXml(doc.documentElement());
}

inline quint32 u16(const QByteArray &bytes, int at)
{
    return (quint32(quint8(bytes.at(at))) << 8) | quint8(bytes.at(at + 1));
}

inline quint32 u32(const QByteArray &bytes, int at)
{
    return (u16(bytes, at) << 16) | u16(bytes, at + 2);
}

// Header slot n of an image.
inline QByteArray slot(const QByteArray &image, int n)
{
    return image.mid(64 * n, 64);
}

// Lattices whose every byte follows from the text: width 2 per character plus
// the first character's code mod 3, height 5, byte (y, x) = code + 7y + x.
inline latticeGlyph fakeLattice(const QFont &font, const QString &text)
{
    Q_UNUSED(font)
    latticeGlyph glyph;
    const int code = text.isEmpty() ? 0 : text.at(0).unicode();
    glyph.width = 2 * text.size() + code % 3;
    glyph.height = 5;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.data.append(char((code + 7 * y + x) & 0xff));
    return glyph;
}

// Installs a renderer for the life of the object.
struct rendererScope
{
    explicit rendererScope(const latticeRenderer &renderer = fakeLattice) { setLatticeRenderer(renderer); }
    ~rendererScope() { setLatticeRenderer(latticeRenderer()); }
};
}
