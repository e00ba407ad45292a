/*
 * Checks that a sound grows quieter as its source lies farther from the middle of the screen, and
 * that entities playing one track share one group and one stream. PlayObjectSound puts an entity
 * into its track's group and takes it out of its former one; UpdateObjectSounds then sets a
 * group's volume from its nearest entity and drops groups that are empty or whose stream has
 * ended. Dropping a group leaves its sound running, while StopAllObjectSounds and Pause silence
 * it.
 */
#include "ClickTestSupport.h"

#include "framework/hge/hgeVector.h"
#include "world/CObject.h"
#include "world/CPositionalSoundGroup.h"

using namespace tribe_test;

namespace {

class PositionalSoundTest : public ClickTest {
protected:
    // A plain entity of the world at a screen position (the view stays at 0, 0).
    CEntity* At(float x, float y) {
        auto* e = Add(new CEntity, world);
        e->SetPosition(x, y);
        return e;
    }
};

// The volume is 1 - distance / 300 from the screen point (400, 300), times the player's volume,
// kept within 0.001 to 0.999. An entity at (550, 300) is 150 px away and gives 0.5; of (400, 550)
// and (500, 300) the second is nearer, 100 px, and gives 2/3. The stream's volume is the track's
// times the manager's, so 0.5 and 0.5 give 0.25.
TEST_F(PositionalSoundTest, TheNearestEntityAndThePlayersVolumeSetTheTrack) {
    struct Case {
        const char* what;
        std::vector<hgeVector> places;
        float playerVolume;
        float managerVolume;
        float trackVolume;
        float streamVolume;
    };
    const Case cases[] = {
        {"at the centre: clamped below 1", {{400, 300}}, 1.0f, 1.0f, 0.999f, 0.999f},
        {"150 px away: half", {{550, 300}}, 1.0f, 1.0f, 0.5f, 0.5f},
        {"300 px away: the quietest", {{400, 600}}, 1.0f, 1.0f, 0.001f, 0.001f},
        {"301 px away: the quietest", {{701, 300}}, 1.0f, 1.0f, 0.001f, 0.001f},
        {"the nearer of two decides", {{400, 550}, {500, 300}}, 1.0f, 1.0f, 2.0f / 3.0f, 2.0f / 3.0f},
        {"the player's volume acts twice", {{400, 300}}, 0.5f, 0.5f, 0.5f, 0.25f},
        {"no entity", {}, 1.0f, 1.0f, 0.001f, 0.001f},
    };
    CSoundTrack* track = Sound("Chop");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->player->options.SoundVolume = c.playerVolume;
        engine->audio->SetSoundVolume(c.managerVolume);
        CPositionalSoundGroup group(track);
        for (const hgeVector& p : c.places) group.AddObject(At(p.x, p.y));
        group.UpdateVolume();
        EXPECT_NEAR(track->GetVolume(), c.trackVolume, 1e-4);
        EXPECT_NEAR(State(track).volume, c.streamVolume, 1e-4);
    }
}

TEST_F(PositionalSoundTest, AGroupHoldsEachEntityOnce) {
    CPositionalSoundGroup group(Sound("Chop"));
    CEntity* a = At(0, 0);
    CEntity* b = At(0, 0);
    group.AddObject(a);
    group.AddObject(a);
    // b was not added, so taking it out must leave the group as it is.
    group.RemoveObject(b);
    EXPECT_EQ(group.objects, std::vector<CEntity*>{a});
    group.RemoveObject(a);
    EXPECT_TRUE(group.objects.empty());
}

