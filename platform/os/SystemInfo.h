// Facts about the machine for the HTML log: computer name, system,
// language, processor, video adapter, memory and the local time. Every
// fact can be replaced by a fixed value for tests; the parsers are public
// so that they can be tested on sample text.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

class SystemInfo {
public:
    struct Processor {
        std::string vendor;      // "GenuineIntel"; empty when unknown
        std::string identifier;  // "x86_64 Family 6 Model 158 Stepping 10", or the model name
        unsigned mhz = 0;        // clock, truncated; 0 when unknown
    };
    struct Memory {  // bytes
        uint64_t totalPhysical = 0;
        uint64_t availablePhysical = 0;
        uint64_t totalVirtual = 0;  // commit limit: what the system can hand out
        uint64_t availableVirtual = 0;
    };

    static std::string ComputerName();
    // "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 x86_64";
    // "Unknown" when nothing can be read.
    static std::string OsText();
    // The locale the user runs under, e.g. "en_US.UTF-8".
    static std::string Language();
    static Processor ProcessorInfo();
    // "GenuineIntel, x86_64 Family 6 Model 158 Stepping 10, ~3192 Mhz";
    // unknown pieces stay empty and the clock reads 0.
    static std::string ProcessorText();
    // The first display adapter; empty when headless or none is found.
    static std::string VideoText();
    static Memory MemoryStatus();
    // Local time as "DD.MM.YYYY, HH:MM" and as "HH:MM:SS".
    static std::string DateText();
    static std::string TimeText();

    // Parsers of the system files.
    static std::string ParsePrettyName(const std::string& osRelease);
    static std::string ComposeOsText(const std::string& prettyName, const std::string& kernelName,
                                     const std::string& kernelRelease, const std::string& machine);
    static Processor ParseCpuInfo(const std::string& cpuinfo, const std::string& machine);
    static std::string FormatProcessor(const Processor& processor);
    static Memory ParseMemInfo(const std::string& meminfo);
    static std::string FormatDate(std::time_t when);
    static std::string FormatTime(std::time_t when);

    struct Fixed {
        std::optional<std::string> computerName, osText, language, videoText;
        std::optional<Processor> processor;
        std::optional<Memory> memory;
        std::optional<std::time_t> now;
    };
    // Values that replace what the machine says, until ClearFixed.
    static void SetFixed(const Fixed& fixed);
    static void ClearFixed();
};
