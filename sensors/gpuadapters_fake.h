// Test stand-in for the graphics adapter list.
#pragma once

#include "sensors/gpuadapters.h"

class FakeGpuAdapterSource : public GpuAdapterSource {
public:
    QList<gpuAdapterInfo> list;
    QList<gpuAdapterInfo> adapters() const override { return list; }
};
