// Sizes of the home page's theme preview. A theme file is outside input: its
// canvas size is bounded to what a display can be before anything is drawn,
// and a theme larger than the preview's frame is shown shrunk to fit.
#pragma once

#include <QSize>

namespace themepreview {
// The widest panel is 960 x 320 (or 320 x 960 standing).
constexpr int maxSide = 960;

// width x height with each side held to 0..maxSide.
QSize boundedThemeSize(int width, int height);

// size, or size shrunk keeping its aspect ratio when it does not fit in frame.
QSize fittedPreviewSize(const QSize &size, const QSize &frame);

// A preview frame is at least this long, whatever delay the theme asks for.
constexpr int minFrameDelayMs = 30;
}
