/*
 * Builds a palm from its description's type: a table row gives the fruit and the crown's offset,
 * and a random pick gives the crown's animation. The fruit load and the regrowth timer then carry
 * the state. A load below 0 starts the timer, the timer's event restores the full load, and Render
 * hides the fruit for as long as the timer exists. Save and Load keep the load and the elapsed
 * regrowth time for fruit palms alone.
 */
#include "objects/CPalmEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "app/SObjectDescription.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/DrawSprite.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "world/IslandLog.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// The leaves' shadow: black at alpha 64, far below the trunk.
constexpr DWORD kShadowColour = 0x40000000;
// Added to the leaves' height: for a palm type the shadow lies at -130 + 120 = -10, near the foot
// of the trunk.
constexpr float kShadowDrop = 120.0f;
constexpr float kShadowOrder = -50.0f;
constexpr float kLeavesOrder = 0.0001f;

// One row per palm type. Fruit offsets are in pixels from the palm's own position, before scaling;
// leavesX shifts the crown and its shadow alike.
struct SPalmLook {
    const char* fruit;  // null for a bare palm
    float fruitX, fruitY;
    float leavesX;
    int fruitKind;
};

// By type 0..8: three sizes, each bare, with bananas, with coconuts.
const SPalmLook kLooks[] = {
    {nullptr, 0, 0, 0, CPalmEntity::kNoFruit},     {"Banan", 5, -50, 0, CPalmEntity::kBananas},
    {"Coco", -10, -30, 0, CPalmEntity::kCoconuts}, {nullptr, 0, 0, 5, CPalmEntity::kNoFruit},
    {"Banan", 5, -60, 5, CPalmEntity::kBananas},   {"Coco", 0, -40, 5, CPalmEntity::kCoconuts},
    {nullptr, 0, 0, 10, CPalmEntity::kNoFruit},    {"Banan", 5, -60, 10, CPalmEntity::kBananas},
    {"Coco", 10, -40, 10, CPalmEntity::kCoconuts},
};

// A pick other than 1 or 2 gets the first animation. The result is null without an engine or
// resources, and the palm then has no crown.
hgeAnimation* FindLeaves(CEngine* engine, int pick) {
    if (!engine || !engine->resources) return nullptr;
    // Literal names, so the data check follows them.
    if (pick == 1) return engine->resources->GetAnimation("TwigAnim_2");
    if (pick == 2) return engine->resources->GetAnimation("TwigAnim_3");
    return engine->resources->GetAnimation("TwigAnim_1");
}

// False for both kNoFruit and kUnknownFruit, so neither bare palms nor other descriptions save or
// load a fruit load.
bool IsFruitPalm(int kind) { return kind == CPalmEntity::kBananas || kind == CPalmEntity::kCoconuts; }

}  // namespace

CPalmEntity::CPalmEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {
    const int type = objectDescription ? objectDescription->type : NONE;
    float leavesX = 0.0f;
    float leavesY = -180.0f;
    // The table is indexed by distance from PALM_1_EMPTY, so the palm types must stay consecutive
    // and in the table's order. PALM_3_COCO is 8 away and takes the last row. Other types keep the
    // unknown kind and a crown at -180.
    if (type >= PALM_1_EMPTY && type <= PALM_3_COCO) {
        const SPalmLook& look = kLooks[type - PALM_1_EMPTY];
        // The names stand as literals for the data check.
        if (look.fruit && look.fruitKind == kBananas) AddFruitSprite("Banan", look.fruitX, look.fruitY);
        if (look.fruit && look.fruitKind == kCoconuts) AddFruitSprite("Coco", look.fruitX, look.fruitY);
        fruitKind = look.fruitKind;
        leavesX = look.leavesX;
        leavesY = -130.0f;
    }
    hgeAnimation* source = FindLeaves(engine, RandomInt(engine, 0, 2));
    if (!source) return;
    leaves = new CAnimEntity;
    leavesShadow = new CAnimEntity;
    for (CAnimEntity* crown : {leaves, leavesShadow}) {
        crown->AttachTo(this);
        // Both crowns copy the same pick, so the shadow sways like the leaves.
        crown->SetAnimationCopy(*source);
        // The resource loops; its mode is not set here.
        crown->animation->Play();
    }
    leaves->SetPosition(leavesX, leavesY);
    leaves->SetOrder(objectOrder + kLeavesOrder);
    leavesShadow->SetPosition(leavesX, leavesY + kShadowDrop);
    leavesShadow->SetOrder(objectOrder + kShadowOrder);
    leavesShadow->colour = kShadowColour;
    if (engine && engine->entityManager) {
        engine->entityManager->Add(leaves);
        engine->entityManager->Add(leavesShadow);
    }
}

CPalmEntity::~CPalmEntity() = default;

void CPalmEntity::AddFruitSprite(const std::string& spriteName, float offsetX, float offsetY) {
    // A missing sprite is stored as null and skipped in Render; the palm still counts as a fruit
    // palm.
    hgeSprite* s = engine && engine->resources ? engine->resources->GetSprite(spriteName.c_str()) : nullptr;
    fruitSprites.push_back({s, offsetX, offsetY});
}

