// The graphics adapters and their memory sizes, read once at start for the
// program's own GPU memory readings. One backend reads /sys/class/drm
// (gpuadapters_drm.cpp); tests use FakeGpuAdapterSource (gpuadapters_fake.h).
#pragma once

#include <QList>
#include <QString>

#include <memory>

struct gpuAdapterInfo {
    QString description;
    // Sizes in MiB; 0 when the driver does not report them.
    quint16 sharedSystemMemory = 0;
    quint16 dedicatedVideoMemory = 0;
    quint16 dedicatedSystemMemory = 0;
};

class GpuAdapterSource {
public:
    virtual ~GpuAdapterSource() = default;
    virtual QList<gpuAdapterInfo> adapters() const = 0;
};

// Adapters below root (the real "/" when empty); tests pass a fake tree.
std::unique_ptr<GpuAdapterSource> createGpuAdapterSource(const QString &root = QString());

// A byte count as whole MiB, held at 65535 rather than wrapping.
quint16 mebibytes(quint64 bytes);

inline QList<gpuAdapterInfo> getGpuAdapterList(const GpuAdapterSource &source)
{
    return source.adapters();
}
