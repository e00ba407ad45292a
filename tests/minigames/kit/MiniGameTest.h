// The set-up the board and screen tests of the puzzle, gomoku and match-3
// share: the headless engine with an entity manager, the null audio device
// with the game's sounds, a one-glyph "Doriv_0" font, the game's resource
// script and string table, all in a scratch folder, and the game data reset
// (with a current player where the game pays one). Each game says only what
// differs: its sounds, its art and its strings.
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

namespace minigame_test {

using namespace OrbinFramework;

class MiniGameTest : public ::testing::Test {
protected:
    // The sounds the game plays, each loaded from one tiny wave file.
    virtual std::vector<std::string> Sounds() const = 0;
    // The resource script; the art files it names are written by it.
    virtual std::string ResourceScript() = 0;
    // The string table's text.
    virtual std::string Strings() const = 0;
    // A current player, "Ann", for games that pay or record progress.
    virtual bool WithPlayer() const { return true; }

    void SetUp() override {
        audio_test::UseNullDevice();
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        folder.Write("app.ini", "[DEBUG]\nDebugInfo=0\n");
        ASSERT_TRUE(StartHeadlessEngine(engine, folder.File("app.ini")));
        engine->entityManager = new CEntityManager;
        engine->audio = new CAudioManager;
        ASSERT_TRUE(engine->audio->OpenDevice());
        folder.Write("tiny.wav", TinyWav());
        for (const std::string& sound : Sounds()) engine->audio->LoadSound(sound, folder.File("tiny.wav"), 1.0f);
        folder.Write("font.tga", TinyTga(32, 32));
        folder.Write("test.fnt", "[HGEFONT]\r\nBitmap=font.tga\r\nChar=\"+\",0,0,10,20,0,0\r\n"
                                 "Char=20,16,0,4,1,0,0\r\n");
        folder.Write("strings.txt", Strings());
        folder.Write("main.res", ResourceScript());
        engine->resources = new hgeResourceManager(folder.File("main.res").c_str());
        engine->strings = new CStringManager;
        engine->strings->Load(folder.File("strings.txt"));
        GetFontRegistry()->LoadFont("Doriv_0", folder.File("test.fnt"));
        apptest::ResetGameData(folder.Path());
        if (WithPlayer()) {
            ASSERT_TRUE(GetGameData()->CreateProfile("Ann", SAppearance()));
            ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
        }
    }

    void TearDown() override {
        GetFontRegistry()->Clear();
        engine.reset();
        apptest::ResetGameData(folder.Path());
        audio_test::UseEnvironment();
        unsetenv("XDG_DATA_HOME");
    }

    CEntityManager* Manager() const { return engine->entityManager; }

    // Times the sound started since the test began (each frame ends it, so
    // every frame's play counts once); -1 for a sound not loaded.
    int Played(const std::string& name) {
        CSoundTrack* track = engine->audio->GetSound(name);
        audio_test::StreamState state;
        if (!track || !audio_test::Inspect(track->GetStream().get(), &state)) return -1;
        return state.starts;
    }
    void EndSounds() {
        for (const std::string& sound : Sounds())
            if (CSoundTrack* track = engine->audio->GetSound(sound)) audio_test::EndStream(track->GetStream().get());
    }

    // In the manager and not killed; a deleted entity is looked for, never read.
    bool Lives(const CEntity* e) const {
        for (const auto* list : {&Manager()->entities, &Manager()->pending})
            for (const CEntity* x : *list)
                if (x == e) return !x->dead;
        return false;
    }

    ScratchFolder folder;
    std::unique_ptr<CEngine> engine;
    float mouseX = -100;
    float mouseY = -100;
};

}  // namespace minigame_test
