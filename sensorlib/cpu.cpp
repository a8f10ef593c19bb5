// The processor: temperatures from its hwmon driver, a clock per logical CPU
// (cpufreq, or /proc/cpuinfo where cpufreq is absent, as in most virtual
// machines), total and per-CPU load from /proc/stat, package power from the
// RAPL energy counters when they are readable without root.
#include "sensorlib/family.h"
#include "sensorlib/kernelfs.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace sensorlib {

// Matches the hwmon driver name exactly against four names; discoverTemperatures uses it to choose
// which hwmon folders belong to the processor.
bool isCpuHwmon(const std::string &name)
{
    return name == "coretemp" || name == "k10temp" || name == "zenpower" || name == "cpu_thermal";
}

namespace {

// Reading codes the program's filter keeps for processor temperatures,
// power and load: 10 is the package (the "cpu temperature" fast sensor).
constexpr uint32_t codePackage = 10;
// codeCore and codeTotalLoad share the value 100, but they are added with different types
// (temperature and usage), so readings stay apart by type.
constexpr uint32_t codeCore = 100;
constexpr uint32_t codeClock = 20;
constexpr uint32_t codeTotalLoad = 100;
constexpr uint32_t codeCoreLoad = 102;

// Holds the previous /proc/stat sample of one cpu line; primed stays false until the first sample
// has been stored.
struct CpuTimes {
    bool primed = false;
    uint64_t busy = 0;
    uint64_t total = 0;
};

// A range of 0 means max_energy_range_uj was unreadable, and a wrapped counter then yields a delta
// of 0.
struct EnergyZone {
    std::string path;
    uint64_t range = 0;
    bool primed = false;
    uint64_t last = 0;
    double lastTime = 0.0;
    double watts = 0.0;
};

// Parses "cpu  1 2 3 ..." and "cpu7 ..." lines: key -1 for the total.
std::map<int, std::pair<uint64_t, uint64_t>> parseStat(const std::string &text)
{
    // Sums the first eight columns as total and counts columns 3 and 4 as idle. For example, "cpu
    // 10 0 5 80 5 0 0 0" gives idle 85, total 100 and busy 15. Reading stops at the first line
    // that does not start with "cpu".
    std::map<int, std::pair<uint64_t, uint64_t>> result;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!startsWith(line, "cpu"))
            break; // the cpu lines come first
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        int index = -1;
        if (name != "cpu" && !numberedName(name, "cpu", &index))
            continue;
        uint64_t value = 0, total = 0, idle = 0;
        for (int column = 0; column < 8 && fields >> value; ++column) {
            total += value; // guest time is already part of user time
            if (column == 3 || column == 4)
                idle += value; // idle and iowait
        }
        result[index] = {total - idle, total};
    }
    return result;
}

// "cpu MHz" of each "processor" block of /proc/cpuinfo.
std::map<int, double> parseCpuinfoClocks(const std::string &text)
{
    std::map<int, double> clocks;
    std::istringstream lines(text);
    std::string line;
    // Starts at -1 so that "cpu MHz" lines before any "processor" line are ignored.
    int processor = -1;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        if (key == "processor") {
            const long number = std::strtol(value.c_str(), nullptr, 10);
            // A processor number outside [0, 65536) sets -1, so MHz lines in that block are
            // dropped until the next valid processor line; std::atof gives 0 for an unparsable MHz
            // value.
            processor = number >= 0 && number < 65536 ? int(number) : -1;
        }
        else if (key == "cpu MHz" && processor >= 0)
            clocks[processor] = std::atof(value.c_str());
    }
    return clocks;
}

// The first "model name" wins at once. Otherwise the first "Hardware" or "Model" value is used,
// and "CPU" is used when neither exists.
std::string cpuName(const std::string &cpuinfo)
{
    std::istringstream lines(cpuinfo);
    std::string line, fallback;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = trim(line.substr(0, colon));
        if (key == "model name")
            return trim(line.substr(colon + 1));
        if ((key == "Hardware" || key == "Model") && fallback.empty())
            fallback = trim(line.substr(colon + 1));
    }
    return fallback.empty() ? "CPU" : fallback;
}

