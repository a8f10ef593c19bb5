/*
 * Reads the mount table through QStorageInfo: each mounted volume that is valid and ready becomes
 * one mountedVolume record, in the order Qt lists them, with nothing filtered by device or file
 * system here.
 */
#include "sensors/storagesource.h"

#include <QStorageInfo>

namespace {

class QtStorageSource : public StorageSource {
public:
    QList<mountedVolume> mountedVolumes() const override
    {
        QList<mountedVolume> result;
        for (const QStorageInfo &info : QStorageInfo::mountedVolumes()) {
            if (!info.isValid() || !info.isReady())
                continue;
            mountedVolume volume;
            volume.device = QString::fromLocal8Bit(info.device());
            volume.fileSystemType = QString::fromLatin1(info.fileSystemType());
            // A negative size is held at 0 before the unsigned cast, so it cannot wrap round to a
            // huge byte count.
            volume.bytesTotal = quint64(qMax<qint64>(0, info.bytesTotal()));
            volume.bytesAvailable = quint64(qMax<qint64>(0, info.bytesAvailable()));
            result << volume;
        }
        return result;
    }
};

} // namespace

std::unique_ptr<StorageSource> createStorageSource()
{
    return std::make_unique<QtStorageSource>();
}
