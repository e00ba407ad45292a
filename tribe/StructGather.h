// What a tribe member is gathering or carrying: the amount and the activity
// that produced it; a base of the member.
#pragma once

#include "app/HumanState.h"

#include <vector>

class TiXmlElement;

namespace OrbinFramework {

struct StructGather {
    // A change of state drops what was gathered so far.
    void SetState(int newState);
    void Set(int newState, float newAmount);
    // A CarriedItem; ITEM_NONE for a state that carries nothing.
    int GetCarriedItem() const;
    // Object types where things picked up from the ground are delivered.
    void GetDeliveryTypes(std::vector<int>& types) const;

    // Appends "Gather" to the member's element.
    void Save(TiXmlElement* parent) const;
    // Reads the first "Gather" child; an unknown state name gives NONE_STATE.
    void Load(const TiXmlElement* parent);

    // Far more than a basket holds: a delivery starts from 1.
    static constexpr float kMaxCarried = 100.0f;
    float amount = 0.0f;
    int state = NONE_STATE;
};

}  // namespace OrbinFramework
