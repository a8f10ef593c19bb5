// Takes a picture or a video the user chose into the current theme: the
// file is copied into the theme's images folder and a video becomes its
// numbered frames. The main window's quick settings and the editor's
// startup dialog share it.
#pragma once

#include <QString>

class QWidget;

// The path the theme stores (frame 0 for a video), or a null text after a
// warning on parent when the file is no picture (picturechoice::accept) or
// the copy or the conversion failed.
// announceConversion warns before a video is converted, which takes a while.
QString takeIntoTheme(QWidget *parent, const QString &file, bool announceConversion);
