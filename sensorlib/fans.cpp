// Board fans: every fan of a hwmon chip that no other family owns (Super I/O
// chips, laptop embedded controllers). The CPU fan is the one whose label
// names the processor; it carries the code of the "cpu fan" fast sensor.
#include "sensorlib/family.h"
#include "sensorlib/kernelfs.h"

namespace sensorlib {
namespace {

constexpr uint32_t codeCpuFan = 14;
constexpr uint32_t codeOtherFan = 15;

class FanFamily : public Family {
public:
    explicit FanFamily(const std::string &root)
    {
        const std::string hwmonRoot = root + "/sys/class/hwmon/";
        for (const std::string &hwmon : listFolder(hwmonRoot)) {
            const std::string folder = hwmonRoot + hwmon + "/";
            std::string driver;
            readLine(folder + "name", driver);
            if (isCpuHwmon(driver) || isGpuHwmon(driver) || isDiskHwmon(driver))
                continue;
            // Two chips of one driver must not share a name: the program
            // matches readings by item name and label.
            Item item{distinctName(driver.empty() ? hwmon : driver, names()), ClassBoard, {}};
            std::vector<std::string> inputs;
            for (const std::string &entry : listFolder(folder)) {
                int index = 0;
                if (!hwmonInput(entry, "fan", &index) || !isReadable(folder + entry))
                    continue;
                std::string label;
                readLine(folder + "fan" + std::to_string(index) + "_label", label);
                if (label.empty())
                    label = "Fan #" + std::to_string(index);
                std::vector<std::string> labels;
                for (const Reading &other : item.readings)
                    labels.push_back(other.label);
                label = distinctName(label, labels);
                const std::string lowered = lower(label);
                const bool cpuFan = contains(lowered, "cpu") || contains(lowered, "processor");
                item.readings.push_back(
                    Reading{TypeFan, cpuFan ? codeCpuFan : codeOtherFan, label, "RPM", 0.0});
                inputs.push_back(folder + entry);
            }
            if (item.readings.empty())
                continue;
            items.push_back(item);
            files.push_back(inputs);
        }
    }

    void update(double) override
    {
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t r = 0; r < files[i].size(); ++r) {
                int64_t rpm = 0;
                if (readInteger(files[i][r], rpm))
                    items[i].readings[r].value = double(rpm);
            }
    }

private:
    std::vector<std::vector<std::string>> files; // per item, per reading
};

} // namespace

std::unique_ptr<Family> makeFanFamily(const std::string &root)
{
    return std::make_unique<FanFamily>(root);
}

} // namespace sensorlib
