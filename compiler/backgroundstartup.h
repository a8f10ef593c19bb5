// The two elements of a device image that are no widget: the background,
// from the theme's canvas element with the quick background ([FastBg]) in
// place of its own picture, and the startup picture the display shows when
// it starts, from the theme folder's [StartupPic] settings.
#pragma once

#include "theme/widgetbase.h"

#include <QDomNode>
#include <QString>

// Kind 1: 1, 0, 0, 0, width, height, colour only, colour 0xRRGGBB, picture
// path, frame count, frame delay. Reads [FastBg] of the current theme.
deviceRecord buildBackgroundRecord(const QDomNode &canvasElement);

// Kind 20: 20, 0, 0, 0, width, height of the first frame, path, frame count,
// cycles, delay, colour 0xFFRRGGBB; empty when the theme has no startup
// picture. A picture that is missing or does not decode has size 0 x 0.
// themeFolder has no trailing "/".
deviceRecord buildStartupRecord(const QString &themeFolder);
