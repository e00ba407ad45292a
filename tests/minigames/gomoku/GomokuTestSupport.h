// Shared set-up of the gomoku board and screen tests: the headless engine
// with an entity manager, the null audio device with the game's sounds, a
// small resource script (egg, nest, chips, win animations, line pieces) and
// a string table in a scratch folder; a listener recording the board's
// messages; a current player.
#pragma once

#include "app/AppTestSupport.h"
#include "app/CGameData.h"
#include "app/SAppearance.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/engine/CStringManager.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "support/HeadlessEngine.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"
#include "support/TinyWav.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace gomoku_test {

using namespace OrbinFramework;

constexpr float kStep = 0.01f;

const char* const kSounds[] = {"ButtonPress", "MouseOver", "Hatch_egg_mini", "Eggs_Collect", "Eggs_Collect_2",
                               "LevelComplete"};

const char* const kLineSprites[] = {"EW", "EW_2", "SN", "SN_2", "SW_NE", "SW_NE_2", "SE_NW", "SE_NW_2"};

class MessageLog : public CQuestionListener {
public:
    void OnAnswer(const std::string& name, bool yes) override { messages.push_back(name + (yes ? "+" : "")); }
    std::vector<std::string> messages;
};

class GomokuTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio_test::UseNullDevice();
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        folder.Write("app.ini", "[DEBUG]\nDebugInfo=0\n");
        ASSERT_TRUE(StartHeadlessEngine(engine, folder.File("app.ini")));
        engine->entityManager = new CEntityManager;
        engine->audio = new CAudioManager;
        ASSERT_TRUE(engine->audio->OpenDevice());
        folder.Write("tiny.wav", TinyWav());
        for (const char* sound : kSounds) engine->audio->LoadSound(sound, folder.File("tiny.wav"), 1.0f);
        folder.Write("pic.tga", TinyTga(48, 54));
        folder.Write("font.tga", TinyTga(32, 32));
        folder.Write("test.fnt", "[HGEFONT]\r\nBitmap=font.tga\r\nChar=\"+\",0,0,10,20,0,0\r\n"
                                 "Char=20,16,0,4,1,0,0\r\n");
        folder.Write("strings.txt", strings);
        folder.Write("main.res", ResourceScript());
        engine->resources = new hgeResourceManager(folder.File("main.res").c_str());
        engine->strings = new CStringManager;
        engine->strings->Load(folder.File("strings.txt"));
        GetFontRegistry()->LoadFont("Doriv_0", folder.File("test.fnt"));
        apptest::ResetGameData(folder.Path());
        ASSERT_TRUE(GetGameData()->CreateProfile("Ann", SAppearance()));
        ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
    }

    void TearDown() override {
        GetFontRegistry()->Clear();
        engine.reset();
        apptest::ResetGameData(folder.Path());
        audio_test::UseEnvironment();
        unsetenv("XDG_DATA_HOME");
    }

    std::string ResourceScript() const {
        const std::string pic = folder.File("pic.tga");
        std::string script = "Texture \"pic\" { filename = \"" + pic + "\" }\n";
        for (const char* texture : {"Shock", "WindowOptimal"})
            script += std::string("Texture \"") + texture + "\" { filename = \"" + pic + "\" }\n";
        // Egg boxes 40 x 50 centred: cells 48 x 54 apart leave gaps between them.
        for (const char* sprite : {"ButtonWhite", "BackgroundGomoku", "Nest", "Dinosaur_Egg", "Dinosaur_1_egg_up",
                                   "Dinosaur_2_egg_up"})
            script += std::string("Sprite \"") + sprite +
                      "\" { texture = \"pic\" rect = 0, 0, 40, 50 hotspot = 20, 25 }\n";
        // Line pieces told apart by their widths 11..18.
        int width = 10;
        for (const char* line : kLineSprites)
            script += std::string("Sprite \"") + line + "\" { texture = \"pic\" rect = 0, 0, " +
                      std::to_string(++width) + ", 8 }\n";
        for (const char* anim : {"Dinosaur_1_win", "Dinosaur_2_win"})
            script += std::string("Animation \"") + anim +
                      "\" { texture = \"pic\" rect = 0, 0, 40, 50 frames = 4 fps = 10 hotspot = 20, 25 }\n";
        return script;
    }

    CEntityManager* Manager() const { return engine->entityManager; }

    void Frame(float dt = kStep, std::initializer_list<std::pair<int, bool>> keys = {}) {
        hge_test::SetMouse(mouseX, mouseY);
        StepHeadlessFrame(*engine, mouseX, mouseY, keys, dt);
        EndSounds();
    }
    void RunFor(float seconds, float dt = kStep) {
        for (float t = 0; t < seconds - dt / 2; t += dt) Frame(dt);
    }
    // A left click at (x, y): the button goes down in one frame, up in the next.
    void Click(float x, float y) {
        mouseX = x;
        mouseY = y;
        Frame(kStep, {{HGEK_LBUTTON, true}});
        Frame(kStep, {{HGEK_LBUTTON, false}});
    }

    int Played(const std::string& name) {
        CSoundTrack* track = engine->audio->GetSound(name);
        audio_test::StreamState state;
        if (!track || !audio_test::Inspect(track->GetStream().get(), &state)) return -1;
        return state.starts;
    }
    void EndSounds() {
        for (const char* sound : kSounds)
            if (CSoundTrack* track = engine->audio->GetSound(sound)) audio_test::EndStream(track->GetStream().get());
    }

    // In the manager and not killed; a deleted entity is looked for, never read.
    bool Lives(const CEntity* e) const {
        for (const CEntity* x : Manager()->entities)
            if (x == e) return !x->dead;
        return false;
    }

    std::string strings =
        "[HGESTRINGTABLE]\nGOMOKU_NAME=\"Choose\"\nTEXT_START_MINI_GAME_1=\"rules\"\n"
        "WIN_MINI_GAME_GOMOKU_1=\"Well played! \"\nWIN_MINI_GAME_GOMOKU_2=\"Eggs collected: \"\n"
        "WIN_MINI_GAME_GOMOKU_3=\"(one for every egg in your rows of five).\"\nQ_ESCAPE_MINI_GAME=\"Leave?\"\n";
    ScratchFolder folder;
    std::unique_ptr<CEngine> engine;
    float mouseX = -100;
    float mouseY = -100;
};

}  // namespace gomoku_test
