// The world's operations on its tribe members: adding and removing them,
// their looks, the new-game set-up and the member searches.
#include "world/CTerrainEntity.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "objects/CNestPterodactlyEntity.h"
#include "tribe/CHumanEntity.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace OrbinFramework {

// The new member joins humans only at the very end, so the voice search below compares it with the
// others and not with itself. A voiceSet from 1 to kVoiceSets is taken as given, even if somebody
// already has it; a value outside that range asks for a pick here.
CHumanEntity* CTerrainEntity::AddHuman(const hgeVector& cell, int id, float age, bool sleeping,
                                       const SAppearance& appearance, const std::string& name, int voiceSet) {
    auto* human = new CHumanEntity(net, id, appearance, age, sleeping, cell, name);
    human->AttachTo(this);
    human->SetLayer(10.0f);
    human->UpdateOrder();
    human->SetEndYear(RandomFloat(engine, 43.0f, 50.0f));
    if (engine && engine->entityManager) engine->entityManager->Add(human);

    int voice = voiceSet;
    if (voice < 1 || voice > kVoiceSets) {
        // A voice nobody of the same sex uses yet, when there is one.
        std::vector<int> free;
        for (int v = 1; v <= kVoiceSets; ++v) {
            const bool taken = std::any_of(humans.begin(), humans.end(), [&](const CHumanEntity* h) {
                return h->IsMan() == human->IsMan() && h->music.package == v;
            });
            if (!taken) free.push_back(v);
        }
        // With every voice of this sex in use, a repeat can't be avoided, so any set will do.
        if (free.empty()) {
            voice = RandomInt(engine, 1, kVoiceSets);
        } else {
            // Shuffles from the back: with three free voices, index 2 swaps with one of 0 to 2,
            // then index 1 with 0 or 1.
            for (int i = static_cast<int>(free.size()) - 1; i > 0; --i)
                std::swap(free[i], free[RandomInt(engine, 0, i)]);
            voice = free[RandomInt(engine, 0, static_cast<int>(free.size()) - 1)];
        }
    }
    human->music.SetPackage(human->IsMan(), voice);
    humans.push_back(human);
    return human;
}

// Clears what the other members hold about this one before it is killed, because their orders
// store a plain pointer to it. An unknown id changes nothing.
void CTerrainEntity::RemoveHuman(int id) {
    CHumanEntity* human = FindHumanById(id);
    if (!human) return;
    for (CHumanEntity* h : humans) {
        h->RemoveMember(id);
        // Orders naming the removed member would keep a dangling partner.
        if (h == human) continue;
        // Read before the loop below, which may take that front order away and leave nothing to
        // compare.
        const bool frontNamed = !h->commands.empty() && h->commands.front()->partner == human;
        while (h->RemoveCommandWithPartner(human)) {
        }
        // The member was busy with the order just removed, so its path and animation are dropped
        // too; otherwise it would go on walking or acting for an order that is gone.
        if (frontNamed) {
            h->path.count = 0;
            h->SetAnimation(NONE_STATE, HGEANIM_LOOP);
        }
    }
    // Must come before Kill, so that no sound group still refers to the member when it goes.
    RemoveObjectFromSoundGroups(human);
    human->Kill();
    humans.erase(std::find(humans.begin(), humans.end(), human));
}

// Reads appearance.sex to choose the lists and leaves it as it is, so the caller sets it first. An
// empty list keeps the value already in that field.
bool CTerrainEntity::RandomizeAppearance(SAppearance& appearance) {
    const CGameData* data = GetGameData();
    const bool man = appearance.sex;
    const auto& dresses = man ? data->menDress : data->womenDress;
    const auto& hairs = man ? data->menHair : data->womenHair;
    const auto& colours = man ? data->menBodyColours : data->womenBodyColours;
    if (!dresses.empty()) appearance.dress = *dresses[RandomInt(engine, 0, static_cast<int>(dresses.size()) - 1)];
    if (!hairs.empty()) appearance.hair = *hairs[RandomInt(engine, 0, static_cast<int>(hairs.size()) - 1)];
    if (!colours.empty()) appearance.ColorBody = colours[RandomInt(engine, 0, static_cast<int>(colours.size()) - 1)];
    // Both ends count: a man gets one of 7 faces, a woman one of 12.
    appearance.face = RandomInt(engine, 0, man ? 6 : 11);
    return true;
}

