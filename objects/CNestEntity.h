// The stable's egg nest: at most one egg, laid by a lured dinosaur and taken
// by a tribe member standing on the egg cell. A child of the stable without
// a description, not in the world's grid.
#pragma once

#include "world/CObject.h"

namespace OrbinFramework {

class CSpriteEntity;

class CNestEntity : public CObject {
public:
    CNestEntity();
    ~CNestEntity() override;

    // "eggs" on the stable's element.
    bool Save(TiXmlElement* element) override;
    bool Load(const TiXmlElement* element) override;

    // Replaces any egg.
    void PutEgg();
    void TakeEgg();
    bool HasEgg() const { return egg != nullptr; }
    bool HasEggs() const { return HasEgg(); }
    // The stable's anchor + (-10, 5): where the dinosaur lays and the member takes.
    hgeVector GetApproachCell() const;

    // A child owned by the entity manager; null when empty.
    CSpriteEntity* egg = nullptr;
};

}  // namespace OrbinFramework
