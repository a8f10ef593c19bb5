// What the two programs' serial links do differently, set once at start:
// the USB ids the display is searched under, the download pace, what the
// download headers carry in their check field and what a stray
// acknowledgement byte means. The link and its download engine read it;
// nothing else depends on which program runs.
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
    // Check field of download headers: the file's CRC, or a fixed value
    // (then no checksum is computed and firmware is not deciphered for one).
    bool fixedHeaderCheck = false;
    quint16 headerCheck = 0;
    // A read that starts with 'C' or NAK while no download runs: dropped
    // whole, or (false) handed to the information-frame assembler as noise
    // before a frame.
    bool dropIdleAckReads = false;
};

// The current program's link.
constexpr LinkProfile currentLinkProfile{};
