// The bake's land classification (island_land.txt, written by the art
// generator) read by the bake and by --describe. A land that reads bakes
// the shipped description on it; an island that baked is written, read
// again and described against the same land.
#include "BakeShell.h"

#include "editor/CIslandBake.h"

#include <fstream>
#include <iterator>

namespace {

const std::string& ShippedDescription() {
    static const std::string* text = [] {
        fuzz::BakeEngine();
        const std::string path = std::string(TARVELO_FUZZ_SOURCE_DIR) + "/editor/bake/island_1.txt";
        std::ifstream in(path, std::ios::binary);
        auto* t = new std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fuzz::Require(!t->empty(), "the shipped island description " + path + " is not readable");
        return t;
    }();
    return *text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& description = ShippedDescription();
    fuzz::Engine();
    const std::string path = fuzz::WriteInput("island_land.txt", data, size);
    std::string error;
    OrbinFramework::CIslandBake bake;
    OrbinFramework::CIslandDescribe describe;
    const bool read = bake.LoadLand(path, error);
    if (describe.LoadLand(path, error) != read) fuzz::Failed("the bake and --describe read the land differently");
    if (!read) return 0;
    OrbinFramework::CTerrainEntity* world = fuzz::NewWorld();
    if (bake.Build(description, *world, error)) fuzz::CheckBakedIsland(*world, describe);
    fuzz::DropWorld(world);
    return 0;
}
