// What the two programs' serial links do differently, set once at start:
// the USB ids the display is searched under, the download pace and what the
// download headers carry in their check field. The link and the download
// engines read it; nothing else depends on which program runs.
#pragma once

#include <QtGlobal>

struct LinkProfile {
    quint16 vendorId = 0x1A86;
    // Searched in this order; the first id that finds a port wins.
    quint16 productIds[2] = {0x5722, 0x8040};
    // Download tick when the port was found under the first id, and when the
    // search needed the second one (a slower bridge chip on the older display).
    int tickMs = 1;
    int secondIdTickMs = 1;
    // Check field of download headers: the file's CRC, or a fixed value.
    bool fixedHeaderCheck = false;
    quint16 headerCheck = 0;
};

// The current program's link.
constexpr LinkProfile currentLinkProfile{};
