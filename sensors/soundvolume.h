// Where the master volume comes from: the default output of the desktop
// sound server. A backend keeps the current level at hand (it is asked once
// a second and must not start a process or block for that); tests use
// FakeSoundVolumeSource (soundvolume_fake.h).
#pragma once

#include <memory>

class SoundVolumeSource {
public:
    virtual ~SoundVolumeSource() = default;
    // Starts watching the sound server; 0 when that could be set up.
    virtual int start() = 0;
    // The default output's volume, 0.0 to 1.0 (or above when boosted);
    // false while no server or no output is known.
    virtual bool level(float *scalar) = 0;
    // Stops watching; start() may be called again afterwards.
    virtual void stop() = 0;
};

// The backend chosen at build time (PulseAudio protocol, served by PulseAudio
// and PipeWire alike), or one that never knows a level when it was not built.
std::unique_ptr<SoundVolumeSource> createSoundVolumeSource();
