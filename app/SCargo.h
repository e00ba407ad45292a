// A bundle of goods: the player's stock, a storage capacity, the contents and
// build costs of an object type, a construction step, a mini-game reward.
#pragma once

#include "app/SFood.h"

class TiXmlElement;

namespace OrbinFramework {

struct SCargo : public SFood {
    // No lower bound: callers take only what they know is there.
    int Wood = 0;
    int Stones = 0;
    int Skines = 0;

    SCargo() = default;

    // Counts to 0, then the food part's Clear (wishes back to defaults).
    void Clear();
    void AddWood(int amount);
    void AddStones(int amount);
    void AddSkins(int amount);
    void Add(const SCargo& other);
    void Subtract(const SCargo& other);
    SCargo operator-(const SCargo& other) const;
    void ClampTo(const SCargo& limit);
    // Appends "Cargo" to the parent.
    void WriteXml(TiXmlElement* parent) const;
    // Reads a "Cargo" element; null reads nothing.
    void ReadXml(const TiXmlElement* cargo);

    int GetWood() const { return Wood; }
    int GetStones() const { return Stones; }
    int GetSkines() const { return Skines; }
};

}  // namespace OrbinFramework
