/*
 * Tracks the work and materials of one construction stage. InitFromDescription loads the stage's
 * limits and zeroes its progress, AddProgress moves Building towards MaxBuilding, and IsComplete
 * compares the two for equality. WriteXml and ReadXml share their child names, so a name changed
 * in one must change in the other, or reading stops there.
 */
#include "app/SBuildState.h"

#include "app/PlayerFileNumbers.h"
#include "app/SObjectDescription.h"
#include "app/XmlChildText.h"
#include "framework/hge/Conversions.h"

#include <climits>
#include <string>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

std::string UnsignedToString(unsigned v) { return std::to_string(v); }

// Far more construction stages than any building has.
constexpr unsigned kMaxStages = 100;
// A stage takes some work (the shipped ones 0.5): the work owed per step is
// divided by it.
constexpr float kLeastWork = 0.01f;

}  // namespace

void SBuildState::InitFromDescription(const SObjectDescription& d) {
    Building = 0.0f;
    MaxBuilding = d.max_build;
    MaxWood = static_cast<float>(d.buildCost.Wood);
    MaxStones = static_cast<float>(d.buildCost.Stones);
    MaxSkines = static_cast<float>(d.buildCost.Skines);
    id = d.id;
    // Fractions owed and units taken belong to one stage, so none carry over into the next.
    Wood = Stones = Skines = 0.0f;
    WoodTimer = StonesTimer = SkinesTimer = 0;
    CurrState = d.curr_state_build;
    MaxState = d.max_state_build;
}

void SBuildState::AddProgress(float work) {
    Building += work;
    // Sets the exact limit, because IsComplete tests floats with ==: 0.4 plus 0.2 against a limit
    // of 0.5 ends at 0.5, not near 0.6.
    if (Building > MaxBuilding) Building = MaxBuilding;
}

void SBuildState::WriteXml(TiXmlElement* e) const {
    AppendTextChild(e, "MaxWood", SavedNumberText(MaxWood));
    AppendTextChild(e, "MaxStones", SavedNumberText(MaxStones));
    AppendTextChild(e, "MaxSkines", SavedNumberText(MaxSkines));
    // Building and MaxBuilding are rounded by the same rule, to at most six decimals, so equal
    // values give equal texts and a finished stage within ReadXml's ranges reads back as finished.
    AppendTextChild(e, "Building", SavedNumberText(Building));
    AppendTextChild(e, "MaxBuilding", SavedNumberText(MaxBuilding));
    AppendTextChild(e, "id", IntToString(id));
    AppendTextChild(e, "Wood", SavedNumberText(Wood));
    AppendTextChild(e, "Stones", SavedNumberText(Stones));
    AppendTextChild(e, "Skines", SavedNumberText(Skines));
    AppendTextChild(e, "WoodTimer", IntToString(WoodTimer));
    AppendTextChild(e, "StonesTimer", IntToString(StonesTimer));
    AppendTextChild(e, "SkinesTimer", IntToString(SkinesTimer));
    AppendTextChild(e, "CurrState", UnsignedToString(CurrState));
    AppendTextChild(e, "MaxState", UnsignedToString(MaxState));
}

bool SBuildState::ReadXml(const TiXmlElement* e) {
    if (!e) return false;
    // Counts of materials and work far beyond any building; a fraction owed
    // may exceed 1 while the stock is empty.
    const float most = static_cast<float>(kMaxSavedCount);
    const int mostTaken = kMaxSavedCount;
    // The chain ends at a missing child because ReadChildAmount returns false only then. A damaged
    // value does not end it: "-5" for Wood is reported and becomes 0, and a MaxBuilding of "0"
    // becomes 0.01.
    return ReadChildAmount(e, "MaxWood", 0.0f, most, MaxWood) &&
           ReadChildAmount(e, "MaxStones", 0.0f, most, MaxStones) &&
           ReadChildAmount(e, "MaxSkines", 0.0f, most, MaxSkines) &&
           ReadChildAmount(e, "Building", 0.0f, most, Building) &&
           ReadChildAmount(e, "MaxBuilding", kLeastWork, most, MaxBuilding) &&
           // The next stage's description id: any int the data may use.
           ReadChildAmount(e, "id", INT_MIN, INT_MAX, id) && ReadChildAmount(e, "Wood", 0.0f, most, Wood) &&
           ReadChildAmount(e, "Stones", 0.0f, most, Stones) && ReadChildAmount(e, "Skines", 0.0f, most, Skines) &&
           ReadChildAmount(e, "WoodTimer", 0, mostTaken, WoodTimer) &&
           ReadChildAmount(e, "StonesTimer", 0, mostTaken, StonesTimer) &&
           ReadChildAmount(e, "SkinesTimer", 0, mostTaken, SkinesTimer) &&
           ReadChildAmount(e, "CurrState", 0u, kMaxStages, CurrState) &&
           ReadChildAmount(e, "MaxState", 0u, kMaxStages, MaxState);
}

}  // namespace OrbinFramework
