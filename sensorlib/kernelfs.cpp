/*
 * Small POSIX helpers for reading kernel files and folders, plus string utilities shared by every
 * family. readFile is the single point where bytes are read. readLine, readInteger and isReadable
 * build on it, so anything readFile refuses counts as missing everywhere. listFolder returns
 * entries in natural number order, which fixes the order of items and readings. numberedName and
 * hwmonInput recognise kernel entry names.
 */
#include "sensorlib/kernelfs.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sensorlib {

namespace {
// Far above /proc/cpuinfo of the largest machines.
constexpr size_t maxFileSize = 16 * 1024 * 1024;
} // namespace

bool readFile(const std::string &path, std::string &out)
{
    // Kernel attributes and /proc tables are regular files of a few pages at
    // most. Anything else in their place (a pipe, a link to a device that
    // never ends) must neither block nor fill memory: it counts as missing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and the S_ISREG check then
    // rejects the FIFO.
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    out.clear();
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, size_t(n));
            // Reading stops as soon as the text grows past maxFileSize. The whole read then fails
            // and nothing partial is returned as success.
            if (out.size() > maxFileSize) {
                ok = false;
                break;
            }
            continue;
        }
        // A read interrupted by a signal is retried. Any other error ends the loop with ok false,
        // and only end of file gives true.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n == 0;
        break;
    }
    ::close(fd);
    return ok;
}

bool readLine(const std::string &path, std::string &out)
{
    std::string text;
    if (!readFile(path, text))
        return false;
    const size_t end = text.find('\n');
    out = trim(end == std::string::npos ? text : text.substr(0, end));
    return true;
}

bool readInteger(const std::string &path, int64_t &out)
{
    std::string text;
    if (!readLine(path, text) || text.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    // Base 0 accepts a 0x prefix, so "0x10de" parses as 4318. Text after the digits is ignored,
    // and a line with no digits fails the end check below.
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || end == text.c_str())
        return false;
    out = value;
    return true;
}

bool isReadable(const std::string &path)
{
    std::string ignored;
    return readFile(path, ignored);
}

bool isDirectory(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {
// Orders names with embedded numbers by value: cpu2 before cpu10.
bool naturalLess(const std::string &a, const std::string &b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie])))
                ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je])))
                ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // Leading zeros are stripped so that only the value counts. A longer run of
            // significant digits is the larger number, and runs of equal length compare as text.
            const std::string ta = na.substr(std::min(na.find_first_not_of('0'), na.size()));
            const std::string tb = nb.substr(std::min(nb.find_first_not_of('0'), nb.size()));
            if (ta.size() != tb.size())
                return ta.size() < tb.size();
            if (ta != tb)
                return ta < tb;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // When one name runs out, the shorter remainder sorts first, so "card" comes before "card0".
    return a.size() - i < b.size() - j;
}
} // namespace

std::vector<std::string> listFolder(const std::string &path)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(path.c_str());
    if (!dir)
        return names;
    // Entry order from readdir is unspecified, so the sort below is what makes the result stable
    // across runs.
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

bool numberedName(const std::string &name, const std::string &prefix, int *index)
{
    // The prefix must be followed by 1 to 6 characters, which must all be digits. This keeps the
    // value within 999999, so it cannot overflow an int. "hwmon3" gives 3, while "card0-DP-1"
    // fails at the '-'.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0
        || name.size() - prefix.size() > 6)
        return false;
    int value = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
        value = value * 10 + (name[i] - '0');
    }
    if (index)
        *index = value;
    return true;
}

bool hwmonInput(const std::string &entry, const std::string &kind, int *index)
{
    static const char suffix[] = "_input";
    const size_t length = sizeof suffix - 1;
    // "fan2_input" with kind "fan" is reduced to "fan2" and yields index 2. "temp1_label" fails
    // here.
    if (entry.size() <= length || entry.compare(entry.size() - length, length, suffix) != 0)
        return false;
    return numberedName(entry.substr(0, entry.size() - length), kind, index);
}

std::string trim(const std::string &text)
{
    const char *blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    // A string of blanks only, or an empty one, trims to empty.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string lower(std::string text)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string distinctName(const std::string &name, const std::vector<std::string> &earlier)
{
    // With {"Fan", "Fan #2"} already taken, "Fan" becomes "Fan #3". A name not used before is
    // returned unchanged.
    int same = 1;
    for (const std::string &other : earlier)
        if (other == name || startsWith(other, name + " #"))
            ++same;
    return same > 1 ? name + " #" + std::to_string(same) : name;
}

std::string linkName(const std::string &path)
{
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    // readlink does not add a terminator, so the text is built from its length. A path that is not
    // a link gives an empty string.
    if (n <= 0)
        return std::string();
    const std::string text(target, size_t(n));
    const size_t slash = text.find_last_of('/');
    // Only the last path component is returned: a target of "a/b/c" gives "c".
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

} // namespace sensorlib
