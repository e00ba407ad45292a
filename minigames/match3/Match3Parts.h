// Small steps the board entities share: their animations, sounds and the
// cell size.
#pragma once

#include <initializer_list>
#include <string>

namespace OrbinFramework {

class CAnimationEffector;
class CAudioManager;
class CEngine;
class CEntity;
class CParticleEntity;

struct SMatch3Key {
    int track;
    float time;
    float value;
};

// A play-once key-frame animation on the target: attached, started (first
// keys applied) and added to the manager.
CAnimationEffector* StartMatch3Animation(CEntity* target, std::initializer_list<SMatch3Key> keys);
// The animation has run to its end (its own pause flag, not an ancestor's).
bool Match3AnimationDone(const CAnimationEffector* animation);
// Kills the effector when there is one and empties the pointer.
void KillMatch3Animation(CAnimationEffector*& animation);
// The width of the sprite "Cell"; 50 without resources, as on the shipped art.
float Match3CellSize(CEngine* engine);
// The audio manager, or null.
CAudioManager* Match3Audio(CEngine* engine);
// A particle entity at the entity's absolute position on layer 20; the
// caller loads it (the file and sprite stand at the call) and fires it with
// FireMatch3Burst, which adds it and ends it after 1 s.
CParticleEntity* MakeMatch3Burst(const CEntity* at);
void FireMatch3Burst(CParticleEntity* burst);

}  // namespace OrbinFramework
