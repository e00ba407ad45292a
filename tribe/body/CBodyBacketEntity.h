// The basket layer of a tribe member: the empty basket of gathering,
// carrying and (for a woman) fishing, and over it an overlay of the carried
// item that steps frame by frame with the body.
#pragma once

#include "tribe/body/CPartBodyEntity.h"

namespace OrbinFramework {

class CBodyBacketEntity : public CPartBodyEntity {
public:
    CBodyBacketEntity();

    // "BodyBacket" with "backet_collect".
    bool Save(TiXmlElement* node) const override;
    // A missing "BodyBacket" leaves the item as it was.
    bool Load(const TiXmlElement* node) override;
    void HideAll() override;
    void RemoveAll() override;

    // The empty-basket activities; a man has no fishing basket.
    static std::vector<SActivityName> BasketNames(bool isMale);
    void LoadAnimations(bool isMale);
    // Shows the basket for the state with the item in it, in step with the
    // body's animation; no state or no body animation drops the overlay.
    void SetBasket(int newState, int newMode, int item, const CAnimEntity* bodyAnimation);
    // Builds the item's overlay for the state; nothing for a state or item
    // without one.
    void ShowItem(int forState, int item);
    void SetDirectionSynced(int newFacing, const CAnimEntity* bodyAnimation);
    // The overlay draws just above the basket.
    void SetOrder(float o);
    void RemoveItemOverlay();

    // The overlay's name part of an item; empty for ITEM_NONE and others.
    static const char* ItemNamePart(int item);
    // The overlay of an item in a state, after the sex word, with its
    // direction flags; empty when the item shows nothing.
    static std::string ItemOverlayName(int forState, int item, int* flags);

    // A CarriedItem.
    int carriedItem;
    // Owned by the entity manager; null when no item is shown.
    CAnimStateBody* itemOverlay = nullptr;
};

}  // namespace OrbinFramework
