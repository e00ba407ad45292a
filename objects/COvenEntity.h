// The finished oven: bakes one meal into one bread at a time with smoke and
// fire for 50 s of particle time, and shows its waiting meals and bread in
// badges. A bake in progress is not saved. Owned by the entity manager;
// fields are public because the orders and the tests read them.
#pragma once

#include "world/CObject.h"

namespace OrbinFramework {

class CPanelSmileEntity;
class CParticleEntityEx;

class COvenEntity : public CObject {
public:
    static constexpr float kBakeSeconds = 50.0f;

    COvenEntity(SObjectDescription* d, float objectOrder, const hgeVector& position);

    void Update(float dt) override;
    bool Save(TiXmlElement* element) override;
    bool Load(const TiXmlElement* element) override;

    // Counts below 0 become 0; each replaces its badge.
    void SetMeal(int count);
    void SetBread(int count);
    bool IsBaking() const { return smoke != nullptr; }

    // Meals in the oven, the one baking included.
    int meal = 0;
    int bread = 0;
    // Children of the bake in progress, or null.
    CParticleEntityEx* smoke = nullptr;
    CParticleEntityEx* fire = nullptr;
    CPanelSmileEntity* mealBadge = nullptr;
    CPanelSmileEntity* breadBadge = nullptr;

private:
    CParticleEntityEx* AddFlame(const char* file, const char* sprite, float dx, float dy);
};

}  // namespace OrbinFramework
