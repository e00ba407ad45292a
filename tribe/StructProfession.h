// The five work skills of a tribe member and its shaman flag; a base of the
// member. A skill's level is its integer part, its progress the fraction.
#pragma once

class TiXmlElement;

namespace OrbinFramework {

struct StructProfession {
    static constexpr float kMaxSkill = 3.0f;

    // Cap at 3, no lower bound.
    void SetLumberer(float v);
    void SetBuilder(float v);
    void SetGatherer(float v);
    void SetFisherman(float v);
    void SetGetter(float v);
    void SetShaman(bool flag) { shaman = flag; }
    // The skill of the activity (a HumanState) grows by 0.001 per second of
    // it through its capping setter: a level takes 1000 s. Other activities
    // teach nothing.
    void AddSkill(int activity, float dt);
    bool IsShaman() const { return shaman; }

    int GetLumbererLevel() const { return Level(lumberer); }
    int GetBuilderLevel() const { return Level(builder); }
    int GetGathererLevel() const { return Level(gatherer); }
    int GetFishermanLevel() const { return Level(fisherman); }
    int GetGetterLevel() const { return Level(getter); }
    float GetLumbererProgress() const { return Progress(lumberer); }
    float GetBuilderProgress() const { return Progress(builder); }
    float GetGathererProgress() const { return Progress(gatherer); }
    float GetFishermanProgress() const { return Progress(fisherman); }
    float GetGetterProgress() const { return Progress(getter); }

    // Appends "proffesion" (the file's spelling) to the member's element.
    void Save(TiXmlElement* parent) const;
    // Reads the first "proffesion" child through the capped setters.
    void Load(const TiXmlElement* parent);

    static int Level(float skill);
    static float Progress(float skill);

    float lumberer = 0.0f;
    float builder = 0.0f;
    float gatherer = 0.0f;
    float fisherman = 0.0f;
    float getter = 0.0f;
    bool shaman = false;
};

}  // namespace OrbinFramework
