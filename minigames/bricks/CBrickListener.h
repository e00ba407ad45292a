#pragma once

#include <string>

namespace OrbinFramework {

class CBrickEntity;

// How a brick reports to its field.
class CBrickListener {
public:
    virtual ~CBrickListener() = default;

    // A free brick lying face down was pressed.
    virtual void OnBrickSelected(CBrickEntity*) {}
    // A brick has finished vanishing and killed itself.
    virtual void OnBrickRemoved(CBrickEntity*) {}
    // A bonus brick pays its resource as it vanishes.
    virtual void OnBrickBonus(CBrickEntity*, const std::string&) {}
};

}  // namespace OrbinFramework