// Reports one item, and every reading is appended to items.front(). Each member map or vector
// stores an index into that readings vector. Readings are added only while the constructor runs,
// so those indexes stay valid in update.
class CpuFamily : public Family {
public:
    explicit CpuFamily(const std::string &root);
    void update(double now) override;

private:
    size_t add(uint32_t type, uint32_t code, const std::string &label, const std::string &unit);
    void discoverTemperatures();
    void discoverClocks();
    void discoverLoad();
    void discoverPower();

    std::string root;
    std::vector<std::pair<std::string, size_t>> temperatures;  // millidegree file -> reading
    std::vector<std::pair<std::string, size_t>> cpufreqClocks; // kHz file -> reading
    std::map<int, size_t> cpuinfoClocks;                        // processor -> reading
    std::map<int, size_t> loads;                                // -1 total, else cpu
    std::map<int, CpuTimes> times;
    std::vector<EnergyZone> zones;
    size_t powerReading = 0;
};

CpuFamily::CpuFamily(const std::string &rootPath)
    : root(rootPath)
{
    std::string cpuinfo;
    readFile(root + "/proc/cpuinfo", cpuinfo);
    // The item must exist before the discover calls, because add writes into items.front(). The
    // call order fixes the reading order: temperatures, clocks, load, then power.
    items.push_back(Item{cpuName(cpuinfo), ClassCpu, {}});
    discoverTemperatures();
    discoverClocks();
    discoverLoad();
    discoverPower();
}

size_t CpuFamily::add(uint32_t type, uint32_t code, const std::string &label, const std::string &unit)
{
    items.front().readings.push_back(Reading{type, code, label, unit, 0.0});
    return items.front().readings.size() - 1;
}

void CpuFamily::discoverTemperatures()
{
    const std::string hwmonRoot = root + "/sys/class/hwmon/";
    struct Found {
        std::string file, label;
        uint32_t code;
    };
    std::vector<Found> found;
    for (const std::string &hwmon : listFolder(hwmonRoot)) {
        const std::string folder = hwmonRoot + hwmon + "/";
        std::string driver;
        if (!readLine(folder + "name", driver) || !isCpuHwmon(driver))
            continue;
        // k10temp and zenpower: Tdie is the real die temperature when both
        // it and the offset control value Tctl exist.
        bool hasTdie = false;
        // This first pass only looks for a "Tdie" label, so that the second pass can demote Tctl
        // when Tdie is present.
        for (const std::string &entry : listFolder(folder)) {
            std::string text;
            if (startsWith(entry, "temp") && contains(entry, "_label")
                && readLine(folder + entry, text) && text == "Tdie")
                hasTdie = true;
        }
        for (const std::string &entry : listFolder(folder)) {
            int index = 0;
            if (!hwmonInput(entry, "temp", &index))
                continue;
            const std::string input = folder + entry;
            if (!isReadable(input))
                continue;
            std::string label;
            readLine(folder + "temp" + std::to_string(index) + "_label", label);
            Found f{input, label, codeCore};
            int number = 0;
            // "Package id 1" becomes "CPU Package #1" and keeps codeCore. "Package id 0", Tdie,
            // Tctl without Tdie, and temp1 of cpu_thermal become "CPU Package" with codePackage.
            // "Core 3" becomes "Core #3", "Tccd2" becomes "CCD #2", and other non-empty labels are
            // kept.
            if (startsWith(label, "Package id ") && label != "Package id 0") {
                // Further sockets of a multi-socket machine.
                f.label = "CPU Package #" + label.substr(11);
            } else if (startsWith(label, "Package id ") || label == "Tdie" || (label == "Tctl" && !hasTdie)
                       || (driver == "cpu_thermal" && index == 1)) {
                f.label = "CPU Package";
                f.code = codePackage;
            } else if (startsWith(label, "Core ")) {
                f.label = "Core #" + label.substr(5);
            } else if (numberedName(label, "Tccd", &number)) {
                f.label = "CCD #" + std::to_string(number);
            } else if (label == "Tctl") {
                f.label = "CPU Tctl";
            } else if (label.empty()) {
                f.label = "CPU Temperature #" + std::to_string(index);
            }
            // Each socket of a multi-socket machine has its own hwmon with
            // the same core labels; the program tells readings apart by label.
            std::vector<std::string> labels;
            for (const Found &other : found)
                labels.push_back(other.label);
            // The labels compared against include those from every hwmon folder examined so far,
            // not just the current one.
            f.label = distinctName(f.label, labels);
            found.push_back(f);
        }
    }
    // Without a package sensor the first one stands for the processor.
    bool hasPackage = false;
    for (const Found &f : found)
        hasPackage = hasPackage || f.code == codePackage;
    // If no sensor was classed as a package, the first one found is promoted, so the "cpu
    // temperature" sensor is still present whenever any temperature exists.
    if (!hasPackage && !found.empty())
        found.front().code = codePackage;
    // Package first: it is what the display shows as "cpu temperature".
    for (int pass = 0; pass < 2; ++pass)
        for (const Found &f : found)
            if ((f.code == codePackage) == (pass == 0))
                temperatures.emplace_back(f.file, add(TypeTemperature, f.code, f.label, "C"));
}

