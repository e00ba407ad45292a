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
    }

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
