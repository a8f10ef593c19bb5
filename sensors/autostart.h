// Start with the session: an XDG autostart desktop entry named after the
// executable's base name ($XDG_CONFIG_HOME/autostart/<base>.desktop). Its Exec
// runs the executable by its quoted path and its Path is the program folder,
// where the program finds its settings.
#pragma once

#include <QString>

namespace autostart {

// Where the entry for executable lives.
QString entryPath(const QString &executable);
// The entry's text for executable started in folder.
QString entryText(const QString &executable, const QString &folder);
// The Exec value that starts executable.
QString execValue(const QString &executable);

// True when the entry exists and starts exactly this executable.
bool isEnabled(const QString &executable);
// On: writes the entry unless it is already as it should be. Off: removes it.
// False when the file could not be written or removed.
bool setEnabled(bool enabled, const QString &executable, const QString &folder);

} // namespace autostart
