// The world's operations on its tribe members: adding and removing them,
// their looks, the new-game set-up and the member searches.
#include "world/CTerrainEntity.h"

#include "app/CGameData.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/Conversions.h"
#include "tribe/CHumanEntity.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace OrbinFramework {

namespace {

int RandomInt(CEngine* engine, int from, int to) {
    return engine && engine->hge ? engine->hge->Random_Int(from, to) : from;
}

}  // namespace

void CTerrainEntity::RemoveHuman(int id) {
    CHumanEntity* human = FindHumanById(id);
    if (!human) return;
    for (CHumanEntity* h : humans) h->RemoveMember(id);
    RemoveObjectFromSoundGroups(human);
    human->Kill();
    humans.erase(std::find(humans.begin(), humans.end(), human));
}

bool CTerrainEntity::RandomizeAppearance(SAppearance& appearance) {
    const CGameData* data = GetGameData();
    const bool man = appearance.sex;
    const auto& dresses = man ? data->menDress : data->womenDress;
    const auto& hairs = man ? data->menHair : data->womenHair;
    const auto& colours = man ? data->menBodyColours : data->womenBodyColours;
    if (!dresses.empty()) appearance.dress = *dresses[RandomInt(engine, 0, static_cast<int>(dresses.size()) - 1)];
    if (!hairs.empty()) appearance.hair = *hairs[RandomInt(engine, 0, static_cast<int>(hairs.size()) - 1)];
    if (!colours.empty()) appearance.ColorBody = colours[RandomInt(engine, 0, static_cast<int>(colours.size()) - 1)];
    appearance.face = RandomInt(engine, 0, man ? 6 : 11);
    return true;
}

std::string CTerrainEntity::RandomFreeName(bool isMan) const {
    const std::vector<std::string>& names = isMan ? GetGameData()->menNames : GetGameData()->womenNames;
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

int CTerrainEntity::CountSmallChildren() const {
    return static_cast<int>(std::count_if(humans.begin(), humans.end(), [](const CHumanEntity* h) {
        return h->GetAge() < CHumanEntity::kChildAge;
    }));
}

int CTerrainEntity::NextHumanId() const {
    int largest = 0;
    for (const CHumanEntity* h : humans) largest = std::max(largest, h->GetId());
    return largest + 1;
}

int CTerrainEntity::CountHumansNamed(const std::string& name) const {
    const std::string wanted = ToLowerString(name);
    return static_cast<int>(std::count_if(humans.begin(), humans.end(), [&](const CHumanEntity* h) {
        return ToLowerString(h->name) == wanted;
    }));
}

bool CTerrainEntity::IsApproachPointTaken(const hgeVector& point) const {
    return std::any_of(humans.begin(), humans.end(),
                       [&](const CHumanEntity* h) { return h->HasOrderAtApproach(point); });
}

}  // namespace OrbinFramework
