// What the fuzz targets share: a headless application for the targets that
// build widgets, and a private folder for the files a target writes.
#pragma once

#include <QString>

namespace fuzzsupport {
// Creates the offscreen application once; safe to call on every input.
void ensureApplication();
// A private temporary folder, the same for the whole run.
QString workFolder();
}
