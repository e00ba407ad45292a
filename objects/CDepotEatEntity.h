// The food depot (finished or one of its two construction stages): adds its
// bundle to the island's storage capacity through the factory, shows a
// basket for each food kind in the player's stock and, finished, a roof
// drawn over the baskets. The baskets and the roof are children owned by
// the entity manager; the depot keeps pointers to kill and re-make them.
#pragma once

#include "world/CObject.h"

#include <string>

namespace OrbinFramework {

class CSpriteEntity;

class CDepotEatEntity : public CObject {
public:
    // The kinds in the order the update checks them.
    enum Kind { KIND_BANANA, KIND_COCO, KIND_FISH, KIND_EGGS, KIND_BREAD, KIND_COUNT };

    CDepotEatEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);
    ~CDepotEatEntity() override;

    void Update(float dt) override;
    // With a roof: the own sprite, then the outlines of roof and own sprite
    // under the mouse; the roof and the baskets draw themselves.
    void Render() override;
    // Pixel-exact over the own sprite or the roof.
    bool IsMouseOver() override;
    // Refused with a message while the food in stock would not fit into the
    // capacity left without this depot.
    void AskDelete() override;

    // Replaces the roof by a copy of the named sprite at the depot's place.
    void SetRoof(const std::string& spriteName);
    // "banana", "coco", "fish", "eggs" or "bread"; any other name does nothing.
    void ShowFood(bool show, const std::string& kindName);

    // Children or null.
    CSpriteEntity* baskets[KIND_COUNT] = {};
    CSpriteEntity* roof = nullptr;
};

}  // namespace OrbinFramework
