// Drive temperatures: NVMe controllers and the drivetemp driver (SATA/SAS)
// publish them through hwmon; the drive's model names the item. The labels
// contain "Temperature", which the "disk temperature" fast sensor looks for.
#include "sensorlib/family.h"
#include "sensorlib/kernelfs.h"

namespace sensorlib {

bool isDiskHwmon(const std::string &name)
{
    return name == "nvme" || name == "drivetemp";
}

namespace {

class DiskFamily : public Family {
public:
    explicit DiskFamily(const std::string &root)
    {
        const std::string hwmonRoot = root + "/sys/class/hwmon/";
        for (const std::string &hwmon : listFolder(hwmonRoot)) {
            const std::string folder = hwmonRoot + hwmon + "/";
            std::string driver;
            if (!readLine(folder + "name", driver) || !isDiskHwmon(driver))
                continue;
            // The hwmon device is the NVMe controller or the SCSI disk; both
            // carry the model.
            std::string model;
            readLine(folder + "device/model", model);
            if (model.empty())
                model = driver == "nvme" ? "NVMe Disk" : "Disk";
            Item item{distinctName(model, names()), ClassDisk, {}};
            std::vector<std::string> inputs;
            for (const std::string &entry : listFolder(folder)) {
                if (!hwmonInput(entry, "temp", nullptr) || !isReadable(folder + entry))
                    continue;
                const std::string label = inputs.empty() ? "Temperature"
                                                         : "Temperature #" + std::to_string(inputs.size() + 1);
                item.readings.push_back(Reading{TypeTemperature, 10, label, "C", 0.0});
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
                int64_t milli = 0;
                if (readInteger(files[i][r], milli))
                    items[i].readings[r].value = double(milli) / 1000.0;
            }
    }

private:
    std::vector<std::vector<std::string>> files;
};

} // namespace

std::unique_ptr<Family> makeDiskFamily(const std::string &root)
{
    return std::make_unique<DiskFamily>(root);
}

} // namespace sensorlib
