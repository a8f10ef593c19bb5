/*
 * Turns the extra-ports variable into port candidates. It also keeps a process-wide override that
 * portCandidates returns, while it is set, in place of the build's system list.
 */
#include "device/portcandidates.h"

#include <QDir>

QList<PortCandidate> parseExtraPorts(const QByteArray &value)
{
    QList<PortCandidate> result;
    const QStringList entries = QString::fromLocal8Bit(value).split(';', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        PortCandidate candidate;
        candidate.vendorId = 0x1A86;
        candidate.productId = 0x5722;
        QString path = entry.trimmed();
        // The last '=' splits off the ids, so "/tmp/pty=1a86:8040" gives path "/tmp/pty", vendor
        // 0x1A86 and product 0x8040.
        const int ids = path.lastIndexOf('=');
        if (ids >= 0) {
            const QStringList parts = path.mid(ids + 1).split(':');
            bool vendorOk = false;
            bool productOk = false;
            // A malformed id suffix drops the whole entry rather than falling back to the default
            // ids.
            if (parts.size() != 2)
                continue;
            const uint vendor = parts.at(0).toUInt(&vendorOk, 16);
            const uint product = parts.at(1).toUInt(&productOk, 16);
            if (!vendorOk || !productOk || vendor > 0xffff || product > 0xffff)
                continue;
            candidate.vendorId = quint16(vendor);
            candidate.productId = quint16(product);
            path.truncate(ids);
        }
        // Checked after the suffix is cut, so a bare device name such as "ttyACM0" is skipped.
        if (!QDir::isAbsolutePath(path))
            continue;
        candidate.portName = path;
        result.append(candidate);
    }
    return result;
}

namespace seam {
namespace {
const PortCandidates *current = nullptr;
}

// Defined by the backend chosen at build time.
const PortCandidates &systemPortCandidates();

const PortCandidates &portCandidates()
{
    return current ? *current : systemPortCandidates();
}

void setPortCandidates(const PortCandidates *candidates)
{
    current = candidates;
}
}
