#include "tribe/StructNeeds.h"

#include "app/CGameData.h"
#include "framework/hge/Conversions.h"

#include <algorithm>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

float ClampNeed(float v) {
    return std::min(std::max(v, 0.0f), StructNeeds::kFull);
}

void ReadNeed(const TiXmlElement* e, const char* name, StructNeeds& needs, void (StructNeeds::*set)(float)) {
    if (const char* text = e->Attribute(name)) (needs.*set)(StringToFloat(text));
}

}  // namespace

StructNeeds::StructNeeds() { Reset(); }

bool StructNeeds::CheckCommand(const SCommand&, std::string& reason) {
    reason.clear();
    return true;
}

void StructNeeds::SetHunger(float v) { hunger = ClampNeed(v); }
void StructNeeds::SetThirst(float v) { thirst = ClampNeed(v); }
void StructNeeds::SetVivacity(float v) { vivacity = ClampNeed(v); }
void StructNeeds::SetTiredness(float v) { tiredness = ClampNeed(v); }

void StructNeeds::Reset() {
    SetHunger(kFull);
    SetThirst(kFull);
    SetVivacity(kFull);
    SetTiredness(kFull);
}

float StructNeeds::GetSatisfaction() const {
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
    ReadNeed(e, "Hunger", *this, &StructNeeds::SetHunger);
    ReadNeed(e, "Thirst", *this, &StructNeeds::SetThirst);
    ReadNeed(e, "Vivacity", *this, &StructNeeds::SetVivacity);
    ReadNeed(e, "Tiredness", *this, &StructNeeds::SetTiredness);
    if (const char* text = e->Attribute("WantEat")) wantEat = GetGameData()->GetFoodTypeId(text);
}

}  // namespace OrbinFramework
