// The program's pictures live in vistrel_core, a static library; executables
// and tests call this once so the linker keeps them.
#pragma once

void initVistrelResources();
