/*
 * Collects facts about the machine from libc calls, the environment and text files under /etc,
 * /proc and /sys, and turns them into short texts or numbers. A query first returns its value from
 * g_fixed if one is set; otherwise it reads the system and, for most facts, passes the raw text to
 * a parser that depends only on its arguments. A source that can't be read becomes an empty string
 * or a zero, not an error. g_fixed is shared and has no lock, so SetFixed and ClearFixed must not
 * run while another thread is asking.
 */
#include "platform/os/SystemInfo.h"

#include "platform/os/NullVideo.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <dirent.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

SystemInfo::Fixed g_fixed;

// Copies the stream to its end without asking for a size, which matters because /proc files report
// a size of 0. A file that can't be opened gives an empty string, which the parsers treat as
// "nothing known".
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// "key<blanks>: value" lines of /proc files; the value of the first block
// only (cpuinfo repeats its block per processor).
std::string FieldOf(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A blank line before the first field also ends the search, with an empty result.
        if (Trim(line).empty()) break;  // end of the first block
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // The whole trimmed key must match, so "model" doesn't pick up the "model name" line. Only
        // the first colon splits, so a value may contain colons.
        if (Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
    }
    return std::string();
}

// A /proc/meminfo figure ("MemTotal:  16318412 kB") in bytes; 0 if absent.
uint64_t KiloBytes(const std::string& meminfo, const std::string& key) {
    std::istringstream in(meminfo);
    std::string line;
    while (std::getline(in, line)) {
        size_t colon = line.find(':');
        // Compares everything before the colon, so a key that is merely a prefix of a longer one
        // doesn't match.
        if (colon == std::string::npos || line.compare(0, colon, key) != 0) continue;
        // strtoull skips the blanks and stops at " kB": 16318412 becomes 16710053888 bytes.
        return std::strtoull(line.c_str() + colon + 1, nullptr, 10) * 1024ull;
    }
    return 0;
}

std::time_t Now() { return g_fixed.now ? *g_fixed.now : std::time(nullptr); }

std::string MachineName() {
    struct utsname u;
    return ::uname(&u) == 0 ? u.machine : "";
}

}  // namespace

std::string SystemInfo::ComputerName() {
    if (g_fixed.computerName) return *g_fixed.computerName;
    char name[256] = {};
    // The last byte is held back and stays zero, so a truncated name is still terminated.
    if (::gethostname(name, sizeof name - 1) != 0) return std::string();
    return name;
}

std::string SystemInfo::ParsePrettyName(const std::string& osRelease) {
    std::istringstream in(osRelease);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.compare(0, 12, "PRETTY_NAME=") != 0) continue;
        std::string value = line.substr(12);
        // The size test keeps a lone quote character from counting as its own closing quote.
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
            std::string unquoted;
            for (size_t i = 1; i + 1 < value.size(); ++i) {
                // Inside double quotes a backslash is dropped and the next character taken as it
                // is; single quotes keep it. The bound protects the closing quote: in "a\" the
                // backslash is the last inner character and is kept.
                if (value[0] == '"' && value[i] == '\\' && i + 2 < value.size()) ++i;
                unquoted += value[i];
            }
            return unquoted;
        }
        return value;
    }
    return std::string();
}

std::string SystemInfo::ComposeOsText(const std::string& prettyName, const std::string& kernelName,
                                      const std::string& kernelRelease, const std::string& machine) {
    std::string kernel = kernelName;
    for (const std::string& part : {kernelRelease, machine})
        if (!part.empty()) kernel += (kernel.empty() ? "" : " ") + part;
    if (prettyName.empty() && kernel.empty()) return "Unknown";
    if (prettyName.empty()) return kernel;
    if (kernel.empty()) return prettyName;
    return prettyName + ", " + kernel;
}

std::string SystemInfo::OsText() {
    if (g_fixed.osText) return *g_fixed.osText;
    std::string pretty = ParsePrettyName(ReadText("/etc/os-release"));
    // Tried when the first file is missing and also when it has no usable PRETTY_NAME line.
    if (pretty.empty()) pretty = ParsePrettyName(ReadText("/usr/lib/os-release"));
    struct utsname u;
    if (::uname(&u) != 0) return ComposeOsText(pretty, "", "", "");
    return ComposeOsText(pretty, u.sysname, u.release, u.machine);
}

std::string SystemInfo::Language() {
    if (g_fixed.language) return *g_fixed.language;
    // The order is the POSIX precedence for messages, and a variable set to nothing counts as
    // unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return value;
    }
    // A null locale only queries the current setting and changes nothing.
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    return current ? current : "C";
}

