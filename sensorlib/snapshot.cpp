#include "sensorlib/snapshot.h"

#include <chrono>
#include <cmath>

namespace sensorlib {

double RateCounter::sample(uint64_t counter, double now)
{
    if (!primed || counter < last) {
        primed = true;
        last = counter;
        lastTime = now;
        rate = 0.0;
        return rate;
    }
    const double elapsed = now - lastTime;
    if (elapsed < minInterval)
        return rate;
    rate = double(counter - last) / elapsed;
    last = counter;
    lastTime = now;
    return rate;
}

double fitPercent(double value)
{
    // Kernel values are read one file at a time and need not agree (available
    // above total, used above total, a busy figure above 100); a share of a
    // whole stays a share.
    if (!std::isfinite(value) || value < 0.0)
        return 0.0;
    return value > 100.0 ? 100.0 : value;
}

double fitDisplayField(double value)
{
    // The display takes the integer part as a 16-bit word; readings are
    // clamped rather than left to wrap into nonsense.
    if (!std::isfinite(value))
        return 0.0;
    if (value > 65535.0)
        return 65535.0;
    if (value < -32768.0)
        return -32768.0;
    return value;
}

Snapshot::Snapshot(const std::string &root)
{
    // Order of the items as the user sees them in the sensor choosers.
    std::unique_ptr<Family> found[] = {
        makeCpuFamily(root),  makeGpuFamily(root),  makeMemoryFamily(root),
        makeFanFamily(root),  makeDiskFamily(root), makeNetworkFamily(root),
    };
    for (auto &family : found) {
        if (!family)
            continue;
        // A family's item vector never changes size after discovery, so
        // pointers into it stay valid.
        for (Item &item : family->items) {
            if (item.readings.empty())
                continue;
            if (item.name.empty())
                item.name = "Unknown";
            for (Reading &reading : item.readings)
                if (reading.unit.empty())
                    reading.unit = "-";
            items.push_back(&item);
            std::array<std::vector<int>, 9> positions;
            for (size_t i = 0; i < item.readings.size(); ++i) {
                const uint32_t type = item.readings[i].sensorType;
                if (type < positions.size() && positions[type].size() < size_t(readingsPerType))
                    positions[type].push_back(int(i));
            }
            byType.push_back(std::move(positions));
        }
        families.push_back(std::move(family));
    }
}

const Item *Snapshot::item(int index) const
{
    return index >= 0 && index < count() ? items[size_t(index)] : nullptr;
}

const Reading *Snapshot::reading(int itemIndex, uint32_t sensorType, int index) const
{
    const Item *found = item(itemIndex);
    if (!found || sensorType >= 9 || index < 0)
        return nullptr;
    const std::vector<int> &positions = byType[size_t(itemIndex)][sensorType];
    if (size_t(index) >= positions.size())
        return nullptr;
    return &found->readings[size_t(positions[size_t(index)])];
}

void Snapshot::update()
{
    const double now = std::chrono::duration<double>(
                           std::chrono::steady_clock::now().time_since_epoch()).count();
    for (auto &family : families) {
        family->update(now);
        for (Item &item : family->items)
            for (Reading &reading : item.readings)
                reading.value = reading.unit == "%" ? fitPercent(reading.value) : fitDisplayField(reading.value);
    }
}

} // namespace sensorlib
