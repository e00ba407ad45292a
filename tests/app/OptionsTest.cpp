/*
 * Exercises how the options record travels between an ini file, the HGE engine state and XML. The
 * ini tests share a fixture that creates the engine and writes a temporary ini file. Each of them
 * points the engine at its text before loading, because LoadFromIni gets no path and reads through
 * the engine. The XML test needs no engine, and the last test chains both routes, feeding loaded
 * ini values through XML and back.
 */
#include "AppTestSupport.h"

#include "app/CLoadRepairs.h"
#include "app/SOptions.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace OrbinFramework;

namespace {

class OptionsIni : public ::testing::Test {
protected:
    void SetUp() override {
        hge_test::Reset();
        hge = hgeCreate(HGE_VERSION);
        ini = dir.File("app.ini");
    }
    void TearDown() override {
        hge->Release();
        hge_test::Reset();
    }
    // The text is on disk before the engine is told the path. A test may call this repeatedly:
    // each call rewrites the same file and sets the state again.
    void PointIniAt(const std::string& text) {
        apptest::WriteFile(ini, text);
        hge->System_SetState(HGE_INIFILE, ini.c_str());
    }

    apptest::TempDir dir;
    std::string ini;
    HGE* hge = nullptr;
};

}  // namespace

TEST_F(OptionsIni, LoadTakesTheSystemKeysWithTheRecordsOwnFallbacks) {
    // Windowed=0 sits in the wrong section, so the expected 1 shows that only SYSTEM counts.
    PointIniAt("[OTHER]\nWindowed=0\n");
    SOptions o;
    o.LoadFromIni();
    EXPECT_FLOAT_EQ(1.0f, o.SoundVolume);
    EXPECT_FLOAT_EQ(0.8f, o.MusicVolume);
    EXPECT_EQ(1, o.Windowed);
    EXPECT_EQ(1, o.SysCursor);

    // Values are taken as they are: no clamping until Apply.
    PointIniAt("[SYSTEM]\nSoundVolume=0\nMusicVolume=0.25\nWindowed=0\nSysCursor=0\n");
    o.LoadFromIni();
    EXPECT_FLOAT_EQ(0.0f, o.SoundVolume);
    EXPECT_FLOAT_EQ(0.25f, o.MusicVolume);
    EXPECT_EQ(0, o.Windowed);
    EXPECT_EQ(0, o.SysCursor);
}

TEST_F(OptionsIni, ApplyClampsSetsTheEngineAndWritesTheIni) {
    PointIniAt("[SYSTEM]\n");
    SOptions o;
    o.SoundVolume = 0.0f;
    o.MusicVolume = 0.5f;
    // Any nonzero value means windowed to the engine, yet the ini must get back the raw 2.
    o.Windowed = 2;
    o.SysCursor = 0;
    o.Apply();
    EXPECT_FLOAT_EQ(0.001f, o.SoundVolume);
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));
    // The sense is inverted: SysCursor 0 hides the mouse and 1 shows it.
    EXPECT_TRUE(hge->System_GetState(HGE_HIDEMOUSE));
    // The -1 fallbacks lie outside the expected values, so a key that Apply failed to write cannot
    // pass.
    EXPECT_NEAR(0.001f, hge->Ini_GetFloat("SYSTEM", "SoundVolume", -1.0f), 1e-6);
    EXPECT_FLOAT_EQ(0.5f, hge->Ini_GetFloat("SYSTEM", "MusicVolume", -1.0f));
    EXPECT_EQ(2, hge->Ini_GetInt("SYSTEM", "Windowed", -1));
    EXPECT_EQ(0, hge->Ini_GetInt("SYSTEM", "SysCursor", -1));

    o.Windowed = 0;
    o.SysCursor = 1;
    o.Apply();
    EXPECT_FALSE(hge->System_GetState(HGE_WINDOWED));
    EXPECT_FALSE(hge->System_GetState(HGE_HIDEMOUSE));

    // What Apply wrote is what the next start reads.
    SOptions back;
    back.LoadFromIni();
    EXPECT_EQ(0, back.Windowed);
    EXPECT_EQ(1, back.SysCursor);
    EXPECT_FLOAT_EQ(0.5f, back.MusicVolume);
}

TEST(OptionsXml, WritesFourAttributesAndReadsWithClamping) {
    TiXmlElement e("options");
    // A fresh record holds 0 for Windowed and SysCursor, unlike the fallback of 1 that LoadFromIni
    // uses for missing keys.
    SOptions().WriteXml(&e);
    EXPECT_STREQ("0.8", e.Attribute("MusicVolume"));
    EXPECT_STREQ("1", e.Attribute("SoundVolume"));
    EXPECT_STREQ("0", e.Attribute("Windowed"));
    EXPECT_STREQ("0", e.Attribute("SysCursor"));
    TiXmlPrinter printer;
    e.Accept(&printer);
    EXPECT_EQ("<options MusicVolume=\"0.8\" SoundVolume=\"1\" Windowed=\"0\" SysCursor=\"0\" />\n",
              printer.Str());

    TiXmlElement in("options");
    in.SetAttribute("SoundVolume", "0");
    in.SetAttribute("MusicVolume", "5");
    SOptions o;
    // Differs from the constructor's 0, so a reset on a missing attribute would show.
    o.Windowed = 1;
    o.ReadXml(&in);
    EXPECT_FLOAT_EQ(0.001f, o.SoundVolume);
    EXPECT_FLOAT_EQ(5.0f, o.MusicVolume);  // kept; the audio manager caps it at 1
    EXPECT_EQ(1, o.Windowed);              // absent: unchanged
}

// Settings a hand or a damaged file put outside the rule (the reproducer's
// three) are read as the rule reads them, never as written: the profile's
// options then hold nothing its next load would repair.
TEST_F(OptionsIni, SettingsOutsideTheRuleNeverReachTheProfile) {
    const struct {
        const char* what;
        const char* ini;
        float sound, music;
        int windowed, cursor;
    } cases[] = {
        {"the reproducer", "[SYSTEM]\nMusicVolume=-inf\nSoundVolume=1e30\nSysCursor=99999999999\nWindowed=1\n", 1.0f,
         0.8f, 1, 1},
        {"below the range", "[SYSTEM]\nMusicVolume=-0.5\nSoundVolume=-1e30\nSysCursor=-3\nWindowed=-99999999999\n",
         0.0f, 0.0f, 0, 0},
        {"not numbers", "[SYSTEM]\nMusicVolume=nan\nSoundVolume=loud\nSysCursor=1.5\nWindowed=0x1\n", 1.0f, 0.8f, 1,
         1},
        {"empty", "", 1.0f, 0.8f, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointIniAt(c.ini);
        SOptions o;
        o.LoadFromIni();
        EXPECT_FLOAT_EQ(o.SoundVolume, c.sound);
        EXPECT_FLOAT_EQ(o.MusicVolume, c.music);
        EXPECT_EQ(o.Windowed, c.windowed);
        EXPECT_EQ(o.SysCursor, c.cursor);

        // LoadFromIni can leave a sound volume of 0, as in the second case, and ReadXml would
        // raise that to 0.001, so clamping comes before writing.
        o.ClampVolumes();
        TiXmlElement written("options");
        o.WriteXml(&written);
        // Constructed before ReadXml, which is not passed it, so that it is in place while the
        // read runs.
        CLoadRepairs repairs("Profile store users.xml");
        SOptions back;
        back.ReadXml(&written);
        EXPECT_EQ(repairs.Count(), 0) << apptest::Print(written);
    }
}
