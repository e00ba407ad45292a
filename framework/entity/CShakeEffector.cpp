/*
 * Walks the parent from one random point to the next around the rest position that Start records,
 * so Start has to run first. An update that chooses a point does not move towards it; movement
 * begins on the next one. Decay lowers the amplitudes and the speed until Pause restores the rest
 * position along with the starting values.
 */
#include "framework/entity/CShakeEffector.h"

#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/MoveStep.h"

namespace OrbinFramework {

namespace {

float DecreaseToZero(float v, float by) {
    v -= by;
    return v < 0.0f ? 0.0f : v;
}

}  // namespace

void CShakeEffector::Start(float amplitudeX, float amplitudeY, float startSpeed) {
    if (!parent) return;
    initialAmplitude = hgeVector(amplitudeX, amplitudeY);
    amplitude = initialAmplitude;
    initialSpeed = startSpeed;
    speed = startSpeed;
    x = parent->x;
    y = parent->y;
}

void CShakeEffector::Pause() {
    paused = true;
    pointChosen = false;
    if (parent) {
        parent->x = x;
        parent->y = y;
        parent->OnPositionChanged();
    }
    amplitude = initialAmplitude;
    speed = initialSpeed;
}

void CShakeEffector::ReachWanderPoint() {
    parent->x = wanderPoint.x;
    parent->y = wanderPoint.y;
    parent->OnPositionChanged();
    pointChosen = false;
}

void CShakeEffector::Update(float dt) {
    if (!parent) return;
    if (decaying) {
        // The amplitudes fall at a tenth of the speed's rate: with decay 20, one second takes 2
        // from each amplitude and 20 from the speed.
        amplitude.x = DecreaseToZero(amplitude.x, dt * decay / 10.0f);
        amplitude.y = DecreaseToZero(amplitude.y, dt * decay / 10.0f);
        speed = DecreaseToZero(speed, dt * decay);
        // At rest: the pause puts the parent back; the point chosen below
        // waits for a resume.
        if ((amplitude.x == 0.0f && amplitude.y == 0.0f) || speed == 0.0f) Pause();
    }
    if (!pointChosen) {
        wanderPoint = hgeVector(x + RandomOrZero(engine, -amplitude.x, amplitude.x),
                                y + RandomOrZero(engine, -amplitude.y, amplitude.y));
        pointChosen = true;
        return;
    }
    const hgeVector pos(parent->x, parent->y);
    hgeVector next;
    // Within one unit of the point, or when MoveStep returns false, the parent is placed on the
    // point itself.
    if ((wanderPoint - pos).Length() > 1.0f && MoveStep(pos, wanderPoint, speed, dt, next)) {
        parent->x = next.x;
        parent->y = next.y;
        parent->OnPositionChanged();
        return;
    }
    ReachWanderPoint();
}

}  // namespace OrbinFramework
