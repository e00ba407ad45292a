// islandbake: writes an island file from its authored description and the
// land classification the art generator made, through the game's own world,
// headless on the null backends. Run from the build by the island_bake target:
//   islandbake <description> <land classification> <island file>
// A failed bake says why, names the line, and leaves no island file.
#include "app/CGameData.h"
#include "editor/CIslandBake.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

using namespace OrbinFramework;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: islandbake <description> <land classification> <island file>\n");
        return 2;
    }
    const std::string out = argv[3];
    std::remove(out.c_str());
    ::setenv("TARVELO_VIDEO", "null", 1);
    ::setenv("TARVELO_AUDIO", "null", 1);

    std::ifstream in(argv[1]);
    std::stringstream description;
    description << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "islandbake: cannot read %s\n", argv[1]);
        return 1;
    }

    auto shell = std::make_unique<CEngine>();
    shell->hge = hgeCreate(HGE_VERSION);
    // The engine's lines (the members' art is not loaded here) go to a log
    // beside the program, not into the build's output.
    const std::string log = "islandbake.log";
    std::remove(log.c_str());
    shell->hge->System_SetState(HGE_LOGFILE, log.c_str());
    if (!shell->hge->System_Initiate()) {
        std::fprintf(stderr, "islandbake: the engine did not start\n");
        return 1;
    }
    shell->entityManager = new CEntityManager;
    CGameData* data = GetGameData();
    for (const char* file : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
        data->LoadObjectDescriptions(file);
    data->LoadDressCatalogue(true, "data\\Dress\\dress_man.xml");
    data->LoadDressCatalogue(false, "data\\Dress\\dress_woman.xml");

    CIslandBake bake;
    std::string error;
    auto* world = new CTerrainEntity;
    shell->entityManager->Add(world);
    bool ok = bake.LoadLand(argv[2], error) && bake.Build(description.str(), *world, error);
    if (ok && !world->Save(out)) {
        error = "cannot write " + out;
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "islandbake: %s: %s\n", argv[1], error.c_str());
        std::remove(out.c_str());
    }
    world->Kill();
    shell->entityManager->Update(0.0f);
    shell->entityManager->Update(0.0f);
    data->ClearProfiles();
    shell.reset();
    return ok ? 0 : 1;
}
