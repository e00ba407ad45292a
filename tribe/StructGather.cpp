/*
 * Tracks one activity and the amount gathered in it, and derives from the activity alone both the
 * item carried and the places that take it. SetState starts a new activity from zero, while Set
 * and Load put state and amount in directly. The state is saved by name, so the saved text does
 * not depend on the enum's numbers.
 */
#include "tribe/StructGather.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "framework/hge/Conversions.h"
#include "tribe/CarriedItem.h"

#include <tinyxml.h>

namespace OrbinFramework {

// The comparison must come before the assignment: repeating the current state keeps the amount,
// say 0.4, and a different one sets it to 0.
void StructGather::SetState(int newState) {
    if (newState != state) amount = 0.0f;
    state = newState;
}

void StructGather::Set(int newState, float newAmount) {
    state = newState;
    amount = newAmount;
}

int StructGather::GetCarriedItem() const {
    switch (state) {
        case CHOP_STATE: return ITEM_WOOD;
        case GATHER_FRUITS_BANANAS: return ITEM_BANANA;
        case GATHER_FRUITS_COCO: return ITEM_COCO;
        case QUARRY_STONE: return ITEM_STONE;
        case CURTSEY_GRASS: return ITEM_GRASS;
        case CURTSEY_PRECIOUS_STONE: return ITEM_GEMS;
        case CURTSEY_SKINS: return ITEM_SKINS;
        case CURTSEY_EGGS: return ITEM_EGGS;
        case FISH_STATE: return ITEM_FISH;
        case PLANT_COLLECT_STATE: return ITEM_CORN;
        case CARRY_MEAL_STATE: return ITEM_MEAL;
        case CARRY_BAKE_STATE: return ITEM_BREAD;
        default: return ITEM_NONE;
    }
}

// Replaces what the vector held. States without a case, CURTSEY_PRECIOUS_STONE among them, deliver
// to HUT_SHAMAN.
void StructGather::GetDeliveryTypes(std::vector<int>& types) const {
    switch (state) {
        case CURTSEY_GRASS: types = {CAMP}; break;
        case CURTSEY_SKINS: types = {HUT_DEPOT_WOOD_BASIS_1, HUT_DEPOT_WOOD_BASIS_2, HUT_DEPOT_WOOD}; break;
        case CURTSEY_EGGS: types = {HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_EAT_BASIS_2, HUT_DEPOT_EAT}; break;
        default: types = {HUT_SHAMAN}; break;
    }
}

void StructGather::Save(TiXmlElement* parent) const {
    TiXmlElement e("Gather");
    e.SetAttribute("State", GetGameData()->GetHumanStateName(state));
    e.SetAttribute("Value", FloatToString(amount));
    parent->InsertEndChild(e);
}

void StructGather::Load(const TiXmlElement* parent) {
    const TiXmlElement* e = parent ? parent->FirstChildElement("Gather") : nullptr;
    if (!e) return;
    // Written past SetState, which would zero an amount already held.
    if (const char* text = e->Attribute("State")) state = GetGameData()->GetHumanStateId(text);
    ReadAmount(e, "Value", 0.0f, kMaxCarried, amount);
}

}  // namespace OrbinFramework
