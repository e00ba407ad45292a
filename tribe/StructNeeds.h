// The four needs of a tribe member and the food it wants; a base of the
// member. Every change of a need goes through its clamping setter.
#pragma once

#include "app/FoodType.h"

#include <string>

class TiXmlElement;

namespace OrbinFramework {

struct SCommand;

struct StructNeeds {
    static constexpr float kFull = 7.0f;

    StructNeeds();
    virtual ~StructNeeds() = default;

    // Whether the member may take the order: only the first need below 2
    // (hunger, thirst, vivacity, tiredness) decides. The reason key names the
    // refusal, or the eating idea when a hungry member may go ahead.
    virtual bool CheckCommand(const SCommand& order, std::string& reason);

    // Draws one of the foods the current player has opened, only while none
    // is wanted; the stock is not consulted.
    void ChooseWantedFood();
    // Chooses first; "" for grass and none.
    std::string GetWantEatIdea();
    // Does not choose; "" for grass and none.
    std::string GetNoEatIdea() const;

    void SetHunger(float v);
    void SetThirst(float v);
    void SetVivacity(float v);
    void SetTiredness(float v);
    // The needs fall by the idle or working rates, except those whose order
    // is queued, and hunger and tiredness only once a hut stands; the
    // countdown runs only without a need order.
    void Decay(float dt, int workState, int needState, bool hutBuilt);
    // All four needs full.
    void Reset();
    // Sum of the needs over 28: 0..1.
    float GetSatisfaction() const;

    // Appends "needs" to the member's element.
    void Save(TiXmlElement* parent) const;
    // Reads the first "needs" child; missing attributes leave the values.
    void Load(const TiXmlElement* parent);

    int wantEat = WANT_EAT_NONE;
    float hunger = kFull;
    float thirst = kFull;
    float vivacity = kFull;
    float tiredness = kFull;
    // Seconds until the member next checks its needs; not saved.
    float needCountdown = 5.0f;
};

}  // namespace OrbinFramework