SystemInfo::Processor SystemInfo::ParseCpuInfo(const std::string& cpuinfo, const std::string& machine) {
    Processor p;
    p.vendor = FieldOf(cpuinfo, "vendor_id");
    const std::string family = FieldOf(cpuinfo, "cpu family");
    // Without a "cpu family" line the model name stands in, and it may be empty too.
    if (!family.empty()) {
        p.identifier = (machine.empty() ? "" : machine + " ") + "Family " + family + " Model " +
                       FieldOf(cpuinfo, "model") + " Stepping " + FieldOf(cpuinfo, "stepping");
    } else {
        p.identifier = FieldOf(cpuinfo, "model name");
    }
    const std::string mhz = FieldOf(cpuinfo, "cpu MHz");
    double value = mhz.empty() ? 0.0 : std::strtod(mhz.c_str(), nullptr);
    // The test keeps negative or unparsable clocks at 0 before the cast; 3192.614 is cut to 3192.
    p.mhz = value > 0 ? static_cast<unsigned>(value) : 0;
    return p;
}

SystemInfo::Processor SystemInfo::ProcessorInfo() {
    if (g_fixed.processor) return *g_fixed.processor;
    return ParseCpuInfo(ReadText("/proc/cpuinfo"), MachineName());
}

// A processor with nothing known comes out as ", , ~0 Mhz".
std::string SystemInfo::FormatProcessor(const Processor& processor) {
    return processor.vendor + ", " + processor.identifier + ", ~" + std::to_string(processor.mhz) + " Mhz";
}

std::string SystemInfo::ProcessorText() { return FormatProcessor(ProcessorInfo()); }

std::string SystemInfo::VideoText() {
    if (g_fixed.videoText) return *g_fixed.videoText;
    if (NullVideoChosen()) return std::string();
    std::vector<std::string> cards;
    if (DIR* dir = ::opendir("/sys/class/drm")) {
        while (dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            // "card0", not the connectors "card0-HDMI-A-1".
            if (name.compare(0, 4, "card") == 0 && name.find('-') == std::string::npos) cards.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir promises no order, so sorting makes the chosen card repeatable. The order is
    // textual: card10 comes before card2.
    std::sort(cards.begin(), cards.end());
    for (const std::string& card : cards) {
        const std::string device = "/sys/class/drm/" + card + "/device/";
        std::string vendor = Trim(ReadText(device + "vendor"));
        std::string id = Trim(ReadText(device + "device"));
        // An entry showing neither id is passed over; the first one with either is returned.
        if (vendor.empty() && id.empty()) continue;
        std::string driver;
        std::istringstream uevent(ReadText(device + "uevent"));
        for (std::string line; std::getline(uevent, line);)
            if (line.compare(0, 7, "DRIVER=") == 0) driver = line.substr(7);
        return card + ": vendor " + vendor + ", device " + id + (driver.empty() ? "" : ", driver " + driver);
    }
    return std::string();
}

SystemInfo::Memory SystemInfo::ParseMemInfo(const std::string& meminfo) {
    Memory m;
    m.totalPhysical = KiloBytes(meminfo, "MemTotal");
    m.availablePhysical = KiloBytes(meminfo, "MemAvailable");
    // Also taken when MemAvailable is present but reads 0.
    if (!m.availablePhysical) m.availablePhysical = KiloBytes(meminfo, "MemFree");
    m.totalVirtual = KiloBytes(meminfo, "CommitLimit");
    const uint64_t committed = KiloBytes(meminfo, "Committed_AS");
    // Committed memory can exceed the limit when the kernel overcommits, and the unsigned
    // subtraction would then wrap to a huge number; a limit of 8 GiB with 10 GiB committed gives
    // 0.
    m.availableVirtual = m.totalVirtual > committed ? m.totalVirtual - committed : 0;
    return m;
}

SystemInfo::Memory SystemInfo::MemoryStatus() {
    if (g_fixed.memory) return *g_fixed.memory;
    return ParseMemInfo(ReadText("/proc/meminfo"));
}

// tm counts months from 0 and years from 1900, so month 0 of year 124 prints as 01.2024. If the
// conversion fails the buffer stays zeroed and the result is empty.
std::string SystemInfo::FormatDate(std::time_t when) {
    std::tm t = {};
    char buf[64] = {};
    if (::localtime_r(&when, &t))
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d, %02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                      t.tm_hour, t.tm_min);
    return buf;
}

std::string SystemInfo::FormatTime(std::time_t when) {
    std::tm t = {};
    char buf[48] = {};
    if (::localtime_r(&when, &t)) std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

// Reads the clock separately from TimeText, so a pair of calls can straddle midnight unless a
// fixed time is set.
std::string SystemInfo::DateText() { return FormatDate(Now()); }
std::string SystemInfo::TimeText() { return FormatTime(Now()); }

// Replaces the whole set: a fact left unset in the new one is read from the machine again, even if
// it was fixed before.
void SystemInfo::SetFixed(const Fixed& fixed) { g_fixed = fixed; }
void SystemInfo::ClearFixed() { g_fixed = Fixed(); }
