/*
 * Builds one-line texts from what the platform layer reports, asking again on each call and
 * keeping no state. Most functions pass a value on or format it. The video text has two sources,
 * the last OpenGL context and the system's adapter text, and both end in the same layout.
 */
#include "framework/engine/SystemInfo.h"

#include "platform/gfx/GlBackend.h"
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
    char text[512];
    // Once a graphics context exists it names the adapter and the driver.
    const GlBackend::ContextInfo& gl = GlBackend::LastContext();
    if (!gl.renderer.empty()) {
        int v[3] = {0, 0, 0};
        // Parsing stops at the first part that does not fit and leaves the rest zero: "4.6 Mesa"
        // gives 4, 6, 0, and a version starting with a word gives three zeros.
        std::sscanf(gl.version.c_str(), "%d.%d.%d", &v[0], &v[1], &v[2]);
        std::snprintf(text, sizeof(text),
                      "%s, D3D Driver: %s, Version: %d.%d.%d.%d, MaxSimultaneousTextures: %d",
                      gl.renderer.c_str(), gl.version.c_str(), v[0], v[1], v[2], 0, gl.textureUnits);
        return text;
    }
    std::string adapter = SystemInfo::VideoText();
    if (adapter.empty())
        return std::string();
    std::string driver;
    const std::string driverTag = ", driver ";
    size_t at = adapter.find(driverTag);
    // "X, driver Y" splits into adapter "X" and driver "Y". The driver is copied out before the
    // erase cuts it off. Without the tag the whole text is the adapter.
    if (at != std::string::npos) {
        driver = adapter.substr(at + driverTag.size());
        adapter.erase(at);
    }
    // Without a graphics context only the adapter and driver are known.
    std::snprintf(text, sizeof(text),
                  "%s, D3D Driver: %s, Version: %d.%d.%d.%d, MaxSimultaneousTextures: %d",
                  adapter.c_str(), driver.c_str(), 0, 0, 0, 0, 0);
    return text;
}

std::string GetMemoryText()
{
    SystemInfo::Memory m = SystemInfo::MemoryStatus();
    // A double divisor keeps the fraction: 1572864 bytes print as 1.5.
    const double mb = 1048576.0;
    char text[256];
    std::snprintf(text, sizeof(text),
                  "physical %.1f mb (available %.1f mb), virtual %.1f mb (available %.1f mb)",
                  m.totalPhysical / mb, m.availablePhysical / mb, m.totalVirtual / mb,
                  m.availableVirtual / mb);
    return text;
}

}  // namespace OrbinFramework
