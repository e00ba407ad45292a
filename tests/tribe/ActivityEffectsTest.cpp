// The sounds and particles of the work animations: requested on every update
// during which the body shows the frame, and on no other; the chips beside
// the chopper and the quarry dust at the quarrier.
#include "WorkTestSupport.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/entity/CParticleEntityEx.h"
#include "platform/audio/AudioTest.h"
#include "platform/os/StdRandom.h"
#include "support/MeetNewEntities.h"
#include "support/TinyWav.h"
#include "tribe/effects/CParticalChopEntity.h"
#include "tribe/effects/CParticalMineStoneEntity.h"

#include <map>
#include <regex>

using namespace tribe_test;

namespace {

// Fixture that adds a sound device, loaded tracks and effect art to the work tests. A test brings
// a worker into an activity with Worker, steps the game one update at a time, and compares
// NewStarts and Live with the frame the body shows.
class EffectsTest : public WorkTest {
protected:
    // Long enough for the frames the effects wait for, and the effects' art.
    std::string ResourceScript() const override {
        // The effects wait for body frames 14 and 15, which an eight-frame animation (0 to 7) does
        // not have. regex_replace returns the text unchanged when nothing matches, so the base
        // script has to keep the exact wording "frames = 8".
        std::string script = std::regex_replace(WorkTest::ResourceScript(), std::regex("frames = 8"), "frames = 30");
        script += "Sprite \"PartChop\" { texture = \"body\" rect = 0, 0, 4, 4 }\n";
        // NOLOOP lets the dust end after 4 / 10 = 0.4 s, and the hot spot 8, 6 is what the dust
        // test expects for a man. Change them together with that test.
        script += "Animation \"ManQuarryStoneEffect\" { texture = \"body\" rect = 0, 0, 16, 16 frames = 4 fps = 10 "
                  "hotspot = 8, 6 mode = FORWARD,NOLOOP }\n";
        return script;
    }

    void SetUp() override {
        WorkTest::SetUp();
        // Chosen before OpenDevice so that the device opened below is the null one. TearDown
        // switches the choice back.
        audio_test::UseNullDevice();
        engine->audio = new CAudioManager;
        ASSERT_TRUE(engine->audio->OpenDevice());
        folder.Write("s.wav", TinyWav());
        // All tracks share one small file, because the tests tell them apart by name and count
        // starts, whatever the sound is.
        for (const char* name : {"Chop_1", "Chop_2", "QuarryStone_1", "QuarryStone_2", "Build_1", "Question"})
            engine->audio->LoadSound(name, folder.File("s.wav"), 1.0f);
        world->player = player;
        StartGame();
        // The palm and the rock stand on the cells that the tests pass to Worker as targets, so
        // moving either means changing those calls too.
        Place(kBarePalm, 10, 6);
        Place(kRock, 10, 11);
        Place(kWoodDepot, 3, 3);
        world->storageCapacity.Wood = world->storageCapacity.Stones = 100;
    }

    void TearDown() override {
        WorkTest::TearDown();
        audio_test::UseEnvironment();
    }

    // Gives the order and steps the game until the worker has reached the wanted activity. A
    // failure is only an EXPECT, so the human is returned even when it did not get there.
    CHumanEntity* Worker(int state, const hgeVector& target, bool man = true) {
        CHumanEntity* h = Human(3, man ? 7 : 12, man);
        auto order = Order(1, state, target);
        EXPECT_TRUE(h->GiveCommand(order));
        // The limit of 2000 updates turns a worker who never arrives into a failed check below
        // instead of an endless loop.
        for (int n = 0; n < 2000 && h->activity != state; ++n) Frames(1, kStep);
        EXPECT_EQ(h->activity, state);
        return h;
    }

    // Starts of the track since the last call; the stream is ended after
    // each look so that every request shows as a new start.
    int NewStarts(const std::string& name) {
        // The stream counts its starts in total, so the new ones are the difference from the last
        // look: 3 starts with 2 seen gives 1. An unknown track or a stream that cannot be
        // inspected gives 0.
        CSoundTrack* track = engine->audio->GetSound(name);
        audio_test::StreamState s;
        if (!track || !audio_test::Inspect(track->GetStream().get(), &s)) return 0;
        const int fresh = s.starts - seen[name];
        seen[name] = s.starts;
        audio_test::EndStream(track->GetStream().get());
        return fresh;
    }

