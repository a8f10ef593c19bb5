// What every hardware family of the sensor library shares: the items it
// found at start, their readings, and the counters that turn kernel totals
// into rates. A family discovers its items once; afterwards update() only
// changes values, so the program's list stays valid for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sensorlib {

// Hardware classes and reading categories as the program's filter and
// fast-sensor rules expect them.
enum HardwareClass : uint32_t {
    ClassSystem = 10,   // memory
    ClassCpu = 11,
    ClassBoard = 12,    // fan controllers
    ClassGpu = 13,
    ClassDisk = 15,
    ClassNetwork = 16,
};

enum ReadingType : uint32_t {
    TypeTemperature = 1,
    TypeFan = 3,
    TypePower = 5,
    TypeFrequency = 6,
    TypeUsage = 7,
    TypeOther = 8,
};

struct Reading {
    uint32_t sensorType = 0;
    uint32_t code = 0;
    std::string label;
    std::string unit;
    double value = 0.0;
};

struct Item {
    std::string name;
    uint32_t hardwareClass = 0;
    std::vector<Reading> readings;
};

class Family {
public:
    virtual ~Family() = default;
    // Reads the kernel files once; now is a steady clock in seconds.
    virtual void update(double now) = 0;
    std::vector<Item> items;

protected:
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const Item &item : items)
            result.push_back(item.name);
        return result;
    }
};

// Turns an ever-growing kernel counter into a rate per second. Snapshots
// closer than minInterval apart keep the previous rate, so two updates in a
// row do not divide by (almost) zero; a counter that goes backwards (driver
// reload, interface recreated) restarts the measurement.
class RateCounter {
public:
    double sample(uint64_t counter, double now);
    void reset() { primed = false; rate = 0.0; }
    static constexpr double minInterval = 0.01;

private:
    bool primed = false;
    uint64_t last = 0;
    double lastTime = 0.0;
    double rate = 0.0;
};

// Keeps a value inside what the display's 16-bit field can carry.
double fitDisplayField(double value);
// Keeps a percentage within 0..100, whatever the kernel files it came from held.
double fitPercent(double value);

// Families, each discovering its items below root (the kernel's "/" or a fake tree).
std::unique_ptr<Family> makeCpuFamily(const std::string &root);
std::unique_ptr<Family> makeMemoryFamily(const std::string &root);
std::unique_ptr<Family> makeFanFamily(const std::string &root);
std::unique_ptr<Family> makeGpuFamily(const std::string &root);
std::unique_ptr<Family> makeDiskFamily(const std::string &root);
std::unique_ptr<Family> makeNetworkFamily(const std::string &root);

// hwmon drivers that belong to a family other than the board fans.
bool isCpuHwmon(const std::string &name);
bool isGpuHwmon(const std::string &name);
bool isDiskHwmon(const std::string &name);

} // namespace sensorlib
