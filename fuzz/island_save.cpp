// An island save (a player's N.xml or a map of data\Map) read into a world as
// the game reads it. A file that loaded is saved again, and what was written
// must load again.
#include "FuzzSupport.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "world/CTerrainEntity.h"

namespace {

OrbinFramework::CEngine* IslandEngine() {
    static OrbinFramework::CEngine* shell = [] {
        auto* e = new OrbinFramework::CEngine;
        e->hge = fuzz::Engine();
        e->entityManager = new OrbinFramework::CEntityManager;
        OrbinFramework::CGameData& game = fuzz::CleanGameData();
        // The shipped descriptions, when run from the build folder.
        for (const char* file : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
            game.LoadObjectDescriptions(file);
        return e;
    }();
    return shell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OrbinFramework::CEngine* shell = IslandEngine();
    fuzz::Engine();
    const std::string path = fuzz::WriteInput("island.xml", data, size);
    auto* world = new OrbinFramework::CTerrainEntity;
    shell->entityManager->Add(world);
    if (world->Load(path)) {
        const std::string again = fuzz::ScratchFolder() + "again.xml";
        if (!world->Save(again) || !world->Load(again)) std::abort();
    }
    world->Kill();
    shell->entityManager->Update(0.0f);
    shell->entityManager->Update(0.0f);
    return 0;
}
