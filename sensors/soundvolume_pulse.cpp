// Master volume through the PulseAudio client library, which PipeWire
// serves as well. A context on libpulse's own thread subscribes to sink and
// server changes and keeps the default sink's volume in an atomic, so the
// once-a-second read costs nothing. Without a server the level is unknown
// (the program shows 0); a lost server is looked for again at most every
// few seconds, and never autospawned.
#include "sensors/soundvolume.h"

#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>

namespace {

class PulseVolumeSource : public SoundVolumeSource {
public:
    ~PulseVolumeSource() override { stop(); }

    int start() override
    {
        stop();
        lastAttempt = std::chrono::steady_clock::now();
        loop = pa_threaded_mainloop_new();
        if (!loop)
            return -1;
        pa_threaded_mainloop_lock(loop);
        int result = connect();
        pa_threaded_mainloop_unlock(loop);
        if (result == 0 && pa_threaded_mainloop_start(loop) < 0)
            result = -1;
        if (result != 0)
            stop();
        return result;
    }

    bool level(float *scalar) override
    {
        if (!loop) {
            if (std::chrono::steady_clock::now() - lastAttempt > retryInterval)
                start();
            return false;
        }
        if (failed.load()) {
            // The server went away: start over with a fresh context.
            if (std::chrono::steady_clock::now() - lastAttempt > retryInterval) {
                lastAttempt = std::chrono::steady_clock::now();
                pa_threaded_mainloop_lock(loop);
                dropContext();
                connect();
                pa_threaded_mainloop_unlock(loop);
            }
            return false;
        }
        if (!known.load())
            return false;
        *scalar = volume.load();
        return true;
    }

    void stop() override
    {
        if (!loop)
            return;
        pa_threaded_mainloop_lock(loop);
        dropContext();
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
        loop = nullptr;
    }

private:
    static constexpr std::chrono::seconds retryInterval{5};

    // Called with the loop locked.
    int connect()
    {
        known = false;
        failed = false;
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Vistrel");
        if (!context)
            return -1;
        pa_context_set_state_callback(context, &PulseVolumeSource::stateChanged, this);
        pa_context_set_subscribe_callback(context, &PulseVolumeSource::eventArrived, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            failed = true;
            return -1;
        }
        return 0;
    }

    // Called with the loop locked (or before it runs).
    void dropContext()
    {
        if (!context)
            return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
        known = false;
    }

    // The callbacks run on libpulse's thread with the loop locked.
    void queryDefaultSink()
    {
        if (pa_operation *op = pa_context_get_sink_info_by_name(context, "@DEFAULT_SINK@",
                                                                &PulseVolumeSource::sinkInfo, this))
            pa_operation_unref(op);
    }

    static void stateChanged(pa_context *context, void *data)
    {
        auto *self = static_cast<PulseVolumeSource *>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY: {
            const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER);
            if (pa_operation *op = pa_context_subscribe(context, mask, nullptr, nullptr))
                pa_operation_unref(op);
            self->queryDefaultSink();
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->known = false;
            self->failed = true;
            break;
        default:
            break;
        }
    }

    static void eventArrived(pa_context *, pa_subscription_event_type_t, uint32_t, void *data)
    {
        // A sink changed or the default sink moved: read the default again.
        static_cast<PulseVolumeSource *>(data)->queryDefaultSink();
    }

    static void sinkInfo(pa_context *, const pa_sink_info *info, int eol, void *data)
    {
        auto *self = static_cast<PulseVolumeSource *>(data);
        if (eol < 0) {
            self->known = false; // no default sink
            return;
        }
        if (!info)
            return;
        self->volume = float(pa_cvolume_max(&info->volume)) / float(PA_VOLUME_NORM);
        self->known = true;
    }

    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    std::atomic<float> volume{0.0f};
    std::atomic<bool> known{false};
    std::atomic<bool> failed{false};
    std::chrono::steady_clock::time_point lastAttempt;
};

} // namespace

std::unique_ptr<SoundVolumeSource> createSoundVolumeSource()
{
    return std::make_unique<PulseVolumeSource>();
}
