// The older program's serial link: its display also comes with a generic USB
// serial bridge (product id 0x7523) that takes downloads only at one packet
// per 180 ms, its download headers carry 0x9999 instead of a checksum, and a
// read that starts with an acknowledgement byte is never an information frame.
#pragma once

#include "device/linkprofile.h"

namespace legacy {
constexpr LinkProfile linkProfile{0x1A86, {0x5722, 0x7523}, 1, 180, true, 0x9999, true};
}
