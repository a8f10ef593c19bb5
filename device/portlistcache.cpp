/*
 * Caches the enumerate callback's result and reads it again around the changes the watcher reports
 * in the device folder.
 */
#include "device/portlistcache.h"

#include "base/clock.h"

#include <utility>

PortListCache::PortListCache(Enumerate enumerateFn, const QString &deviceFolder, QObject *parent)
    : QObject(parent)
    , enumerate(std::move(enumerateFn))
{
    watching = watcher.addPath(deviceFolder);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { changedAt = seam::clock().monotonicMs(); });
}

QList<PortCandidate> PortListCache::list()
{
    // changedAt stays -1 until a change is seen; a change at 1000 ms makes every call up to 6000
    // ms enumerate.
    const bool settling = changedAt >= 0 && seam::clock().monotonicMs() - changedAt <= settleMs;
    if (!watching || !valid || settling) {
        cached = enumerate();
        valid = true;
    }
    return cached;
}
