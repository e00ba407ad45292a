// The bake's authored description of an island (editor/bake/island_1.txt, or
// what --describe printed) built into a world with the build's land
// classification and shipped catalogues, as the bake builds it. A
// description that baked is written out, the written island must load, and
// the loaded island is described again as --describe does.
#include "BakeShell.h"

#include "editor/CIslandBake.h"

namespace {

struct Land {
    OrbinFramework::CIslandBake bake;
    OrbinFramework::CIslandDescribe describe;
};

Land& ShippedLand() {
    static Land* land = [] {
        fuzz::BakeEngine();
        auto* l = new Land;
        const std::string path = fuzz::BuildFile("island_land.txt");
        std::string error;
        fuzz::Require(l->bake.LoadLand(path, error) && l->describe.LoadLand(path, error), error);
        return l;
    }();
    return *land;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Land& land = ShippedLand();
    fuzz::Engine();
    OrbinFramework::CTerrainEntity* world = fuzz::NewWorld();
    std::string error;
    if (land.bake.Build(std::string(reinterpret_cast<const char*>(data), size), *world, error))
        fuzz::CheckBakedIsland(*world, land.describe);
    fuzz::DropWorld(world);
    return 0;
}
