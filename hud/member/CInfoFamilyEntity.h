// One relative's card in the member window: the relative's portrait on the
// card's left end, the name above its middle and the role on it. Not
// updatable; owned by the entity manager as a child of the window.
#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

struct SFamilyMember;

class CInfoFamilyEntity : public CEntity {
public:
    // The name is copied from the world's member of the link's id (empty
    // when there is none); the portrait is added at once.
    explicit CInfoFamilyEntity(const SFamilyMember& link);

    void Render() override;

    int role;
    int relativeId;
    std::string relativeName;
};

}  // namespace OrbinFramework
