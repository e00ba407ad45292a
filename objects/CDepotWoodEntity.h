// The wood depot (finished or one of its two construction stages): adds its
// bundle to the island's storage capacity through the factory and shows up
// to three layers of wood, stones and skins by how full the island's store
// of each is.
#pragma once

#include "world/CObject.h"

class hgeSprite;

namespace OrbinFramework {

class CDepotWoodEntity : public CObject {
public:
    CDepotWoodEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);
    ~CDepotWoodEntity() override;

    void Render() override;
    // Refused with a message while the goods in stock would not fit into the
    // capacity left without this depot.
    void AskDelete() override;

    // The resource manager's; not owned, may be null.
    hgeSprite* wood = nullptr;
    hgeSprite* stones = nullptr;
    hgeSprite* skins = nullptr;
};

}  // namespace OrbinFramework