    // Counts the effects of one type that are not dead. Pending entities are included because a
    // new effect may still wait there, and dead ones are left out because they may still be in a
    // list.
    template <typename T>
    int Live() const {
        int n = 0;
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list) n += dynamic_cast<T*>(e) && !e->dead;
        return n;
    }

    // Start count at the last look, by track name. A name not met before begins at 0.
    std::map<std::string, int> seen;
};

TEST_F(EffectsTest, ChoppingSoundsAndThrowsChipsOnEveryUpdateOfFrameFifteenOnly) {
    CHumanEntity* h = Worker(CHOP_STATE, hgeVector(10, 6));
    // These two results are dropped on purpose: they take in any start made while the worker was
    // getting into the chop, so the loop counts from zero.
    NewStarts("Chop_1");
    NewStarts("Chop_2");
    auto births = [&] { return static_cast<int>(entity_test::MeetNew<CParticalChopEntity>(*Manager()).size()); };
    int updatesAt15 = 0;
    for (int n = 0; n < 300; ++n) {
        Frames(1, kStep);
        // Once the work ends, frame 15 may belong to another animation, for which the expectations
        // below do not hold.
        if (h->activity != CHOP_STATE) break;
        const bool at15 = BodyFrame(h) == 15;
        // Either sound may be picked, so only the sum is fixed. A sum of 1 also rules out both
        // playing in the same update.
        EXPECT_EQ(NewStarts("Chop_1") + NewStarts("Chop_2"), at15 ? 1 : 0) << "update " << n;
        EXPECT_EQ(births(), at15 ? 1 : 0) << "update " << n;
        updatesAt15 += at15;
    }
    // Without this check the loop would also pass if frame 15 had never been shown.
    EXPECT_GT(updatesAt15, 2) << "a frame lasts several updates, and so does the request";
}

TEST_F(EffectsTest, TheCoinPicksTheSecondSoundOnAnOddDraw) {
    CHumanEntity* h = Worker(CHOP_STATE, hgeVector(10, 6));
    hgeAnimation* swing = h->body->GetAnimation(CHOP_STATE, h->facing)->animation;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        NewStarts("Chop_1");
        NewStarts("Chop_2");
        // The seed is set twice: first to look at the draw, then to let the game make the same
        // one. This holds only while the coin is the first StdRand call of the update.
        StdSrand(seed);
        const bool odd = StdRand() % 2;
        StdSrand(seed);
        swing->SetFrame(15);
        // A step of zero runs the update without moving the swing on, so the body is still at
        // frame 15 when the sound is requested.
        Frames(1, 0.0f);
        EXPECT_EQ(NewStarts("Chop_2"), odd ? 1 : 0);
        EXPECT_EQ(NewStarts("Chop_1"), odd ? 0 : 1);
    }
}

TEST_F(EffectsTest, ChipsFlyBesideTheChopperOnTheSideItFacesAndLastTwoSeconds) {
    CHumanEntity* h = Worker(CHOP_STATE, hgeVector(10, 6));
    CObject* palm = world->GetObjectAt(10, 6);
    for (int facing : {1, 0}) {
        SCOPED_TRACE(facing);
        CParticalChopEntity chips(*h);
        h->facing = facing;
        CParticalChopEntity placed(*h);
        // The chips start 80 units to the right for facing 1 and 80 to the left for facing 0, at
        // the worker's own height.
        EXPECT_FLOAT_EQ(placed.x, h->GetAbsoluteX() + (facing == 1 ? 80.0f : -80.0f));
        EXPECT_FLOAT_EQ(placed.y, h->GetAbsoluteY());
        ASSERT_NE(placed.particles, nullptr);
        EXPECT_FLOAT_EQ(placed.particles->GetAbsoluteX(), placed.x);
        EXPECT_FLOAT_EQ(placed.particles->order, h->GetAbsoluteOrder() + 0.0001f);
        EXPECT_FALSE(placed.visible);
        // Both effects are local objects, but their particles are separate entities and are killed
        // by hand before the next round.
        chips.particles->Kill();
        placed.particles->Kill();
    }
    h->facing = 1;
    // The effect made by the work step: on the palm, behind it, then gone.
    for (int n = 0; n < 300 && Live<CParticalChopEntity>() == 0; ++n) Frames(1, kStep);
    CParticalChopEntity* made = nullptr;
    for (CEntity* e : Manager()->entities)
        if (auto* c = dynamic_cast<CParticalChopEntity*>(e); c && !e->dead) made = c;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent, palm);
    EXPECT_FLOAT_EQ(made->order, -1.0f);
    // The worker has to stop here, or new chips would keep the count above zero after the first
    // ones are gone.
    h->ClearCommands();
    h->SetAnimation(NONE_STATE, HGEANIM_LOOP);
    // The cast rounds down, so at most 1.9 s pass and the chips are still within their two
    // seconds.
    Frames(static_cast<int>(1.9f / kStep), kStep);
    EXPECT_GE(Live<CParticalChopEntity>(), 1);
    // The extra update makes up for the rounding and takes the total past 2 s.
    Frames(static_cast<int>(0.2f / kStep) + 1, kStep);
    EXPECT_EQ(Live<CParticalChopEntity>(), 0);
}

