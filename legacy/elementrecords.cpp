/*
 * Turns theme document elements into the older build's device records, each a fixed list of values
 * whose first entry is the record code. The number, text and date-time kinds share one child walk:
 * it reads the geometry and the font, and hands every other child to a callback for that kind. The
 * background reads its own children, the startup record reads the theme folder's settings, and the
 * image, progress bar and arc start from the current builders. Positions, sizes and delays are cut
 * to 16 bits and frame counts to 8. Each font colour word splits into a 24-bit colour and its top
 * byte.
 */
#include "legacy/elementrecords.h"

#include "legacy/startuppicsettings.h"
#include "theme/picturereader.h"
#include "theme/picturesequence.h"
#include "theme/themepaths.h"
#include "theme/themexml.h"
#include "theme/zuarc.h"
#include "theme/zuimage.h"
#include "theme/zuprogressbar.h"

#include <QFont>

using namespace themexml;

namespace legacy {
namespace {
// Keeps the low 16 bits as a non-negative int: -1 gives 65535 and 70000 gives 4464.
int low16(int value)
{
    return int(quint16(value));
}

// What the label kinds share: geometry, "font" and, walked as met so that
// the last occurrence wins, any other child through other. The place is kept
// as the four stored numbers: a rectangle of hostile numbers would overflow.
struct labelItems
{
    int x = 0, y = 0, width = 0, height = 0;
    fontRecordItems look;

    // Every call sets all four numbers, so a later geometry child replaces an earlier one entirely
    // rather than merging with it.
    void readGeometry(const QDomElement &geometry)
    {
        auto value = [&geometry](const char *name) {
            return intValue(geometry.firstChildElement(QLatin1String(name)).text());
        };
        x = value("x");
        y = value("y");
        width = value("width");
        height = value("height");
    }
};

template <class Other>
labelItems readLabelItems(const QDomElement &element, Other other)
{
    labelItems items;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("geometry"))
            items.readGeometry(child);
        else if (name == QLatin1String("font"))
            readFontRecordItems(child, items.look);
        else
            other(name, child);
    }
    return items;
}
}

deviceRecord buildBackgroundRecord(const QDomNode &node)
{
    int width = 0, height = 0, type = 0, delay = 0;
    quint32 colour = 0;
    QString path;
    // Unknown children are skipped, and a repeated child overwrites the value read before it.
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("geometry")) {
            for (QDomElement item = child.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
                if (item.tagName() == QLatin1String("width"))
                    width = intValue(item.text());
                else if (item.tagName() == QLatin1String("height"))
                    height = intValue(item.text());
            }
        } else if (name == QLatin1String("backgroundType")) {
            type = intValue(child.text());
        } else if (name == QLatin1String("backgroundColor")) {
            // Read as hex; text that does not parse as a number gives 0.
            colour = child.text().toUInt(nullptr, 16);
        } else if (name == QLatin1String("backgroundImagePath")) {
            path = child.text();
        } else if (name == QLatin1String("imageDelay")) {
            delay = intValue(child.text());
        }
    }
    // backgroundType 0 stores the colour-only flag as 1, and any other type stores 0. The colour
    // loses its top byte, so ff112233 is stored as 112233. The frame count keeps only its low
    // byte, so 300 frames would be counted as 44.
    return deviceRecord{
        1, 0, 0, 0,
        low16(width),
        low16(height),
        type == 0 ? 1 : 0,
        uint(colour & 0xffffffu),
        path,
        countImageFrames(path) & 0xff,
        low16(delay),
    };
}

