/*
 * Checks reading and writing of ini files, mostly through the engine's Ini calls and, where the
 * answer of a refused write matters, through IniFile itself. Each test writes a file into its own
 * temporary folder, points the engine at it with HGE_INIFILE, then compares the values read and
 * the exact bytes left on disk. The path has to be set first: without one, reads give the caller's
 * default and writes are lost.
 */
#include "HgeFixture.h"
#include "TempFolder.h"

#include "platform/ini/IniFile.h"

#include <string>

namespace {

class IniTest : public HgeFixture {
protected:
    // As a member it is destroyed after TearDown, so the folder outlives the engine that uses its
    // files.
    TempFolder dir;
};

// Holds the forms a reader meets: a comment, spaces around '=', an empty value, a word where a
// number may be asked for, a blank line and a quoted value with backslashes.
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
        // The default is returned for a missing key or section and also for a value that is no
        // number: Empty gives 3 and Word gives 5.
        int def, want;
    } ints[] = {
        {"SYSTEM", "Windowed", 0, 1},  {"system", "WINDOWED", 0, 1}, {"SYSTEM", "Missing", 7, 7},
        {"SYSTEM", "Empty", 3, 3},     {"SYSTEM", "Word", 5, 5},     {"DEBUG", "Windowed", 9, 9},
    };
    for (const auto& c : ints) EXPECT_EQ(hge->Ini_GetInt(c.section, c.key, c.def), c.want) << c.section << "/" << c.key;
    EXPECT_FLOAT_EQ(hge->Ini_GetFloat("System", "soundvolume", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(hge->Ini_GetFloat("SYSTEM", "MusicVolume", 0.8f), 0.8f);
    // The quotes around the value are removed, while its backslashes stay as they are.
    EXPECT_STREQ(hge->Ini_GetString("LANGUAGES", "0", "x"), "data\\Text\\English.txt");
    EXPECT_STREQ(hge->Ini_GetString("LANGUAGES", "1", "data\\Text\\English.txt"), "data\\Text\\English.txt");
}

TEST_F(IniTest, SetWritesThroughAndKeepsEveryOtherLine) {
    dir.Write("app.ini", kFixture);
    hge->System_SetState(HGE_INIFILE, dir.File("app.ini").c_str());
    hge->Ini_SetInt("system", "WINDOWED", 0);
    hge->Ini_SetFloat("SYSTEM", "MusicVolume", 0.25f);
    hge->Ini_SetInt("DEBUG", "DebugInfo", 0);

    // A changed entry keeps its place but takes the caller's spelling and loses the spaces around
    // '='. A new key goes after the last entry of its section, before the blank line, and a new
    // section goes to the end after a blank line of its own.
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

TEST_F(IniTest, NulBytesAreDroppedSoTheRewriteReadsTheSame) {
    using namespace std::string_literals;
    const struct {
        const char* what;
        // The s suffix on the texts keeps their NUL bytes; a plain literal would end at the first
        // one.
        std::string file;
        const char *section, *key, *want;
    } cases[] = {
        {"in a section header", "[SYSTEM]\nWindowed=1\n[X\0]\nLanguage=1\n"s, "X", "Language", "1"},
        {"the header's keys stay out of the section before", "[SYSTEM]\n[X\0]\nLanguage=1\n"s, "SYSTEM",
         "Language", "none"},
        {"a run after a value", "[SYSTEM]\nWindowed=1\0\0\0\0\nSysCursor=0\n"s, "SYSTEM", "Windowed", "1"},
        {"a run in place of the last line", "[SYSTEM]\nWindowed=1\n\0\0\0\0\0\0"s, "SYSTEM", "Windowed", "1"},
        {"inside a key", "[SYSTEM]\nWin\0dowed=1\n"s, "SYSTEM", "Windowed", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("app.ini", c.file);
        hge->System_SetState(HGE_INIFILE, dir.File("app.ini").c_str());
        EXPECT_STREQ(hge->Ini_GetString(c.section, c.key, "none"), c.want);
        // The game rewrites the file at start-up; the next start reads the same.
        hge->Ini_SetInt("DEBUG", "DebugInfo", 0);
        EXPECT_EQ(dir.Read("app.ini").find('\0'), std::string::npos);
        // Going to another path and back stands in for the next start of the game.
        hge->System_SetState(HGE_INIFILE, dir.File("other.ini").c_str());
        hge->System_SetState(HGE_INIFILE, dir.File("app.ini").c_str());
        EXPECT_STREQ(hge->Ini_GetString(c.section, c.key, "none"), c.want);
    }
}

// An entry is one line: text that would end it early or read back as another
// line is refused, the file stays as it was and no key is added.
TEST_F(IniTest, SetRefusesTextThatWouldNotReadBackAsOneEntry) {
    using namespace std::string_literals;
    // Each row would plant a second entry or a header if written as given. The value
    // "1\nInjected=1" would leave the lines Volume=1 and Injected=1, and the key "Injected=1"
    // would leave Injected=1=1, which reads back as the key Injected.
    const struct {
        const char* what;
        std::string section, key, value;
    } cases[] = {
        {"line break in the value", "SYSTEM", "Volume", "1\nInjected=1"},
        {"carriage return in the value", "SYSTEM", "Volume", "1\rInjected=1"},
        {"NUL in the value", "SYSTEM", "Volume", "1\0Injected=1"s},
        {"line break in the key", "SYSTEM", "Injected=1\nVolume", "1"},
        {"'=' in the key", "SYSTEM", "Injected=1", "1"},
        {"key starting with '['", "SYSTEM", " [Injected]", "1"},
        {"line break in the section", "SYSTEM]\nInjected=1\n[X", "Volume", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("app.ini", kFixture);
        OrbinFramework::IniFile ini;
        ini.SetPath(dir.File("app.ini"));
        EXPECT_FALSE(ini.Set(c.section, c.key, c.value));
        EXPECT_EQ(dir.Read("app.ini"), kFixture);
        // A second object reads the file afresh, so the answer can't come from anything the
        // refusing one still holds.
        OrbinFramework::IniFile next;
        next.SetPath(dir.File("app.ini"));
        std::string value;
        EXPECT_FALSE(next.Get("SYSTEM", "Injected", &value)) << value;
        EXPECT_FALSE(next.Get("Injected", "Volume", &value)) << value;
    }
}

TEST_F(IniTest, CreatesAMissingFileAndSeesOutsideChanges) {
    hge->System_SetState(HGE_INIFILE, dir.File("new.ini").c_str());
    EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", 4), 4);
    hge->Ini_SetInt("SYSTEM", "Windowed", 1);
    // In a file that starts out missing, the first section gets no blank line before it, unlike
    // one added after other text.
    EXPECT_EQ(dir.Read("new.ini"), "[SYSTEM]\nWindowed=1\n");
    // The engine itself last wrote 1; reading 2 shows that it doesn't answer from its own earlier
    // write once the file has changed.
    dir.Write("new.ini", "[SYSTEM]\nWindowed=2\nextra=1\n");
    EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", 4), 2);
}

// No path is set here. The value 1 isn't kept in memory either, so the read that follows gives its
// default of 0.
TEST_F(IniTest, WithoutAFileGetsGiveDefaultsAndSetsWriteNothing) {
    hge->Ini_SetInt("SYSTEM", "Windowed", 1);
    EXPECT_EQ(hge->Ini_GetInt("SYSTEM", "Windowed", 0), 0);
    EXPECT_FLOAT_EQ(hge->Ini_GetFloat("SYSTEM", "SoundVolume", 1.0f), 1.0f);
    EXPECT_STREQ(hge->Ini_GetString("LANGUAGES", "0", "def"), "def");
}

}  // namespace
