/*
 * Checks which sound a member makes for its go, dialog and selection voices, depending on age and
 * voice package, and what still happens without an audio device or a world. Speaker puts a member
 * into the fixture's world, then a test calls the voice methods and reads back the sound group's
 * track name or the indexes in music. Those indexes move on with each phrase, so the order of
 * calls decides which name is expected next.
 */
#include "MemberSoundTestSupport.h"

using namespace tribe_test;

namespace {

class HumanVoiceTest : public MemberSoundTest {
protected:
    CHumanEntity* Speaker(float age, int package = 3, float i = 2) {
        return world->AddHuman(hgeVector(i, 5), world->NextHumanId(), age, false, Look(true), "S", package);
    }
};

// The limit at 10 differs by sound: at exactly 10.0 the dialog already comes from the voice set,
// while go and selection still give DivertAdult.
TEST_F(HumanVoiceTest, AgeDecidesBetweenTheVoiceSetAndTheChildsSound) {
    struct Case {
        const char* what;
        float age;
        const char* go;
        const char* dialog;
        const char* selected;
    };
    const Case cases[] = {
        {"child", 9.9f, "DivertAdult", "DivertAdult", "DivertAdult"},
        {"exactly 10", 10.0f, "DivertAdult", "Man_3_dialog_1", "DivertAdult"},
        {"youth", 12.0f, "Man_3_go_1", "Man_3_dialog_1", "Man_3_in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Speaker(c.age);
        h->PlayGoVoice();
        EXPECT_EQ(GroupTrackNameOf(h), c.go);
        h->PlayDialogVoice();
        EXPECT_EQ(GroupTrackNameOf(h), c.dialog);
        h->SetSelected(true);
        EXPECT_EQ(GroupTrackNameOf(h), c.selected);
        world->RemoveHuman(h->GetId());
    }
}

TEST_F(HumanVoiceTest, EachMemberSaysItsPhrasesInTurn) {
    CHumanEntity* a = Speaker(20, 1, 2);
    CHumanEntity* b = Speaker(20, 1, 4);
    // A package outside 2..5 speaks with package 1's phrases.
    a->music.SetPackage(true, 7);
    b->music.SetPackage(true, 7);
    std::vector<std::string> said;
    for (int k = 0; k < 3; ++k) {
        a->PlayGoVoice();
        said.push_back(GroupTrackNameOf(a));
    }
    // The first member has used three go phrases by now, yet this one starts at Man_1_go_1,
    // because the index is kept per member and not per package.
    b->PlayGoVoice();
    said.push_back(GroupTrackNameOf(b));
    for (int k = 0; k < 4; ++k) {
        a->PlayDialogVoice();
        said.push_back(GroupTrackNameOf(a));
    }
    const std::vector<std::string> expected = {"Man_1_go_1",     "Man_1_go_2",     "Man_1_go_1",
                                               "Man_1_go_1",     "Man_1_dialog_1", "Man_1_dialog_2",
                                               "Man_1_dialog_3", "Man_1_dialog_1"};
    EXPECT_EQ(said, expected);
}

TEST_F(HumanVoiceTest, WithoutADeviceNothingPlaysButThePhrasesStillAdvance) {
    delete engine->audio;
    // Must come before the new manager is made and opened, or OpenDevice could succeed and the
    // assertion below would stop the test.
    audio_test::UseNoDevice();
    engine->audio = new CAudioManager;
    ASSERT_FALSE(engine->audio->OpenDevice());
    for (const std::string& name : SoundNames()) engine->audio->LoadSound(name, folder.File("s.wav"), 1.0f);
    CHumanEntity* h = Speaker(20);
    h->PlayGoVoice();
    h->PlayDialogVoice();
    h->SetSelected(true);
    EXPECT_TRUE(world->soundGroups.empty());
    // One go call and one dialog call move each index from 0 to 1; selecting moves neither.
    EXPECT_EQ(h->music.goIndex, 1);
    EXPECT_EQ(h->music.dialogIndex, 1);
}

TEST_F(HumanVoiceTest, AMemberOffTheWorldPlaysNothing) {
    CHumanEntity* h = Add(new CHumanEntity(nullptr, 1, Look(true), 20, false, hgeVector(1, 1), "Lone"));
    h->music.SetPackage(true, 2);
    h->PlayGoVoice();
    EXPECT_EQ(h->music.goIndex, 1);
    EXPECT_TRUE(world->soundGroups.empty());
}

}  // namespace
