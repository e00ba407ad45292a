// A gold piece taken from a pterodactyl nest, flying on screen with its
// trail along a curve to the score; when it arrives (2.5 s) it pays the
// current player 3 experience and dies. Not attached to anything: its
// children's positions are screen positions.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

class CAnimationEffector;
class CParticleEntity;
class CSpriteEntity;

class CGoldPterodactylEntity : public CEntity {
public:
    static constexpr float kFlightSeconds = 2.5f;
    static constexpr int kKeys = 20;
    static constexpr int kExperience = 3;

    explicit CGoldPterodactylEntity(const hgeVector& start);
    ~CGoldPterodactylEntity() override;

    void Update(float dt) override;

    // Where the gold flies: just below the score's figure on the panel.
    static hgeVector Target();
    // Twenty keys along the curve from start towards Target, the last at
    // t = 0.95; the effector is attached to e, started and added.
    static CAnimationEffector* CreateFlight(CEntity* e, const hgeVector& start);

    // Children owned by the entity manager.
    CSpriteEntity* sprite = nullptr;
    CParticleEntity* trail = nullptr;
    // The sprite's flight: its end is the entity's end.
    CAnimationEffector* flight = nullptr;
};

}  // namespace OrbinFramework
