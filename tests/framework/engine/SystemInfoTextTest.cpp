/*
 * Fixes what the system layer reports about the machine, then compares the texts the framework
 * builds from it. The fixed values must be set before the text functions are called.
 */
#include "framework/engine/SystemInfo.h"

#include "platform/os/SystemInfo.h"

#include <gtest/gtest.h>

namespace {

class SystemInfoTextTest : public ::testing::Test {
protected:
    // The fixed values are static state, so they are cleared for the tests that follow.
    void TearDown() override { SystemInfo::ClearFixed(); }
};

}  // namespace

TEST_F(SystemInfoTextTest, MachineTextsAsTheLogPrintsThem)
{
    SystemInfo::Fixed fixed;
    fixed.computerName = "hut";
    fixed.osText = "Debian GNU/Linux 12 (bookworm), Linux 6.1.0 x86_64";
    fixed.language = "en_US.UTF-8";
    fixed.processor = SystemInfo::Processor{"GenuineIntel", "Family 6 Model 158", 3600};
    SystemInfo::Memory memory;
    // The ull suffix matters: 2048 times 1048576 is 2 to the 31st, too large for a 32-bit int.
    // Divided by 1048576 again, it prints as 2048.0, and half a megabyte as 0.5.
    memory.totalPhysical = 2048ull * 1048576;
    memory.availablePhysical = 1048576 / 2;
    memory.totalVirtual = 4096ull * 1048576;
    memory.availableVirtual = 0;
    fixed.memory = memory;
    fixed.videoText = "card0: vendor 0x8086, device 0x3e92, driver i915";
    SystemInfo::SetFixed(fixed);

    EXPECT_EQ("hut", OrbinFramework::GetComputerNameText());
    EXPECT_EQ("Debian GNU/Linux 12 (bookworm), Linux 6.1.0 x86_64", OrbinFramework::GetOsText());
    EXPECT_EQ("en_US.UTF-8", OrbinFramework::GetLanguageText());
    EXPECT_EQ("GenuineIntel, Family 6 Model 158, ~3600 Mhz", OrbinFramework::GetProcessorText());
    EXPECT_EQ("physical 2048.0 mb (available 0.5 mb), virtual 4096.0 mb (available 0.0 mb)",
              OrbinFramework::GetMemoryText());
    EXPECT_EQ("card0: vendor 0x8086, device 0x3e92, D3D Driver: i915, Version: 0.0.0.0, "
              "MaxSimultaneousTextures: 0",
              OrbinFramework::GetVideoText());
}

TEST_F(SystemInfoTextTest, UnknownPiecesStayEmpty)
{
    SystemInfo::Fixed fixed;
    // Present but blank: separators and unit still print, with 0 as the speed.
    fixed.processor = SystemInfo::Processor{};
    fixed.videoText = "";
    SystemInfo::SetFixed(fixed);
    EXPECT_EQ(", , ~0 Mhz", OrbinFramework::GetProcessorText());
    EXPECT_EQ("", OrbinFramework::GetVideoText());
}
