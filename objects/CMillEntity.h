// The finished mill: grinds one corn into one meal every 25 s while it has
// corn, turning its blades and wheel with sprays and its work sound, and
// shows its meals in a badge. Owned by the entity manager; fields are public
// because the orders, the task goal and the tests read them.
#pragma once

#include "world/CObject.h"

#include <vector>

namespace OrbinFramework {

class CAnimEntity;
class CPanelSmileEntity;
class CParticleEntity;
class CTimer;

class CMillEntity : public CObject {
public:
    static constexpr int kGrindTimerId = 5;
    static constexpr int kEvent = 101;
    static constexpr float kGrindSeconds = 25.0f;

    CMillEntity(SObjectDescription* d, float objectOrder, const hgeVector& position);

    bool Save(TiXmlElement* element) override;
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;

    // Counts below 0 become 0. Corn starts grinding; a running grind goes on.
    void SetWheat(int count);
    void SetMeal(int count);

    int corn = 0;
    int meal = 0;
    // Children; the timer is null while idle, the badge while no meal waits.
    CTimer* grindTimer = nullptr;
    CAnimEntity* blades = nullptr;
    CAnimEntity* interior = nullptr;
    CAnimEntity* wheel = nullptr;
    std::vector<CParticleEntity*> sprays;
    CPanelSmileEntity* mealBadge = nullptr;

private:
    CAnimEntity* AddPart(const char* animation, float partOrder);
    void AddSpray(float dx, float dy);
};

}  // namespace OrbinFramework
