/*
 * Checks the options screen against the engine, the audio, app.ini and the player's profile, which
 * all hold a share of the same settings. A test sets up the file, the engine mode or a profile,
 * opens the screen, works its sliders and boxes, and then leaves by OK or Cancel. Changes reach
 * the engine and the audio at once, while the file and the profile get them on OK and the earlier
 * values come back on Cancel. The starting state has to be in place before the screen opens,
 * because opening reads the settings and writes the real window mode to the file.
 */
#include "DialogTestSupport.h"

#include "framework/gui/CCheckBoxEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CSliderEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/hge/hgeRect.h"
#include "frontend/CCreditsScreen.h"
#include "frontend/COptionsScreen.h"
#include "platform/os/MessageBox.h"

#include <fstream>
#include <sstream>

namespace frontend_test {
namespace {

class OptionsTest : public DialogTest {
protected:
    // App() casts the engine to CGameApp without a check and relies on this being true.
    bool UseGameApp() const override { return true; }
    void SetUp() override {
        DialogTest::SetUp();
        // Warnings are recorded so that a test can read their text. The list is emptied as well,
        // since the count is compared exactly.
        MessageBox::SetRecording(true);
        MessageBox::ClearRecorded();
        // A desktop larger than the 800 x 600 game, so that switching to a window gives no warning
        // unless a test shrinks it.
        App()->desktopWidth = 1920;
        App()->desktopHeight = 1080;
        App()->screenWidth = 800;
        App()->screenHeight = 600;
    }
    void TearDown() override {
        // The recorder is reached through static calls, so it is emptied and switched off here to
        // keep it from affecting later tests.
        MessageBox::ClearRecorded();
        MessageBox::SetRecording(false);
        DialogTest::TearDown();
    }
    CGameApp* App() const { return static_cast<CGameApp*>(engine.get()); }