TEST_F(PositionalSoundTest, EntitiesOfOneTrackShareAGroupAndItsStreamAndLeaveItForAnotherTrack) {
    CSoundTrack* chop = Sound("Chop");
    CSoundTrack* yawn = Sound("Yawn");
    CEntity* far = At(400, 550);
    CEntity* near = At(500, 300);
    // At 250 px from the middle this entity gives 1/6; the nearer one at 100 px then raises the
    // shared track to 2/3.
    world->PlayObjectSound(chop, far);
    EXPECT_NEAR(chop->GetVolume(), 1.0f / 6.0f, 1e-4);
    world->PlayObjectSound(chop, near);
    ASSERT_EQ(world->soundGroups.size(), 1u);
    EXPECT_EQ(State(chop).starts, 1) << "a playing track is not restarted";
    EXPECT_FALSE(State(chop).repeat);
    EXPECT_NEAR(chop->GetVolume(), 2.0f / 3.0f, 1e-4);

    world->PlayObjectSound(yawn, near);
    ASSERT_EQ(world->soundGroups.size(), 2u);
    EXPECT_EQ(GroupTrackOf(near), yawn);
    EXPECT_EQ(GroupTrackOf(far), chop);
    world->UpdateObjectSounds(0.016f);
    EXPECT_NEAR(chop->GetVolume(), 1.0f / 6.0f, 1e-4) << "the far one is left";

    world->PlayObjectSound(nullptr, far);
    EXPECT_EQ(GroupTrackOf(far), chop) << "a null track changes nothing";
}

TEST_F(PositionalSoundTest, GroupsGoWhenTheirStreamEndsOrTheirEntitiesLeaveWithoutStoppingTheSound) {
    CSoundTrack* chop = Sound("Chop");
    CSoundTrack* yawn = Sound("Yawn");
    CEntity* a = At(400, 300);
    CEntity* b = At(400, 300);
    world->PlayObjectSound(chop, a);
    world->PlayObjectSound(yawn, b);
    ASSERT_TRUE(audio_test::EndStream(chop->GetStream().get()));
    // Both ways to end a group meet in one update: chop's stream has run out while a is still in
    // its group, and yawn still plays but has lost its only entity.
    world->RemoveObjectFromSoundGroups(b);
    world->UpdateObjectSounds(0.016f);
    EXPECT_TRUE(world->soundGroups.empty());
    EXPECT_TRUE(State(yawn).playing) << "an emptied group does not cut its sound";

    world->PlayObjectSound(yawn, b);
    EXPECT_TRUE(world->RemoveSoundGroup(yawn));
    EXPECT_FALSE(world->RemoveSoundGroup(yawn));
    EXPECT_TRUE(State(yawn).playing);
}

TEST_F(PositionalSoundTest, StoppingAllSoundsStopsEveryStreamAndItsRepeat) {
    CSoundTrack* chop = Sound("Chop");
    CSoundTrack* yawn = Sound("Yawn");
    world->PlayObjectSound(chop, At(0, 0));
    world->PlayObjectSound(yawn, At(0, 0));
    // PlayObjectSound starts a track without repeat, so repeat is set by hand to show that
    // stopping also clears it.
    chop->Play(true);
    world->StopAllObjectSounds();
    EXPECT_TRUE(world->soundGroups.empty());
    for (CSoundTrack* t : {chop, yawn}) {
        EXPECT_FALSE(State(t).playing);
        EXPECT_FALSE(t->IsRepeating());
    }
    world->PlayObjectSound(chop, At(0, 0));
    world->Pause();
    EXPECT_TRUE(world->soundGroups.empty());
    EXPECT_FALSE(State(chop).playing);
}

TEST_F(PositionalSoundTest, RemovedObjectsAndMembersLeaveTheirGroups) {
    CObject* object = Object(STONE, 2, 2);
    ASSERT_NE(object, nullptr);
    CHumanEntity* human = Human(5, 5);
    world->PlayObjectSound(Sound("Chop"), object);
    world->PlayObjectSound(Sound("Chop"), human);
    ASSERT_TRUE(world->RemoveObjectAt(hgeVector(2, 2)));
    world->RemoveHuman(human->GetId());
    // The manager deletes both; the groups must not read them afterwards.
    Frames(2, 0.016f);
    // Object and member shared the one Chop group, so it goes once both have left.
    ASSERT_EQ(world->soundGroups.size(), 0u);
}

TEST_F(PositionalSoundTest, ObjectsWithATrackSoundThroughTheWorldEachFrame) {
    auto* object = Add(new CObject, world);
    object->world = world;
    object->SetPosition(400, 300);
    object->SetSoundTrack(Sound("Chop"));
    Frames(2, 0.016f);
    EXPECT_EQ(GroupTrackOf(object), Sound("Chop"));
    EXPECT_NEAR(Sound("Chop")->GetVolume(), 0.999f, 1e-4);
}

}  // namespace
