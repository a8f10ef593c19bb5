// Built when no sound server client library was found: the volume reads 0.
#include "sensors/soundvolume.h"

namespace {

class NoSoundVolumeSource : public SoundVolumeSource {
public:
    int start() override { return -1; }
    bool level(float *) override { return false; }
    void stop() override {}
};

} // namespace

std::unique_ptr<SoundVolumeSource> createSoundVolumeSource()
{
    return std::make_unique<NoSoundVolumeSource>();
}
