/*
 * Holds four needs that run from 7 (full) down to 0 and decides from them which orders a member
 * accepts. Decay lowers them as game time passes; once one is under 2, CheckCommand refuses orders
 * that do not help with it, apart from a few listed exceptions. Hunger also depends on wantEat,
 * which ChooseWantedFood fills and its later calls leave alone. Save and Load keep the needs and
 * the wanted food but not the countdown.
 */
#include "tribe/StructNeeds.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/PlayerFileNumbers.h"
#include "app/SPlayerProfile.h"
#include "framework/hge/Conversions.h"
#include "platform/hge/hge.h"
#include "world/SCommand.h"

#include <algorithm>
#include <initializer_list>
#include <vector>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// 7.5 becomes 7 and -0.2 becomes 0, so a need neither overfills nor runs up a debt that has to be
// paid off first.
float ClampNeed(float v) {
    return std::min(std::max(v, 0.0f), StructNeeds::kFull);
}

// An unreadable need keeps the value it has (a newborn's, or what the
// starting island holds for the member).
void ReadNeed(const TiXmlElement* e, const char* name, float current, StructNeeds& needs,
              void (StructNeeds::*set)(float)) {
    // Starts from the current value and calls the setter only when ReadAmount reports success.
    float value = current;
    if (ReadAmount(e, name, 0.0f, StructNeeds::kFull, value)) (needs.*set)(value);
}

constexpr float kLowNeed = 2.0f;

// The orders a hungry member still takes, by the food it wants.
bool HungryMayDo(int wantEat, int state) {
    // These orders suit a member wanting any real food; one wanting grass or nothing is refused
    // even a walk.
    if (OneOf(state, {WALK_STATE, EAT_STATE, DRINK_STATE, DRINK_FROM_RIVER, TAKE_GATHER_STATE, INTERCOURSE_STATE,
                      CURTSEY_TOOLS}))
        return wantEat != WANT_EAT_GRASS && wantEat != WANT_EAT_NONE;
    // Gathering is allowed only for the wanted food: a member wanting coco may pick coco but not
    // bananas. Baking spans three orders, from collecting the plants to carrying the bread. Eggs
    // have no case, so a member wanting them keeps just the general orders above.
    switch (wantEat) {
        case WANT_EAT_BANAN: return state == GATHER_FRUITS_BANANAS;
        case WANT_EAT_COCO: return state == GATHER_FRUITS_COCO;
        case WANT_EAT_FISH: return state == FISH_STATE;
        case WANT_EAT_BAKE: return OneOf(state, {PLANT_COLLECT_STATE, CARRY_MEAL_STATE, CARRY_BAKE_STATE});
        default: return false;
    }
}

const char* EatIdea(int wantEat) {
    switch (wantEat) {
        case WANT_EAT_BANAN: return "IdeasEatBanan";
        case WANT_EAT_COCO: return "IdeasEatCoco";
        case WANT_EAT_EGGS: return "IdeasEatEggs";
        case WANT_EAT_FISH: return "IdeasEatFish";
        case WANT_EAT_BAKE: return "IdeasEatBake";
        default: return "";
    }
}

}  // namespace

StructNeeds::StructNeeds() { Reset(); }

bool StructNeeds::CheckCommand(const SCommand& order, std::string& reason) {
    reason.clear();
    const int s = order.state;
    bool allowed = true;
    // Hunger returns before the other needs are looked at, so with hunger 1.5 and thirst 0 the
    // member still takes food orders and is not told to drink. A need of exactly 2 does not count
    // as low.
    if (hunger < kLowNeed) {
        allowed = HungryMayDo(wantEat, s);
        reason = allowed ? EatIdea(wantEat) : "IdeasWantEat";
        return allowed;
    }
    if (thirst < kLowNeed) {
        allowed = OneOf(s, {WALK_STATE, DRINK_STATE, DRINK_FROM_RIVER, INTERCOURSE_STATE, CURTSEY_TOOLS});
        if (!allowed) reason = "IdeasDrink";
    } else if (vivacity < kLowNeed) {
        allowed = OneOf(s, {WALK_STATE, INTERCOURSE_STATE});
        if (!allowed) reason = "SmileIntercourse";
    } else if (tiredness < kLowNeed) {
        allowed = OneOf(s, {WALK_STATE, SLEEPING_STATE, INTERCOURSE_STATE, CURTSEY_TOOLS});
        if (!allowed) reason = "IdeasSleep";
    }
    return allowed;
}

