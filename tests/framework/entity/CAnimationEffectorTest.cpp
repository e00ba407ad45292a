/*
 * Checks keyframe animation of one entity. Keys go onto numbered tracks, Start writes the values
 * at the end the run begins from, and each Update moves the time and writes the interpolated
 * values to the entity the effector is attached to. Attaching therefore comes before Start. The
 * bits in playMode choose the direction and whether passing the end pauses, wraps or turns round.
 */
#include "framework/entity/CAnimationEffector.h"

#include "EntityTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace entity_test {
namespace {

using OrbinFramework::CAnimationEffector;

// An effector on a target entity, driven directly.
struct AnimRig {
    // The target is declared before the effector, so it is destroyed after it and the child leaves
    // a parent that still exists.
    AnimRig() { fx.AttachTo(&target); }
    std::vector<float> RunX(std::vector<float> steps) {
        std::vector<float> xs;
        for (float dt : steps) {
            fx.Update(dt);
            xs.push_back(target.x);
        }
        return xs;
    }
    CEntity target;
    CAnimationEffector fx;
};

TEST(AnimationEffectorTest, InterpolatesAndReachesKeysOnePerUpdate) {
    AnimRig rig;
    // Out of time order on purpose.
    rig.fx.AddKey(1, 2.0f, 0.0f);
    rig.fx.AddKey(1, 0.0f, 0.0f);
    rig.fx.AddKey(1, 1.0f, 10.0f);
    // No key holds 99, so the 0 read after Start must have been written by Start.
    rig.target.x = 99;
    rig.fx.Start();
    EXPECT_FLOAT_EQ(rig.target.x, 0);
    EXPECT_FALSE(rig.fx.IsPaused());
    EXPECT_EQ(rig.RunX({0.5f, 0.5f, 0.5f, 0.5f}), (std::vector<float>{5, 10, 5, 0}));
    EXPECT_FALSE(rig.fx.IsPaused());
    // Landing exactly on the last key at 2.0 does not end the run. One more update pauses it, and
    // the time stays at 2.0 instead of 2.5.
    EXPECT_EQ(rig.RunX({0.5f}), (std::vector<float>{0}));
    EXPECT_TRUE(rig.fx.IsPaused());
    EXPECT_FLOAT_EQ(rig.fx.time, 2.0f);
}

TEST(AnimationEffectorTest, LongFramePassesAKeyThenInterpolatesTheNextSegment) {
    struct Spy : CEntity {
        std::vector<float> xs;
        void OnPositionChanged() override { xs.push_back(x); }
    } spy;
    CAnimationEffector fx;
    fx.AttachTo(&spy);
    fx.AddKey(1, 0.0f, 0.0f);
    fx.AddKey(1, 1.0f, 10.0f);
    fx.AddKey(1, 2.0f, 0.0f);
    fx.Start();
    // The segment formula overshoots to 15 before the passed key sets 10.
    fx.Update(1.5f);
    EXPECT_EQ(spy.xs, (std::vector<float>{0, 15, 10}));
    // The time is now 1.75, three quarters into the second segment: 10 + (0 - 10) * 0.75 = 2.5.
    fx.Update(0.25f);
    EXPECT_FLOAT_EQ(spy.x, 2.5f);
}

TEST(AnimationEffectorTest, KeysReplaceByTimeAndBadTracksAreIgnored) {
    AnimRig rig;
    rig.fx.AddKey(4, 0.0f, 1.0f);
    rig.fx.AddKey(4, 0.0f, 0.0f);
    // Tracks count from 1 but the array from 0, so track 4 is tracks[3]. A rejected key must not
    // stretch the duration either, hence the late time 5 on both bad tracks.
    rig.fx.AddKey(9, 5.0f, 1.0f);
    rig.fx.AddKey(0, 5.0f, 1.0f);
    ASSERT_EQ(rig.fx.tracks[3].size(), 1u);
    EXPECT_FLOAT_EQ(rig.fx.FindKey(4, 0.0f)->value, 0.0f);
    EXPECT_FLOAT_EQ(rig.fx.duration, 0.0f);
    EXPECT_EQ(rig.fx.FindKey(9, 5.0f), nullptr);
    // A zero-length fade jumps straight to its value.
    rig.fx.Start();
    EXPECT_FLOAT_EQ(rig.target.alpha, 0.0f);
    rig.fx.RemoveKey(4, 0.0f);
    EXPECT_TRUE(rig.fx.tracks[3].empty());
}

TEST(AnimationEffectorTest, EachTrackDrivesItsProperty) {
    // Tracks 6 and 7 write one scale each, so their reader packs both into one number: 31 is
    // hscale 3 with vscale 1, and 13 is the reverse.
    struct Case {
        int track;
        float value;
        std::function<float(const CEntity&)> read;
        float expected;
    } cases[] = {
        {1, 12.0f, [](const CEntity& e) { return e.x; }, 12.0f},
        {2, 13.0f, [](const CEntity& e) { return e.y; }, 13.0f},
        {3, 0.5f, [](const CEntity& e) { return e.angle; }, 0.5f},
        {4, 1.7f, [](const CEntity& e) { return e.alpha; }, 1.0f},  // clamped
        {4, -0.5f, [](const CEntity& e) { return e.alpha; }, 0.0f},
        {5, 2.5f, [](const CEntity& e) { return e.hscale + e.vscale; }, 5.0f},  // not clamped
        {6, 3.0f, [](const CEntity& e) { return e.hscale * 10 + e.vscale; }, 31.0f},
        {7, 3.0f, [](const CEntity& e) { return e.hscale * 10 + e.vscale; }, 13.0f},
    };
    for (const Case& c : cases) {
        AnimRig rig;
        rig.fx.AddKey(c.track, 0.0f, 0.0f);
        rig.fx.AddKey(c.track, 1.0f, c.value);
        rig.fx.Start();
        rig.fx.Update(1.0f);
        EXPECT_FLOAT_EQ(c.read(rig.target), c.expected) << "track " << c.track;
    }
}

TEST(AnimationEffectorTest, RunsBackwardsFromTheEnd) {
    AnimRig rig;
    rig.fx.playMode = 1;
    rig.fx.AddKey(1, 0.0f, 0.0f);
    rig.fx.AddKey(1, 1.0f, 10.0f);
    // Track 2 has no key before 0.5, so y stays at 4 while the time runs on down to 0.
    rig.fx.AddKey(2, 0.5f, 4.0f);
    rig.fx.AddKey(2, 1.0f, 8.0f);
    rig.fx.Start();
    EXPECT_FLOAT_EQ(rig.target.x, 10);
    EXPECT_FLOAT_EQ(rig.target.y, 8);
    EXPECT_EQ(rig.RunX({0.25f, 0.25f}), (std::vector<float>{7.5f, 5.0f}));
    EXPECT_FLOAT_EQ(rig.target.y, 4);
    rig.RunX({0.5f, 0.1f});
    EXPECT_TRUE(rig.fx.IsPaused());
    EXPECT_FLOAT_EQ(rig.fx.time, 0.0f);
    EXPECT_FLOAT_EQ(rig.target.x, 0);
    EXPECT_FLOAT_EQ(rig.target.y, 4);
}

TEST(AnimationEffectorTest, LoopAndPingPongKeepRunning) {
    AnimRig loop;
    loop.fx.playMode = 4;
    loop.fx.AddKey(1, 0.0f, 0.0f);
    loop.fx.AddKey(1, 1.0f, 10.0f);
    loop.fx.Start();
    // The third step would reach 1.5, past the duration of 1. The loop goes to 0 and drops the
    // extra 0.5.
    EXPECT_EQ(loop.RunX({0.5f, 0.5f, 0.5f, 0.5f}), (std::vector<float>{5, 10, 0, 5}));
    EXPECT_FALSE(loop.fx.IsPaused());

    AnimRig pp;
    pp.fx.playMode = 8;
    pp.fx.AddKey(1, 0.0f, 0.0f);
    pp.fx.AddKey(1, 1.0f, 10.0f);
    pp.fx.Start();
    std::vector<int> modes;
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        pp.fx.Update(0.5f);
        modes.push_back(pp.fx.playMode);
        xs.push_back(pp.target.x);
    }
    // Each turn uses up one update: the third overshoots, changes the mode from 8 to 9 and holds
    // 10, and only the fourth moves back to 5.
    EXPECT_EQ(modes, (std::vector<int>{8, 8, 9, 9, 9, 8, 8, 8}));
    EXPECT_EQ(xs, (std::vector<float>{5, 10, 10, 5, 0, 0, 5, 10}));
    EXPECT_FALSE(pp.fx.IsPaused());
}

