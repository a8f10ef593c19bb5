// The one rule for a file the user chooses as a theme's picture, wherever it
// is chosen (the property panel's picture paths, the home page's background
// and startup buttons, both startup dialogs): it is taken only when it can be
// shown. Taken otherwise, it would be copied into the theme and then vanish
// from the editor, the preview and the display without a word.
#pragma once

#include <QString>

class QWidget;

namespace picturechoice {
// True when file is a picture that decodes (or one too large to decode,
// which the build refuses by name), or a video or GIF that the converter
// turns into frames (which reports its own failures). Otherwise warns on
// parent, naming the file, and gives false: the caller keeps what was
// chosen before.
bool accept(QWidget *parent, const QString &file);
}
