// Graphics cards: temperatures, fan, power and clocks from the card's hwmon
// folder, load and memory use from the attributes that amdgpu publishes, the
// current clock of i915 cards. The codes are those the program's "gpu ..."
// fast sensors look for: 10 core temperature, 101 core clock and load, 32
// memory clock and memory load.
#include "sensorlib/drmcards.h"
#include "sensorlib/family.h"
#include "sensorlib/kernelfs.h"

namespace sensorlib {

// hwmon chips of these drivers belong to the GPU family, and the fan family skips them.
bool isGpuHwmon(const std::string &name)
{
    return name == "amdgpu" || name == "radeon" || name == "nouveau" || name == "i915" || name == "xe";
}

namespace {

constexpr uint32_t codeMain = 10;
constexpr uint32_t codeHotSpot = 11;
constexpr uint32_t codeMemoryTemperature = 12;
constexpr uint32_t codeOtherTemperature = 13;
constexpr uint32_t codeCore = 101;
constexpr uint32_t codeMemory = 32;
constexpr uint32_t codeMemoryUsed = 33;
constexpr uint32_t codeMemoryTotal = 34;

// How a kernel value becomes a reading value.
enum class Scale { Unit, Milli, Micro, Mega, BytesToMb, MemoryLoad };

// One per reading, kept at the same index as the reading in the item, so update() can pair them by
// position.
struct Source {
    std::string file;
    std::string second; // MemoryLoad: the total
    Scale scale = Scale::Unit;
};

class GpuFamily : public Family {
public:
    explicit GpuFamily(const std::string &root)
    {
        // Each card yields at most one item, and listDrmCards has already made the card names
        // unique.
        for (const DrmCard &card : listDrmCards(root)) {
            Item item{card.name, ClassGpu, {}};
            std::vector<Source> cardSources;
            // Pushing the reading and its source together keeps items[i].readings and sources[i]
            // the same length and in the same order.
            auto add = [&](uint32_t type, uint32_t code, const std::string &label, const std::string &unit,
                           Source source) {
                item.readings.push_back(Reading{type, code, label, unit, 0.0});
                cardSources.push_back(source);
            };
            std::string hwmonFolder;
            // The first hwmonN entry in natural order is used, so hwmon2 is taken before hwmon10.
            for (const std::string &hwmon : listFolder(card.device + "/hwmon")) {
                if (numberedName(hwmon, "hwmon", nullptr)) {
                    hwmonFolder = card.device + "/hwmon/" + hwmon + "/";
                    break;
                }
            }
            bool haveClock = false;
            if (!hwmonFolder.empty()) {
                bool haveMain = false;
                for (int i = 1; i <= 8; ++i) {
                    const std::string input = hwmonFolder + "temp" + std::to_string(i) + "_input";
                    if (!isReadable(input))
                        continue;
                    std::string label;
                    readLine(hwmonFolder + "temp" + std::to_string(i) + "_label", label);
                    uint32_t code = codeOtherTemperature;
                    std::string name = "GPU Temperature #" + std::to_string(i);
                    // The label "edge" makes a temperature the main one, and so does the first
                    // unlabeled one. With temp1 and temp2 both unlabeled, temp1 becomes "GPU Core"
                    // with code 10 and temp2 becomes "GPU Temperature #2" with code 13.
                    if (label == "edge" || (label.empty() && !haveMain)) {
                        code = codeMain;
                        name = "GPU Core";
                    } else if (label == "junction") {
                        code = codeHotSpot;
                        name = "GPU Hot Spot";
                    } else if (label == "mem") {
                        code = codeMemoryTemperature;
                        name = "GPU Memory Junction";
                    }
                    haveMain = haveMain || code == codeMain;
                    add(TypeTemperature, code, name, "C", {input, {}, Scale::Milli});
                }
                if (isReadable(hwmonFolder + "fan1_input"))
                    add(TypeFan, codeMain, "GPU Fan", "RPM", {hwmonFolder + "fan1_input", {}, Scale::Unit});
                // The average is preferred over the instant value, and the break keeps it to a
                // single package reading.
                for (const char *power : {"power1_average", "power1_input"}) {
                    if (isReadable(hwmonFolder + power)) {
                        add(TypePower, codeMain, "GPU Package", "W", {hwmonFolder + power, {}, Scale::Micro});
                        break;
                    }
                }
                for (int i = 1; i <= 2; ++i) {
                    const std::string input = hwmonFolder + "freq" + std::to_string(i) + "_input";
                    if (!isReadable(input))
                        continue;
                    std::string label;
                    readLine(hwmonFolder + "freq" + std::to_string(i) + "_label", label);
                    // Unlabeled inputs are placed by index, with freq2 as memory and freq1 as
                    // core. Labeled ones are kept only when they say sclk or mclk.
                    const bool memory = label.empty() ? i == 2 : label == "mclk";
                    if (!memory && !label.empty() && label != "sclk")
                        continue;
                    // Only a core clock counts here, so a card that has just a memory clock still
                    // gets the i915 fallback below.
                    haveClock = haveClock || !memory;
                    add(TypeFrequency, memory ? codeMemory : codeCore,
                        memory ? "GPU Memory Clock" : "GPU Clock", "MHz", {input, {}, Scale::Mega});
                }
            }
            if (!haveClock && isReadable(card.folder + "/gt_act_freq_mhz"))
                add(TypeFrequency, codeCore, "GPU Clock", "MHz", {card.folder + "/gt_act_freq_mhz", {}, Scale::Unit});
            if (isReadable(card.device + "/gpu_busy_percent"))
                add(TypeUsage, codeCore, "GPU Usage", "%", {card.device + "/gpu_busy_percent", {}, Scale::Unit});
            const std::string used = card.device + "/mem_info_vram_used";
            const std::string total = card.device + "/mem_info_vram_total";
            // Both files are needed because the load is used divided by total. Each file is read
            // again on every update.
            if (isReadable(used) && isReadable(total)) {
                add(TypeUsage, codeMemory, "GPU Memory Usage", "%", {used, total, Scale::MemoryLoad});
                add(TypeOther, codeMemoryUsed, "GPU Memory Used", "MB", {used, {}, Scale::BytesToMb});
                add(TypeOther, codeMemoryTotal, "GPU Memory Total", "MB", {total, {}, Scale::BytesToMb});
            }
            // Cards with no readings are dropped before push_back, which keeps items and sources
            // index-aligned.
            if (item.readings.empty())
                continue;
            items.push_back(item);
            sources.push_back(cardSources);
        }
    }

