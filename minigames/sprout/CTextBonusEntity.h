#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimationEffector;

// The "+1 ..." that rises from a piece when the sprout takes its bonus;
// it fades in, drifts up and kills itself after two seconds.
class CTextBonusEntity : public CEntity {
public:
    CTextBonusEntity(float px, float py, const std::string& textKey);

    void Update(float dt) override;
    void Render() override;

    // A child.
    CAnimationEffector* effector = nullptr;
    std::string key;
};

}  // namespace OrbinFramework
