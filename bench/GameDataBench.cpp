// Start-up data of the game store (names, object descriptions, dress
// catalogues, level lists) and the profile store written and read back.
#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "platform/os/PathResolver.h"
#include "tests/support/ClearCatalogues.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace OrbinFramework;

namespace {

// The data folder sits beside the build folder's programs.
void FindData() {
    // Probes one known file from the working directory and leaves the data root alone if it is
    // there. The ".." is joined without a separator, so ExeFolder has to end in one.
    struct stat st;
    if (::stat("data/Map/map_hut.xml", &st) != 0) PathResolver::SetDataRoot(PathResolver::ExeFolder() + "..");
}

void BM_LoadStartupData(benchmark::State& state) {
    FindData();
    CGameData* d = GetGameData();
    for (auto _ : state) {
        // The store outlives each pass, so it is cleared before loading again; the clearing is
        // timed along with the ten loads.
        ClearCatalogues(*d);
        d->LoadNames("data\\Text\\name.xml");
        d->LoadObjectDescriptions("data\\Map\\map_hut.xml");
        d->LoadObjectDescriptions("data\\Map\\map_tree.xml");
        d->LoadObjectDescriptions("data\\Map\\map_totem.xml");
        d->LoadDressCatalogue(true, "data\\Dress\\dress_man.xml");
        d->LoadDressCatalogue(false, "data\\Dress\\dress_woman.xml");
        d->LoadLevelList("data\\Location\\replace.xml", MAGIC_PLACE_REPLACE);
        d->LoadLevelList("data\\Location\\puzzle.xml", MAGIC_PLACE_PUZZLE);
        d->LoadLevelList("data\\Location\\sprout.xml", MAGIC_PLACE_SPROUT);
        d->LoadLevelList("data\\Location\\brick.xml", MAGIC_PLACE_BRICK);
        benchmark::DoNotOptimize(d->objectDescriptions.size());
    }
    // Taken after the last pass; a zero here would show that no descriptions were loaded.
    state.counters["descriptions"] = static_cast<double>(d->objectDescriptions.size());
}
BENCHMARK(BM_LoadStartupData)->Unit(benchmark::kMillisecond);

// Sets up the shared game store with six saved profiles in a scratch folder, and clears both when
// it goes out of scope.
class SixProfiles {
public:
    SixProfiles() {
        // mkdtemp writes the final name over the X characters, so this must be a writable array.
        char name[] = "/tmp/tarvelo_bench_XXXXXX";
        folder = std::string(::mkdtemp(name)) + "/";
        CGameData* d = GetGameData();
        d->ClearProfiles();
        // Set before the profiles are created and saved, so that they are written to the scratch
        // folder.
        d->storageFolder = folder;
        for (int i = 1; i <= 6; ++i) d->CreateProfile("Player" + std::to_string(i), SAppearance());
        d->SaveProfiles();
    }
    ~SixProfiles() {
        GetGameData()->ClearProfiles();
        std::string cmd = "rm -rf '" + folder + "'";
        // The result is read but ignored: a folder that can't be removed doesn't fail the
        // benchmark.
        if (std::system(cmd.c_str()) != 0) {
        }
    }
    std::string folder;
};

void BM_SaveSixProfiles(benchmark::State& state) {
    SixProfiles store;
    // The same six profiles are saved again on each pass; creating them stays outside the timing.
    for (auto _ : state) benchmark::DoNotOptimize(GetGameData()->SaveProfiles());
}
BENCHMARK(BM_SaveSixProfiles)->Unit(benchmark::kMillisecond);

void BM_LoadSixProfiles(benchmark::State& state) {
    SixProfiles store;
    CGameData* d = GetGameData();
    for (auto _ : state) {
        // Empties the list so that each load starts from none; this is timed with the load.
        d->ClearProfiles();
        benchmark::DoNotOptimize(d->LoadProfiles());
    }
}
BENCHMARK(BM_LoadSixProfiles)->Unit(benchmark::kMillisecond);

}  // namespace
