// Progress of one construction stage of a building, saved inside the
// object's "build_obj" element.
#pragma once

class TiXmlElement;

namespace OrbinFramework {

struct SObjectDescription;

struct SBuildState {
    float Building = 0.0f;
    float MaxBuilding = 1.0f;
    float MaxWood = 0.0f;
    float MaxStones = 0.0f;
    float MaxSkines = 0.0f;
    int id = 0;
    // Fractions of a unit owed but not yet taken, carried between steps.
    float Wood = 0.0f;
    float Stones = 0.0f;
    float Skines = 0.0f;
    // Units taken from the player's stock for this stage so far.
    int WoodTimer = 0;
    int StonesTimer = 0;
    int SkinesTimer = 0;
    unsigned CurrState = 0;
    unsigned MaxState = 2;

    SBuildState() = default;

    void InitFromDescription(const SObjectDescription& description);
    // Adds work, capped at MaxBuilding so that completion is reachable.
    void AddProgress(float work);
    bool IsComplete() const { return Building == MaxBuilding; }
    void WriteXml(TiXmlElement* element) const;
    // Stops at the first missing value and returns false; values read
    // before it are kept. Each number is an amount brought into its range
    // (app/PlayerFileNumbers.h).
    bool ReadXml(const TiXmlElement* element);
};

}  // namespace OrbinFramework
