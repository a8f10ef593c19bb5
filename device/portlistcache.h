// Keeps an expensive port enumeration until the device folder changes.
// Reading the system's serial ports walks every tty's sysfs and udev data,
// while the main loop asks twice a second as long as no display is connected.
// For a few seconds after each change the list is read afresh on every call,
// because udev fills in a new device's USB ids and permissions after its node
// appears. Without a working watch every call enumerates.
#pragma once

#include "device/portcandidates.h"

#include <QFileSystemWatcher>
#include <QObject>

#include <functional>

class PortListCache : public QObject
{
    Q_OBJECT
public:
    using Enumerate = std::function<QList<PortCandidate>()>;
    static constexpr qint64 settleMs = 5000;

    PortListCache(Enumerate enumerate, const QString &deviceFolder, QObject *parent = nullptr);

    QList<PortCandidate> list();

private:
    Enumerate enumerate;
    QFileSystemWatcher watcher;
    bool watching = false;
    bool valid = false;
    qint64 changedAt = -1;  // monotonic ms of the last change seen
    QList<PortCandidate> cached;
};
