// Input: the contents of a fake kernel tree, one file after another separated
// by NUL bytes, in the order of kernelFiles below (an empty content leaves the
// file out). The library discovers its items in the tree and updates twice;
// every reading must stay within what the program can show.
#include "sensorlib/snapshot.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
const char *const kernelFiles[] = {
    "/proc/cpuinfo",
    "/proc/stat",
    "/proc/meminfo",
    "/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq",
    "/sys/devices/system/cpu/cpufreq/policy0/scaling_cur_freq",
    "/sys/class/hwmon/hwmon0/name",
    "/sys/class/hwmon/hwmon0/temp1_label",
    "/sys/class/hwmon/hwmon0/temp1_input",
    "/sys/class/hwmon/hwmon0/temp2_input",
    "/sys/class/hwmon/hwmon1/name",
    "/sys/class/hwmon/hwmon1/fan1_label",
    "/sys/class/hwmon/hwmon1/fan1_input",
    "/sys/class/hwmon/hwmon1/pwm1",
    "/sys/class/hwmon/hwmon2/name",
    "/sys/class/hwmon/hwmon2/temp1_input",
    "/sys/class/hwmon/hwmon2/device/model",
    "/sys/class/drm/card0/device/vendor",
    "/sys/class/drm/card0/device/device",
    "/sys/class/drm/card0/device/gpu_busy_percent",
    "/sys/class/drm/card0/device/mem_info_vram_used",
    "/sys/class/drm/card0/device/mem_info_vram_total",
    "/sys/class/drm/card0/device/hwmon/hwmon3/name",
    "/sys/class/drm/card0/device/hwmon/hwmon3/temp1_input",
    "/sys/class/drm/card0/device/hwmon/hwmon3/freq1_input",
    "/sys/class/drm/card0/device/hwmon/hwmon3/freq1_label",
    "/sys/class/drm/card0/device/hwmon/hwmon3/power1_average",
    "/sys/class/drm/card0/gt_act_freq_mhz",
    "/sys/class/net/eth0/type",
    "/sys/class/net/eth0/statistics/rx_bytes",
    "/sys/class/net/eth0/statistics/tx_bytes",
    "/sys/class/powercap/intel-rapl:0/name",
    "/sys/class/powercap/intel-rapl:0/energy_uj",
};

void makeParents(const std::string &path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
}

const std::string &treeRoot()
{
    static const std::string root = [] {
        // $TMPDIR when set: a memory file system keeps the writes cheap.
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vistrel-fuzz-sensorlib-XXXXXX";
        const char *made = ::mkdtemp(&pattern[0]);
        if (!made)
            std::abort();
        // Every folder exists from the start, so the tree is a function of
        // the input alone and any finding replays from its input.
        for (const char *file : kernelFiles)
            makeParents(made + std::string(file));
        static std::string removeAtExit;   // outlives root's own destructor
        removeAtExit = made;
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        return std::string(made);
    }();
    return root;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::string &root = treeRoot();
    // Only files whose content changed since the last input are touched.
    static std::vector<std::string> previous(std::size(kernelFiles));
    size_t at = 0;
    for (size_t f = 0; f < std::size(kernelFiles); ++f) {
        const size_t end = std::min(input.find('\0', at), input.size());
        const std::string content = at < input.size() ? input.substr(at, end - at) : std::string();
        at = end + 1;
        if (content == previous[f])
            continue;
        previous[f] = content;
        const std::string path = root + kernelFiles[f];
        if (content.empty()) {
            ::unlink(path.c_str());
            continue;
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }

    sensorlib::Snapshot snapshot(root);
    snapshot.update();
    snapshot.update();
    for (int i = 0; i < snapshot.count(); ++i) {
        const sensorlib::Item *item = snapshot.item(i);
        if (item->name.empty())
            std::abort();
        for (const sensorlib::Reading &reading : item->readings) {
            if (!std::isfinite(reading.value) || reading.value < -32768.0 || reading.value > 65535.0)
                std::abort();
            if (reading.unit == "%" && (reading.value < 0.0 || reading.value > 100.0))
                std::abort();
            if (reading.unit.empty())
                std::abort();
        }
    }
    return 0;
}
