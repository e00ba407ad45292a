// The burst that plays before a totem's mini-game opens: sparkles that
// zig-zag 100 px from side to side every half second while sinking 150 px,
// for 7.5 s. The container itself draws nothing; its particle child does.
// Made, placed and killed by the totem marker; the children go with it.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CAnimationEffector;
class CParticleEntity;

class CTotemParticleMiniGame : public CEntity {
public:
    static constexpr int kKeys = 16;
    static constexpr float kKeySeconds = 0.5f;

    CTotemParticleMiniGame();
    ~CTotemParticleMiniGame() override;

    // The zig-zag has run to its end (its effector paused itself).
    bool IsFinished() const;

    // Children of the burst, owned by the entity manager.
    CParticleEntity* particle = nullptr;
    CAnimationEffector* effector = nullptr;
};

}  // namespace OrbinFramework
