// "collection": the summed stock of the listed kinds reaches a value.
#pragma once

#include "hud/tasks/CTask.h"

namespace OrbinFramework {

class CCollectionTask : public CTask {
public:
    bool Load(const TiXmlElement* root) override;
    void Update(float dt) override;
    // One goal: the listed stocks' sum, named by the first.
    std::vector<STaskGoal> Goals() const override;

    // The listed stocks' sum in the player's stores.
    float Sum() const;

    // Repeats count again.
    std::vector<std::string> names;
    float value = 0.0f;
};

}  // namespace OrbinFramework
