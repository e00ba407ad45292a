/*
 * Checks the effectors, entities that change the parent they are attached to: they move it, shake
 * it, end its life, or pulse and turn it. The first tests call Update directly with chosen time
 * steps and compare the parent with worked numbers. The last one hands parent and effectors to the
 * entity manager, to check joining, pausing and removal. An effector is attached before it is
 * started or updated, except in the test of a shake without a parent.
 */
#include "framework/entity/CAMovEffector.h"
#include "framework/entity/CGlowEffector.h"
#include "framework/entity/CMortalEffector.h"
#include "framework/entity/CShakeEffector.h"
#include "framework/entity/CTMovEffector.h"

#include "EntityTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace entity_test {
namespace {

using namespace OrbinFramework;

TEST(EffectorTest, IsInvisibleAndUpdatable) {
    CAMovEffector fx;
    EXPECT_FALSE(fx.visible);
    EXPECT_TRUE(fx.updatable);
    EXPECT_FALSE(fx.IsPaused());
}

TEST(EffectorTest, HeadingMoverGoesUpTheScreenAtAQuarterTurn) {
    CEntity target;
    target.SetPosition(50, 200);
    CAMovEffector fx;
    fx.AttachTo(&target);
    // Screen y grows downwards, so a quarter turn lowers y: 100 pixels per second for ten steps of
    // 0.1 s takes it from 200 to 100. The checks allow a small error because the cosine of a
    // rounded quarter turn is not quite zero.
    fx.heading = static_cast<float>(M_PI / 2);
    fx.speed = 100;
    for (int i = 0; i < 10; ++i) fx.Update(0.1f);
    EXPECT_NEAR(target.x, 50, 1e-3);
    EXPECT_NEAR(target.y, 100, 1e-3);
    fx.speed = 0;
    fx.Update(1.0f);
    EXPECT_NEAR(target.y, 100, 1e-3);
}

TEST(EffectorTest, TargetMoverLandsExactlyOnTheTarget) {
    struct Case {
        float dt, speed, snap;
    } cases[] = {
        {0.02f, 50.0f, 2.0f},   // snaps within 100 x dt
        {0.005f, 50.0f, 1.0f},  // but never closer than 1 pixel
        {0.02f, 10000.0f, 2.0f},  // a step that would pass the target
    };
    for (const Case& c : cases) {
        CEntity target;
        CTMovEffector fx;
        fx.AttachTo(&target);
        fx.target = hgeVector(30, 40);
        fx.speed = c.speed;
        fx.active = true;
        float lastDistance = 1e9f;
        int steps = 0;
        while (fx.active && steps < 100000) {
            // Measured before the update, so after the loop it holds the distance covered by the
            // final step. The way starts out 50 pixels long.
            lastDistance = std::hypot(target.x - 30, target.y - 40);
            fx.Update(c.dt);
            ++steps;
        }
        EXPECT_FALSE(fx.active);
        EXPECT_EQ(fx.speed, 0.0f);
        EXPECT_EQ(target.x, 30.0f);
        EXPECT_EQ(target.y, 40.0f);
        if (c.speed < 1000) {
            EXPECT_LE(lastDistance, c.snap + 1.0f) << c.dt;
        }
        if (c.speed > 1000) {
            // 10000 x 0.02 = 200 pixels, four times the distance, so the first step must stop at
            // the target instead of passing it.
            EXPECT_EQ(steps, 1);
        }
    }
    // Idle while inactive.
    CEntity still;
    CTMovEffector idle;
    idle.AttachTo(&still);
    idle.target = hgeVector(5, 5);
    idle.speed = 10;
    idle.Update(1.0f);
    EXPECT_EQ(still.x, 0.0f);
}

TEST(EffectorTest, ShakeDecaysAndReturnsToRest) {
    CEntity target;
    target.SetPosition(100, 100);
    CShakeEffector fx;
    fx.AttachTo(&target);
    fx.Start(5, 5, 10);
    fx.decay = 10;
    fx.decaying = true;
    fx.Update(0.5f);
    // With a decay of 10, half a second takes 5 off the speed and 0.5 off the amplitude.
    EXPECT_FLOAT_EQ(fx.amplitude.x, 4.5f);
    EXPECT_FLOAT_EQ(fx.speed, 5.0f);
    float farthest = 0;
    // Each step takes 1 off the speed, from 5 down to 1, so the shake is still running when the
    // loop ends and the longer step after it uses up the rest.
    for (int i = 0; i < 4 && !fx.IsPaused(); ++i) {
        fx.Update(0.1f);
        farthest = std::max(farthest, std::fabs(target.x - 100));
    }
    EXPECT_LE(farthest, 5.0f);
    fx.Update(0.5f);  // the speed runs out first
    EXPECT_TRUE(fx.IsPaused());
    EXPECT_EQ(target.x, 100.0f);
    EXPECT_EQ(target.y, 100.0f);
    // Pausing restores the starting strength for the next shake.
    EXPECT_FLOAT_EQ(fx.amplitude.x, 5.0f);
    EXPECT_FLOAT_EQ(fx.speed, 10.0f);
    // The frame that pauses goes on to pick the next point, within the
    // restored strength, for a resume.
    EXPECT_TRUE(fx.pointChosen);
    EXPECT_LE(std::fabs(fx.wanderPoint.x - 100), 5.0f);
    EXPECT_LE(std::fabs(fx.wanderPoint.y - 100), 5.0f);
}

TEST(EffectorTest, ShakeWithoutParentDoesNothing) {
    CShakeEffector fx;
    fx.Start(5, 5, 10);
    // With no parent to shake, Start leaves the speed at zero.
    EXPECT_FLOAT_EQ(fx.speed, 0.0f);
    fx.Update(1.0f);
    EXPECT_FALSE(fx.pointChosen);
}

TEST(EffectorTest, MortalKillsAfterItsLifetime) {
    CEntity immortal;
    // A lifetime of 0 means no limit, so 100 s leave the parent alive.
    CMortalEffector never(0);
    never.AttachTo(&immortal);
    never.Update(100);
    EXPECT_FALSE(immortal.dead);

    CEntity target;
    CMortalEffector fx(2.0f);
    fx.AttachTo(&target);
    fx.Update(1.0f);
    fx.Update(1.0f);
    EXPECT_FALSE(target.dead);  // exactly 2 s is not past the lifetime
    fx.Update(0.01f);
    EXPECT_TRUE(target.dead);
    EXPECT_TRUE(fx.dead);
}

TEST(EffectorTest, GlowPulsesBetweenItsScaleAndHalfAgainAndTurns) {
    CEntity target;
    target.SetScale(2);
    CGlowEffector fx;
    // Attaching reads the parent's scale, 2, and derives the range from it: 2 up to 2 x 1.5 = 3.
    // The scale therefore has to be set beforehand.
    fx.AttachTo(&target);
    EXPECT_FLOAT_EQ(fx.smallestScale, 2.0f);
    EXPECT_FLOAT_EQ(fx.largestScale, 3.0f);
    fx.pulseSpeed = 1.0f;
    fx.turnRate = 0.5f;
    float lo = 10, hi = 0;
    for (int i = 0; i < 100; ++i) {
        fx.Update(0.1f);
        lo = std::min(lo, target.hscale);
        hi = std::max(hi, target.hscale);
        EXPECT_EQ(target.hscale, target.vscale);
    }
    // The pulse may pass either end by one step, 1.0 x 0.1, before it turns round; 1e-4 covers
    // rounding.
    EXPECT_GE(lo, 2.0f - 0.1f - 1e-4f);
    EXPECT_LT(lo, 2.0f + 1e-4f);
    EXPECT_LE(hi, 3.0f + 0.1f + 1e-4f);
    EXPECT_GT(hi, 3.0f - 1e-4f);
    // 100 steps of 0.1 s at 0.5 per second add up to 5.
    EXPECT_NEAR(target.angle, 5.0f, 1e-3);
}

// Effectors run under the manager like any entity: a paused parent stops them
// and they die with it.
using EffectorManagerTest = EngineTest;

TEST_F(EffectorManagerTest, DrivesItsParentUntilTheParentDies) {
    RecordingEntity* ball = Make("ball");
    auto* mover = new CAMovEffector;
    mover->AttachTo(ball);
    mover->speed = 10;
    manager->Add(ball);
    manager->Add(mover);
    // Takes in the two added entities without moving anything, so the next update is the first
    // that counts.
    manager->Update(0);
    EXPECT_FALSE(mover->inRenderList);
    manager->Update(1.0f);
    EXPECT_NEAR(ball->x, 10, 1e-4);
    ball->Pause();
    manager->Update(1.0f);
    EXPECT_NEAR(ball->x, 10, 1e-4);
    ball->Resume();
    auto* mortal = new CMortalEffector(0.5f);
    mortal->AttachTo(ball);
    manager->Add(mortal);
    manager->Update(0.4f);  // joins after this pass
    manager->Update(0.4f);
    EXPECT_FALSE(ball->dead);
    // The first 0.4 s did not count for the new effector, so it stood at 0.4 s before this update
    // and reaches 0.8 s here, past its 0.5 s.
    manager->Update(0.4f);
    EXPECT_TRUE(mover->dead);
    // Dead entities stay in the list until a later update removes them, which is why mover could
    // still be read above.
    manager->Update(0);
    EXPECT_TRUE(manager->entities.empty());
}

}  // namespace
}  // namespace entity_test
