/*
 * Draws the basket as a body part and lays the carried item over it as a second animation attached
 * to it. SetBasket switches the basket's activity, rebuilds the overlay for the state and item,
 * and brings it to the body's frame. SetDirectionSynced repeats that for a new facing with the
 * remembered state, mode and item. HideAll and RemoveAll take the overlay away along with the
 * basket, so it has to be rebuilt before it shows again.
 */
#include "tribe/body/CBodyBacketEntity.h"

#include "app/HumanState.h"
#include "app/PlayerFileNumbers.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/Conversions.h"
#include "tribe/CarriedItem.h"
#include "tribe/body/CAnimStateBody.h"

#include <string>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

constexpr float kOverlayOrder = 0.000001f;

// Indexed by the CarriedItem values below ITEM_NONE. A gap would be a null pointer, which
// ItemOverlayName reads through.
const char* const kItemParts[ITEM_NONE] = {
    "BacketWithBanana", "BacketWithCoco",  "BacketWithWood",   "BacketWithStone",
    "BacketWithFish",   "BacketWithBread", "BacketWithCorn",   "BacketWithGrass",
    "BacketWithSkines", "BacketWithGems",  "BacketWithEggs",   "BacketWithMeal",
};

}  // namespace

CBodyBacketEntity::CBodyBacketEntity() : carriedItem(ITEM_NONE) {}

const char* CBodyBacketEntity::ItemNamePart(int item) {
    return item >= 0 && item < ITEM_NONE ? kItemParts[item] : "";
}

bool CBodyBacketEntity::Save(TiXmlElement* node) const {
    TiXmlElement e("BodyBacket");
    e.SetAttribute("backet_collect", IntToString(carriedItem));
    node->InsertEndChild(e);
    return true;
}

bool CBodyBacketEntity::Load(const TiXmlElement* node) {
    const TiXmlElement* e = node ? node->FirstChildElement("BodyBacket") : nullptr;
    // A save without the element keeps the current item and still counts as loaded.
    if (!e) return true;
    // ITEM_NONE is inside the range, since an empty basket is a valid thing to save.
    ReadAmount(e, "backet_collect", 0, static_cast<int>(ITEM_NONE), carriedItem);
    return true;
}

void CBodyBacketEntity::HideAll() {
    CPartBodyEntity::HideAll();
    RemoveItemOverlay();
}

void CBodyBacketEntity::RemoveAll() {
    CPartBodyEntity::RemoveAll();
    RemoveItemOverlay();
}

void CBodyBacketEntity::RemoveItemOverlay() {
    // The entity manager disposes of the overlay; clearing the pointer afterwards keeps a later
    // call from killing it twice.
    if (itemOverlay) itemOverlay->Kill();
    itemOverlay = nullptr;
}

std::vector<CPartBodyEntity::SActivityName> CBodyBacketEntity::BasketNames(bool isMale) {
    std::vector<SActivityName> names = {
        {SLOT_GATHER_FRUIT, "GatherFruitBacket", true, CAnimStateBody::LEFT_ONLY},
        {SLOT_CARRY, "CarryBacket", true, CAnimStateBody::ALL_DIRECTIONS},
    };
    if (!isMale) names.push_back({SLOT_FISH, "FishBacket", true, CAnimStateBody::LEFT_ONLY});
    return names;
}

void CBodyBacketEntity::LoadAnimations(bool isMale) {
    male = isMale;
    for (const SActivityName& a : BasketNames(isMale)) MakeActivity(a.slot, a.name, a.flags);
}

std::string CBodyBacketEntity::ItemOverlayName(int forState, int item, int* flags) {
    *flags = CAnimStateBody::LEFT_ONLY;
    if (forState == FISH_STATE && item == ITEM_FISH) return "FishBacket";
    // Item 12 (nothing carried) has no overlay to show.
    const char* part = ItemNamePart(item);
    if (!*part) return std::string();
    const bool carrying = forState == TAKE_GATHER_STATE;
    if (carrying) *flags = CAnimStateBody::ALL_DIRECTIONS;
    // A banana gives CarryBacketWithBanana in TAKE_GATHER_STATE and GatherFruitBacketWithBanana in
    // other states.
    return std::string(carrying ? "Carry" : "GatherFruit") + part;
}

void CBodyBacketEntity::SetBasket(int newState, int newMode, int item, const CAnimEntity* bodyAnimation) {
    // Kept even when the state shows no basket, so a later SetDirectionSynced has it.
    carriedItem = item;
    if (!SetActivity(newState, newMode) || !bodyAnimation) {
        RemoveItemOverlay();
        return;
    }
    ShowItem(newState, item);
    if (!itemOverlay) return;
    // Shown first: a direction is built when first shown, and only built
    // ones take the body's frame.
    itemOverlay->Play(facing);
    itemOverlay->SyncFrame(bodyAnimation);
}

void CBodyBacketEntity::ShowItem(int forState, int item) {
    // Removing first keeps the old item from staying on when the new one has no overlay.
    RemoveItemOverlay();
    int flags = 0;
    const std::string name = ItemOverlayName(forState, item, &flags);
    if (name.empty()) return;
    itemOverlay = new CAnimStateBody(male, name, flags, colour);
    itemOverlay->AttachTo(this);
    itemOverlay->SetOrder(kOverlayOrder);
    if (engine && engine->entityManager) engine->entityManager->Add(itemOverlay);
}

void CBodyBacketEntity::SetDirectionSynced(int newFacing, const CAnimEntity* bodyAnimation) {
    // Set before SetBasket, which plays the overlay at this facing.
    facing = newFacing;
    SetBasket(state, mode, carriedItem, bodyAnimation);
}

void CBodyBacketEntity::SetOrder(float o) {
    CEntity::SetOrder(o);
    // The overlay keeps its own small constant order, whatever the basket's is.
    if (itemOverlay) itemOverlay->SetOrder(kOverlayOrder);
}

}  // namespace OrbinFramework
