// The finished maize field: bare soil, shoots, half-grown, ripe, 120 s a
// stage; a harvest starts it again. The field itself is not updated: its
// growth timer and ripe animation are children that run. Owned by the entity
// manager; fields are public because the world, the orders and tests read them.
#pragma once

#include "world/CObject.h"

class hgeSprite;

namespace OrbinFramework {

class CAnimEntity;
class CTimer;

class CGardenEntity : public CObject {
public:
    static constexpr int kGrowthTimerId = 11;
    static constexpr int kEvent = 101;
    static constexpr float kStageSeconds = 120.0f;
    static constexpr unsigned kRipe = 3;

    CGardenEntity(SObjectDescription* d, float objectOrder, const hgeVector& position);

    void Render() override;
    // Shoots, half-grown maize, or the own picture (soil; under the ripe animation).
    hgeSprite* StagePicture() const;
    bool Save(TiXmlElement* element) override;
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;

    // Capped at ripe, so a negative count read from a file is ripe too.
    void SetStage(unsigned value);
    bool IsRipe() const { return stage == static_cast<int>(kRipe); }
    void Harvest() { SetStage(0); }

    int stage = 0;
    // Resource sprites of stages 1 and 2, not owned.
    hgeSprite* shoots = nullptr;
    hgeSprite* halfGrown = nullptr;
    // Children; the timer is null while ripe.
    CAnimEntity* ripe = nullptr;
    CTimer* growthTimer = nullptr;
};

}  // namespace OrbinFramework
