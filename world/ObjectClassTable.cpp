#include "world/ObjectClassTable.h"

#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "objects/CBridgeEntity.h"
#include "objects/CCampEntity.h"
#include "objects/CDepotEatEntity.h"
#include "objects/CDepotWoodEntity.h"
#include "objects/CGardenEntity.h"
#include "objects/CHutEntity.h"
#include "objects/CHutShamanEntity.h"
#include "objects/CKinderGartenEntity.h"
#include "objects/CMillEntity.h"
#include "objects/CNestPterodactlyEntity.h"
#include "objects/COvenEntity.h"
#include "objects/CPalmEntity.h"
#include "objects/CShipyardEntity.h"
#include "objects/CStableEntity.h"
#include "objects/CSwingEntity.h"
#include "objects/CTotemEntity.h"
#include "objects/CWaterTowerEntity.h"
#include "objects/CWellEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

namespace {

// Stores count toward the island's capacity whatever class they get.
void AddContentsToCapacity(CTerrainEntity& world, CObject& object) {
    if (SCargo* contents = object.GetResources()) world.storageCapacity.Add(*contents);
}

// Huts: the hut-built flag for a hut made outside a game, and the curtains.
void HutSteps(CTerrainEntity& world, CObject& object) {
    CHutEntity::MarkHutBuilt(&world, object.GetType());
    if (object.GetType() == HUT_1) static_cast<CHutEntity&>(object).SetCurtain("Hut_1Curtain", hgeVector(33, 37));
}

void ShamanHutSteps(CTerrainEntity& world, CObject& object) {
    CHutEntity::MarkHutBuilt(&world, object.GetType());
    if (object.GetType() == HUT_SHAMAN)
        static_cast<CHutEntity&>(object).SetCurtain("Hut_ShamanCurtain", hgeVector(22, -12));
    AddContentsToCapacity(world, object);
}

// The finished stable becomes the world's stable; made outside a game it
// learns its world here (its footprint scan needs the grid).
void BecomeWorldStable(CTerrainEntity& world, CObject& object) {
    auto& stable = static_cast<CStableEntity&>(object);
    stable.BindStableToWorld(world);
    stable.SetBarrier(stable.IsBarrierOpen());
    world.stable = &stable;
}

// Depots: their capacity, and the food depot's roof (the finished one has no
// sprite of its own, only the roof).
void DepotSteps(CTerrainEntity& world, CObject& object) {
    AddContentsToCapacity(world, object);
    auto* depot = dynamic_cast<CDepotEatEntity*>(&object);
    if (!depot) return;
    if (object.GetType() == HUT_DEPOT_EAT) {
        object.DeleteSprite();
        depot->SetRoof("Hut_Depot_Eat");
    } else if (object.GetType() == HUT_DEPOT_EAT_BASIS_2) {
        depot->SetRoof("Hut_Depot_Eat_Basis_2_Roof");
    }
}

// The last kindergarten made is the world's; its play cells need the world.
void KinderGartenSteps(CTerrainEntity& world, CObject& object) {
    auto& kinderGarten = static_cast<CKinderGartenEntity&>(object);
    kinderGarten.CollectPlayCells(world);
    world.kinderGarten = &kinderGarten;
}

template <class T>
CObject* Make(SObjectDescription* description, float order, const hgeVector& position) {
    return new T(description, order, position);
}

const SObjectClassRow kClassRows[] = {
    {PALM_1_EMPTY, PALM_3_COCO, Make<CPalmEntity>, nullptr},
    {HUT_1, HUT_1, Make<CHutEntity>, HutSteps},
    {HUT_2, HUT_2, Make<CHutEntity>, HutSteps},
    {HUT_3, HUT_3, Make<CHutEntity>, HutSteps},
    {HUT_SHAMAN, HUT_SHAMAN_BASIS_2, Make<CHutShamanEntity>, ShamanHutSteps},
    {HUT_DEPOT_EAT, HUT_DEPOT_EAT_BASIS_2, Make<CDepotEatEntity>, DepotSteps},
    {HUT_DEPOT_WOOD, HUT_DEPOT_WOOD_BASIS_2, Make<CDepotWoodEntity>, DepotSteps},
    // Totems, bridge and shipyard.
    {BRIDGE, BRIDGE_BASIS_2, Make<CBridgeEntity>, nullptr},
    {TOTEM_1, TOTEM_3_BASIS_2, Make<CTotemEntity>, nullptr},
    {SHIPYARD, SHIPYARD, Make<CShipyardEntity>, nullptr},
    // The stable, with its decoy and egg nest.
    {STABLE, STABLE, Make<CStableEntity>, BecomeWorldStable},
    {KINDER_GARTEN, KINDER_GARTEN, Make<CKinderGartenEntity>, KinderGartenSteps},
    {SWING, SWING, Make<CSwingEntity>, nullptr},
    {CAMP, CAMP, Make<CCampEntity>, nullptr},
    // Well, water tower, field, mill and oven: their stages stay plain objects.
    {WELL, WELL, Make<CWellEntity>, nullptr},
    {GARTEN, GARTEN, Make<CGardenEntity>, nullptr},
    {MILL, MILL, Make<CMillEntity>, nullptr},
    {OVEN, OVEN, Make<COvenEntity>, nullptr},
    {WATER_TOWER, WATER_TOWER, Make<CWaterTowerEntity>, nullptr},
    {PTERODACTYL_NEST, PTERODACTYL_NEST, Make<CNestPterodactlyEntity>, nullptr},
};

}  // namespace

SObjectClassRow FindObjectClass(int type) {
    for (const SObjectClassRow& row : kClassRows)
        if (type >= row.firstType && type <= row.lastType) return row;
    return {type, type, nullptr, nullptr};
}

CObject* MakeObjectOfClass(CTerrainEntity& world, SObjectDescription* description, float order,
                           const hgeVector& position) {
    const SObjectClassRow row = FindObjectClass(description ? description->type : NONE);
    CObject* object = row.make ? row.make(description, order, position) : new CObject(description, order, position);
    if (row.extraSteps) row.extraSteps(world, *object);
    return object;
}

}  // namespace OrbinFramework