TEST_F(EffectsTest, WithNothingAtTheTargetNoChipsFly) {
    CHumanEntity* h = Worker(CHOP_STATE, hgeVector(10, 6));
    // The target is changed under the running order to a cell with no object, so the worker goes
    // on chopping with nothing to hang the chips on.
    h->commands.front()->target = hgeVector(15, 2);
    for (int n = 0; n < 200; ++n) Frames(1, kStep);
    EXPECT_EQ(Live<CParticalChopEntity>(), 0);
    EXPECT_GT(seen.size() + NewStarts("Chop_1") + NewStarts("Chop_2"), 0u) << "the sound still plays";
}

TEST_F(EffectsTest, QuarryDustIsMirroredFacingEastMovedForAWomanAndGoneWithItsAnimation) {
    const struct {
        const char* what;
        bool man;
        int facing;
        float scale;
        // The script's hot spot is 8, 6. The woman's row expects it moved by -10 and +10, which
        // gives -2, 16.
        float hotX, hotY;
    } cases[] = {
        {"a man facing west", true, 0, 1.0f, 8, 6},
        {"a man facing east", true, 1, -1.0f, 8, 6},
        {"a woman", false, 0, 1.0f, -2, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(5, 5, c.man);
        h->facing = c.facing;
        auto* dust = new CParticalMineStoneEntity;
        const hgeVector at = dust->Start(*h);
        Manager()->Add(dust);
        ASSERT_NE(dust->dust, nullptr);
        EXPECT_EQ(dust->dust->parent, dust);
        EXPECT_FLOAT_EQ(dust->dust->hscale, c.scale);
        float hx, hy;
        dust->dust->animation->GetHotSpot(&hx, &hy);
        EXPECT_FLOAT_EQ(hx, c.hotX);
        EXPECT_FLOAT_EQ(hy, c.hotY);
        EXPECT_EQ(at, hgeVector(h->GetAbsoluteX(), h->GetAbsoluteY()));
        // Four frames at 10 a second: 0.4 s.
        Frames(4, 0.05f);
        // Four updates of 0.05 s are 0.2 s, half of the animation.
        EXPECT_EQ(Live<CParticalMineStoneEntity>(), 1);
        // Sixteen updates in all make 0.8 s, well past the 0.4 s after which the dust has to go
        // with its animation.
        Frames(12, 0.05f);
        EXPECT_EQ(Live<CParticalMineStoneEntity>(), 0);
    }
}

TEST_F(EffectsTest, QuarryingSoundsAndRaisesDustAtTheRockOnFrameFourteen) {
    CHumanEntity* h = Worker(QUARRY_STONE, hgeVector(10, 11));
    CObject* rock = world->GetObjectAt(10, 11);
    NewStarts("QuarryStone_1");
    NewStarts("QuarryStone_2");
    int at14 = 0;
    // Stops at the first update that shows frame 14, so the dust raised there is still alive for
    // the checks below.
    for (int n = 0; n < 300 && h->activity == QUARRY_STONE && at14 == 0; ++n) {
        Frames(1, kStep);
        const int starts = NewStarts("QuarryStone_1") + NewStarts("QuarryStone_2");
        EXPECT_EQ(starts, BodyFrame(h) == 14 ? 1 : 0) << "frame " << BodyFrame(h);
        at14 += BodyFrame(h) == 14;
    }
    ASSERT_GT(at14, 0);
    CParticalMineStoneEntity* made = nullptr;
    // The dust was made in the last update and may not have moved from pending to entities yet, so
    // both lists are searched.
    for (auto* list : {&Manager()->entities, &Manager()->pending})
        for (CEntity* e : *list)
            if (auto* d = dynamic_cast<CParticalMineStoneEntity*>(e); d && !e->dead) made = d;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent, rock);
    EXPECT_FLOAT_EQ(made->order, 0.1f);
}

}  // namespace
