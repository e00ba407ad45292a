// Member tests with sound: the null audio device, whose streams the tests
// inspect, every sound the members and the world play loaded from one tiny
// file, and a current player whose sound volume the groups read.
#pragma once

#include "MemberTestSupport.h"

#include "app/CGameData.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CSoundTrack.h"
#include "platform/audio/AudioTest.h"
#include "support/NullAudioSounds.h"
#include "world/CPositionalSoundGroup.h"

#include <string>

namespace tribe_test {

class MemberSoundTest : public MemberTest {
protected:
    void SetUp() override {
        MemberTest::SetUp();
        ASSERT_TRUE(OpenNullAudio(*engine, folder));
        for (const std::string& name : SoundNames()) LoadTinySound(*engine, folder, name);
        CGameData* data = GetGameData();
        ASSERT_TRUE(data->CreateProfile("Listener", Look(true)));
        ASSERT_TRUE(data->SelectProfile("Listener"));
        world->player = data->GetCurrentPlayer();
    }

    void TearDown() override {
        GetGameData()->ClearProfiles();
        MemberTest::TearDown();
        audio_test::UseEnvironment();
    }

    static std::vector<std::string> SoundNames() {
        std::vector<std::string> names = {"Alarm", "Question", "DivertAdult", "BirthBaby", "Chop", "Yawn"};
        for (const char* sex : {"Man", "Woman"})
            for (int k = 1; k <= 5; ++k)
                for (const char* end : {"_dialog_1", "_dialog_2", "_dialog_3", "_go_1", "_go_2", "_in"})
                    names.push_back(std::string(sex) + "_" + std::to_string(k) + end);
        return names;
    }

    CSoundTrack* Sound(const std::string& name) const { return engine->audio->GetSound(name); }

    static audio_test::StreamState State(CSoundTrack* track) {
        audio_test::StreamState s;
        EXPECT_TRUE(track && audio_test::Inspect(track->GetStream().get(), &s));
        return s;
    }

    // The track of the group the entity sounds in, or null.
    CSoundTrack* GroupTrackOf(const CEntity* entity) const {
        for (CPositionalSoundGroup* group : world->soundGroups)
            if (group->HasObject(entity)) return group->track;
        return nullptr;
    }

    std::string GroupTrackNameOf(const CEntity* entity) const {
        CSoundTrack* track = GroupTrackOf(entity);
        return track ? track->GetName() : "";
    }
};

}  // namespace tribe_test
