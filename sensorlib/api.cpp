// The exported functions of the sensor library contract. They are called on
// the program's GUI thread; nothing here may throw across the C boundary.
#pragma GCC visibility push(default)
#include "sensors/sensorlibapi.h"
#pragma GCC visibility pop

#include "sensorlib/snapshot.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<sensorlib::Snapshot> snapshot;

void copyText(char *target, size_t size, const std::string &text)
{
    const size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

} // namespace

// Tests point the library at a fake kernel tree with this variable.
static const char *const rootVariable = "VISTREL_SENSORLIB_ROOT";

int32_t sensorlib_590(int32_t)
{
    try {
        const char *root = std::getenv(rootVariable);
        snapshot.reset();
        snapshot = std::make_unique<sensorlib::Snapshot>(root ? root : "");
        return 0;
    } catch (...) {
        snapshot.reset();
        return -1;
    }
}

void sensorlib_906()
{
    snapshot.reset();
}

int32_t sensorlib_883()
{
    return snapshot ? snapshot->count() : 0;
}

void sensorlib_726()
{
    try {
        if (snapshot)
            snapshot->update();
    } catch (...) {
        // Values stay as they were.
    }
}

void sensorlib_749(int32_t)
{
    // Every read names its item itself; selecting has nothing to prepare.
}

void sensorlib_618(int32_t item, char *buffer, int32_t size)
{
    if (!buffer || size <= 0)
        return;
    const sensorlib::Item *found = snapshot ? snapshot->item(item) : nullptr;
    copyText(buffer, size_t(size), found ? found->name : std::string());
}

bool sensorlib_106(int32_t sensorType, int32_t item, int32_t index, sensorLibReading *record)
{
    if (!snapshot || !record || sensorType < 0)
        return false;
    const sensorlib::Item *found = snapshot->item(item);
    const sensorlib::Reading *reading = snapshot->reading(item, uint32_t(sensorType), index);
    if (!found || !reading)
        return false;
    std::memset(record, 0, sizeof *record);
    record->valid = 1;
    record->value = reading->value;
    copyText(record->unit, sizeof record->unit, reading->unit);
    record->hardwareClass = found->hardwareClass;
    copyText(record->itemName, sizeof record->itemName, found->name);
    record->readingCode = reading->code;
    copyText(record->label, sizeof record->label, reading->label);
    record->sensorType = uint32_t(sensorType);
    record->spare = 0;
    return true;
}
