/*
 * Holds amounts of food and a wish flag per food type. Adding and taking the five float kinds both
 * go through AddClamped, taking being an addition of the negated amount, so neither can leave them
 * below zero. AddByType and HasType map a type number to its field, and PickAvailableType builds
 * on HasType. The wishes are a map whose keys Clear creates, which is why the constructor calls
 * it.
 */
#include "app/SFood.h"

#include "app/CGameData.h"
#include "app/PlayerFileNumbers.h"
#include "app/XmlChildText.h"
#include "framework/hge/Conversions.h"
#include "platform/os/StdRandom.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace OrbinFramework {

namespace {

void AddClamped(float& amount, float delta) {
    // What is taken beyond the stock is forgotten, not owed: 2 minus 3 gives 0, and adding 3 back
    // gives 3.
    amount += delta;
    if (amount < 0.0f) amount = 0.0f;
}

}  // namespace

SFood::SFood() { Clear(); }

void SFood::Clear() {
    Bake = Fish = Eggs = Coco = Banans = 0.0f;
    Grass = 0;
    // Creates the five keys on the first call and resets them later. SetWantEat adds none, so a
    // kind left out here could not be wished for.
    WantEat[WANT_EAT_BANAN] = true;
    WantEat[WANT_EAT_COCO] = true;
    WantEat[WANT_EAT_EGGS] = false;
    WantEat[WANT_EAT_FISH] = false;
    WantEat[WANT_EAT_BAKE] = false;
}

void SFood::AddBananas(float amount) { AddClamped(Banans, amount); }
void SFood::AddCoco(float amount) { AddClamped(Coco, amount); }
void SFood::AddEggs(float amount) { AddClamped(Eggs, amount); }
void SFood::AddFish(float amount) { AddClamped(Fish, amount); }
void SFood::AddBake(float amount) { AddClamped(Bake, amount); }

void SFood::AddGrass(int amount) {
    Grass += amount;
    if (Grass < 0) Grass = 0;
}

void SFood::Add(const SFood& o) {
    AddBananas(o.Banans);
    AddCoco(o.Coco);
    AddEggs(o.Eggs);
    AddFish(o.Fish);
    AddBake(o.Bake);
}

void SFood::Subtract(const SFood& o) {
    AddBananas(-o.Banans);
    AddCoco(-o.Coco);
    AddEggs(-o.Eggs);
    AddFish(-o.Fish);
    AddBake(-o.Bake);
}

SFood SFood::operator-(const SFood& other) const {
    SFood result(*this);
    result.Subtract(other);
    return result;
}

bool SFood::AddByType(int type, float amount) {
    switch (type) {
        case WANT_EAT_BANAN: AddBananas(amount); return true;
        case WANT_EAT_COCO: AddCoco(amount); return true;
        case WANT_EAT_EGGS: AddEggs(amount); return true;
        case WANT_EAT_FISH: AddFish(amount); return true;
        case WANT_EAT_BAKE: AddBake(amount); return true;
        default: return false;
    }
}

bool SFood::HasType(int type) const {
    switch (type) {
        case WANT_EAT_BANAN: return Banans > 0.0f;
        case WANT_EAT_COCO: return Coco > 0.0f;
        case WANT_EAT_EGGS: return Eggs > 0.0f;
        case WANT_EAT_FISH: return Fish > 0.0f;
        case WANT_EAT_BAKE: return Bake > 0.0f;
        default: return false;
    }
}

bool SFood::HasAny() const {
    // Makes the same five tests as HasType, so it is true exactly when PickAvailableType finds a
    // kind.
    return Banans > 0.0f || Coco > 0.0f || Eggs > 0.0f || Fish > 0.0f || Bake > 0.0f;
}

void SFood::SetWantEat(int type, bool flag) {
    std::map<int, bool>::iterator it = WantEat.find(type);
    // A type without a key is ignored, so ReadXml cannot grow the map from a stray element.
    if (it != WantEat.end()) it->second = flag;
}

FoodType SFood::PickAvailableType() const {
    static const FoodType order[] = {WANT_EAT_BANAN, WANT_EAT_COCO, WANT_EAT_EGGS,
                                     WANT_EAT_FISH, WANT_EAT_BAKE};
    std::vector<FoodType> available;
    for (FoodType t : order)
        if (HasType(t)) available.push_back(t);
    // Leaves before the modulo below, which would divide by zero on an empty list.
    if (available.empty()) return WANT_EAT_NONE;
    // The process-wide generator the application seeds.
    unsigned r = static_cast<unsigned>(StdRand());
    // The unsigned r keeps the index from going negative. With coco and fish in stock and r = 7, 7
    // % 2 = 1 picks fish.
    return available[r % available.size()];
}

void SFood::ClampTo(const SFood& limit) {
    Banans = std::min(Banans, limit.Banans);
    Coco = std::min(Coco, limit.Coco);
    Eggs = std::min(Eggs, limit.Eggs);
    Fish = std::min(Fish, limit.Fish);
    Grass = std::min(Grass, limit.Grass);
    Bake = std::min(Bake, limit.Bake);
}

void SFood::WriteXml(TiXmlElement* parent) const {
    TiXmlElement* food = new TiXmlElement("Food");
    parent->LinkEndChild(food);
    AppendTextChild(food, "Banans", SavedNumberText(Banans));
    AppendTextChild(food, "Coco", SavedNumberText(Coco));
    AppendTextChild(food, "Eggs", SavedNumberText(Eggs));
    AppendTextChild(food, "Fish", SavedNumberText(Fish));
    AppendTextChild(food, "Grass", IntToString(Grass));
    AppendTextChild(food, "Bake", SavedNumberText(Bake));
    TiXmlElement* want = new TiXmlElement("WantEat");
    food->LinkEndChild(want);
    // The tags are the game data's food names, and ReadXml looks each one up by name, so their
    // order does not matter.
    for (std::map<int, bool>::const_iterator it = WantEat.begin(); it != WantEat.end(); ++it)
        AppendTextChild(want, GetGameData()->GetFoodTypeName(it->first).c_str(),
                        BoolToString(it->second));
}

void SFood::ReadXml(const TiXmlElement* food) {
    if (!food) return;
    const float most = static_cast<float>(kMaxSavedCount);
    // A missing amount keeps its value, "-2" becomes 0 and "1200000" becomes 999999.
    ReadChildAmount(food, "Banans", 0.0f, most, Banans);
    ReadChildAmount(food, "Coco", 0.0f, most, Coco);
    ReadChildAmount(food, "Eggs", 0.0f, most, Eggs);
    ReadChildAmount(food, "Fish", 0.0f, most, Fish);
    ReadChildAmount(food, "Grass", 0, kMaxSavedCount, Grass);
    ReadChildAmount(food, "Bake", 0.0f, most, Bake);
    const TiXmlElement* want = food->FirstChildElement("WantEat");
    if (!want) return;
    for (const TiXmlElement* e = want->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* text = e->GetText();
        // GetText() is null for an element without text, so the empty text takes its place.
        SetWantEat(GetGameData()->GetFoodTypeId(e->Value()), StringToBool(text ? text : ""));
    }
}

}  // namespace OrbinFramework
