/*
 * Feeds fixed texts in the format of the Linux system files to the SystemInfo parsers, so the
 * results do not depend on the machine. The last test then covers the queries: SetFixed makes them
 * answer with given values, and ClearFixed brings back those of the running system. That test also
 * sets the process's time zone and restores it at the end.
 */
#include "platform/os/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

TEST(SystemInfoTest, PrettyNameFromOsRelease) {
    // The value may stand in double quotes, single quotes or none, and an escaped quote inside
    // loses its backslash. The key counts only at the start of a line, so the commented-out one
    // gives an empty name.
    struct { const char* text; const char* expect; } const cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Arch Linux'\n", "Arch Linux"},
        {"PRETTY_NAME=Alpine\n", "Alpine"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" OS\"\n", "Say \"hi\" OS"},
        {"# PRETTY_NAME=\"commented\"\nNAME=x\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemInfo::ParsePrettyName(c.text), c.expect) << c.text;

    EXPECT_EQ(SystemInfo::ComposeOsText("Debian GNU/Linux 12 (bookworm)", "Linux", "6.1.0-18-amd64", "x86_64"),
              "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 x86_64");
    // The comma belongs to the name: without a name the text starts with the kernel, and without a
    // kernel it ends after the name.
    EXPECT_EQ(SystemInfo::ComposeOsText("", "Linux", "6.1.0", "aarch64"), "Linux 6.1.0 aarch64");
    EXPECT_EQ(SystemInfo::ComposeOsText("Debian", "", "", ""), "Debian");
    EXPECT_EQ(SystemInfo::ComposeOsText("", "", "", ""), "Unknown");
}

TEST(SystemInfoTest, ProcessorFromTheFirstCpuInfoBlock) {
    // The second block has another vendor and clock, so a parser that read past the blank line
    // would return 800 instead of 3191.
    const char* x86 =
        "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
        "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\nstepping\t: 10\ncpu MHz\t\t: 3191.998\n\n"
        "processor\t: 1\nvendor_id\t: OtherVendor\ncpu MHz\t\t: 800.000\n";
    SystemInfo::Processor p = SystemInfo::ParseCpuInfo(x86, "x86_64");
    EXPECT_EQ(p.vendor, "GenuineIntel");
    EXPECT_EQ(p.identifier, "x86_64 Family 6 Model 158 Stepping 10");
    // The fraction is cut off, not rounded: 3191.998 gives 3191.
    EXPECT_EQ(p.mhz, 3191u);
    EXPECT_EQ(SystemInfo::FormatProcessor(p), "GenuineIntel, x86_64 Family 6 Model 158 Stepping 10, ~3191 Mhz");

    // No vendor and no clock, as on many ARM machines: empty pieces and 0.
    const char* arm = "processor\t: 0\nBogoMIPS\t: 48.00\nmodel name\t: ARMv8 Processor rev 1 (v8l)\n";
    p = SystemInfo::ParseCpuInfo(arm, "aarch64");
    EXPECT_EQ(p.vendor, "");
    // With no family, model and stepping lines to build from, the identifier is the model name,
    // without the machine name before it.
    EXPECT_EQ(p.identifier, "ARMv8 Processor rev 1 (v8l)");
    EXPECT_EQ(p.mhz, 0u);

    p = SystemInfo::ParseCpuInfo("", "x86_64");
    // Empty pieces keep their separators, so the text has the same layout for every processor.
    EXPECT_EQ(SystemInfo::FormatProcessor(p), ", , ~0 Mhz");
}

TEST(SystemInfoTest, MemoryFromMemInfo) {
    const char* meminfo =
        "MemTotal:        2097152 kB\nMemFree:          100000 kB\nMemAvailable:    1048576 kB\n"
        "SwapTotal:       1048576 kB\nCommitLimit:     2097152 kB\nCommitted_AS:     524288 kB\n";
    SystemInfo::Memory m = SystemInfo::ParseMemInfo(meminfo);
    // The file counts in kB: 2097152 * 1024 bytes is 2048 << 20.
    EXPECT_EQ(m.totalPhysical, 2048ull << 20);  // prints as "physical 2048.0 mb"
    EXPECT_EQ(m.availablePhysical, 1024ull << 20);
    EXPECT_EQ(m.totalVirtual, 2048ull << 20);
    // CommitLimit less Committed_AS: 2097152 - 524288 = 1572864 kB, which is 1536 MB.
    EXPECT_EQ(m.availableVirtual, 1536ull << 20);

    // Older kernels lack MemAvailable; overcommitted systems exceed the limit.
    m = SystemInfo::ParseMemInfo("MemTotal: 1024 kB\nMemFree: 512 kB\nCommitLimit: 100 kB\nCommitted_AS: 300 kB\n");
    // MemFree stands in for the absent MemAvailable.
    EXPECT_EQ(m.availablePhysical, 512ull * 1024);
    // 100 - 300 would wrap round to a huge number in an unsigned type, so the result is held at 0.
    EXPECT_EQ(m.availableVirtual, 0u);
    m = SystemInfo::ParseMemInfo("");
    EXPECT_EQ(m.totalPhysical + m.availablePhysical + m.totalVirtual + m.availableVirtual, 0u);
}

TEST(SystemInfoTest, LocalTimeTextsAndFixedValues) {
    const char* oldTz = std::getenv("TZ");
    // Copied before setenv, which may make the pointer stale. Afterwards oldTz serves only to tell
    // whether TZ was set at all.
    std::string savedTz = oldTz ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(SystemInfo::FormatDate(when), "14.11.2023, 22:13");
    EXPECT_EQ(SystemInfo::FormatTime(when), "22:13:20");
    // 22 hours earlier: the hour after midnight is "00", with two digits on a 24-hour clock.
    EXPECT_EQ(SystemInfo::FormatTime(when - 22 * 3600), "00:13:20");

    SystemInfo::Fixed fixed;
    fixed.computerName = "TESTBOX";
    fixed.osText = "Test OS";
    fixed.language = "English";
    fixed.videoText = "";
    fixed.processor = SystemInfo::Processor{"Vendor", "Ident", 1234};
    // Four different values, so a mix-up of the fields would show.
    fixed.memory = SystemInfo::Memory{1, 2, 3, 4};
    fixed.now = when;
    SystemInfo::SetFixed(fixed);
    EXPECT_EQ(SystemInfo::ComputerName(), "TESTBOX");
    EXPECT_EQ(SystemInfo::OsText(), "Test OS");
    EXPECT_EQ(SystemInfo::Language(), "English");
    EXPECT_EQ(SystemInfo::VideoText(), "");
    EXPECT_EQ(SystemInfo::ProcessorInfo().mhz, 1234u);
    EXPECT_EQ(SystemInfo::MemoryStatus().availableVirtual, 4u);
    EXPECT_EQ(SystemInfo::DateText(), "14.11.2023, 22:13");
    EXPECT_EQ(SystemInfo::TimeText(), "22:13:20");

    // Without this the fixed values would stay for later tests in the process. The checks below
    // then read the real machine, so they ask only for plausible values.
    SystemInfo::ClearFixed();
    EXPECT_NE(SystemInfo::OsText(), "Test OS");
    EXPECT_FALSE(SystemInfo::OsText().empty());
    EXPECT_GT(SystemInfo::MemoryStatus().totalPhysical, 0u);

    // An unset TZ is unset again, not left empty, which would mean UTC. tzset makes the time
    // functions take up the change.
    if (oldTz) ::setenv("TZ", savedTz.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
