// A checker of the older device image written from its format alone: it
// shares no code with the older compiler, so it catches the compiler's
// mistakes instead of repeating them. Every older image a test produces
// goes through it; vistrel-imgcheck-legacy runs it on a file.
#pragma once

#include <QByteArray>
#include <QString>

namespace imgcheck {
struct legacySummary
{
    int records = 0;
    bool hasStartup = false;
    bool hasBackground = false;
};

// True when image is a well-formed older img.dat; otherwise false and why
// says where the first fault is.
bool checkLegacyImage(const QByteArray &image, QString *why = nullptr, legacySummary *summary = nullptr);
}