// Turns the members already on the island into a starting tribe: state is wiped first, then the
// shaman is chosen, then names are given, then one couple is married. The order matters, since
// Clear would undo a marriage and the shaman's name has to be set before free names are drawn.
void CTerrainEntity::SetupNewGame() {
    for (CHumanEntity* h : humans) {
        h->StructNeeds::Reset();
        h->StructFamily::Clear();
        h->SetShaman(false);
        h->ClearCommands();
        h->SetEndYear(RandomFloat(engine, 43.0f, 50.0f));
    }
    if (SPlayerProfile* current = GetGameData()->GetCurrentPlayer()) {
        current->Cargo.AddWood(65);
        current->Cargo.AddStones(65);
        current->Cargo.AddSkins(12);
        current->SetExperience(50);
    }
    for (CObject* object : objects)
        if (auto* nest = dynamic_cast<CNestPterodactlyEntity*>(object)) nest->PutGold(false);
    CHumanEntity* shaman = nullptr;
    if (player) {
        // The first member of the player's chosen sex takes over the player's looks and name. If
        // there is none, the tribe starts without a shaman and everybody gets a random name.
        for (CHumanEntity* h : humans) {
            if (h->IsMan() != player->Interface.sex) continue;
            shaman = h;
            h->SetAppearance(player->Interface);
            h->SetShaman(true);
            h->SetName(player->name);
            break;
        }
    }
    // Each draw sees the names given before it, as well as the old names of members still waiting
    // for theirs.
    for (CHumanEntity* h : humans)
        if (h != shaman) h->SetName(RandomFreeName(h->IsMan()));
    CHumanEntity* lastMan = nullptr;
    CHumanEntity* lastWoman = nullptr;
    // Picks the variable to assign by sex, so after the loop each holds the last member of its
    // kind, or null.
    for (CHumanEntity* h : humans) (h->IsMan() ? lastMan : lastWoman) = h;
    if (lastMan && lastWoman) lastMan->Marry(lastWoman, false);
}

// A name is free if no member bears it in exactly the same spelling. When the list is used up the
// result is "NoName", which several members can then share.
std::string CTerrainEntity::RandomFreeName(bool isMan) const {
    const std::vector<std::string>& names = isMan ? GetGameData()->menNames : GetGameData()->womenNames;
    // These point into the game data's list and are used only within this call.
    std::vector<const std::string*> free;
    for (const std::string& n : names) {
        const bool taken =
            std::any_of(humans.begin(), humans.end(), [&n](const CHumanEntity* h) { return h->name == n; });
        if (!taken) free.push_back(&n);
    }
    if (free.empty()) return "NoName";
    return *free[RandomInt(engine, 0, static_cast<int>(free.size()) - 1)];
}

CHumanEntity* CTerrainEntity::FindHumanById(int id) const {
    for (CHumanEntity* h : humans)
        if (h->GetId() == id) return h;
    return nullptr;
}

CHumanEntity* CTerrainEntity::FindShaman() const {
    for (CHumanEntity* h : humans)
        if (h->IsShaman()) return h;
    return nullptr;
}

CHumanEntity* CTerrainEntity::FindSelectedHuman() const {
    for (CHumanEntity* h : humans)
        if (h->selected) return h;
    return nullptr;
}

CHumanEntity* CTerrainEntity::FindUnselectedHuman() const {
    for (CHumanEntity* h : humans)
        if (!h->selected) return h;
    return nullptr;
}

int CTerrainEntity::CountHumansOfSex(bool isMan) const {
    return static_cast<int>(
        std::count_if(humans.begin(), humans.end(), [isMan](const CHumanEntity* h) { return h->IsMan() == isMan; }));
}

// A member exactly at kChildAge no longer counts.
int CTerrainEntity::CountSmallChildren() const {
    return static_cast<int>(std::count_if(humans.begin(), humans.end(), [](const CHumanEntity* h) {
        return h->GetAge() < CHumanEntity::kChildAge;
    }));
}

// One above the largest id in use: ids 3 and 7 give 8, and an empty tribe gives 1. Gaps are not
// filled, but the id of a removed member comes back if it was the largest.
int CTerrainEntity::NextHumanId() const {
    int largest = 0;
    for (const CHumanEntity* h : humans) largest = std::max(largest, h->GetId());
    return largest + 1;
}

// Ignores case, unlike RandomFreeName, so "Uma" and "UMA" count as the same name.
int CTerrainEntity::CountHumansNamed(const std::string& name) const {
    const std::string wanted = ToLowerString(name);
    return static_cast<int>(std::count_if(humans.begin(), humans.end(), [&](const CHumanEntity* h) {
        return ToLowerString(h->name) == wanted;
    }));
}

// Asks each member's orders, not where the members stand, so a point is taken as soon as somebody
// is on the way to it.
bool CTerrainEntity::IsApproachPointTaken(const hgeVector& point) const {
    return std::any_of(humans.begin(), humans.end(),
                       [&](const CHumanEntity* h) { return h->HasOrderAtApproach(point); });
}

}  // namespace OrbinFramework
