// The serial ports the link may open, each with its USB identifiers. The link
// picks the display from this list; production lists the system's serial
// ports, tests and the display simulator substitute their own.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct PortCandidate {
    QString portName;  // a device name ("ttyACM0") or an absolute path
    quint16 vendorId = 0;
    quint16 productId = 0;
};

class PortCandidates
{
public:
    virtual ~PortCandidates() = default;
    virtual QList<PortCandidate> list() const = 0;
};

// Testing aid: VISTREL_EXTRA_PORTS adds ports the system does not report as
// USB devices, such as the display simulator's pseudo-terminal. Entries are
// separated by ';', each an absolute path optionally followed by
// "=VVVV:PPPP" (hexadecimal USB ids; 1a86:5722 when left out). Malformed
// entries are ignored.
constexpr const char *extraPortsVariable = "VISTREL_EXTRA_PORTS";
QList<PortCandidate> parseExtraPorts(const QByteArray &value);

namespace seam {
const PortCandidates &portCandidates();
// Replaces the list; nullptr restores the system's. The caller keeps ownership.
void setPortCandidates(const PortCandidates *candidates);
}
