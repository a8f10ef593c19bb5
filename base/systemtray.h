// Whether the desktop shows a system tray. Without one a hidden window could
// never be brought back, so both main windows stay shown and end the program
// when closed. Tests set either answer; the offscreen platform has no tray.
#pragma once

namespace seam {
bool systemTrayAvailable();
// Answers available from now on (tests).
void setSystemTrayAvailable(bool available);
// Asks the desktop again.
void resetSystemTrayAvailable();
}