    void update(double) override
    {
        for (size_t i = 0; i < items.size(); ++i) {
            for (size_t r = 0; r < sources[i].size(); ++r) {
                const Source &source = sources[i][r];
                int64_t raw = 0;
                // A failed read leaves the previous value in place instead of zeroing it.
                if (!readInteger(source.file, raw))
                    continue;
                double value = double(raw);
                switch (source.scale) {
                case Scale::Unit: break;
                case Scale::Milli: value /= 1e3; break;
                case Scale::Micro: value /= 1e6; break;
                // The input is in Hz, so 1800000000 becomes 1800 MHz.
                case Scale::Mega: value /= 1e6; break;
                // For example, 8589934592 bytes becomes 8192 MB.
                case Scale::BytesToMb: value /= 1024.0 * 1024.0; break;
                case Scale::MemoryLoad: {
                    int64_t total = 0;
                    // A missing or zero total skips the reading and keeps its old value, which
                    // avoids a division by zero. Used 2147483648 of 8589934592 gives 25.
                    if (!readInteger(source.second, total) || total <= 0)
                        continue;
                    value = value * 100.0 / double(total);
                    break;
                }
                }
                items[i].readings[r].value = value;
            }
        }
    }

private:
    std::vector<std::vector<Source>> sources; // per item, per reading
};

} // namespace

std::unique_ptr<Family> makeGpuFamily(const std::string &root)
{
    return std::make_unique<GpuFamily>(root);
}

} // namespace sensorlib
