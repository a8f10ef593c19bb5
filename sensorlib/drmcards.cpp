/*
 * Finds the graphics cards under root's /sys/class/drm and names each one. listDrmCards walks the
 * cardN entries in natural order, reads the PCI IDs, gets a name from drmCardName and adds " #N"
 * when an earlier card already holds that name.
 */
#include "sensorlib/drmcards.h"
#include "sensorlib/kernelfs.h"

#include <cstdio>

namespace sensorlib {

std::string drmCardName(uint32_t vendorId, uint32_t deviceId, const std::string &productName)
{
    if (!productName.empty())
        return productName;
    const char *vendor = "GPU";
    switch (vendorId) {
    case 0x1002: vendor = "AMD"; break;
    case 0x10de: vendor = "NVIDIA"; break;
    case 0x8086: vendor = "Intel"; break;
    case 0x1af4: vendor = "Virtio"; break;
    case 0x15ad: vendor = "VMware"; break;
    default: break;
    }
    char ids[32];
    // Only the low 16 bits are printed, as four hex digits each: vendor 0x1002 and device 0x73bf
    // with no product name give "AMD Graphics [1002:73bf]".
    std::snprintf(ids, sizeof ids, "[%04x:%04x]", unsigned(vendorId & 0xffff), unsigned(deviceId & 0xffff));
    return std::string(vendor) + " Graphics " + ids;
}

std::vector<DrmCard> listDrmCards(const std::string &root)
{
    std::vector<DrmCard> cards;
    const std::string drm = root + "/sys/class/drm/";
    for (const std::string &entry : listFolder(drm)) {
        if (!numberedName(entry, "card", nullptr))
            continue; // card0-DP-1 and renderD128 are views of a card
        DrmCard card;
        card.folder = drm + entry;
        card.device = card.folder + "/device";
        int64_t vendor = 0, device = 0;
        // A card without a readable vendor attribute has no PCI device and is skipped.
        if (!readInteger(card.device + "/vendor", vendor))
            continue;
        readInteger(card.device + "/device", device);
        card.vendorId = uint32_t(vendor);
        card.deviceId = uint32_t(device);
        std::string product;
        readLine(card.device + "/product_name", product);
        card.name = drmCardName(card.vendorId, card.deviceId, product);
        // Counts earlier cards with this name or numbered from it: with "X" and "X #2" already
        // taken, a third card becomes "X #3".
        int same = 1;
        for (const DrmCard &other : cards)
            if (other.name == card.name || startsWith(other.name, card.name + " #"))
                ++same;
        if (same > 1)
            card.name += " #" + std::to_string(same);
        cards.push_back(card);
    }
    return cards;
}

} // namespace sensorlib
