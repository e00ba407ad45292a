#include "framework/engine/SystemInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace OrbinFramework {

namespace {

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n\"");
    size_t e = s.find_last_not_of(" \t\r\n\"");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "key<sep>value" lines of a text file; the first occurrence of a key wins.
std::map<std::string, std::string> ReadKeyValues(const char* path, char sep)
{
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find(sep);
        if (at == std::string::npos)
            continue;
        std::string key = Trim(line.substr(0, at));
        if (!values.count(key))
            values[key] = Trim(line.substr(at + 1));
    }
    return values;
}

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

double KbToMb(const std::map<std::string, std::string>& info, const char* key)
{
    auto it = info.find(key);
    return it == info.end() ? 0.0 : std::atof(it->second.c_str()) / 1024.0;
}

}  // namespace

std::string GetComputerNameText()
{
    char name[256] = {0};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return std::string();
    return name;
}

std::string GetOsText()
{
    std::string pretty = ReadKeyValues("/etc/os-release", '=')["PRETTY_NAME"];
    utsname u{};
    if (uname(&u) != 0)
        return pretty.empty() ? "Unknown" : pretty;
    std::string kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
    return pretty.empty() ? kernel : pretty + ", " + kernel;
}

std::string GetLanguageText()
{
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value)
            return value;
    }
    return std::string();
}

std::string GetProcessorText()
{
    auto cpu = ReadKeyValues("/proc/cpuinfo", ':');
    std::string identifier = cpu["model name"];
    if (identifier.empty() && cpu.count("cpu family"))
        identifier = "Family " + cpu["cpu family"] + " Model " + cpu["model"] + " Stepping " +
                     cpu["stepping"];
    long mhz = cpu.count("cpu MHz") ? std::atol(cpu["cpu MHz"].c_str()) : 0;
    return cpu["vendor_id"] + ", " + identifier + ", ~" + std::to_string(mhz) + " Mhz";
}

std::string GetVideoText()
{
    // Asked before any graphics context exists, so only what the kernel tells.
    for (int card = 0; card < 8; ++card) {
        std::string dev = "/sys/class/drm/card" + std::to_string(card) + "/device/";
        std::string vendor = ReadFirstLine(dev + "vendor");
        if (vendor.empty())
            continue;
        std::string device = ReadFirstLine(dev + "device");
        char link[256] = {0};
        std::string driver;
        ssize_t n = readlink((dev + "driver").c_str(), link, sizeof(link) - 1);
        if (n > 0) {
            driver = link;
            size_t slash = driver.rfind('/');
            if (slash != std::string::npos)
                driver = driver.substr(slash + 1);
        }
        int parts[4] = {0, 0, 0, 0};
        std::string version = ReadFirstLine("/sys/module/" + driver + "/version");
        std::sscanf(version.c_str(), "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]);
        char text[512];
        std::snprintf(text, sizeof(text),
                      "%s, D3D Driver: %s, Version: %d.%d.%d.%d, MaxSimultaneousTextures: %d",
                      (vendor + ":" + device).c_str(), driver.c_str(), parts[0], parts[1],
                      parts[2], parts[3], 8);
        return text;
    }
    return std::string();
}

std::string GetMemoryText()
{
    auto mem = ReadKeyValues("/proc/meminfo", ':');
    char text[256];
    std::snprintf(text, sizeof(text),
                  "physical %.1f mb (available %.1f mb), virtual %.1f mb (available %.1f mb)",
                  KbToMb(mem, "MemTotal"), KbToMb(mem, "MemAvailable"), KbToMb(mem, "SwapTotal"),
                  KbToMb(mem, "SwapFree"));
    return text;
}

}  // namespace OrbinFramework
