/*
 * Builds the activities of one layer from a look and switches between them by state.
 * LoadAnimations asks ActivityNames for the list and passes it through MakeActivity or
 * MakeActivityPlain to Place, which stores, attaches and registers the result. SetActivity then
 * turns a state into a slot with GetActivity, hides the rest and plays that slot in the stored
 * facing. Slots may be null, since which ones get built depends on age and layer name, so the
 * methods here test a slot before using it.
 */
#include "tribe/body/CPartBodyEntity.h"

#include "app/HumanState.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeAnimation.h"
#include "tribe/CHumanEntity.h"
#include "tribe/body/CAnimStateBody.h"

#include <cstdio>

namespace OrbinFramework {

namespace {

// The word is the stem to which AdultName adds the layer's suffix; the flags tell which directions
// get built.
struct SAdultActivity {
    int slot;
    const char* word;
    int flags;
};

// In build order. Carrying shows the walking hair and accessory.
const SAdultActivity kAdultActivities[] = {
    {CPartBodyEntity::SLOT_WALK, "Walk", CAnimStateBody::ALL_DIRECTIONS},
    {CPartBodyEntity::SLOT_CHOP, "Chop", CAnimStateBody::LEFT_ONLY},
    {CPartBodyEntity::SLOT_QUARRY_STONE, "QuarryStone", CAnimStateBody::LEFT_ONLY},
    {CPartBodyEntity::SLOT_GATHER_FRUIT, "GatherFruit", CAnimStateBody::LEFT_ONLY},
    {CPartBodyEntity::SLOT_EAT, "Eat", CAnimStateBody::ALL_DIRECTIONS},
    {CPartBodyEntity::SLOT_DRINK, "Drink", CAnimStateBody::NO_DOWN},
    {CPartBodyEntity::SLOT_CARRY, "Carry", CAnimStateBody::ALL_DIRECTIONS},
    {CPartBodyEntity::SLOT_BUILD, "Build", CAnimStateBody::ALL_DIRECTIONS},
    {CPartBodyEntity::SLOT_STAMP, "Stamp", CAnimStateBody::ALL_DIRECTIONS},
    {CPartBodyEntity::SLOT_CURTSEY, "Curtsey", CAnimStateBody::ALL_DIRECTIONS},
    {CPartBodyEntity::SLOT_INTERCOURSE, "Intercourse", CAnimStateBody::ALL_DIRECTIONS},
    {CPartBodyEntity::SLOT_FISH, "Fish", CAnimStateBody::LEFT_ONLY},
};

struct SChildActivity {
    int slot;
    const char* word;
};

// A child fills these three slots, so a request to chop or eat finds null and SetActivity returns
// false.
const SChildActivity kChildActivities[] = {
    {CPartBodyEntity::SLOT_STAMP, "Stamp"},
    {CPartBodyEntity::SLOT_WALK, "Walk"},
    {CPartBodyEntity::SLOT_SUCK_DUMMY, "SuckDummy"},
};

// The format "Dress_%d_" with 3 gives "Dress_3_". The buffer has room for the formats used here
// with the longest int.
std::string NumberedPart(const char* format, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

// The adult activity name of a layer, or empty for an unknown layer.
std::string AdultName(const SAdultActivity& a, const std::string& layer, int n) {
    // For the carry slot with n = 2, hair becomes "WalkHair_2_" but a dress stays "CarryDress_2_".
    const bool carry = a.slot == CPartBodyEntity::SLOT_CARRY;
    if (layer == "Body") return std::string(a.word) + "Body";
    if (layer == "Dress") return std::string(a.word) + NumberedPart("Dress_%d_", n);
    if (layer == "Hair") return std::string(carry ? "Walk" : a.word) + NumberedPart("Hair_%d_", n);
    if (layer == "Bone" || layer == "Flower") return std::string(carry ? "Walk" : a.word) + layer;
    return std::string();
}

}  // namespace

CPartBodyEntity::CPartBodyEntity() : state(NONE_STATE) {
    // The layer draws nothing and has nothing to update; its activities do.
    visible = false;
    updatable = false;
}

// Having nothing to store counts as success; a layer with data of its own overrides both.
bool CPartBodyEntity::Save(TiXmlElement*) const { return true; }
bool CPartBodyEntity::Load(const TiXmlElement*) { return true; }

// Activities that SetActivity rewinds start again on a turn. NONE_STATE maps to SLOT_STAMP, so
// turning a layer in that state shows the stamp activity if it was built.
void CPartBodyEntity::SetDirection(int newFacing) {
    facing = newFacing;
    SetActivity(state, mode);
}

void CPartBodyEntity::HideAll() {
    for (CAnimStateBody* a : slots) {
        if (!a) continue;
        a->HideExcept(nullptr);
        a->Hide();
    }
}

void CPartBodyEntity::RemoveAll() {
    for (CAnimStateBody*& a : slots) {
        if (a) a->Kill();
        a = nullptr;
    }
}

// Several states share a slot, such as the three eating states. The answer does not depend on
// whether the layer has built that slot.
int CPartBodyEntity::GetActivity(int s) {
    switch (s) {
        case WALK_STATE: return SLOT_WALK;
        case CHOP_STATE: return SLOT_CHOP;
        case EAT_STATE:
        case EAT_HEALTH_GRASS:
        case EAT_LONGEVITY_GRASS: return SLOT_EAT;
        case DRINK_STATE:
        case DRINK_FROM_RIVER: return SLOT_DRINK;
        case TAKE_GATHER_STATE: return SLOT_CARRY;
        case GATHER_FRUITS_BANANAS:
        case GATHER_FRUITS_COCO:
        case PLANT_COLLECT_STATE: return SLOT_GATHER_FRUIT;
        case QUARRY_STONE: return SLOT_QUARRY_STONE;
        case BUILD_STATE: return SLOT_BUILD;
        case SUCK_DUMMY: return SLOT_SUCK_DUMMY;
        case CHILD_THINK:
        case STAMP:
        case DEATH:
        case NONE_STATE: return SLOT_STAMP;
        case CURTSEY:
        case CURTSEY_DOWN:
        case CURTSEY_UP: return SLOT_CURTSEY;
        case DIVERT_STATE:
        case INTERCOURSE_STATE: return SLOT_INTERCOURSE;
        case FISH_STATE: return SLOT_FISH;
        default: return SLOT_NONE;
    }
}

std::vector<CPartBodyEntity::SActivityName> CPartBodyEntity::ActivityNames(float age, const std::string& layerName,
                                                                          int n) {
    std::vector<SActivityName> names;
    if (age < CHumanEntity::kChildAge) {
        // A child's body is shared by both sexes; its hair is not.
        const bool body = layerName == "Body";
        // The walking body is "Baby12WalkBody" without a sex word, and the walking hair
        // "Baby12WalkHair" with one; n plays no part. Other layers fall through to the empty list.
        if (body || layerName == "Hair")
            for (const SChildActivity& a : kChildActivities)
                names.push_back({a.slot, std::string("Baby12") + a.word + (body ? "Body" : "Hair"), !body,
                                 CAnimStateBody::ALL_DIRECTIONS});
        return names;
    }
    for (const SAdultActivity& a : kAdultActivities) {
        std::string name = AdultName(a, layerName, n);
        // Whether the name is empty depends on the layer alone, so an unknown layer stops at the
        // first row with nothing added.
        if (name.empty()) break;
        names.push_back({a.slot, std::move(name), true, a.flags});
    }
    return names;
}

void CPartBodyEntity::LoadAnimations(bool isMale, float age, const std::string& layerName, int n, DWORD tint) {
    // The new set may fill fewer slots than the old one, as a child's does; without this,
    // leftovers would stay in the slots not rebuilt. The sex and colour are stored next because
    // MakeActivity reads them.
    RemoveAll();
    male = isMale;
    colour = tint;
    // A child's hair is painted in its own colours.
    if (age < CHumanEntity::kChildAge && layerName == "Hair") colour = 0xFFFFFFFF;
    for (const SActivityName& a : ActivityNames(age, layerName, n)) {
        if (a.sexWord)
            MakeActivity(a.slot, a.name, a.flags);
        else
            MakeActivityPlain(a.slot, a.name, a.flags);
    }
}

// Expects a slot from 0 to SLOT_COUNT - 1 and a non-null activity. Both callers check the range
// before they allocate, so a bad slot creates nothing.
CAnimStateBody* CPartBodyEntity::Place(int slot, CAnimStateBody* activity) {
    if (slots[slot]) slots[slot]->Kill();
    slots[slot] = activity;
    activity->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(activity);
    return activity;
}

CAnimStateBody* CPartBodyEntity::MakeActivity(int slot, const std::string& activityName, int flags) {
    if (slot < 0 || slot >= SLOT_COUNT) return nullptr;
    return Place(slot, new CAnimStateBody(male, activityName, flags, colour));
}

CAnimStateBody* CPartBodyEntity::MakeActivityPlain(int slot, const std::string& fullName, int flags) {
    if (slot < 0 || slot >= SLOT_COUNT) return nullptr;
    return Place(slot, new CAnimStateBody(fullName, flags, colour));
}

// On failure the layer stays hidden with NONE_STATE, while the old mode is kept. On success the
// state and mode are stored, which is what SetDirection replays.
bool CPartBodyEntity::SetActivity(int newState, int newMode) {
    HideAll();
    state = NONE_STATE;
    const int slot = GetActivity(newState);
    CAnimStateBody* a = slot == SLOT_NONE ? nullptr : slots[slot];
    if (!a) return false;
    switch (newState) {
        case EAT_STATE:
        case EAT_HEALTH_GRASS:
        case EAT_LONGEVITY_GRASS:
            // Eating sets the mode outright, even if it equals the current one; the states below
            // rewind and leave the mode to the comparison after the switch.
            a->SetFrame(0);
            a->SetMode(newMode);
            break;
        case DRINK_STATE:
        case DRINK_FROM_RIVER:
        case CHOP_STATE:
        case GATHER_FRUITS_BANANAS:
        case GATHER_FRUITS_COCO:
        case QUARRY_STONE:
        case SUCK_DUMMY:
        case DIVERT_STATE:
        case BUILD_STATE:
        case INTERCOURSE_STATE:
        case CURTSEY_DOWN:
        case FISH_STATE:
            a->SetFrame(0);
            break;
        case CURTSEY_UP:
            a->SetMode(HGEANIM_REV);
            break;
        default:
            // Walking and standing go on smoothly across re-shows.
            break;
    }
    if (a->mode != newMode) a->SetMode(newMode);
    mode = newMode;
    // Uses the stored facing, so a caller changing both must set the facing before the state.
    a->Play(facing);
    a->Show();
    state = newState;
    return true;
}

// Looks at the slot and not at the layer's current state, so EAT_STATE and EAT_HEALTH_GRASS get
// the same answer. SLOT_NONE is -1 and must be ruled out before indexing.
bool CPartBodyEntity::IsPlaying(int forState, int forFacing) const {
    const int slot = GetActivity(forState);
    return slot != SLOT_NONE && slots[slot] && slots[slot]->IsPlaying(forFacing);
}

CAnimEntity* CPartBodyEntity::GetAnimation(int forState, int forFacing) const {
    const int slot = GetActivity(forState);
    return slot != SLOT_NONE && slots[slot] ? slots[slot]->GetAnimation(forFacing) : nullptr;
}

}  // namespace OrbinFramework
