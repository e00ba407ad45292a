// The bake's authored description of an island (editor/bake/island_1.txt, or
// what --describe printed) built into a world with the land classification
// beside the program, as the bake builds it. A description that baked is
// written out, and the written island must load.
#include "FuzzSupport.h"

#include "app/CGameData.h"
#include "editor/CIslandBake.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "world/CTerrainEntity.h"

#include <cstdlib>

namespace {

OrbinFramework::CEngine* BakeEngine() {
    static OrbinFramework::CEngine* shell = [] {
        auto* e = new OrbinFramework::CEngine;
        e->hge = fuzz::Engine();
        e->entityManager = new OrbinFramework::CEntityManager;
        OrbinFramework::CGameData& game = fuzz::CleanGameData();
        // The shipped descriptions and catalogues, when run from the build folder.
        for (const char* file : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
            game.LoadObjectDescriptions(file);
        game.LoadDressCatalogue(true, "data\\Dress\\dress_man.xml");
        game.LoadDressCatalogue(false, "data\\Dress\\dress_woman.xml");
        return e;
    }();
    return shell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OrbinFramework::CEngine* shell = BakeEngine();
    fuzz::Engine();
    OrbinFramework::CIslandBake bake;
    std::string error;
    if (!bake.LoadLand("island_land.txt", error)) return 0;
    auto* world = new OrbinFramework::CTerrainEntity;
    shell->entityManager->Add(world);
    if (bake.Build(std::string(reinterpret_cast<const char*>(data), size), *world, error)) {
        const std::string baked = fuzz::ScratchFolder() + "baked.xml";
        if (!world->Save(baked) || !world->Load(baked)) std::abort();
    }
    world->Kill();
    shell->entityManager->Update(0.0f);
    shell->entityManager->Update(0.0f);
    return 0;
}
