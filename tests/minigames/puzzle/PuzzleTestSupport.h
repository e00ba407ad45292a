// Shared set-up of the puzzle field and screen tests: the headless engine
// with an entity manager, the null audio device with the game's sounds, a
// small resource script (80 x 80 piece texture, background, Skip) and a
// string table in a scratch folder; a listener counting the field's reports;
// a current player.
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
#include "framework/hge/hgeResourceManager.h"
#include "minigames/kit/CFieldListener.h"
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

namespace puzzle_test {

using namespace OrbinFramework;

constexpr float kStep = 0.01f;

const char* const kSounds[] = {"ButtonPress", "MouseOver", "PuzzleRotate", "PuzzleCoupling", "LevelComplete"};

class ReportCount : public CFieldListener {
public:
    void OnFieldClosed() override { ++closed; }
    void OnLevelComplete() override { ++complete; }
    int closed = 0;
    int complete = 0;
};

class PuzzleTest : public ::testing::Test {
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
        folder.Write("piece.tga", TinyTga(80, 80));
        folder.Write("font.tga", TinyTga(32, 32));
        folder.Write("test.fnt", "[HGEFONT]\r\nBitmap=font.tga\r\nChar=\"+\",0,0,10,20,0,0\r\n"
                                 "Char=20,16,0,4,1,0,0\r\n");
        folder.Write("strings.txt", strings);
        const std::string piece = folder.File("piece.tga");
        folder.Write("main.res", "Texture \"Piece\" { filename = \"" + piece + "\" }\n"
                                 "Texture \"Background_Puzzle\" { filename = \"" + piece + "\" }\n"
                                 "Texture \"WindowOptimal\" { filename = \"" + piece + "\" }\n"
                                 "Sprite \"ButtonWhite\" { texture = \"Piece\" rect = 0, 0, 80, 80 }\n");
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

    CEntityManager* Manager() const { return engine->entityManager; }

    // One update and one render, as the game loop runs them.
    void Frame(float dt = kStep, std::initializer_list<std::pair<int, bool>> keys = {}) {
        for (const auto& k : keys) hge_test::PushKey(k.first, k.second);
        hge_test::SetMouse(mouseX, mouseY);
        engine->mouseX = mouseX;
        engine->mouseY = mouseY;
        Manager()->Update(dt);
        Manager()->Render();
        hge_test::EndFrame();
        EndSounds();
    }
    void RunFor(float seconds, float dt = kStep) {
        for (float t = 0; t < seconds - dt / 2; t += dt) Frame(dt);
    }
    void MoveMouse(float x, float y) {
        mouseX = x;
        mouseY = y;
    }
    void Press(int button, float x, float y) {
        MoveMouse(x, y);
        Frame(kStep, {{button, true}});
    }
    void Release(int button) { Frame(kStep, {{button, false}}); }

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
        for (const CEntity* x : Manager()->pending)
            if (x == e) return !x->dead;
        return false;
    }

    std::string strings =
        "[HGESTRINGTABLE]\nTEXT_START_MINI_GAME_3=\"rules\"\nQ_ESCAPE_MINI_GAME=\"Leave?\"\n"
        "LEVELCOMPLETE=\"Level complete!\"\nLEVEL_COMPLETE_SKILL=\" Your tribe gains %d experience.\"\n"
        "SKIP=\"Skip\"\nEXIT=\"Exit\"\nOK=\"OK\"\n";
    ScratchFolder folder;
    std::unique_ptr<CEngine> engine;
    float mouseX = -100;
    float mouseY = -100;
};

}  // namespace puzzle_test