    // Returns after twelve frames, when the screen is ready for clicks and keys. The pointer is
    // replaced at each call, so tests that open the screen repeatedly close the old one first.
    COptionsScreen* Open(float layer = 15.0f) {
        options = Add(new COptionsScreen, layer);
        Frames(12);
        return options;
    }
    // The whole file as text, so that one comparison shows whether anything was written.
    std::string Ini() const {
        std::ifstream in(folder.File("app.ini"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Windowed() const { return engine->hge->System_GetState(HGE_WINDOWED); }
    bool HideMouse() const { return engine->hge->System_GetState(HGE_HIDEMOUSE); }
    // The default of -1 lies outside the volumes and flags expected here, so a missing key cannot
    // pass for a stored value.
    float IniFloat(const char* key) const { return engine->hge->Ini_GetFloat("SYSTEM", key, -1.0f); }
    int IniInt(const char* key) const { return engine->hge->Ini_GetInt("SYSTEM", key, -1); }
    // A click on the slider at a share of its track.
    void Slide(CSliderEntity* slider, float share) {
        // The track is the hit box less the margin at both ends. With a box from 400 to 600 and a
        // margin of 10, say, it runs from 410 to 590 and a share of 0.5 clicks at 500.
        const float left = slider->hitRect.x1 + slider->margin, right = slider->hitRect.x2 - slider->margin;
        const float x = left + share * (right - left), y = (slider->hitRect.y1 + slider->hitRect.y2) / 2;
        Frame(x, y, {{HGEK_LBUTTON, true}});
        Frame(x, y, {{HGEK_LBUTTON, false}});
    }

    COptionsScreen* options = nullptr;
};

// Every control where the window at (400, 290) puts it: its hit box's
// middle and size on the screen, its hot keys. The credits have none.
TEST_F(OptionsTest, ControlsStandAsLaidOut) {
    Open();
    ExpectControlsAt({
        {"OK", options->okButton, 220, 450, 130, 60, {HGEK_ENTER}},
        {"cancel", options->cancelButton, 580, 450, 130, 60, {HGEK_ESCAPE}},
        {"credits", options->creditsButton, 400, 450, 130, 60, {}},
        {"music", options->musicSlider, 500, 160, 200, 50, {}},
        {"sound", options->soundSlider, 500, 220, 200, 50, {}},
        {"full screen", options->windowedBox, 410, 270, 50, 44, {}},
        {"system cursor", options->cursorBox, 410, 320, 50, 44, {}},
    }, options->window);
}

TEST_F(OptionsTest, SettingsFileDecidesSlidersBoxesAudioAndEngine) {
    // engineWindowed is the mode set before the screen opens, windowed the mode expected
    // afterwards. A null logged means that the log is not checked.
    struct Case {
        const char* what;
        const char* ini;
        bool engineWindowed;
        float music, sound;
        bool fullScreenTicked, cursorTicked;
        bool windowed, hideMouse;
        const char* logged;
    };
    // Volumes out of range go to the nearest end (2.5 to 1, -1 to 0), while nan and inf give the
    // same 0.8 and 1.0 as missing keys. A cursor value of 7 counts as on. The full screen box is
    // the opposite of Windowed, and hideMouse the opposite of SysCursor.
    const Case cases[] = {
        {"all keys", "[SYSTEM]\nSoundVolume=0.5\nMusicVolume=0.25\nWindowed=1\nSysCursor=0\n", true, 0.25f, 0.5f,
         false, false, true, true, nullptr},
        {"keys missing", "[SYSTEM]\n", true, 0.8f, 1.0f, false, true, true, false, nullptr},
        {"engine full screen wins", "[SYSTEM]\nWindowed=1\nSysCursor=1\n", false, 0.8f, 1.0f, true, true, false,
         false, nullptr},
        {"out of range", "[SYSTEM]\nSoundVolume=2.5\nMusicVolume=-1\nWindowed=1\nSysCursor=7\n", true, 0.0f, 1.0f,
         false, true, true, false, "out of range"},
        {"not a number", "[SYSTEM]\nSoundVolume=nan\nMusicVolume=inf\nWindowed=1\nSysCursor=0\n", true, 0.8f,
         1.0f, false, false, true, true, "not a number it can hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise a message logged by an earlier row could satisfy the check of this one.
        hge_test::ClearLog();
        folder.Write("app.ini", c.ini);
        engine->hge->System_SetState(HGE_WINDOWED, c.engineWindowed);
        Open();
        EXPECT_FLOAT_EQ(options->musicSlider->GetValue(), c.music);
        EXPECT_FLOAT_EQ(options->soundSlider->GetValue(), c.sound);
        EXPECT_FLOAT_EQ(engine->audio->GetMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(engine->audio->GetSoundVolume(), c.sound);
        EXPECT_EQ(options->windowedBox->ticked, c.fullScreenTicked);
        EXPECT_EQ(options->cursorBox->ticked, c.cursorTicked);
        EXPECT_EQ(Windowed(), c.windowed);
        EXPECT_EQ(HideMouse(), c.hideMouse);
        // In the row where the engine is in full screen the file says 1 and must read 0 now.
        EXPECT_EQ(IniInt("Windowed"), c.engineWindowed ? 1 : 0) << "the real mode is written at opening";
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
        // Escape cancels and closes the screen, so the next row reads its own file in a new one.
        Key(HGEK_ESCAPE);
        Frames(12);
        EXPECT_TRUE(Live<COptionsScreen>().empty());
    }
}

TEST_F(OptionsTest, ChangesTakeEffectAtOnceAndWriteNothingUntilOk) {
    engine->hge->System_SetState(HGE_WINDOWED, true);
    Open();
    // Taken after opening, because opening already writes the window mode and would spoil the
    // comparison.
    const std::string before = Ini();
    Slide(options->musicSlider, 0.5f);
    Slide(options->soundSlider, 0.0f);
    EXPECT_NEAR(engine->audio->GetMusicVolume(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(engine->audio->GetSoundVolume(), 0.0f);
    Click(options->windowedBox);
    // Ticking the box means full screen, so the windowed state turns false.
    EXPECT_FALSE(Windowed()) << "full screen at once";
    Click(options->cursorBox);
    EXPECT_FALSE(HideMouse());
    EXPECT_EQ(Ini(), before);
    EXPECT_EQ(GetGameData()->GetCurrentPlayer(), nullptr);

    // OK without a profile applies the working options: 0 is stored as 0.001.
    Key(HGEK_ENTER);
    EXPECT_FLOAT_EQ(IniFloat("SoundVolume"), 0.001f);
    EXPECT_NEAR(IniFloat("MusicVolume"), 0.5f, 0.01f);
    EXPECT_EQ(IniInt("Windowed"), 0);
    EXPECT_EQ(IniInt("SysCursor"), 1);
    EXPECT_TRUE(options->closeWhenFaded);
}

TEST_F(OptionsTest, OkMakesTheChangesTheProfilesOwn) {
    AddProfiles({"ANA"}, "ANA");
    engine->hge->System_SetState(HGE_WINDOWED, true);
    Open();
    Slide(options->musicSlider, 0.0f);
    Click(options->cursorBox);
    Click(options->okButton);
    const SOptions& stored = GetGameData()->GetCurrentPlayer()->options;
    EXPECT_FLOAT_EQ(stored.MusicVolume, 0.001f);
    // The sound slider was not touched, so OK must store 0.5 without any change made on the
    // screen.
    EXPECT_FLOAT_EQ(stored.SoundVolume, 0.5f);
    EXPECT_EQ(stored.Windowed, 1);
    EXPECT_EQ(stored.SysCursor, 1);
    EXPECT_FLOAT_EQ(IniFloat("MusicVolume"), 0.001f);
    EXPECT_EQ(IniInt("SysCursor"), 1);
    EXPECT_FALSE(HideMouse());
}

TEST_F(OptionsTest, CancelPutsBackEngineFileAndTheProfilesRecord) {
    AddProfiles({"ANA"}, "ANA");
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    player->options.MusicVolume = 0.25f;
    player->options.Windowed = 1;
    engine->hge->System_SetState(HGE_WINDOWED, true);
    // A copy and not a reference, since the record itself changes before Cancel is pressed.
    const SOptions before = player->options;
    Open();
    Slide(options->musicSlider, 1.0f);
    Click(options->windowedBox);
    ASSERT_FALSE(Windowed());
    // The application's frame hook sees the real mode differ from the file
    // and re-reads the profile's record from it.
    App()->OnFrame(0.0f);
    // Makes sure that the record really has changed; otherwise Cancel would have nothing to put
    // back and the last checks would prove little.
    ASSERT_EQ(player->options.Windowed, 0);
    Click(options->cancelButton);
    EXPECT_TRUE(Windowed());
    EXPECT_FLOAT_EQ(engine->audio->GetMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(IniFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(IniInt("Windowed"), 1);
    EXPECT_EQ(player->options.Windowed, before.Windowed);
    EXPECT_FLOAT_EQ(player->options.MusicVolume, before.MusicVolume);
}

TEST_F(OptionsTest, BoxesFollowTheirOwnRules) {
    engine->hge->System_SetState(HGE_WINDOWED, false);
    Open();
    ASSERT_TRUE(options->windowedBox->ticked);
    // A window on a desktop no larger than the game warns.
    App()->desktopWidth = 800;
    // Exactly the game's size, so the warning must come when the two are equal and not just when
    // the desktop is smaller.
    App()->desktopHeight = 600;
    Click(options->windowedBox);
    EXPECT_TRUE(Windowed());
    ASSERT_EQ(MessageBox::Recorded().size(), 1u);
    EXPECT_EQ(MessageBox::Recorded()[0].text, "This resolution does not support windowed mode.");
    // The cursor box twice leaves the setting as it was.
    const bool hide = HideMouse();
    Click(options->cursorBox);
    Click(options->cursorBox);
    EXPECT_EQ(HideMouse(), hide);
    EXPECT_EQ(options->working.SysCursor, 0);
    // A mode changed by other means is followed within one frame.
    engine->hge->System_SetState(HGE_WINDOWED, false);
    // One frame is enough for the box and the working options to take over a mode set behind the
    // screen's back.
    Frame();
    EXPECT_TRUE(options->windowedBox->ticked);
    EXPECT_EQ(options->working.Windowed, 0);
}

TEST_F(OptionsTest, CreditsOpenAboveWithoutAKeyAndHandBackTheMusic) {
    // Two layers show that the credits are placed relative to the options: 15 gives 20 and 55
    // gives 60.
    for (float layer : {15.0f, 55.0f}) {
        SCOPED_TRACE(layer);
        Open(layer);
        EXPECT_TRUE(options->creditsButton->hotKeys.empty());
        EXPECT_EQ(options->okButton->hotKeys, std::vector<int>{HGEK_ENTER});
        EXPECT_EQ(options->cancelButton->hotKeys, std::vector<int>{HGEK_ESCAPE});
        Click(options->creditsButton);
        auto credits = Live<CCreditsScreen>();
        ASSERT_EQ(credits.size(), 1u);
        EXPECT_EQ(credits[0]->name, "credits");
        EXPECT_FLOAT_EQ(credits[0]->GetAbsoluteLayer(), layer + 5.0f);
        Frames(12);
        Key(HGEK_ESCAPE);  // the credits have no Escape; the options are paused
        EXPECT_EQ(Top(), credits[0]);
        EXPECT_FALSE(options->closeWhenFaded);
        // Stops the track so that closing the credits has to start it again; with the music still
        // playing, the check below could pass without that.
        engine->audio->StopMusic("Music2", false);
        // Both screens use Enter, and the key may reach only the credits on top, not the OK button
        // beneath.
        Key(HGEK_ENTER);
        EXPECT_EQ(Top(), options);
        EXPECT_FALSE(options->closeWhenFaded) << "Enter closed the credits only";
        CMusicTrack* music = engine->audio->GetCurrentMusic();
        EXPECT_TRUE(music && music == engine->audio->GetMusic("Music2") && music->IsPlaying());
        Frames(12);
        Key(HGEK_ESCAPE);
        Frames(12);
        EXPECT_TRUE(Live<COptionsScreen>().empty());
    }
}

}  // namespace
}  // namespace frontend_test