TEST(AnimationEffectorTest, StartWithoutParentStaysPaused) {
    CAnimationEffector fx;
    fx.AddKey(1, 0.0f, 5.0f);
    EXPECT_TRUE(fx.IsPaused());
    // With no parent to drive, Start leaves the effector paused and the time does not move.
    fx.Start();
    EXPECT_TRUE(fx.IsPaused());
    fx.Update(1.0f);
    EXPECT_FLOAT_EQ(fx.time, 0.0f);
}

TEST(AnimationEffectorTest, AbsoluteCoordinatesPlaceOnScreen) {
    CEntity grand;
    grand.SetPosition(300, 50);
    AnimRig rig;
    rig.target.AttachTo(&grand);
    rig.fx.absoluteCoordinates = true;
    rig.fx.AddKey(1, 0.0f, 400.0f);
    rig.fx.AddKey(2, 0.0f, 60.0f);
    rig.fx.Start();
    EXPECT_FLOAT_EQ(rig.target.GetAbsoluteX(), 400);
    EXPECT_FLOAT_EQ(rig.target.GetAbsoluteY(), 60);
    // The key's 400 is a screen position and the parent stands at 300, so the target stores 100.
    EXPECT_FLOAT_EQ(rig.target.x, 100);
    rig.target.Detach();
}

TEST(AnimationEffectorTest, TrackHoldsItsLastValueWhileOthersGoOn) {
    AnimRig rig;
    rig.fx.AddKey(1, 0.0f, 0.0f);
    rig.fx.AddKey(1, 0.5f, 6.0f);
    rig.fx.AddKey(2, 0.0f, 0.0f);
    rig.fx.AddKey(2, 2.0f, 20.0f);
    rig.fx.Start();
    rig.RunX({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(rig.target.x, 6);
    EXPECT_FLOAT_EQ(rig.target.y, 10);
    rig.fx.GoToEnd();
    EXPECT_TRUE(rig.fx.IsPaused());
    EXPECT_FLOAT_EQ(rig.target.y, 20);
    // The track has two keys, so index 2 is one past the last: no key is left to reach.
    EXPECT_EQ(rig.fx.keyIndices[0], 2);
}

}  // namespace
}  // namespace entity_test
