// The engine shell of the bake's fuzz targets (island description, land
// file): the shipped catalogues, a fresh world per input, and the check that
// a baked island is written, reads back and is described as --describe does.
#pragma once

#include "FuzzSupport.h"

#include "editor/CIslandDescribe.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "world/CTerrainEntity.h"

#include <string>

namespace fuzz {

// Made once per process.
inline OrbinFramework::CEngine* BakeEngine() {
    static OrbinFramework::CEngine* shell = [] {
        auto* e = new OrbinFramework::CEngine;
        e->hge = Engine();
        e->entityManager = new OrbinFramework::CEntityManager;
        ShippedCatalogues();
        return e;
    }();
    return shell;
}

// A world owned by the shell's manager; DropWorld removes it again.
inline OrbinFramework::CTerrainEntity* NewWorld() {
    auto* world = new OrbinFramework::CTerrainEntity;
    BakeEngine()->entityManager->Add(world);
    return world;
}

inline void DropWorld(OrbinFramework::CTerrainEntity* world) {
    world->Kill();
    BakeEngine()->entityManager->Update(0.0f);
    BakeEngine()->entityManager->Update(0.0f);
}

// What the bake built must be written and read back like any island, and
// the island read is described against the same land.
inline void CheckBakedIsland(OrbinFramework::CTerrainEntity& world, OrbinFramework::CIslandDescribe& describe) {
    const std::string baked = ScratchFolder() + "baked.xml";
    if (!world.Save(baked)) Failed("a baked island was not written");
    if (!world.Load(baked)) Failed("a baked island does not load: " + world.loadError);
    std::string text, error;
    describe.Describe(world, text, error);
}

}  // namespace fuzz
