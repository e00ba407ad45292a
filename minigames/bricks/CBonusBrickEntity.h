#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimationEffector;

// The "+1 ..." over a brick that paid something: free-standing, it fades
// in and out while rising 20 px over 2 s, then kills itself.
class CBonusBrickEntity : public CEntity {
public:
    CBonusBrickEntity(const std::string& shown, float px, float py, float onLayer);

    void Start();
    void Update(float dt) override;
    void Render() override;

    std::string text;
    // A child.
    CAnimationEffector* animation = nullptr;
};

}  // namespace OrbinFramework
