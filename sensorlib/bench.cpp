// Measures one refresh as the program performs it: a snapshot, then for
// every item a select and 32 reads of each of the six categories.
// Usage: sensorlib-bench [path to config.dat] [rounds]
//        sensorlib-bench --list [path to config.dat]   prints every reading
#include "sensors/sensorlibapi.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <thread>

int main(int argc, char **argv)
{
    // The --list flag is recognised only as the first argument; shifting argc and argv past it
    // lets the path and round count be read from the same positions in both modes.
    const bool list = argc > 1 && std::strcmp(argv[1], "--list") == 0;
    if (list) {
        --argc;
        ++argv;
    }
    const char *path = argc > 1 ? argv[1] : SENSORLIB_DEFAULT_PATH;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    void *library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        return 1;
    }
    auto init = reinterpret_cast<sensorLibInitFn>(dlsym(library, SENSORLIB_INIT_SYMBOL));
    auto exitLib = reinterpret_cast<sensorLibExitFn>(dlsym(library, SENSORLIB_EXIT_SYMBOL));
    auto count = reinterpret_cast<sensorLibGetCountFn>(dlsym(library, SENSORLIB_GETCOUNT_SYMBOL));
    auto update = reinterpret_cast<sensorLibUpdateFn>(dlsym(library, SENSORLIB_UPDATE_SYMBOL));
    auto select = reinterpret_cast<sensorLibSelectFn>(dlsym(library, SENSORLIB_SELECT_SYMBOL));
    auto read = reinterpret_cast<sensorLibReadFn>(dlsym(library, SENSORLIB_READ_SYMBOL));
    // A missing symbol or a nonzero return from init ends the run before anything is read.
    if (!init || !exitLib || !count || !update || !select || !read || init(64) != 0) {
        std::fprintf(stderr, "library unusable\n");
        return 1;
    }
    const int types[] = {1, 3, 5, 6, 7, 8};
    if (list) {
        // Two snapshots a second apart, so that rates and loads have a delta.
        update();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        update();
        for (int item = 0; item < count(); ++item)
            for (int type : types)
                for (int index = 0; index < 32; ++index) {
                    sensorLibReading r = {};
                    if (read(type, item, index, &r) && r.valid)
                        std::printf("%-28s class %2u | type %u code %3u | %-26s %10.2f %s\n", r.itemName,
                                    r.hardwareClass, r.sensorType, r.readingCode, r.label, r.value, r.unit);
                }
        exitLib();
        dlclose(library);
        return 0;
    }
    int readings = 0;
    double worst = 0.0, total = 0.0;
    // One extra round runs first and is discarded below, so rounds counts only the timed rounds.
    for (int round = 0; round < rounds + 1; ++round) {
        const auto start = std::chrono::steady_clock::now();
        // The timed span covers count, update, one select per item and six reads for each of the
        // 32 indexes, in the order a refresh performs them.
        const int items = count();
        update();
        int found = 0;
        for (int item = 0; item < items; ++item) {
            select(item);
            for (int index = 0; index < 32; ++index) {
                // One record is shared by the six reads of an index; each read that returns true
                // with valid set adds one to found.
                sensorLibReading record = {};
                for (int type : types)
                    found += read(type, item, index, &record) && record.valid ? 1 : 0;
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (round == 0)
            continue; // the first snapshot primes the counters
        // Only the last round's reading count is reported, while total and worst accumulate over
        // every timed round.
        readings = found;
        total += ms;
        worst = ms > worst ? ms : worst;
    }
    // The mean divides the summed milliseconds by rounds, which excludes the priming round.
    std::printf("items %d, readings %d, refresh mean %.3f ms, worst %.3f ms over %d rounds\n",
                count(), readings, total / rounds, worst, rounds);
    exitLib();
    dlclose(library);
    return 0;
}
