// Physical memory from /proc/meminfo: used, available and load. Sizes are in
// MB, or in GB on machines whose memory would not fit the display's 16-bit
// field in MB; the unit is chosen once so that it stays the same all run.
#include "sensorlib/family.h"
#include "sensorlib/kernelfs.h"

#include <cstdlib>
#include <sstream>

namespace sensorlib {
namespace {

// kB values of MemTotal and MemAvailable; false when either is missing.
bool parseMeminfo(const std::string &text, double &totalKb, double &availableKb)
{
    bool haveTotal = false, haveAvailable = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (startsWith(line, "MemTotal:")) {
            totalKb = std::atof(line.c_str() + 9);
            haveTotal = true;
        } else if (startsWith(line, "MemAvailable:")) {
            availableKb = std::atof(line.c_str() + 13);
            haveAvailable = true;
        }
    }
    return haveTotal && haveAvailable;
}

class MemoryFamily : public Family {
public:
    explicit MemoryFamily(const std::string &root)
        : path(root + "/proc/meminfo")
    {
        std::string text;
        double total = 0, available = 0;
        if (!readFile(path, text) || !parseMeminfo(text, total, available))
            return;
        kbPerUnit = total / 1024.0 > 65535.0 ? 1024.0 * 1024.0 : 1024.0;
        const std::string unit = kbPerUnit > 1024.0 ? "GB" : "MB";
        items.push_back(Item{"Memory", ClassSystem,
                             {Reading{TypeOther, 0, "Physical Memory Used", unit, 0.0},
                              Reading{TypeOther, 0, "Physical Memory Available", unit, 0.0},
                              Reading{TypeOther, 0, "Physical Memory Load", "%", 0.0}}});
    }

    void update(double) override
    {
        std::string text;
        double total = 0, available = 0;
        if (items.empty() || !readFile(path, text) || !parseMeminfo(text, total, available))
            return;
        const double used = total > available ? total - available : 0.0;
        std::vector<Reading> &readings = items.front().readings;
        readings[0].value = used / kbPerUnit;
        readings[1].value = available / kbPerUnit;
        readings[2].value = total > 0 ? used * 100.0 / total : 0.0;
    }

private:
    std::string path;
    double kbPerUnit = 1024.0;
};

} // namespace

std::unique_ptr<Family> makeMemoryFamily(const std::string &root)
{
    return std::make_unique<MemoryFamily>(root);
}

} // namespace sensorlib