void StructNeeds::ChooseWantedFood() {
    if (wantEat != WANT_EAT_NONE) return;
    const SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (!player) return;
    std::vector<int> opened;
    for (const auto& entry : player->Cargo.WantEat)
        if (entry.second) opened.push_back(entry.first);
    // Leaves the wish at none; the draw below would otherwise get an upper bound of -1.
    if (opened.empty()) return;
    HGE* hge = hgeCreate(HGE_VERSION);
    // Random_Int includes both ends, hence the minus one.
    const int pick = hge->Random_Int(0, static_cast<int>(opened.size()) - 1);
    hge->Release();
    wantEat = opened[static_cast<size_t>(pick)];
}

std::string StructNeeds::GetWantEatIdea() {
    ChooseWantedFood();
    return EatIdea(wantEat);
}

std::string StructNeeds::GetNoEatIdea() const {
    switch (wantEat) {
        case WANT_EAT_BANAN: return "IdeasNoEatBanan";
        case WANT_EAT_COCO: return "IdeasNoEatCoco";
        case WANT_EAT_EGGS: return "IdeasNoEatEggs";
        case WANT_EAT_FISH: return "IdeasNoEatFish";
        case WANT_EAT_BAKE: return "IdeasNoEatBake";
        default: return "";
    }
}

void StructNeeds::SetHunger(float v) { hunger = ClampNeed(v); }
void StructNeeds::SetThirst(float v) { thirst = ClampNeed(v); }
void StructNeeds::SetVivacity(float v) { vivacity = ClampNeed(v); }
void StructNeeds::SetTiredness(float v) { tiredness = ClampNeed(v); }

void StructNeeds::Decay(float dt, int workState, int needState, bool hutBuilt) {
    // Per second of game time: idle, then working.
    const bool working = workState != NONE_STATE;
    // From 7 down to the limit of 2, hunger takes about 3333 s idle and 1613 s working; thirst,
    // the fastest when working, takes about 980 s.
    const float hungerRate = working ? 0.0031f : 0.0015f;
    const float thirstRate = working ? 0.0051f : 0.0015f;
    const float vivacityRate = working ? 0.0031f : 0.0015f;
    const float tirednessRate = working ? 0.0024f : 0.0015f;
    if (needState != EAT_STATE && hutBuilt) SetHunger(hunger - hungerRate * dt);
    if (needState != DRINK_STATE && needState != DRINK_FROM_RIVER) SetThirst(thirst - thirstRate * dt);
    if (needState != SLEEPING_STATE && hutBuilt) SetTiredness(tiredness - tirednessRate * dt);
    if (needState != INTERCOURSE_STATE) SetVivacity(vivacity - vivacityRate * dt);
    // Not clamped: it runs on below zero until it is set anew, and Reset leaves it alone.
    if (needState == NONE_STATE) needCountdown -= dt;
}

void StructNeeds::Reset() {
    SetHunger(kFull);
    SetThirst(kFull);
    SetVivacity(kFull);
    SetTiredness(kFull);
}

float StructNeeds::GetSatisfaction() const {
    // 28 is four times kFull and must follow it: needs of 7, 7, 3.5 and 0 give 17.5 / 28 = 0.625.
    return (hunger + thirst + vivacity + tiredness) / 28.0f;
}

void StructNeeds::Save(TiXmlElement* parent) const {
    TiXmlElement e("needs");
    e.SetAttribute("Hunger", FloatToString(hunger));
    e.SetAttribute("Thirst", FloatToString(thirst));
    e.SetAttribute("Vivacity", FloatToString(vivacity));
    e.SetAttribute("Tiredness", FloatToString(tiredness));
    e.SetAttribute("WantEat", GetGameData()->GetFoodTypeName(wantEat));
    parent->InsertEndChild(e);
}

void StructNeeds::Load(const TiXmlElement* parent) {
    const TiXmlElement* e = parent ? parent->FirstChildElement("needs") : nullptr;
    if (!e) return;
    ReadNeed(e, "Hunger", hunger, *this, &StructNeeds::SetHunger);
    ReadNeed(e, "Thirst", thirst, *this, &StructNeeds::SetThirst);
    ReadNeed(e, "Vivacity", vivacity, *this, &StructNeeds::SetVivacity);
    ReadNeed(e, "Tiredness", tiredness, *this, &StructNeeds::SetTiredness);
    if (const char* text = e->Attribute("WantEat")) wantEat = GetGameData()->GetFoodTypeId(text);
}

}  // namespace OrbinFramework
