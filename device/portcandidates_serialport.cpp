// The system's serial ports as QSerialPortInfo reports them, then the extra
// ports of the environment, so a real display is always preferred.
#include "device/portcandidates.h"

#include "device/portlistcache.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSerialPortInfo>

namespace {
QList<PortCandidate> usbSerialPorts()
{
    QList<PortCandidate> result;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        if (!info.hasVendorIdentifier() || !info.hasProductIdentifier())
            continue;
        result.append({info.portName(), info.vendorIdentifier(), info.productIdentifier()});
    }
    return result;
}

class SerialPortCandidates : public PortCandidates
{
public:
    QList<PortCandidate> list() const override
    {
        // Lives with the application object: its watch needs the event loop.
        if (!cache)
            cache = new PortListCache(usbSerialPorts, QStringLiteral("/dev"), QCoreApplication::instance());
        QList<PortCandidate> result = cache->list();
        result.append(parseExtraPorts(qgetenv(extraPortsVariable)));
        return result;
    }

private:
    mutable QPointer<PortListCache> cache;
};
}

namespace seam {
const PortCandidates &systemPortCandidates()
{
    static SerialPortCandidates system;
    return system;
}
}
