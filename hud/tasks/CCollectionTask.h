// "collection": the summed stock of the listed kinds reaches a value.
#pragma once

#include "hud/tasks/CTask.h"

namespace OrbinFramework {

class CCollectionTask : public CTask {
public:
    bool Load(const TiXmlElement* root) override;
    void Update(float dt) override;

    // Repeats count again.
    std::vector<std::string> names;
    float value = 0.0f;
};

}  // namespace OrbinFramework
