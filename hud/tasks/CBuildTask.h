// "build": the number of objects of the listed types reaches a value.
#pragma once

#include "hud/tasks/CTask.h"

namespace OrbinFramework {

class CBuildTask : public CTask {
public:
    CBuildTask();

    bool Load(const TiXmlElement* root) override;
    // Goes on asking while the goal holds: no done test.
    void Update(float dt) override;
    // Build costs of the first listed type (with its second stage for most
    // kinds) and the precious stones of a totem; all 0 without types.
    void GetBuildMaterials(float& wood, float& stones, float& skins, int& preciousStones) const;

    // ObjectType values.
    std::vector<int> types;
    int value = 0;
};

}  // namespace OrbinFramework
