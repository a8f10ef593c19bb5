// Small readers for kernel text files (/sys attributes, /proc tables). Every
// path is taken below a root so that tests can point the library at a fake
// tree; a file that cannot be read is simply reported as missing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sensorlib {

// Whole file into out; false when it cannot be opened or read, or is not a
// regular file of plausible size.
bool readFile(const std::string &path, std::string &out);
// First line of a file, trimmed.
bool readLine(const std::string &path, std::string &out);
// A file holding one decimal (or 0x-prefixed hex) integer.
bool readInteger(const std::string &path, int64_t &out);
bool isReadable(const std::string &path);
bool isDirectory(const std::string &path);

// Entry names of a folder (without . and ..), sorted so that "hwmon10"
// follows "hwmon9". Symbolic links count: most of /sys/class is made of them.
std::vector<std::string> listFolder(const std::string &path);
// Names starting with prefix and followed by digits only; number in *index.
bool numberedName(const std::string &name, const std::string &prefix, int *index);
// A hwmon value file "<kind>N_input" ("temp3_input", "fan1_input"); N in *index.
bool hwmonInput(const std::string &entry, const std::string &kind, int *index);

std::string trim(const std::string &text);
std::string lower(std::string text);
bool contains(const std::string &text, const std::string &part);
bool startsWith(const std::string &text, const std::string &prefix);
// name for the first item of that name, "name #2", "name #3", ... for later
// ones, so that every item of a family keeps a name of its own.
std::string distinctName(const std::string &name, const std::vector<std::string> &earlier);
// Last path component of a symbolic link's target ("amdgpu" for a driver link).
std::string linkName(const std::string &path);

} // namespace sensorlib