void CpuFamily::discoverClocks()
{
    const std::string cpuRoot = root + "/sys/devices/system/cpu/";
    for (const std::string &entry : listFolder(cpuRoot)) {
        int index = 0;
        const std::string file = cpuRoot + entry + "/cpufreq/scaling_cur_freq";
        // Reading order follows the order listFolder returns the entries in.
        if (numberedName(entry, "cpu", &index) && isReadable(file))
            cpufreqClocks.emplace_back(
                file, add(TypeFrequency, codeClock, "Core #" + std::to_string(index) + " Clock", "MHz"));
    }
    // /proc/cpuinfo clocks are used only when no cpuN folder has a readable scaling_cur_freq.
    if (!cpufreqClocks.empty())
        return;
    std::string cpuinfo;
    if (!readFile(root + "/proc/cpuinfo", cpuinfo))
        return;
    for (const auto &clock : parseCpuinfoClocks(cpuinfo))
        cpuinfoClocks[clock.first] = add(TypeFrequency, codeClock,
                                         "Core #" + std::to_string(clock.first) + " Clock", "MHz");
}

void CpuFamily::discoverLoad()
{
    std::string stat;
    if (!readFile(root + "/proc/stat", stat))
        return;
    // Readings exist only for the cpu lines present at construction; update ignores any key that
    // is not in loads.
    for (const auto &line : parseStat(stat)) {
        loads[line.first] = add(TypeUsage, line.first < 0 ? codeTotalLoad : codeCoreLoad,
                                line.first < 0 ? "Total CPU Usage"
                                               : "CPU Core #" + std::to_string(line.first),
                                "%");
    }
}

void CpuFamily::discoverPower()
{
    const std::string powercap = root + "/sys/class/powercap/";
    for (const std::string &entry : listFolder(powercap)) {
        // Top-level zones only ("intel-rapl:0", not "intel-rapl:0:1"): the
        // package domains. AMD processors use the same interface.
        const size_t colon = entry.find(':');
        // Entries with no colon, or with a second colon (subzones such as "intel-rapl:0:1"), are
        // skipped.
        if (colon == std::string::npos || entry.find(':', colon + 1) != std::string::npos)
            continue;
        const std::string folder = powercap + entry + "/";
        std::string name;
        int64_t range = 0, energy = 0;
        if (!readLine(folder + "name", name) || !startsWith(name, "package")
            || !readInteger(folder + "energy_uj", energy))
            continue; // energy_uj is root-only on many systems
        readInteger(folder + "max_energy_range_uj", range);
        EnergyZone zone;
        zone.path = folder + "energy_uj";
        zone.range = range > 0 ? uint64_t(range) : 0;
        zones.push_back(zone);
    }
    if (!zones.empty())
        powerReading = add(TypePower, codePackage, "CPU Package", "W");
}

