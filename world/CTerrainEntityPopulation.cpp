// The world's population and ambient services: the birth of a child, the
// couple that comes when the tribe has shrunk, the tool check before a
// player's order and the positional sounds of members and objects.
#include "world/CTerrainEntity.h"

#include "app/FamilyRole.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SFamilyMember.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/entity/ResourceLookup.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/CPositionalSoundGroup.h"
#include "world/SCommand.h"

#include <memory>

namespace OrbinFramework {

namespace {

// A new couple appears at the east shore and walks inland.
const hgeVector kFamilyArrival(151.0f, 80.0f);
// The two targets lie only two apart in x, well inside kDestinationRadius, so the areas the
// couple's cells are drawn from overlap.
const hgeVector kManDestination(110.0f, 80.0f);
const hgeVector kWomanDestination(108.0f, 80.0f);
constexpr unsigned kDestinationRadius = 10;
constexpr float kArrivalAge = 16.1f;
constexpr float kNewbornAge = 0.01f;

// How long a missing tool's idea shows, in seconds.
constexpr float kNoToolSeconds = 5.0f;

// One row of a need list: the tool, and the name of the idea shown over a member when the player
// lacks it. The lists carry no length; loops run while tool is 0 or more, so each list must end
// with a -1 row.
struct SToolNeed {
    int tool;
    const char* idea;
};

const SToolNeed kNoNeeds[] = {{-1, nullptr}};
// Row order decides which idea is shown, as the checks stop at the first missing tool. With
// neither ax nor basket the player is told of the ax, and of the basket only once the ax is owned.
const SToolNeed kChopNeeds[] = {{TOOLS_AX, "IdeasNoToolsAx"}, {TOOLS_BASKET, "IdeasNoToolsBasket"}, {-1, nullptr}};
const SToolNeed kBasketNeeds[] = {{TOOLS_BASKET, "IdeasNoToolsBasket"}, {-1, nullptr}};
const SToolNeed kHammerNeeds[] = {{TOOLS_MOLOT, "IdeasNoToolsMolot"}, {-1, nullptr}};
const SToolNeed kLassoNeeds[] = {{TOOLS_LASSO, "IdeasNoToolsLasso"}, {-1, nullptr}};
const SToolNeed kBagNeeds[] = {{TOOLS_BAG, "IdeasNoToolsBag"}, {-1, nullptr}};
const SToolNeed kQuarryNeeds[] = {{TOOLS_PICK, "IdeasNoToolsPick"}, {TOOLS_BASKET, "IdeasNoToolsBasket"}, {-1, nullptr}};
const SToolNeed kFishNeeds[] = {{TOOLS_BASKET, "IdeasNoToolsBasket"}, {TOOLS_LANCE, "IdeasNoToolsLance"}, {-1, nullptr}};

// The construction stages that need the hammer. Only these: most second
// stages and TOTEM_3_BASIS_1 are left out, as the game has always done.
bool NeedsHammer(int type) {
    switch (type) {
        case HUT_1_BASIS_1: case HUT_2_BASIS_1: case HUT_3_BASIS_1: case HUT_SHAMAN_BASIS_1:
        case HUT_SHAMAN_BASIS_2: case HUT_DEPOT_EAT_BASIS_1: case HUT_DEPOT_WOOD_BASIS_1: case WELL_BASIS_1:
        case KINDER_GARTEN_BASIS_1: case STABLE_BASIS_1: case GARTEN_BASIS_1: case MILL_BASIS_1:
        case OVEN_BASIS_1: case BRIDGE_BASIS_1: case TOTEM_1_BASIS_1: case TOTEM_2_BASIS_1:
        case TOTEM_3_BASIS_2: case SHIPYARD_BASIS_1: case WATER_TOWER_BASIS_1:
            return true;
        default:
            return false;
    }
}

// The tools an order on the type needs, in test order, ending at tool -1.
const SToolNeed* ToolNeedsOf(int type, bool wellStands) {
    // A type without a case of its own falls to the default, where NeedsHammer decides. A new
    // construction stage that needs the hammer therefore has to be listed there, or it will need
    // no tool at all.
    switch (type) {
        case PALM_1_EMPTY: case PALM_2_EMPTY: case PALM_3_EMPTY:
            return kChopNeeds;
        case PALM_1_BANAN: case PALM_1_COCO: case PALM_2_BANAN: case PALM_2_COCO: case PALM_3_BANAN:
        case PALM_3_COCO: case SKINS:
            return kBasketNeeds;
        case STABLE: case STABLE_NEST: case STABLE_LASSO:
            return kLassoNeeds;
        case GARTEN:
            return kBagNeeds;
        case STONE:
            return kQuarryNeeds;
        case DEEP_WATER:
            // Drinking from the river needs nothing; fishing only once a well stands.
            return wellStands ? kFishNeeds : kNoNeeds;
        default:
            return NeedsHammer(type) ? kHammerNeeds : kNoNeeds;
    }
}

}  // namespace

// ---- Population ---------------------------------------------------------------

CHumanEntity* CTerrainEntity::BirthBaby(CHumanEntity* first, CHumanEntity* second) {
    if (!first || !second) return nullptr;
    hgeVector birthCell;
    // The cell is sought around the first parent, so the order of the arguments decides where the
    // child appears. This comes before anything is created, and a failure leaves the parents
    // untouched.
    if (!net || !net->FindNearestCellOfType(first, NONE, birthCell)) {
        if (engine && engine->hge) engine->hge->System_Log("-WARNING: No open cell for a newborn; no child is born.");
        return nullptr;
    }
    SAppearance look;
    // True stands for a man, as in CreateFamily. The rarer sex is born and a tie gives a boy: 3
    // women and 3 men make a boy, 2 women and 3 men make a girl.
    look.sex = CountHumansOfSex(false) >= CountHumansOfSex(true);
    RandomizeAppearance(look);
    CHumanEntity* child = AddHuman(birthCell, NextHumanId(), kNewbornAge, false, look, RandomFreeName(look.sex), -1);
    if (!child) return nullptr;
    // Family ties are kept by id and written on both sides, so each parent knows the child and the
    // child knows both. They are set only after AddHuman has succeeded, so no parent is left with
    // the id of a child that was not made.
    child->AddMember(SFamilyMember(PARENT, second->GetId()));
    child->AddMember(SFamilyMember(PARENT, first->GetId()));
    first->AddMember(SFamilyMember(KINDER, child->GetId()));
    second->AddMember(SFamilyMember(KINDER, child->GetId()));
    child->PlaySound(LookupSound(engine, "BirthBaby"));
    return child;
}

// Man and woman are handled in two separate rounds. When one finds no free cell or cannot be
// added, the other may still arrive, so a call can bring two, one or no newcomers, and the caller
// is not told which. No family tie between the two is recorded here.
void CTerrainEntity::CreateFamily() {
    if (!net) return;
    for (const bool man : {true, false}) {
        hgeVector arrival;
        if (!net->FindNearestFreeCell(kFamilyArrival, arrival)) continue;
        SAppearance look;
        look.sex = man;
        RandomizeAppearance(look);
        CHumanEntity* human =
            AddHuman(arrival, NextHumanId(), kArrivalAge, false, look, RandomFreeName(man), -1);
        hgeVector destination;
        // A newcomer for whom no destination is found has already been added to the tribe. That
        // one simply stays at the arrival cell without an order.
        if (!human || !net->FindRandomPassableCell(man ? kManDestination : kWomanDestination, kDestinationRadius,
                                                   destination))
            continue;
        auto walk = std::make_unique<SCommand>(1, WALK_STATE, destination);
        human->GiveCommand(walk);
    }
}

// ---- Tool check ---------------------------------------------------------------

int CTerrainEntity::MissingToolFor(int type) const {
    // Silent twin of CheckToolsForTarget: it walks the same list and returns the first tool the
    // player lacks, or -1 when nothing is missing. Without a player every listed tool counts as
    // missing. Keep both loops in step, or the answer here will differ from what an order really
    // meets.
    for (const SToolNeed* need = ToolNeedsOf(type, CountObjectsOfType(WELL) > 0); need->tool >= 0; ++need)
        if (!player || !player->HasTool(need->tool)) return need->tool;
    return -1;
}

// Returns true when the order may go ahead. Otherwise it shows the idea for the first missing tool
// and returns false, so one refusal gives one hint.
bool CTerrainEntity::CheckToolsForTarget(CHumanEntity* human, int type, CObject* target) {
    for (const SToolNeed* need = ToolNeedsOf(type, CountObjectsOfType(WELL) > 0); need->tool >= 0; ++need) {
        if (player && player->HasTool(need->tool)) continue;
        if (human) human->ShowIdea(need->idea, kNoToolSeconds);
        // For hammer stages the list holds only the hammer, so this is reached only while the
        // hammer is missing. The target gets its marker if, besides that, the player may not build
        // the type yet.
        if (NeedsHammer(type) && target && player && !player->IsBuildAllowed(type)) target->CreateNoBuildMarker();
        return false;
    }
    return true;
}

// ---- Positional sounds --------------------------------------------------------

void CTerrainEntity::PlayObjectSound(CSoundTrack* track, CEntity* entity) {
    if (!track) return;
    // Leaving all groups first keeps an entity in one group at most, so its newest sound replaces
    // the former one. A group emptied this way is not deleted here but by the next
    // UpdateObjectSounds.
    for (CPositionalSoundGroup* group : soundGroups) group->RemoveObject(entity);
    // Entities sounding the same track share one group. A latecomer joins it and changes the
    // volume, but the track is not started again.
    for (CPositionalSoundGroup* group : soundGroups) {
        if (group->track != track) continue;
        group->AddObject(entity);
        group->UpdateVolume();
        return;
    }
    track->Play(false);
    auto* group = new CPositionalSoundGroup(track);
    group->AddObject(entity);
    soundGroups.push_back(group);
    group->UpdateVolume();
}

void CTerrainEntity::UpdateObjectSounds(float) {
    for (auto it = soundGroups.begin(); it != soundGroups.end();) {
        CPositionalSoundGroup* group = *it;
        // The stream is asked for first, as a track may have none. A group lives only while its
        // track sounds and at least one entity is left in it.
        const bool playing = group->track && group->track->GetStream() && group->track->GetStream()->isPlaying();
        if (playing && !group->objects.empty()) {
            group->UpdateVolume();
            ++it;
            continue;
        }
        // The stream plays on: a group's end is no reason to cut a sound.
        delete group;
        // Erase already yields the next group, so the iterator is advanced by hand only in the
        // branch that keeps one.
        it = soundGroups.erase(it);
    }
}

// Drops the group but leaves its track alone; the result tells whether there was one. The first
// match is enough, because PlayObjectSound makes a new group only for a track that has none.
bool CTerrainEntity::RemoveSoundGroup(CSoundTrack* track) {
    for (auto it = soundGroups.begin(); it != soundGroups.end(); ++it) {
        if ((*it)->track != track) continue;
        delete *it;
        soundGroups.erase(it);
        return true;
    }
    return false;
}

// Groups hold plain pointers, so call this before an entity goes away.
void CTerrainEntity::RemoveObjectFromSoundGroups(CEntity* entity) {
    for (CPositionalSoundGroup* group : soundGroups) group->RemoveObject(entity);
}

void CTerrainEntity::StopAllObjectSounds() {
    for (CPositionalSoundGroup* group : soundGroups) {
        // Stop also clears the repeat flag, so the track is not restarted.
        if (group->track) group->track->Stop();
        delete group;
    }
    // The list still holds pointers to the deleted groups until this point, so nothing may walk it
    // in between.
    soundGroups.clear();
}

}  // namespace OrbinFramework
