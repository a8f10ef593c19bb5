// A scripted sensor library for tests: loaded through the program's real
// binding as config.dat, it reports the items and readings of a small script
// and counts every call it receives.
//
// The script is the file named by FAKESENSORLIB_SCRIPT, else fakesensorlib.txt
// beside the library. One directive a line, fields separated by '|':
//   init|<result>            result of init (default 0)
//   count|<n>                item count to report (default: the items listed)
//   item|<name>              starts the next item
//   reading|type=1|index=0|class=11|code=10|value=50;60|unit=C|label=Core
//           [|name=<item name in the record>][|valid=0][|result=0][|spare=7][|noterm=1]
// A reading's value list is indexed by the number of update calls so far
// (the last value repeats). noterm=1 fills every text field to its end
// without a terminating zero. Lines starting with # are comments.
#include "sensors/sensorlibapi.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Gives each export C linkage and default visibility, so it can be looked up by its unmangled name
// even when the rest of the library is built hidden.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One reading directive. valid defaults to 1 and result to true, so a reading that sets neither is
// reported as good. hasName lets an explicit name=, even an empty one, replace the item's name in
// the record.
struct Reading {
    int type = 0;
    int index = 0;
    uint32_t hwClass = 0;
    uint32_t code = 0;
    std::vector<double> values;
    std::string unit;
    std::string label;
    std::string name;
    bool hasName = false;
    uint8_t valid = 1;
    bool result = true;
    uint32_t spare = 0;
    bool noTerminator = false;
};

struct Item {
    std::string name;
    std::vector<Reading> readings;
};

struct Script {
    int initResult = 0;
    // -1 means no count directive was seen; the count export then reports the number of listed
    // items instead.
    int count = -1;
    std::vector<Item> items;
};

// State shared by every export: the parsed script, the call count per name, and the number of
// update calls, which picks each reading's value. loaded is cleared only by fakesensorlib_reset.
bool loaded = false;
Script script;
std::map<std::string, int> calls;
int updates = 0;

// The environment variable wins. Otherwise dladdr on this function gives the path of the loaded
// library, which is cut after its last slash. A bare file name is the last resort and is opened
// relative to the current directory.
std::string scriptPath()
{
    if (const char *env = std::getenv("FAKESENSORLIB_SCRIPT"))
        return env;
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&scriptPath), &info) && info.dli_fname) {
        std::string self = info.dli_fname;
        const auto slash = self.rfind('/');
        if (slash != std::string::npos)
            return self.substr(0, slash + 1) + "fakesensorlib.txt";
    }
    return "fakesensorlib.txt";
}

// Built on getline, so a trailing separator adds no empty field: "item|" gives just "item", and
// that item's name is empty.
std::vector<std::string> split(const std::string &line, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

void parseReading(Item &item, const std::vector<std::string> &fields)
{
    Reading reading;
    // Field 0 is the directive itself. Fields without '=' and unknown keys are skipped. Numbers go
    // through atoi/atol, so text that is not a number reads as 0.
    for (size_t i = 1; i < fields.size(); ++i) {
        const auto equals = fields[i].find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = fields[i].substr(0, equals);
        const std::string value = fields[i].substr(equals + 1);
        if (key == "type") reading.type = std::atoi(value.c_str());
        else if (key == "index") reading.index = std::atoi(value.c_str());
        else if (key == "class") reading.hwClass = uint32_t(std::atol(value.c_str()));
        else if (key == "code") reading.code = uint32_t(std::atol(value.c_str()));
        else if (key == "unit") reading.unit = value;
        else if (key == "label") reading.label = value;
        else if (key == "name") { reading.name = value; reading.hasName = true; }
        else if (key == "valid") reading.valid = uint8_t(std::atoi(value.c_str()));
        else if (key == "result") reading.result = std::atoi(value.c_str()) != 0;
        else if (key == "spare") reading.spare = uint32_t(std::atol(value.c_str()));
        else if (key == "noterm") reading.noTerminator = std::atoi(value.c_str()) != 0;
        else if (key == "value") {
            // value=50;60 gives the list {50, 60}. A second value= key appends to the list rather
            // than replacing it.
            for (const std::string &v : split(value, ';'))
                reading.values.push_back(std::strtod(v.c_str(), nullptr));
        }
    }
    item.readings.push_back(reading);
}

void ensureLoaded()
{
    if (loaded)
        return;
    // Set before the file is opened, so a missing script is not retried on every call; the
    // defaults then stand: init result 0 and no items.
    loaded = true;
    script = Script();
    std::ifstream in(scriptPath());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto fields = split(line, '|');
        if (fields.empty())
            continue;
        if (fields[0] == "init" && fields.size() > 1) {
            script.initResult = std::atoi(fields[1].c_str());
        } else if (fields[0] == "count" && fields.size() > 1) {
            script.count = std::atoi(fields[1].c_str());
        } else if (fields[0] == "item") {
            script.items.push_back(Item{fields.size() > 1 ? fields[1] : std::string(), {}});
        } else if (fields[0] == "reading" && !script.items.empty()) {
            parseReading(script.items.back(), fields);
        }
    }
}

