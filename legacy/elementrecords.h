// The older build's device records: what the older compiler knows of each
// theme element before it lays out the image. Built from the element of the
// theme document (never from a live widget) and, for the startup animation,
// from the theme folder's [StartupPic] group. Frame counts keep 8 bits; no
// record takes the theme folder's quick font colour or quick background. The
// progress bar and the arc use the current records unchanged.
#pragma once

#include "theme/widgetbase.h"

#include <QDomNode>
#include <QString>

namespace legacy {
// 1, 0, 0, 0, width, height, colourOnly, backgroundColor & 0xffffff,
// backgroundImagePath, frame count, imageDelay.
deviceRecord buildBackgroundRecord(const QDomNode &widgetParent);
// 20, 0, 0, 0, width, height of the first frame, path, frame count, totalMs,
// delayMs, bgColor (0xffrrggbb); empty when the theme names no startup
// picture. A picture that is missing, outside the theme folder or does not
// decode has size 0 x 0.
deviceRecord buildStartupRecord(const QString &themeFolder);

// Kind 4: 4, id, x, y, width, height, imagePath, frame count, imageDelay.
deviceRecord buildImageRecord(const QDomNode &element);
// Kind 5: 18, id, fastSensor, x, y, width, height, font, hAlign,
// fontColor & 0xffffff, isDiv1204, fontColor >> 24.
deviceRecord buildNumberRecord(const QDomNode &element);
// Kind 2: 19, id, x, y, width, height, font, fontColor & 0xffffff, text,
// fontColor >> 24.
deviceRecord buildTextRecord(const QDomNode &element);
// Kind 6: 14, id, 21, x, y, width, height, font, hAlign, fontColor & 0xffffff,
// fontColor >> 24, dateTimeFormat with real line breaks.
deviceRecord buildDateTimeRecord(const QDomNode &element);

// The record of a "widget" element by its kind (2 to 7); empty otherwise.
deviceRecord buildWidgetRecord(int type, const QDomNode &element);
}
