/*
 * Counts the world's objects of the listed types and completes the task once their sum reaches the
 * value. Load fills the types and the value that Update compares. GetBuildMaterials works apart
 * from that count: it takes the first type alone, finds its row in a fixed table and adds up the
 * costs of the descriptions named there.
 */
#include "hud/tasks/CBuildTask.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "framework/hge/Conversions.h"
#include "world/CTerrainEntity.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// Maps a task's type to the one or two descriptions whose costs are added. The precious stones
// stand here as a plain number and are not read from a description.
struct SMaterialRow {
    int type;
    int first;
    int second;  // NONE: the first description alone
    int preciousStones;
};

// HUT_2 and HUT_3 show the costs of HUT_1.
const SMaterialRow kMaterialRows[] = {
    {HUT_1, HUT_1, HUT_1_BASIS_2, 0},
    {HUT_2, HUT_1, HUT_1_BASIS_2, 0},
    {HUT_3, HUT_1, HUT_1_BASIS_2, 0},
    {HUT_SHAMAN, HUT_SHAMAN, NONE, 0},
    {HUT_DEPOT_EAT, HUT_DEPOT_EAT, HUT_DEPOT_EAT_BASIS_2, 0},
    {HUT_DEPOT_WOOD, HUT_DEPOT_WOOD, HUT_DEPOT_WOOD_BASIS_2, 0},
    {WELL, WELL, WELL_BASIS_2, 0},
    {KINDER_GARTEN, KINDER_GARTEN, KINDER_GARTEN_BASIS_2, 0},
    {STABLE, STABLE, STABLE_BASIS_2, 0},
    {GARTEN, GARTEN, GARTEN_BASIS_2, 0},
    {MILL, MILL, MILL_BASIS_2, 0},
    {OVEN, OVEN, OVEN_BASIS_2, 0},
    {SWING, SWING, SWING_BASIS_2, 0},
    {BRIDGE, BRIDGE, BRIDGE_BASIS_2, 0},
    {TOTEM_1, TOTEM_1, TOTEM_1_BASIS_2, 3},
    {TOTEM_2, TOTEM_2, TOTEM_2_BASIS_2, 6},
    {TOTEM_3, TOTEM_3, TOTEM_3_BASIS_2, 5},
    {CAMP, CAMP, CAMP_BASIS_2, 0},
    {SHIPYARD, SHIPYARD, SHIPYARD_BASIS_2, 0},
    {WATER_TOWER, WATER_TOWER, WATER_TOWER_BASIS_2, 0},
};

}  // namespace

CBuildTask::CBuildTask() { kindName = "build"; }

bool CBuildTask::Load(const TiXmlElement* root) {
    CTask::Load(root);
    // Entries are appended, so a type listed twice is also counted twice in Update.
    for (const TiXmlElement* e : TypeEntries(root))
        if (const char* text = e->GetText()) types.push_back(GetGameData()->GetObjectTypeId(text));
    // Without this element the value stays 0, which the first Update already meets.
    if (const TiXmlElement* v = root ? root->FirstChildElement("value") : nullptr)
        if (const char* text = v->GetText()) value = StringToInt(text);
    return true;
}

void CBuildTask::Update(float) {
    unsigned sum = 0;
    if (world)
        for (int type : types) sum += static_cast<unsigned>(world->CountObjectsOfType(type));
    // Unsigned on purpose: a negative value is never met.
    if (sum >= static_cast<unsigned>(value)) Complete();
}

void CBuildTask::GetBuildMaterials(float& wood, float& stones, float& skins, int& preciousStones) const {
    wood = stones = skins = 0.0f;
    preciousStones = 0;
    if (types.empty()) return;
    // A type without a row leaves all four results at 0.
    for (const SMaterialRow& row : kMaterialRows) {
        if (row.type != types.front()) continue;
        // HUT_2 adds the costs of HUT_1 and HUT_1_BASIS_2, while HUT_SHAMAN adds its own alone. A
        // description that is not found adds nothing.
        for (int described : {row.first, row.second}) {
            if (described == NONE) continue;
            if (const SObjectDescription* d = GetGameData()->GetObjectDescriptionByType(described)) {
                wood += static_cast<float>(d->buildCost.Wood);
                stones += static_cast<float>(d->buildCost.Stones);
                skins += static_cast<float>(d->buildCost.Skines);
            }
        }
        preciousStones = row.preciousStones;
        return;
    }
}

}  // namespace OrbinFramework
