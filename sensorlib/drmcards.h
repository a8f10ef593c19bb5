// The graphics cards of /sys/class/drm and the names they go by. Shared by
// the sensor library (GPU readings) and the program (GPU memory sizes) so
// that both call one card by one name. Plain C++: the library links no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sensorlib {

struct DrmCard {
    std::string folder; // .../sys/class/drm/cardN
    std::string device; // folder + "/device": the PCI device's attributes
    std::string name;   // unique among the cards
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
};

// Cards backed by a PCI device, in card order. Display-only drivers without
// a PCI device (simpledrm, vkms) and connector entries are left out.
std::vector<DrmCard> listDrmCards(const std::string &root);

// "AMD Graphics [1002:73bf]", or the board's own product name when the
// driver reports one.
std::string drmCardName(uint32_t vendorId, uint32_t deviceId, const std::string &productName);

} // namespace sensorlib
