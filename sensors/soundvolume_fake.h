// Test stand-in for the sound server.
#pragma once

#include "sensors/soundvolume.h"

// Each field is set or read by the test itself; start and stop only count their calls, and start
// hands back startResult.
class FakeSoundVolumeSource : public SoundVolumeSource {
public:
    int startResult = 0;
    bool known = true;
    float scalar = 0.0f;
    int starts = 0;
    int stops = 0;

    int start() override
    {
        ++starts;
        return startResult;
    }
    bool level(float *out) override
    {
        // While the level is unknown, *out is left as the caller had it.
        if (known)
            *out = scalar;
        return known;
    }
    void stop() override { ++stops; }
};
