/*
 * Builds the two device records that are not widgets. The background record gathers geometry,
 * type, colour, picture and frame delay from the canvas element's children, then lets the current
 * theme's quick background replace the picture when its file exists. The startup record comes from
 * the theme folder's startup picture settings, with its size and frame count taken from the
 * picture itself.
 */
#include "compiler/backgroundstartup.h"

#include "compiler/imagerecords.h"

#include "theme/picturereader.h"
#include "theme/picturesequence.h"
#include "theme/startuppic.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"

#include <QColor>
#include <QDomElement>
#include <QFileInfo>

using themexml::intValue;
using themexml::uintValue;

deviceRecord buildBackgroundRecord(const QDomNode &canvasElement)
{
    int width = 0;
    int height = 0;
    bool colourOnly = false;
    uint colour = 0;
    QString picture;
    int delay = 0;
    for (QDomElement child = canvasElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("geometry")) {
            // Each number is cut to 16 bits by the quint16 cast, so 70000 becomes 4464 and -1
            // becomes 65535; the delay and the frame counts below are cut the same way.
            width = int(quint16(intValue(child.firstChildElement(QStringLiteral("width")).text())));
            height = int(quint16(intValue(child.firstChildElement(QStringLiteral("height")).text())));
        } else if (name == QLatin1String("backgroundType")) {
            colourOnly = intValue(child.text()) == 0;
        } else if (name == QLatin1String("backgroundColor")) {
            // Read as hex and kept to the low 24 bits, so "ff102030" gives 0x102030; text that is
            // not hex gives 0.
            colour = child.text().toUInt(nullptr, 16) & 0xffffffu;
        } else if (name == QLatin1String("backgroundImagePath")) {
            picture = child.text();
        } else if (name == QLatin1String("imageDelay")) {
            delay = int(quint16(uintValue(child.text())));
        }
    }

    const QString quick = readFastBgPath(QFileInfo(currentThemeDir).path());
    // The quick background wins only when its file exists, and it turns a colour-only background
    // into a picture one.
    if (!quick.isEmpty() && QFileInfo::exists(toThemeAbsolutePath(quick))) {
        picture = quick;
        colourOnly = false;
    }
    return deviceRecord{
        imgrecord::background, 0, 0, 0, width, height, colourOnly ? 1 : 0, colour, picture,
        int(quint16(countImageFrames(picture))), delay,
    };
}

deviceRecord buildStartupRecord(const QString &themeFolder)
{
    QString path;
    quint16 cycles = 0;
    quint16 delay = 0;
    QColor colour;
    loadStartupPicSettings(themeFolder, path, cycles, delay, colour);
    // No startup picture named: a default record in place of kind 20.
    if (path.isEmpty())
        return deviceRecord();

    // A picture named but missing still makes its record, so that the
    // compiler refuses it by name rather than leave the startup out.
    const int frames = int(quint16(countImageFrames(path)));
    const QSize size = picturereader::read(toThemeAbsolutePath(path)).size();
    return deviceRecord{
        imgrecord::startup, 0, 0, 0, qMax(0, size.width()), qMax(0, size.height()), path, frames,
        int(cycles), int(delay), uint(colour.rgb()),
    };
}
