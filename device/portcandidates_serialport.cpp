// The system's serial ports as QSerialPortInfo reports them, then the extra
// ports of the environment, so a real display is always preferred.
#include "device/portcandidates.h"

#include <QSerialPortInfo>

namespace {
class SerialPortCandidates : public PortCandidates
{
public:
    QList<PortCandidate> list() const override
    {
        QList<PortCandidate> result;
        const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo &info : ports) {
            if (!info.hasVendorIdentifier() || !info.hasProductIdentifier())
                continue;
            result.append({info.portName(), info.vendorIdentifier(), info.productIdentifier()});
        }
        result.append(parseExtraPorts(qgetenv(extraPortsVariable)));
        return result;
    }
};
}

namespace seam {
const PortCandidates &systemPortCandidates()
{
    static SerialPortCandidates system;
    return system;
}
}