void CPalmEntity::GetGatherCells(std::vector<hgeVector>& offsets) const {
    // Cleared first, so fruit palms and a null description leave an empty list instead of the
    // caller's old offsets.
    offsets.clear();
    if (!description) return;
    switch (description->type) {
        case PALM_1_EMPTY:
            offsets = {hgeVector(-4, 0), hgeVector(3, 0)};
            break;
        case PALM_2_EMPTY:
        case PALM_3_EMPTY:
            offsets = {hgeVector(-4, 0), hgeVector(4, 0)};
            break;
        default:
            break;
    }
}

void CPalmEntity::SetFruitLoad(float value) {
    // Exactly 0 does not start the regrowth: -2 gives a load of 0 with a timer, while 0 gives a
    // load of 0 without one.
    if (value < 0.0f) {
        StartRegrowth(0.0f);
        value = 0.0f;
    }
    fruitLoad = value;
}

void CPalmEntity::StartRegrowth(float elapsedSeconds) {
    // Kills the running timer first, so two regrowths can't both report to this palm.
    if (regrowthTimer) regrowthTimer->Kill();
    regrowthTimer = new CTimer(kRegrowthTimerId, this);
    regrowthTimer->AttachTo(this);
    regrowthTimer->playMode = 0;
    regrowthTimer->AddEvent(kRegrowthEvent, kRegrowthSeconds);
    regrowthTimer->Resume();
    // Moves the timer to the elapsed time: with 45 s the event is due 15 s later.
    regrowthTimer->SetTime(elapsedSeconds);
    if (engine && engine->entityManager) engine->entityManager->Add(regrowthTimer);
}

void CPalmEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    // The pointer test ignores an event that arrives when no regrowth is running.
    if (timerId != kRegrowthTimerId || eventId != kRegrowthEvent || !regrowthTimer) return;
    regrowthTimer->Kill();
    // Cleared before the load is restored; this is also what makes Render draw the fruit again.
    regrowthTimer = nullptr;
    SetFruitLoad(kFullLoad);
}

void CPalmEntity::Render() {
    CObject::Render();
    if (regrowthTimer) return;
    const SAbsTransform t = GetAbsoluteTransform();
    // White with the palm's own alpha in the top byte: alpha 0.5 gives 127, so the colour is
    // 0x7FFFFFFF.
    const DWORD colour = (DWORD(static_cast<int>(t.alpha * 255.0f) & 0xFF) << 24) | 0x00FFFFFFu;
    for (const SFruitSprite& fruit : fruitSprites) {
        if (!fruit.sprite) continue;
        // The sprite is shared between palms, so the colour another palm left on it must be
        // replaced before each draw.
        fruit.sprite->SetColor(colour);
        // Offsets grow with the palm: at x 100 and scale 2, an offset of 5 draws at 110.
        fruit.sprite->RenderEx(t.x + t.sx * fruit.x, t.y + t.sy * fruit.y, 0.0f, t.sx, t.sy);
    }
}

bool CPalmEntity::Save(TiXmlElement* element) {
    if (!CObject::Save(element)) return false;
    if (!IsFruitPalm(fruitKind)) return true;
    element->SetAttribute("cargo", SavedNumberText(fruitLoad));
    // This is the time already elapsed, not the time left, as StartRegrowth expects it.
    if (regrowthTimer) element->SetAttribute("regeneration_fruit", FloatToString(regrowthTimer->time));
    return true;
}

bool CPalmEntity::Load(const TiXmlElement* element) {
    if (!CObject::Load(element)) return false;
    if (!element || !IsFruitPalm(fruitKind)) return true;
    float load = fruitLoad;
    // A negative load starts the regrowth; a load has no upper bound.
    if (ReadAmount(element, "cargo", -float(kMaxSavedCount), float(kMaxSavedCount), load))
        SetFruitLoad(load);
    else
        LogIslandNote("Palm at " + FloatToString(cell.x) + ", " + FloatToString(cell.y) +
                      " without \"cargo\"; it keeps its full load");
    float regrowth = 0.0f;
    // Read after the load, so a saved time replaces the timer that a negative load has just
    // started at 0 s.
    if (ReadAmount(element, "regeneration_fruit", 0.0f, kMaxSavedSeconds, regrowth)) {
        StartRegrowth(regrowth);
    } else if (fruitLoad == 0.0f && !regrowthTimer) {
        // Only the work step starts the regrowth at exactly 0, so such a palm
        // would stay bare with its fruit drawn for ever.
        LogIslandNote("Palm at " + FloatToString(cell.x) + ", " + FloatToString(cell.y) +
                      " read gathered out without a regrowth time; it regrows from now");
        StartRegrowth(0.0f);
    }
    return true;
}

// Strictly less, so equal heights compare false both ways, as std::sort requires. Both pointers
// must be non-null.
bool CompareEntityY(const CEntity* first, const CEntity* second) { return first->y < second->y; }

}  // namespace OrbinFramework
