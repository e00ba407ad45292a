#include "framework/engine/SystemInfo.h"

#include "platform/os/SystemInfo.h"

#include <cstdio>

namespace OrbinFramework {

std::string GetComputerNameText()
{
    return SystemInfo::ComputerName();
}

std::string GetOsText()
{
    return SystemInfo::OsText();
}

std::string GetLanguageText()
{
    return SystemInfo::Language();
}

std::string GetProcessorText()
{
    SystemInfo::Processor p = SystemInfo::ProcessorInfo();
    return p.vendor + ", " + p.identifier + ", ~" + std::to_string(p.mhz) + " Mhz";
}

std::string GetVideoText()
{
    std::string adapter = SystemInfo::VideoText();
    if (adapter.empty())
        return std::string();
    std::string driver;
    const std::string driverTag = ", driver ";
    size_t at = adapter.find(driverTag);
    if (at != std::string::npos) {
        driver = adapter.substr(at + driverTag.size());
        adapter.erase(at);
    }
    // Only the adapter and driver are known before a graphics context exists.
    char text[512];
    std::snprintf(text, sizeof(text),
                  "%s, D3D Driver: %s, Version: %d.%d.%d.%d, MaxSimultaneousTextures: %d",
                  adapter.c_str(), driver.c_str(), 0, 0, 0, 0, 0);
    return text;
}

std::string GetMemoryText()
{
    SystemInfo::Memory m = SystemInfo::MemoryStatus();
    const double mb = 1048576.0;
    char text[256];
    std::snprintf(text, sizeof(text),
                  "physical %.1f mb (available %.1f mb), virtual %.1f mb (available %.1f mb)",
                  m.totalPhysical / mb, m.availablePhysical / mb, m.totalVirtual / mb,
                  m.availableVirtual / mb);
    return text;
}

}  // namespace OrbinFramework
