// A port list the test fills; installs itself while it lives.
#pragma once

#include "device/portcandidates.h"

class FakePortCandidates : public PortCandidates
{
public:
    FakePortCandidates() { seam::setPortCandidates(this); }
    ~FakePortCandidates() override { seam::setPortCandidates(nullptr); }

    QList<PortCandidate> list() const override { return ports; }

    QList<PortCandidate> ports;
};
