// Set-up of the mini-game kit tests: the front-end test engine plus the
// kit's sounds (each play counted), its sprites and strings.
#pragma once

#include "frontend/FrontendTestSupport.h"

#include "framework/engine/CSoundTrack.h"

#include <map>

namespace kit_test {

using namespace OrbinFramework;

class KitTest : public frontend_test::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        for (const char* sound : {"ScoreCnt", "LevelComplete"})
            engine->audio->LoadSound(sound, folder.File("tiny.wav"), 1.0f);
        folder.Write("strings.txt",
                     "[HGESTRINGTABLE]\nLEVELCOMPLETE=\"Level complete!\"\n"
                     "LEVEL_COMPLETE_SKILL=\" Your tribe gains %d experience.\"\n"
                     "Q_ESCAPE_MINI_GAME=\"Leave?\"\nSKIP=\"Skip\"\nEXIT=\"Exit\"\nOK=\"OK\"\n"
                     "CLICK_TO_CONTINUE=\"Click\"\nHINT_A=\"first\"\nHINT_B=\"second\"\n");
        engine->strings->Load(folder.File("strings.txt"));
        // The skip strip's geometry wants the real button size: two 70-px halves.
        WriteImage("white140.tga", 140, 140);
        WriteImage("hint.tga", 64, 64);
        std::string script = ResourceScript();
        const std::string small = "Sprite \"ButtonWhite\" { texture = \"button\" rect = 0, 0, 64, 64 }\n";
        script.replace(script.find(small), small.size(), "");
        script += "Texture \"white140\" { filename = \"" + folder.File("white140.tga") + "\" }\n"
                  "Texture \"hint\" { filename = \"" + folder.File("hint.tga") + "\" }\n"
                  "Sprite \"ButtonWhite\" { texture = \"white140\" rect = 0, 0, 140, 140 }\n"
                  "Sprite \"HintBG\" { texture = \"hint\" rect = 0, 0, 64, 64 hotspot = 32,32 }\n"
                  "Sprite \"HintPointer\" { texture = \"hint\" rect = 0, 0, 16, 16 hotspot = 8,8 }\n" +
                  ExtraResources();
        folder.Write("kit.res", script);
        delete engine->resources;
        engine->resources = new hgeResourceManager(folder.File("kit.res").c_str());
        GetFontRegistry()->LoadFont("History", folder.File("test.fnt"));
        hge_test::ClearDraws();
    }

    // Further declarations of a test's own art.
    virtual std::string ExtraResources() const { return ""; }

    // Times each sound started since the last call; a started sound is run
    // out at once so that the next play counts again.
    int Played(const std::string& sound) {
        CSoundTrack* track = engine->audio->GetSound(sound);
        if (!track) return 0;
        audio_test::StreamState state;
        audio_test::Inspect(track->GetStream().get(), &state);
        const int count = state.starts - seen[sound];
        seen[sound] = state.starts;
        audio_test::EndStream(track->GetStream().get());
        return count;
    }

    std::map<std::string, int> seen;
};

}  // namespace kit_test
