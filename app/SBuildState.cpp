#include "app/SBuildState.h"

#include "app/SObjectDescription.h"
#include "app/XmlChildText.h"
#include "framework/hge/Conversions.h"

#include <cstdlib>
#include <string>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

std::string UnsignedToString(unsigned v) { return std::to_string(v); }

unsigned StringToUnsigned(const std::string& s) {
    return static_cast<unsigned>(std::strtoul(s.c_str(), nullptr, 10));
}

// Text of a child that exists and has text; an empty text counts as missing.
bool Value(const TiXmlElement* e, const char* name, std::string& text) {
    return ReadChildText(e, name, text) && !text.empty();
}

}  // namespace

void SBuildState::InitFromDescription(const SObjectDescription& d) {
    Building = 0.0f;
    MaxBuilding = d.max_build;
    MaxWood = static_cast<float>(d.buildCost.Wood);
    MaxStones = static_cast<float>(d.buildCost.Stones);
    MaxSkines = static_cast<float>(d.buildCost.Skines);
    id = d.id;
    Wood = Stones = Skines = 0.0f;
    WoodTimer = StonesTimer = SkinesTimer = 0;
    CurrState = d.curr_state_build;
    MaxState = d.max_state_build;
}

void SBuildState::AddProgress(float work) {
    Building += work;
    if (Building > MaxBuilding) Building = MaxBuilding;
}

void SBuildState::WriteXml(TiXmlElement* e) const {
    AppendTextChild(e, "MaxWood", FloatToString(MaxWood));
    AppendTextChild(e, "MaxStones", FloatToString(MaxStones));
    AppendTextChild(e, "MaxSkines", FloatToString(MaxSkines));
    AppendTextChild(e, "Building", FloatToString(Building));
    AppendTextChild(e, "MaxBuilding", FloatToString(MaxBuilding));
    AppendTextChild(e, "id", IntToString(id));
    AppendTextChild(e, "Wood", FloatToString(Wood));
    AppendTextChild(e, "Stones", FloatToString(Stones));
    AppendTextChild(e, "Skines", FloatToString(Skines));
    AppendTextChild(e, "WoodTimer", IntToString(WoodTimer));
    AppendTextChild(e, "StonesTimer", IntToString(StonesTimer));
    AppendTextChild(e, "SkinesTimer", IntToString(SkinesTimer));
    AppendTextChild(e, "CurrState", UnsignedToString(CurrState));
    AppendTextChild(e, "MaxState", UnsignedToString(MaxState));
}

bool SBuildState::ReadXml(const TiXmlElement* e) {
    if (!e) return false;
    std::string t;
    if (!Value(e, "MaxWood", t)) return false;
    MaxWood = StringToFloat(t);
    if (!Value(e, "MaxStones", t)) return false;
    MaxStones = StringToFloat(t);
    if (!Value(e, "MaxSkines", t)) return false;
    MaxSkines = StringToFloat(t);
    if (!Value(e, "Building", t)) return false;
    Building = StringToFloat(t);
    if (!Value(e, "MaxBuilding", t)) return false;
    MaxBuilding = StringToFloat(t);
    if (!Value(e, "id", t)) return false;
    id = StringToInt(t);
    if (!Value(e, "Wood", t)) return false;
    Wood = StringToFloat(t);
    if (!Value(e, "Stones", t)) return false;
    Stones = StringToFloat(t);
    if (!Value(e, "Skines", t)) return false;
    Skines = StringToFloat(t);
    if (!Value(e, "WoodTimer", t)) return false;
    WoodTimer = StringToInt(t);
    if (!Value(e, "StonesTimer", t)) return false;
    StonesTimer = StringToInt(t);
    if (!Value(e, "SkinesTimer", t)) return false;
    SkinesTimer = StringToInt(t);
    if (!Value(e, "CurrState", t)) return false;
    CurrState = StringToUnsigned(t);
    if (!Value(e, "MaxState", t)) return false;
    MaxState = StringToUnsigned(t);
    return true;
}

}  // namespace OrbinFramework
