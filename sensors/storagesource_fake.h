// Test stand-in for the mount table.
#pragma once

#include "sensors/storagesource.h"

class FakeStorageSource : public StorageSource {
public:
    QList<mountedVolume> volumes;
    QList<mountedVolume> mountedVolumes() const override { return volumes; }
};