// Every export goes through here, so the first call of any of them loads the script.
void count(const char *name)
{
    ensureLoaded();
    ++calls[name];
}

// [[maybe_unused]] keeps the build quiet when FAKESENSORLIB_WITHOUT_READ removes the only caller.
// The field is zeroed first and the normal path copies at most size - 1 bytes, so the result
// always ends in a zero and longer text is cut. With noTerminator the text repeats to fill every
// byte: "C" in a 4-byte field gives "CCCC", and empty text gives "xxxx".
[[maybe_unused]] void putText(char *field, size_t size, const std::string &text, bool noTerminator)
{
    std::memset(field, 0, size);
    if (noTerminator) {
        for (size_t i = 0; i < size; ++i)
            field[i] = text.empty() ? 'x' : text[i % text.size()];
        return;
    }
    std::strncpy(field, text.c_str(), size - 1);
}

} // namespace

FAKE_EXPORT int32_t sensorlib_590(int32_t)
{
    count("init");
    return script.initResult;
}

FAKE_EXPORT void sensorlib_906()
{
    count("exit");
}

FAKE_EXPORT int32_t sensorlib_883()
{
    count("count");
    return script.count >= 0 ? script.count : int32_t(script.items.size());
}

FAKE_EXPORT void sensorlib_726()
{
    count("update");
    ++updates;
}

FAKE_EXPORT void sensorlib_749(int32_t)
{
    count("select");
}

FAKE_EXPORT void sensorlib_618(int32_t item, char *buffer, int32_t size)
{
    count("getname");
    // An item out of range or a size that is not positive leaves the buffer untouched.
    if (item < 0 || size_t(item) >= script.items.size() || size <= 0)
        return;
    std::strncpy(buffer, script.items[size_t(item)].name.c_str(), size_t(size) - 1);
}

#ifndef FAKESENSORLIB_WITHOUT_READ
FAKE_EXPORT bool sensorlib_106(int32_t sensorType, int32_t item, int32_t index, sensorLibReading *record)
{
    count("read");
    if (item < 0 || size_t(item) >= script.items.size())
        return false;
    const Item &source = script.items[size_t(item)];
    // Only the first reading whose type and index both match is used. When none matches, the call
    // returns false and the record is not touched.
    for (const Reading &reading : source.readings) {
        if (reading.type != sensorType || reading.index != index)
            continue;
        std::memset(record, 0, sizeof *record);
        record->valid = reading.valid;
        if (!reading.values.empty()) {
            // The value index is updates - 1, clamped to the list. With 50;60;70 this gives 50
            // before any update and after the first, 60 after the second, and 70 from the third
            // on.
            const size_t at = updates > 0 ? size_t(updates - 1) : 0;
            record->value = reading.values[at < reading.values.size() ? at : reading.values.size() - 1];
        }
        record->hardwareClass = reading.hwClass;
        record->readingCode = reading.code;
        record->sensorType = uint32_t(reading.type);
        record->spare = reading.spare;
        putText(record->unit, sizeof record->unit, reading.unit, reading.noTerminator);
        putText(record->itemName, sizeof record->itemName,
                reading.hasName ? reading.name : source.name, reading.noTerminator);
        putText(record->label, sizeof record->label, reading.label, reading.noTerminator);
        // The record is filled even when result=0 makes this return false.
        return reading.result;
    }
    return false;
}
#endif

// Test hooks.
FAKE_EXPORT int fakesensorlib_calls(const char *name)
{
    // Reads the counts without loading the script; a name never called gives 0.
    const auto it = calls.find(name);
    return it == calls.end() ? 0 : it->second;
}

// Forgets counts and the script; the next call reads the script again.
FAKE_EXPORT void fakesensorlib_reset()
{
    // script is kept as it is; ensureLoaded replaces it on the next counted call, because loaded
    // is now false.
    calls.clear();
    updates = 0;
    loaded = false;
}