deviceRecord buildStartupRecord(const QString &themeFolder)
{
    QString path;
    quint16 totalMs = 0, delayMs = 0;
    QColor bgColor;
    loadStartupPicSettings(themeFolder, path, totalMs, delayMs, bgColor);
    // Settings that name no picture yield an empty record, whatever their times and colour are.
    if (path.isEmpty())
        return deviceRecord();
    // Only a picture inside the theme folder is ever read. One named but
    // missing or outside still makes its record, which the compiler refuses
    // by name rather than leave the startup out.
    const QSize size = picturereader::checkedSize(themeAssetPath(path));
    // The width and height come from checkedSize on the resolved path; an invalid size stores 0 x
    // 0, so the record still exists. The two times are stored whole as 16-bit values.
    return deviceRecord{
        20, 0, 0, 0,
        size.isValid() ? size.width() : 0,
        size.isValid() ? size.height() : 0,
        path,
        countImageFrames(path) & 0xff,
        int(totalMs),
        int(delayMs),
        uint(bgColor.rgb()),
    };
}

deviceRecord buildImageRecord(const QDomNode &element)
{
    // The current record with the older one-byte frame count.
    deviceRecord record = ::zuImage::buildDeviceRecord(element);
    // Index 7 is the frame count in the image record (4, id, x, y, width, height, path, count);
    // only its low byte is kept.
    record[7] = record.at(7).toInt() & 0xff;
    return record;
}

deviceRecord buildNumberRecord(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    int align = 0, fastSensor = 0, divide = 0;
    // Only hAlign and the sensor child's fastSensor and isDiv1204 items are read here; any other
    // extra child is ignored.
    const labelItems items = readLabelItems(element, [&](const QString &name, const QDomElement &child) {
        if (name == QLatin1String("hAlign")) {
            align = intValue(child.text());
        } else if (name == QLatin1String("sensor")) {
            for (QDomElement item = child.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
                if (item.tagName() == QLatin1String("fastSensor"))
                    fastSensor = intValue(item.text());
                else if (item.tagName() == QLatin1String("isDiv1204"))
                    divide = intValue(item.text());
            }
        }
    });
    // The font colour word splits into its low 24 bits and its top byte, which goes last:
    // 0x80ff0000 gives ff0000 and 0x80.
    return deviceRecord{
        18,
        deviceId(element),
        fastSensor & 0xff,
        low16(items.x), low16(items.y), low16(items.width), low16(items.height),
        items.look.font,
        align & 0xff,
        uint(items.look.colourWord & 0xffffffu),
        divide,
        uint(items.look.colourWord >> 24),
    };
}

deviceRecord buildTextRecord(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    // Text has no extra children of its own; its string comes from the font items.
    const labelItems items = readLabelItems(element, [](const QString &, const QDomElement &) {});
    return deviceRecord{
        19,
        deviceId(element),
        low16(items.x), low16(items.y), low16(items.width), low16(items.height),
        items.look.font,
        uint(items.look.colourWord & 0xffffffu),
        items.look.text,
        uint(items.look.colourWord >> 24),
    };
}

deviceRecord buildDateTimeRecord(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    int align = 0;
    QString format;
    const labelItems items = readLabelItems(element, [&](const QString &name, const QDomElement &child) {
        if (name == QLatin1String("hAlign"))
            align = intValue(child.text());
        else if (name == QLatin1String("dateTimeFormat"))
            format = child.text();
    });
    // The third value is always 21. The format's escaped line breaks are turned into real ones
    // before it is stored.
    return deviceRecord{
        14,
        deviceId(element),
        21,
        low16(items.x), low16(items.y), low16(items.width), low16(items.height),
        items.look.font,
        align & 0xff,
        uint(items.look.colourWord & 0xffffffu),
        uint(items.look.colourWord >> 24),
        unescapeLineBreaks(format),
    };
}

deviceRecord buildWidgetRecord(int type, const QDomNode &element)
{
    // Text, image, number and date-time use this file's older layouts; the progress bar and the
    // arc come straight from the current builders.
    switch (type) {
    case widgetkind::text: return buildTextRecord(element);
    case widgetkind::progressBar: return ::zuProgressBar::buildDeviceRecord(element);
    case widgetkind::image: return buildImageRecord(element);
    case widgetkind::number: return buildNumberRecord(element);
    case widgetkind::dateTime: return buildDateTimeRecord(element);
    case widgetkind::arc: return ::zuArc::buildDeviceRecord(element);
    default: return deviceRecord();
    }
}
}
