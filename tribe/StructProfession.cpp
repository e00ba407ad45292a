/*
 * Trains one skill at a time from the work being done and splits the stored number into a whole
 * level and a progress part. One float carries both, so progress needs no separate field and is
 * saved along with the level. AddSkill and Load go through setters that cap at 3, where growth
 * ends.
 */
#include "tribe/StructProfession.h"

#include "app/HumanState.h"
#include "app/PlayerFileNumbers.h"
#include "framework/hge/Conversions.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

constexpr float kSkillPerSecond = 0.001f;

// Only the top is limited; Load gets its lower bound from the range given to ReadAmount.
float Cap(float v) {
    return std::min(v, StructProfession::kMaxSkill);
}

using Setter = void (StructProfession::*)(float);

struct SSkillKey {
    const char* name;
    float StructProfession::*field;
    Setter set;
};

// Drives both Save and Load, so a skill missing here is neither written nor read, and a renamed
// key is no longer found in existing saves.
const SSkillKey kSkills[] = {
    {"Lumberer", &StructProfession::lumberer, &StructProfession::SetLumberer},
    {"Builder", &StructProfession::builder, &StructProfession::SetBuilder},
    {"Gatherer", &StructProfession::gatherer, &StructProfession::SetGatherer},
    {"Fisherman", &StructProfession::fisherman, &StructProfession::SetFisherman},
    {"Getter", &StructProfession::getter, &StructProfession::SetGetter},
};

}  // namespace

void StructProfession::SetLumberer(float v) { lumberer = Cap(v); }
void StructProfession::SetBuilder(float v) { builder = Cap(v); }
void StructProfession::SetGatherer(float v) { gatherer = Cap(v); }
void StructProfession::SetFisherman(float v) { fisherman = Cap(v); }
void StructProfession::SetGetter(float v) { getter = Cap(v); }

// Three kinds of food gathering share one skill. With dt 0.5, chopping adds 0.0005 to lumberer.
void StructProfession::AddSkill(int activity, float dt) {
    const float step = kSkillPerSecond * dt;
    switch (activity) {
        case CHOP_STATE: SetLumberer(lumberer + step); break;
        case GATHER_FRUITS_BANANAS:
        case GATHER_FRUITS_COCO:
        case PLANT_COLLECT_STATE: SetGatherer(gatherer + step); break;
        case QUARRY_STONE: SetGetter(getter + step); break;
        case BUILD_STATE: SetBuilder(builder + step); break;
        case FISH_STATE: SetFisherman(fisherman + step); break;
        default: break;
    }
}

// 2.75 is level 2 with progress 0.75.
int StructProfession::Level(float skill) {
    return static_cast<int>(skill);
}

// At the cap of 3 the result is 0, so a finished skill looks like one just started at that level.
float StructProfession::Progress(float skill) {
    return skill - std::floor(skill);
}

void StructProfession::Save(TiXmlElement* parent) const {
    TiXmlElement e("proffesion");
    for (const SSkillKey& k : kSkills) e.SetAttribute(k.name, FloatToString(this->*k.field));
    e.SetAttribute("Shaman", BoolToString(shaman));
    parent->InsertEndChild(e);
}

void StructProfession::Load(const TiXmlElement* parent) {
    const TiXmlElement* e = parent ? parent->FirstChildElement("proffesion") : nullptr;
    if (!e) return;
    for (const SSkillKey& k : kSkills) {
        float skill = this->*k.field;
        if (ReadAmount(e, k.name, 0.0f, kMaxSkill, skill)) (this->*k.set)(skill);
    }
    if (const char* text = e->Attribute("Shaman")) shaman = StringToInt(text) != 0;
}

}  // namespace OrbinFramework