// The power division yields watts only when now is in seconds, because the energy delta is in
// microjoules.
void CpuFamily::update(double now)
{
    std::vector<Reading> &readings = items.front().readings;
    // A failed read leaves the previous value in place. Millidegrees are divided by 1000, so 45500
    // becomes 45.5.
    for (const auto &t : temperatures) {
        int64_t milli = 0;
        if (readInteger(t.first, milli))
            readings[t.second].value = double(milli) / 1000.0;
    }
    for (const auto &c : cpufreqClocks) {
        int64_t khz = 0;
        if (readInteger(c.first, khz))
            readings[c.second].value = double(khz) / 1000.0;
    }
    if (!cpuinfoClocks.empty()) {
        std::string cpuinfo;
        // /proc/cpuinfo is parsed again on each update; processors missing from the new text keep
        // their old value.
        if (readFile(root + "/proc/cpuinfo", cpuinfo)) {
            const std::map<int, double> clocks = parseCpuinfoClocks(cpuinfo);
            for (const auto &c : cpuinfoClocks) {
                const auto found = clocks.find(c.first);
                if (found != clocks.end())
                    readings[c.second].value = found->second;
            }
        }
    }
    if (!loads.empty()) {
        std::string stat;
        if (readFile(root + "/proc/stat", stat)) {
            for (const auto &line : parseStat(stat)) {
                const auto reading = loads.find(line.first);
                if (reading == loads.end())
                    continue;
                CpuTimes &previous = times[line.first];
                const uint64_t busy = line.second.first, total = line.second.second;
                // A load is computed only against a primed sample with a larger total and a busy
                // count that has not decreased. For example, previous busy 15 of 100 and now 45 of
                // 200 gives 30%.
                if (previous.primed && total > previous.total && busy >= previous.busy) {
                    const double load = 100.0 * double(busy - previous.busy) / double(total - previous.total);
                    readings[reading->second].value = load > 100.0 ? 100.0 : load;
                }
                // An unchanged total keeps the old baseline, so the next delta spans both calls;
                // any other change, including a decrease, becomes the new baseline.
                if (!previous.primed || total != previous.total)
                    previous = CpuTimes{true, busy, total};
            }
        }
    }
    if (!zones.empty()) {
        double watts = 0.0;
        for (EnergyZone &zone : zones) {
            int64_t value = 0;
            // A zone whose counter cannot be read adds nothing to this update's sum.
            if (!readInteger(zone.path, value) || value < 0)
                continue;
            const uint64_t energy = uint64_t(value);
            if (!zone.primed) {
                // The first reading only primes the zone; its watts stay 0 until a later interval
                // is measured.
                zone.primed = true;
            } else if (now - zone.lastTime >= RateCounter::minInterval) {
                // The counter wraps at max_energy_range_uj.
                const uint64_t delta = energy >= zone.last ? energy - zone.last
                                       : zone.range > zone.last ? zone.range - zone.last + energy
                                                                 : 0;
                zone.watts = double(delta) / 1e6 / (now - zone.lastTime);
            } else {
                // Within minInterval the previous watts are reused, and the baseline is not moved,
                // so short intervals accumulate into the next measured one.
                watts += zone.watts;
                continue;
            }
            zone.last = energy;
            zone.lastTime = now;
            watts += zone.watts;
        }
        readings[powerReading].value = watts;
    }
}

} // namespace

std::unique_ptr<Family> makeCpuFamily(const std::string &root)
{
    return std::make_unique<CpuFamily>(root);
}

} // namespace sensorlib
