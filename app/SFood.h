// The food store: five amounts, a count of healing grass and the food kinds
// tribe members may wish for.
#pragma once

#include "app/FoodType.h"

#include <map>

class TiXmlElement;

namespace OrbinFramework {

struct SFood {
    float Banans = 0.0f;
    float Coco = 0.0f;
    float Eggs = 0.0f;
    float Fish = 0.0f;
    int Grass = 0;
    float Bake = 0.0f;
    // Holds exactly the keys 0, 1, 2, 3 and 5 (made by Clear).
    std::map<int, bool> WantEat;

    SFood();

    void Clear();
    // Adders keep every amount at 0 or more.
    void AddBananas(float amount);
    void AddCoco(float amount);
    void AddEggs(float amount);
    void AddFish(float amount);
    void AddBake(float amount);
    void AddGrass(int amount);
    // The five float amounts only: grass and wishes stay.
    void Add(const SFood& other);
    void Subtract(const SFood& other);
    SFood operator-(const SFood& other) const;
    // Types 0, 1, 2, 3 and 5; false (no change) for any other.
    bool AddByType(int type, float amount);
    bool HasType(int type) const;
    bool HasAny() const;
    void SetWantEat(int type, bool flag);
    // A type in stock picked with StdRand(); WANT_EAT_NONE when none is.
    FoodType PickAvailableType() const;
    void ClampTo(const SFood& limit);
    void WriteXml(TiXmlElement* parent) const;
    void ReadXml(const TiXmlElement* food);

    float GetBanans() const { return Banans; }
    float GetCoco() const { return Coco; }
    float GetEggs() const { return Eggs; }
    float GetFish() const { return Fish; }
    int GetGrass() const { return Grass; }
    float GetBake() const { return Bake; }
};

}  // namespace OrbinFramework
