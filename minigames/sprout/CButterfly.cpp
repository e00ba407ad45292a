/*
 * Alternates between flying and resting. FlyTo() starts an effector that moves x and y; Update()
 * notices that it has paused and starts the rest timer and a small turn; OnTimer() ends the rest
 * and picks the next point. Flight, turn and rest are killed before their pointers are replaced or
 * cleared, so no more than one of each is tracked.
 */
#include "minigames/sprout/CButterfly.h"

#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/MathConstants.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/hge.h"

#include <cmath>
#include <string>

namespace OrbinFramework {

namespace {

constexpr int kRestTimer = 1;
constexpr int kRestOver = 101;

}  // namespace

CButterfly::CButterfly(int type) {
    wings = new CAnimEntity;
    // Types count from 0, the animation names from 1: type 0 loads "ButterflyFly_1". If it is
    // missing, the wings stay without an animation, hence the null checks before each SetSpeed().
    const std::string look = "ButterflyFly_" + std::to_string(type + 1);
    if (hgeAnimation* a = engine && engine->resources ? engine->resources->GetAnimation(look.c_str()) : nullptr) {
        wings->SetAnimationCopy(*a);
        wings->animation->Play();
    }
    wings->AttachTo(this);
    wings->SetOrder(200.0f);
    AddToManager(engine, wings);
    SetScale(RandomFloat(engine, 0.3f, 0.5f));
    // Drawn in its own statement because C++ leaves the evaluation order of arguments open; the
    // random sequence stays x first, then y.
    const float px = RandomFloat(engine, 0.0f, 800.0f);
    SetPosition(px, RandomFloat(engine, 80.0f, 120.0f));
    // Comes after SetPosition(), since FlyTo() starts from the current position.
    FlyToRandomPoint();
}

void CButterfly::FlyToRandomPoint() {
    const float tx = RandomFloat(engine, 0.0f, 800.0f);
    FlyTo(tx, RandomFloat(engine, 80.0f, 120.0f));
}

void CButterfly::FlyTo(float tx, float ty) {
    if (flight) flight->Kill();
    flight = nullptr;
    const float x0 = GetAbsoluteX();
    const float y0 = GetAbsoluteY();
    const float dx = x0 - tx;
    const float dy = y0 - ty;
    const float v = RandomFloat(engine, 60.0f, 90.0f);
    // Duration is distance over speed: 300 pixels at 75 give t = 4.
    const float t = std::sqrt(dx * dx + dy * dy) / v;
    // Kept as the heading has always been worked out; a target on the spot
    // has no heading, so the butterfly keeps the one it has.
    if (dx != 0.0f || dy != 0.0f) {
        // A zero dy is allowed, as the division then gives an infinity. From (100, 100) to (400,
        // 100) dx is -300, the arc tangent is -pi/2, and adding pi makes it pi/2.
        float h = std::atan(dx / dy);
        if (x0 < tx && h < 0) h += kPi;
        if (x0 >= tx && h > 0) h -= kPi;
        SetAngle(h);
    }
    flight = new CAnimationEffector;
    flight->playMode = 0;
    flight->AttachTo(this);
    flight->AddKey(CAnimationEffector::TRACK_X, 0.0f, x0);
    flight->AddKey(CAnimationEffector::TRACK_X, t, tx);
    flight->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y0);
    flight->AddKey(CAnimationEffector::TRACK_Y, t, ty);
    flight->Start();
    AddToManager(engine, flight);
    if (wings && wings->animation) wings->animation->SetSpeed(25.0f);
}

void CButterfly::Update(float) {
    // A paused effector is taken as arrived, so pausing the flight from elsewhere would also start
    // a rest.
    if (flight && flight->IsPaused()) {
        flight->Kill();
        flight = nullptr;
        if (rest) rest->Kill();
        rest = new CTimer(kRestTimer, this);
        rest->playMode = 0;
        rest->AttachTo(this);
        rest->AddEvent(kRestOver, RandomFloat(engine, 10.0f, 20.0f));
        rest->Resume();
        AddToManager(engine, rest);
        if (wings && wings->animation) wings->animation->SetSpeed(10.0f);
        if (turn) turn->Kill();
        turn = new CAnimationEffector;
        turn->playMode = 0;
        turn->AttachTo(this);
        turn->AddKey(CAnimationEffector::TRACK_ANGLE, 0.0f, angle);
        // Half a time unit from the present heading to a random one within 45 degrees of zero.
        turn->AddKey(CAnimationEffector::TRACK_ANGLE, 0.5f, RandomFloat(engine, -kPi / 4, kPi / 4));
        turn->Start();
        AddToManager(engine, turn);
    }
    if (turn && turn->IsPaused()) {
        turn->Kill();
        turn = nullptr;
    }
}

void CButterfly::OnTimer(int timerId, int eventId) {
    if (timerId != kRestTimer || eventId != kRestOver) return;
    if (rest) rest->Kill();
    // Cleared before the next flight; Update() makes a fresh timer at the next landing.
    rest = nullptr;
    FlyToRandomPoint();
}

}  // namespace OrbinFramework
