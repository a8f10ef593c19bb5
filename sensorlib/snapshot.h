// The library's state: every family's items in one numbered list, refreshed
// together by update(). The exported functions (api.cpp) answer from here.
#pragma once

#include "sensorlib/family.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace sensorlib {

class Snapshot {
public:
    explicit Snapshot(const std::string &root);

    int count() const { return int(items.size()); }
    const Item *item(int index) const;
    // The index-th reading of one category of an item, or null.
    const Reading *reading(int item, uint32_t sensorType, int index) const;
    void update();

    // Reads per category and item the program asks for.
    static constexpr int readingsPerType = 32;

private:
    std::vector<std::unique_ptr<Family>> families;
    std::vector<const Item *> items;
    // Per item and category, the positions of its readings.
    std::vector<std::array<std::vector<int>, 9>> byType;
};

} // namespace sensorlib
