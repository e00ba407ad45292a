#include "HgeFixture.h"
#include "TempFolder.h"

#include <string>

namespace {

class IniTest : public HgeFixture {
protected:
    TempFolder dir;
};

const char* kFixture =
    "; settings\n"
    "[SYSTEM]\n"
    "Windowed = 1\n"
    "SoundVolume=0.5\n"
    "Empty=\n"
    "Word=abc\n"
    "\n"
    "[languages]\n"
    "0=\"data\\Text\\English.txt\"\n";

TEST_F(IniTest, ReadsCaseInsensitivelyWithDefaults) {
    dir.Write("app.ini", kFixture);
    hge->System_SetState(HGE_INIFILE, dir.File("app.ini").c_str());
    const struct {
        const char *section, *key;
        int def, want;
    } ints[] = {
        {"SYSTEM", "Windowed", 0, 1},  {"system", "WINDOWED", 0, 1}, {"SYSTEM", "Missing", 7, 7},
        {"SYSTEM", "Empty", 3, 3},     {"SYSTEM", "Word", 5, 0},     {"DEBUG", "Windowed", 9, 9},
    };
    for (const auto& c : ints) EXPECT_EQ(hge->Ini_GetInt(c.section, c.key, c.def), c.want) << c.section << "/" << c.key;
    EXPECT_FLOAT_EQ(hge->Ini_GetFloat("System", "soundvolume", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(hge->Ini_GetFloat("SYSTEM", "MusicVolume", 0.8f), 0.8f);
    EXPECT_STREQ(hge->Ini_GetString("LANGUAGES", "0", "x"), "data\\Text\\English.txt");
    EXPECT_STREQ(hge->Ini_GetString("LANGUAGES", "1", "data\\Text\\English.txt"), "data\\Text\\English.txt");
}

TEST_F(IniTest, SetWritesThroughAndKeepsEveryOtherLine) {
    dir.Write("app.ini", kFixture);
    hge->System_SetState(HGE_INIFILE, dir.File("app.ini").c_str());
    hge->Ini_SetInt("system", "WINDOWED", 0);
    hge->Ini_SetFloat("SYSTEM", "MusicVolume", 0.25f);
    hge->Ini_SetInt("DEBUG", "DebugInfo", 0);

    EXPECT_EQ(dir.Read("app.ini"),
              "; settings\n"
              "[SYSTEM]\n"
              "WINDOWED=0\n"
              "SoundVolume=0.5\n"
              "Empty=\n"
              "Word=abc\n"
              "MusicVolume=0.25\n"
              "\n"
              "[languages]\n"
              "0=\"data\\Text\\English.txt\"\n"
              "\n"
              "[DEBUG]\n"
              "DebugInfo=0\n");
    EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", 1), 0);
    EXPECT_FLOAT_EQ(hge->Ini_GetFloat("SYSTEM", "MusicVolume", 1.0f), 0.25f);
}

TEST_F(IniTest, CreatesAMissingFileAndSeesOutsideChanges) {
    hge->System_SetState(HGE_INIFILE, dir.File("new.ini").c_str());
    EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", 4), 4);
    hge->Ini_SetInt("SYSTEM", "Windowed", 1);
    EXPECT_EQ(dir.Read("new.ini"), "[SYSTEM]\nWindowed=1\n");
    dir.Write("new.ini", "[SYSTEM]\nWindowed=2\nextra=1\n");
    EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", 4), 2);
}

TEST_F(IniTest, WithoutAFileGetsGiveDefaultsAndSetsWriteNothing) {
    hge->Ini_SetInt("SYSTEM", "Windowed", 1);
    EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", 0), 0);
    EXPECT_FLOAT_EQ(hge->Ini_GetFloat("SYSTEM", "SoundVolume", 1.0f), 1.0f);
    EXPECT_STREQ(hge->Ini_GetString("LANGUAGES", "0", "def"), "def");
}

}  // namespace
