// Graphics adapters from /sys/class/drm, named as the sensor library names
// them. amdgpu reports its VRAM (dedicated video memory) and the GTT aperture
// (system memory the card may use, the counterpart of shared system memory);
// drivers without such attributes yield an adapter without sizes.
#include "sensors/gpuadapters.h"

#include "sensorlib/drmcards.h"
#include "sensorlib/kernelfs.h"

namespace {

class DrmGpuAdapterSource : public GpuAdapterSource {
public:
    explicit DrmGpuAdapterSource(const QString &root)
        : root(root.toStdString())
    {
    }

    QList<gpuAdapterInfo> adapters() const override
    {
        QList<gpuAdapterInfo> result;
        for (const sensorlib::DrmCard &card : sensorlib::listDrmCards(root)) {
            gpuAdapterInfo info;
            info.description = QString::fromStdString(card.name);
            int64_t bytes = 0;
            if (sensorlib::readInteger(card.device + "/mem_info_vram_total", bytes) && bytes > 0)
                info.dedicatedVideoMemory = mebibytes(quint64(bytes));
            if (sensorlib::readInteger(card.device + "/mem_info_gtt_total", bytes) && bytes > 0)
                info.sharedSystemMemory = mebibytes(quint64(bytes));
            result << info;
        }
        return result;
    }

private:
    std::string root;
};

} // namespace

quint16 mebibytes(quint64 bytes)
{
    const double mib = double(bytes) / 1024.0 / 1024.0;
    return mib >= 65535.0 ? quint16(65535) : quint16(mib);
}

std::unique_ptr<GpuAdapterSource> createGpuAdapterSource(const QString &root)
{
    return std::make_unique<DrmGpuAdapterSource>(root);
}
