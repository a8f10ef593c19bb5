// Where the disk readings come from: the mounted file systems and their
// sizes. One backend reads the system's mount table (storagesource_qt.cpp);
// tests use FakeStorageSource (storagesource_fake.h).
#pragma once

#include <QList>
#include <QString>

#include <memory>

struct mountedVolume {
    QString device;         // "/dev/nvme0n1p2", "tmpfs", "overlay", ...
    QString fileSystemType; // "ext4", "tmpfs", ...
    quint64 bytesTotal = 0;
    quint64 bytesAvailable = 0; // available to the user
};

class StorageSource {
public:
    virtual ~StorageSource() = default;
    virtual QList<mountedVolume> mountedVolumes() const = 0;
};

// The system's mounted volumes.
std::unique_ptr<StorageSource> createStorageSource();
