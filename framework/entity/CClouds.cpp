/*
 * Runs the base mover, then uses the parent's absolute x to stop the cloud or send it back.
 * Stopping and restarting take two updates, with zero speed as the signal between them.
 */
#include "framework/entity/CClouds.h"

#include "framework/engine/CEngine.h"

namespace OrbinFramework {

namespace {

// The area a cloud may drift through before it turns back.
constexpr float kFarLeft = -800.0f;
constexpr float kFarRight = 1600.0f;
constexpr float kScreenRight = 800.0f;

}  // namespace

CClouds::CClouds(float lowY, float highY) : lowestY(lowY), highestY(highY) {
    // The heading stays 0, so the sign of the speed alone picks right or left.
    heading = 0.0f;
    speed = 0.0f;
    hidden = true;
    UpdateRenderList();
}

CClouds::~CClouds() = default;

void CClouds::Update(float dt) {
    if (!parent) return;
    CAMovEffector::Update(dt);
    const float px = parent->GetAbsoluteX();
    if (speed != 0.0f) {
        if (px < kFarLeft || px > kFarRight) speed = 0.0f;
        return;
    }
    HGE* hge = engine ? engine->hge : nullptr;
    if (!hge) return;
    const float s = hge->Random_Float(0, 10) + 15;
    // A cloud stopped at 1601 gets -15 to -25 and drifts left until it is below -800.
    if (px > kScreenRight)
        speed = -s;
    else if (px < 0)
        speed = s;
    parent->y = hge->Random_Float(lowestY, highestY);
    parent->OnPositionChanged();
}

}  // namespace OrbinFramework
